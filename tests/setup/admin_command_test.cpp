#include "core/approved_files.h"
#include "core/permissions.h"
#include "platform/files/whole_file.h"
#include "platform/system/process.h"
#include "schema/pepx.h"
#include "schema/toegcode.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/installation.h"
#include "setup/setup_session.h"
#include "support/data/test_database.h"

#include <QCoreApplication>

namespace orbelin {
namespace {

using testing::HasSubstr;

class AdminCommand : public testing::Test {
protected:
    ProcessResult admin(QStringList arguments, const QByteArray& input = {}) const
    {
        const QString program = QCoreApplication::applicationDirPath() + "/orbelin-admin";
        return runProcess({program, arguments << "--home" << home.path(), {}}, {.input = input});
    }

    void succeed(const QStringList& arguments, const QByteArray& input = {}) const
    {
        const ProcessResult result = admin(arguments, input);
        EXPECT_EQ(result.exitCode, 0) << result.errorOutput.toStdString();
    }

    QTemporaryDir home;
};

TEST_F(AdminCommand, SetsUpAFirmWhoseFirstUserMayDoEverything)
{
    succeed({"install"});
    succeed({"dossier", "maes", "--firm", "Elektro Maes", "--user", "Ann", "--initials", "am"}, " sésame \n");
    if (test::onPostgres())
        succeed({"move", "maes", "--postgres", test::freshPostgresAddress()});
    succeed({"year", "MAES.DOS", "2100", "--first-month", "4"});

    SetupSession session(Installation(home.path()).dossier("maes"), Clock());
    Context& ctx = session.context();
    EXPECT_EQ(ctx.db.location().engine == db::Location::Engine::Postgres, test::onPostgres());
    EXPECT_EQ(ctx.ms.ms_fnaam, "Elektro Maes");
    EXPECT_EQ(ctx.db.lookup(pepx::tag::code, {2100, 1}, pepx::pe_bda), QDate(2100, 4, 1));

    const db::Row user = ctx.db.find(users::tag::user, {"ANN"}).value();
    EXPECT_EQ(user[users::us_init], "AM");
    EXPECT_TRUE(verifyPassword(user[users::us_paswoord], "SÉSAME"));
    EXPECT_TRUE(user[users::us_akgeg] && user[users::us_klgeg]);
    using namespace usergrp;
    const db::Row group = ctx.db.find(tag::code, {user[users::us_grp]}).value();
    EXPECT_TRUE(group[ug_defopen] && group[ug_defedit] && group[ug_defadd] && group[ug_defdel] && group[ug_adv]);
    ctx.appl.user = "AM";
    EXPECT_TRUE(mayDesignReports(ctx)) << "report design is given to him";
    ctx.appl.user = "JAN";
    EXPECT_FALSE(mayDesignReports(ctx)) << "and to nobody else";
}

TEST_F(AdminCommand, GivesAndTakesAModuleRightThatMustBeGiven)
{
    succeed({"install"});
    succeed({"dossier", "maes", "--user", "Ann", "--initials", "am", "--no-password"});
    if (test::onPostgres())
        succeed({"move", "maes", "--postgres", test::freshPostgresAddress()});
    succeed({"right", "maes", "ann", "command"});
    succeed({"right", "maes", "ANN", "DOC", "--off"});
    EXPECT_NE(admin({"right", "maes", "nobody", "DOC"}).exitCode, 0);

    SetupSession session(Installation(home.path()).dossier("maes"), Clock());
    Context& ctx = session.context();
    ctx.appl.user = "AM";
    EXPECT_TRUE(grantedExplicitly(ctx, "COMMAND"));
    EXPECT_FALSE(mayDesignReports(ctx));
}

TEST_F(AdminCommand, ApprovesAnOutsideProgramByItsBytesUntilItIsSwitchedOff)
{
    succeed({"install"});
    succeed({"dossier", "maes", "--user", "Ann", "--initials", "am", "--no-password"});
    if (test::onPostgres())
        succeed({"move", "maes", "--postgres", test::freshPostgresAddress()});
    const QString program = home.filePath("WinfTRF.exe");
    writeFile(program, "#!/bin/sh\nexit 0\n");
    succeed({"program", "maes", program});
    const auto refusal = [&] {
        SetupSession session(Installation(home.path()).dossier("maes"), Clock());
        return refusedProgram(session.context(), program);
    };
    EXPECT_EQ(refusal(), "");
    writeFile(program, "#!/bin/sh\nexit 1\n");
    EXPECT_THAT(refusal().toStdString(), HasSubstr(program.toStdString())) << "a changed program is refused";
    succeed({"program", "maes", program});
    EXPECT_EQ(refusal(), "");
    succeed({"program", "maes", program, "--off"});
    EXPECT_NE(refusal(), "");
    EXPECT_NE(admin({"program", "maes", home.filePath("missing.exe")}).exitCode, 0);
}

TEST_F(AdminCommand, KeepsAccessCodesAsHashesInTheDossierUntilTheyAreSwitchedOff)
{
    succeed({"install"});
    succeed({"dossier", "maes", "--user", "Ann", "--initials", "am", "--no-password"});
    if (test::onPostgres())
        succeed({"move", "maes", "--postgres", test::freshPostgresAddress()});
    const auto match = [this](const QString& typed) {
        SetupSession session(Installation(home.path()).dossier("maes"), Clock());
        return AccessCodes(session.context().db).match(typed);
    };
    EXPECT_EQ(match(""), std::nullopt);

    succeed({"code", "maes", "support"}, "helpdesk\n");
    succeed({"code", "MAES.DOS", "design-translation"}, "tolk\n");
    EXPECT_EQ(match(" Helpdesk"), AccessCode::Support);
    {
        SetupSession session(Installation(home.path()).dossier("maes"), Clock());
        for (const db::Row& row : session.context().db.rows(db::Query(toegcode::table)))
            EXPECT_FALSE(QString(row[toegcode::tc_hash]).toLower().contains("helpdesk"));
    }
    EXPECT_FALSE(QFile::exists(home.filePath("access_codes.ini")));

    succeed({"code", "maes", "support", "--off"});
    EXPECT_EQ(match("helpdesk"), std::nullopt);
    EXPECT_EQ(match("TOLK"), AccessCode::DesignTranslation);
    EXPECT_EQ(match(""), std::nullopt);
}

TEST_F(AdminCommand, SaysWhatIsWrongAndFails)
{
    EXPECT_THAT(admin({"code", "base", "support"}, "x\n").errorOutput.toStdString(), HasSubstr("no installation"));
    succeed({"install"});

    const struct {
        QStringList arguments;
        int exitCode;
        const char* reason;
    } cases[]{
        {{"destroy"}, 2, "no command"},
        {{"dossier", "firma", "--user", "Ann"}, 2, "--initials ABC is missing"},
        {{"dossier", "firma", "--user", "Ann", "--initials", "A", "--password=x"}, 2, "password"},
        {{"dossier", "firma", "--user", "Ann", "--initials", "A"}, 1, "standard input"},
        {{"move", "base", "--postgres", ""}, 2, "--postgres is empty"},
        {{"move", "base", "--postgres", "postgresql://ann:secret@server/firma"}, 1, ".pgpass"},
        {{"year", "base"}, 2, "YEAR is missing"},
        {{"year", "base", "next"}, 2, "not a whole number"},
        {{"year", "firma", "2030"}, 1, "no dossier FIRMA.DOS"},
        {{"code", "base", "support", "secret"}, 2, "too many"},
        {{"code", "base", "master-key"}, 2, "no such kind"},
        {{"code", "firma", "support"}, 1, "no dossier FIRMA.DOS"},
    };
    for (const auto& [arguments, exitCode, reason] : cases) {
        const ProcessResult result = admin(arguments);
        EXPECT_EQ(result.exitCode, exitCode) << reason;
        EXPECT_THAT(result.errorOutput.toStdString(), HasSubstr(reason));
        EXPECT_FALSE(result.errorOutput.contains("secret")) << reason;
    }
}

} // namespace
} // namespace orbelin
