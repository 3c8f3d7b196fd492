#include "core/alternative_start.h"
#include "core/appl.h"
#include "core/error_handlers.h"
#include "core/sysvar.h"
#include "platform/db/error.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class ErrorHandlers : public EmptyFirmTest {};

TEST_F(ErrorHandlers, EachKeepsOrTellsWhatItsRuleSays)
{
    EXPECT_EQ(errorNumberOf(db::Error(db::Error::Busy, "klpx")), errorNumbers::fileInUse);
    EXPECT_EQ(errorNumberOf(db::Error(db::Error::InUse, "halvon")), errorNumbers::fileInUse);
    EXPECT_EQ(errorNumberOf(db::Error(db::Error::DuplicateKey, "klpx")), db::Error::DuplicateKey + 1);
    EXPECT_EQ(errorNumberOf(std::runtime_error("x")), 0);

    ErrorProc(ctx, errorNumbers::fileInUse);
    EXPECT_EQ(ctx.appl.lasterror, errorNumbers::fileInUse) << "any number, a file in use too";
    ErrorPack(ctx, 12);
    EXPECT_EQ(ctx.appl.lasterror, errorNumbers::fileInUse) << "packing passes over other failures";
    ErrorPack(ctx, errorNumbers::memoFile);
    EXPECT_EQ(ctx.appl.lasterror, errorNumbers::memoFile);

    EXPECT_FALSE(ctx.appl.winsockerror);
    WinsockError(ctx, 10061);
    EXPECT_TRUE(ctx.appl.winsockerror);

    EXPECT_TRUE(ErrorDbtool(ctx, errorNumbers::memoFile));
    EXPECT_TRUE(prompt.texts().isEmpty());
    EXPECT_FALSE(ErrorDbtool(ctx, errorNumbers::fileInUse)) << "the tool stops";
    EXPECT_EQ(prompt.texts(), QStringList{"Programma is momenteel in gebruik !"});
}

TEST(AlternativeStart, MakesItsTablesAndWhatIsMissingAndReleasesAsShutDown)
{
    StartObjects objects;
    objects.sysvar = std::make_unique<KivSysvar>();
    KivSysvar* ownSettings = objects.sysvar.get();
    appl_startUp(objects);
    ASSERT_TRUE(objects.appl);
    EXPECT_EQ(objects.sysvar.get(), ownSettings) << "one that is there stays";

    const auto row = [&](const char* table, int index) {
        const CodeEntry entry = objects.tables.value(table).at(size_t(index));
        return entry.caption + '|' + entry.code;
    };
    EXPECT_EQ(row("talen", 1), "Frans     |F");
    // The codes of `fak`, `vznpr` and `soort` take two characters, but the code V of `soort`.
    EXPECT_EQ(row("fak", 2), "Halfmaandelijks |H ") << "its own captions";
    EXPECT_EQ(row("vznpr", 2), QString("Geen prijzen").leftJustified(28) + "|G ");
    EXPECT_EQ(row("soort", 4), "Niet EEG Uitvoer   |N ");
    EXPECT_EQ(row("soort", 2), "Vrijgestelde       |V");
    EXPECT_EQ(row("vznfak", 1), QString("Eén vzn per faktuur").leftJustified(23) + "|E");
    EXPECT_EQ(row("geslacht", 1), "Vrouw |V");
    EXPECT_EQ(row("bezoeksoort", 0), "Beginregistratie|BD") << "not padded";
    EXPECT_EQ(row("uursrt", 4), "Type 5|5");
    EXPECT_EQ(objects.tables.size(), 11);

    appl_cleanUp(objects, false);
    EXPECT_TRUE(objects.appl && objects.sysvar) << "not shut down, in development: all stays";
    objects.appl->isoktorelease = true;
    appl_cleanUp(objects, false);
    EXPECT_FALSE(objects.appl || objects.sysvar);
    EXPECT_TRUE(objects.tables.isEmpty());

    appl_startUp(objects);
    appl_cleanUp(objects, true);
    EXPECT_FALSE(objects.appl || objects.sysvar) << "the delivered program releases everything";
}

} // namespace
} // namespace orbelin::test
