#include "core/common_files.h"
#include "platform/report/library.h"
#include "support/firm/firm.h"

#include <QScopeGuard>
#include <QTemporaryDir>

namespace orbelin {
namespace {

class CommonFilesTest : public test::EmptyFirmTest {};

TEST_F(CommonFilesTest, TheInstallationsCommonFilesJoinTheSearchPathWhereTheyExist)
{
    const auto cleared = qScopeGuard(&report::Library::clearSearchPath);
    const QTemporaryDir program;
    for (const QString& home : {QString(), program.path()}) {
        ctx.appl.exedir = home;
        useCommonFiles(ctx.appl);
        EXPECT_EQ(report::Library::searchPath(), QStringList()) << "no program folder, or none in it";
    }
    ASSERT_TRUE(QDir(program.path()).mkpath("CommonFiles"));
    useCommonFiles(ctx.appl);
    EXPECT_EQ(report::Library::searchPath(), QStringList{program.filePath("CommonFiles")});
    EXPECT_FALSE(ctx.appl.modifyreport);
    EXPECT_FALSE(commonFile(ctx.appl, "printers_setup"));

    // In development mode the copy beside the program counts, which this test's program lacks, and reports may be
    // changed.
    report::Library::clearSearchPath();
    ctx.appl.creation = true;
    useCommonFiles(ctx.appl);
    EXPECT_TRUE(ctx.appl.modifyreport);
    EXPECT_EQ(report::Library::searchPath(), QStringList());
}

} // namespace
} // namespace orbelin
