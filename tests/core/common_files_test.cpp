/*
 * Tests where an installation's CommonFiles folder is used and when a program in it may be run.
 * The first test follows useCommonFiles through a missing folder, an existing one and development
 * mode, looking at the report library's search path. The second builds an installation for each
 * case, sets permissions and owners, and compares the reason that whyNotRunCommonFile returns.
 */
#include "core/common_files.h"
#include "platform/files/whole_file.h"
#include "platform/report/library.h"
#include "support/firm/firm.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <unistd.h>

namespace orbelin {
namespace {

class CommonFilesTest : public test::EmptyFirmTest {};

constexpr QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// A bare user number is enough for chown; no such account has to exist.
constexpr uid_t colleague = 4321;

TEST_F(CommonFilesTest, TheInstallationsCommonFilesJoinTheSearchPathWhereTheyExist)
{
    // The search path is shared by the whole process, so it is cleared even when an ASSERT leaves
    // the test early.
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
    // exedir still holds its CommonFiles folder, so the empty search path below shows that
    // development mode passes it over.
    useCommonFiles(ctx.appl);
    EXPECT_TRUE(ctx.appl.modifyreport);
    EXPECT_EQ(report::Library::searchPath(), QStringList());
}

TEST_F(CommonFilesTest, AProgramOfTheCommonFilesRunsOnlyWhereNobodyButTheAdministratorCouldHaveChangedIt)
{
    struct Case {
        const char* what;
        // The defaults describe an installation that is accepted, so each row names only what
        // differs from it.
        QFile::Permissions file = plain, folder = plain, program = plain;
        uid_t fileOwner = 0, folderOwner = 0, programOwner = 0; ///< 0: whoever runs the test
        bool link = false;
        // Part of the reason expected; empty means that the program may run.
        QString refused;
    };
    const QString others = "ook andere gebruikers dan de beheerder kunnen ze wijzigen";
    const QString stranger = "van een andere gebruiker dan de beheerder";
    // The last row is accepted although a colleague owns everything: file and folder are measured
    // against the owner of the program folder. With only the file or only the folder his, the
    // owners differ and the answer is a refusal.
    for (const Case& c : {
             Case{.what = "the administrator's"},
             Case{.what = "a file that the group writes", .file = plain | QFile::WriteGroup, .refused = others},
             Case{.what = "a folder that everybody writes", .folder = plain | QFile::WriteOther, .refused = others},
             Case{.what = "a program folder that the group writes",
             .program = plain | QFile::WriteGroup,
             .refused = "kunnen de programmamap wijzigen"},
             Case{.what = "a folder that is a link", .link = true, .refused = "is een koppeling naar elders"},
             Case{.what = "a colleague's file", .fileOwner = colleague, .refused = "ze is " + stranger},
             Case{.what = "a colleague's folder", .folderOwner = colleague, .refused = "CommonFiles is " + stranger},
             Case{.what = "the program folder's owner's",
             .fileOwner = colleague,
             .folderOwner = colleague,
             .programOwner = colleague},
         }) {
        SCOPED_TRACE(c.what);
        // Only the administrator gives a file to another user; CI runs as him.
        if ((c.fileOwner || c.folderOwner || c.programOwner) && geteuid() != 0)
            continue;
        const QTemporaryDir program;
        const QTemporaryDir elsewhere;
        const QString folder = program.filePath("CommonFiles");
        // The script is then written through the link and lands in the other folder, so the link
        // itself is all that sets this case apart.
        if (c.link)
            ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
        else
            ASSERT_TRUE(QDir().mkpath(folder));
        const QString setUp = folder + "/printers_setup.sh";
        writeFile(setUp, "#!/bin/sh\n");
        // Permissions are set outright, because those of new files depend on the umask and a
        // QTemporaryDir starts out open to its owner only.
        ASSERT_TRUE(QFile::setPermissions(setUp, c.file));
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        ASSERT_TRUE(QFile::setPermissions(program.path(), c.program));
        for (const auto& [path, owner] :
             {std::pair{setUp, c.fileOwner}, {folder, c.folderOwner}, {program.path(), c.programOwner}}) {
            // Zero leaves the owner as created, so rows without a colleague also run for an
            // ordinary user.
            if (owner) {
                ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
            }
        }
        const QString refused = whyNotRunCommonFile(setUp);
        if (c.refused.isEmpty()) {
            EXPECT_EQ(refused, "");
        } else {
            // Only a part is compared, as the full message may say more, such as which file or
            // folder is meant.
            EXPECT_TRUE(refused.contains(c.refused)) << refused.toStdString();
        }
    }
}

} // namespace
} // namespace orbelin
