/*
 * Checks what the program reports about itself: the text made of a caught exception, the user log
 * after damage, and debug messages. The prompt of the fixture records what the user would have
 * been shown, so silence can be checked too.
 */
#include "core/diagnostics.h"
#include "schema/userlog.h"
#include "support/firm/firm.h"

namespace orbelin::test {

using DiagnosticsTest = FirmTest;

TEST_F(DiagnosticsTest, ACaughtFailureIsDescribedLineByLine)
{
    const QStringList lines = tryErrorMessage(std::runtime_error("schijf vol")).split('\r');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "Nested CATCH message: Unable to handle");
    // Numbers are right-aligned in ten places. A std::runtime_error carries no error number, hence
    // the 0.
    EXPECT_EQ(lines[1], "  Error: " + QString(9, ' ') + '0');
    EXPECT_TRUE(lines[2].startsWith("  LineNo: ") && lines[2].size() == 20) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "  Message: schijf vol");
    EXPECT_EQ(lines[5], "  Details: ");
    EXPECT_EQ(lines[8], "  UserValue: ");
}

TEST_F(DiagnosticsTest, ADamagedUserLogStartsAfreshWithOneBlankRow)
{
    using namespace userlog;
    ctx.db.insert(db::Row(table).set(log_user, "ANN").set(log_actie, "LOGIN"));
    ErrorUserLog(ctx);
    const std::vector<db::Row> rows = ctx.db.rows(db::Query(table));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][log_user], "");
}

TEST_F(DiagnosticsTest, DebugMessagesAndTracePointsSpeakOnlyWhenAsked)
{
    DSP_Debug(ctx, "stil");
    ctx.appl.debug = true;
    DSP_Debug(ctx, "requery 4 ms");
    EXPECT_EQ(prompt.texts(), QStringList{"requery 4 ms"});
    // Debug is still on here, so the count of 1 shows that a trace point stays silent even then.
    SetAssert(ctx, true, "spoor");
    EXPECT_EQ(prompt.texts().size(), 1) << "a trace point never bothers the user";
}

} // namespace orbelin::test
