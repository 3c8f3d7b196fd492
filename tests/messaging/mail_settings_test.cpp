/*
 * Checks two kinds of stored mail settings: the texts that go with a document code, kept on the
 * master row of that code in nrpx, and the log-in of a PC, kept in f_usset under the machine's
 * name and "EML". The log-in tests work with two users at one machine, because they share the row
 * while the password in it is sealed for one of them. Rows in older forms are written straight
 * into the table, since storeMailLogIn gives the present form. The tests then look at both the raw
 * row and what readMailLogIn makes of it.
 */
#include "messaging/mail_settings.h"

#include "core/dossier.h"
#include "core/own_secrets.h"
#include "schema/f_usset.h"

#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "schema/nrpx.h"
#include "support/firm/firm.h"

#include <QTemporaryDir>

namespace orbelin {
namespace {

class MailSettingsTest : public test::EmptyFirmTest {};

TEST_F(MailSettingsTest, TheMailTextsOfACodeLiveOnItsCounterOnceItsNumberingHasBegun)
{
    using namespace nrpx;
    // Counts the master rows alone, which are the ones that carry the texts. Used before and after
    // a call, it shows whether that call made a counter.
    const auto counters = [&](const QString& code) {
        return ctx.db.count(db::Query(table).where(nr_cod == code && nr_master == true));
    };
    // No counter, no texts: storing them writes nothing.
    EXPECT_FALSE(readDocumentMailTexts(ctx, "FAK"));
    storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur"});
    EXPECT_EQ(counters("FAK"), 0);

    // The same call that was without effect above now has a row to write to.
    ctx.db.insert(db::Row(table).set(nr_cod, "FAK").set(nr_master, true));
    storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur [nummer]", .body = "Beste klant", .review = true});
    const std::optional<DocumentMailTexts> stored = readDocumentMailTexts(ctx, "FAK");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->subject, "Factuur [nummer]");
    EXPECT_EQ(stored->body, "Beste klant");
    EXPECT_TRUE(stored->review);
    // Was not given when storing, so it must come back as false while review comes back as true.
    EXPECT_FALSE(stored->header);

    // The lists have no numbering of their own: their counter is made when first read.
    EXPECT_TRUE(readDocumentMailTexts(ctx, "LST"));
    // Reading is what inserted this row; nothing was stored for the code.
    EXPECT_EQ(counters("LST"), 1);
}

TEST_F(MailSettingsTest, OnlyAnAdministratorChangesWhatIsMailedWithADocument)
{
    using namespace nrpx;
    ctx.db.insert(db::Row(table).set(nr_cod, "FAK").set(nr_master, true).set(nr_emailsubject, "Uw factuur"));
    // An ordinary user with permissions on is still refused: advancedaccess is what decides.
    ctx.appl.permissions = true;
    ctx.appl.advancedaccess = false;
    EXPECT_FALSE(storeDocumentMailTexts(ctx, "FAK", {.subject = "Betaal op BE00 0000 0000 0000"}));
    EXPECT_EQ(prompt.takeTexts().size(), 1) << "he is told that he has no right";
    // The refusal must come before the write, so the subject inserted at the start is still there.
    EXPECT_EQ(readDocumentMailTexts(ctx, "FAK")->subject, "Uw factuur");

    ctx.appl.advancedaccess = true;
    EXPECT_TRUE(storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur [nummer]"}));
    EXPECT_EQ(readDocumentMailTexts(ctx, "FAK")->subject, "Factuur [nummer]");
}

TEST_F(MailSettingsTest, APcsMailLogInIsTheUsersWhoStoredIt)
{
    using namespace f_usset;
    // The machine is the key of the row, not the user, which is why Bob below finds Ann's row by
    // setting the same name.
    ctx.appl.machine = "KASSA";
    ASSERT_TRUE(storeMailLogIn(ctx, {.user = "ann@maes.be", .password = "geheim", .login = true}));
    EXPECT_EQ(readMailLogIn(ctx).password, "geheim");

    // A colleague at the same PC reads the row, but neither the program nor the keys that he has open it.
    test::TestUser bob(firm, "BOB");
    bob.appl.machine = "KASSA";
    bob.appl.permissions = true;
    const db::Row row = bob.database->find(tag::code, {"KASSA", "EML"}).value();
    EXPECT_FALSE(QString(row[uss_rvc2]).contains("geheim"));
    // Two keys are tried on the sealed password: Bob's own and that of the dossier, which every
    // user of the dossier can reach. Neither may open it.
    EXPECT_EQ(ownSecrets(bob.ctx).open(row[uss_rvc2]), std::nullopt);
    EXPECT_EQ(Dossier(bob.appl.progdir).secrets().open(row[uss_rvc2]), std::nullopt);
    const MailLogIn seen = readMailLogIn(bob.ctx);
    // The user name is withheld along with the password, so Bob sees an empty log-in and not half
    // of Ann's.
    EXPECT_EQ(seen.user, "");
    EXPECT_EQ(seen.password, "");
    EXPECT_FALSE(mailLogInOf(bob.ctx, row)) << "what the mail of a print signs on with";

    // Nor does he put his own account in its place.
    EXPECT_FALSE(storeMailLogIn(bob.ctx, {.user = "bob@maes.be", .password = "zijne", .login = true}));
    EXPECT_EQ(bob.prompt.takeTexts().size(), 1);
    // Read again through Ann's context, to show that the refused store changed neither field.
    EXPECT_EQ(readMailLogIn(ctx).user, "ann@maes.be");
    EXPECT_EQ(readMailLogIn(ctx).password, "geheim");

    // An administrator may, and it is his from then on.
    bob.appl.advancedaccess = true;
    EXPECT_TRUE(storeMailLogIn(bob.ctx, {.user = "bob@maes.be", .password = "zijne", .login = true}));
    EXPECT_EQ(readMailLogIn(bob.ctx).password, "zijne");
    // There is one row for the PC, so Bob's log-in replaced Ann's, and she now gets an empty
    // password for the reason that he did before.
    EXPECT_EQ(readMailLogIn(ctx).password, "");
}

TEST_F(MailSettingsTest, ALogInThatAnEarlierVersionSealedWithTheDossiersKeyIsStillRead)
{
    using namespace f_usset;
    ctx.appl.machine = "KASSA";
    // The row has no owner and its password is sealed with the dossier's key. Reading has to
    // accept that form as well as the present one.
    ctx.db.insert(db::Row(table)
                      .set(uss_user, "KASSA")
                      .set(uss_code, "EML")
                      .set(uss_rvc1, "ann@maes.be")
                      .set(uss_rvc2, Dossier(ctx.appl.progdir).secrets().seal("geheim")));
    EXPECT_EQ(readMailLogIn(ctx).password, "geheim");
}

TEST_F(MailSettingsTest, ALogInThatAnEarlierVersionLeftReadableIsSealedForTheFirstUserOfThePcOnce)
{
    using namespace f_usset;
    test::TestUser bob(firm, "BOB");
    // Two older forms in turn, each on a machine of its own so that the rows do not meet: KASSA
    // has the password as plain text, BALIE has it sealed with the dossier's key. Both must end up
    // in the same state.
    for (const auto& [machine, stored] :
         {std::pair("KASSA", QString("geheim")), {"BALIE", Dossier(ctx.appl.progdir).secrets().seal("geheim")}}) {
        SCOPED_TRACE(machine);
        ctx.appl.machine = machine;
        bob.appl.machine = machine;
        ctx.db.insert(db::Row(table)
                          .set(uss_user, machine)
                          .set(uss_code, "EML")
                          .set(uss_rvc1, "ann@maes.be")
                          .set(uss_rvl1, true)
                          .set(uss_rvc2, stored));
        // True means that the row was sealed anew in this call. Ann calls first and so becomes the
        // owner; the calls further down, by Bob and by herself, find it done and return false.
        EXPECT_TRUE(sealOldMailLogIn(ctx));
        const db::Row row = ctx.db.find(tag::code, {machine, "EML"}).value();
        EXPECT_FALSE(QString(row[uss_rvc2]).contains("geheim"));
        EXPECT_EQ(Dossier(ctx.appl.progdir).secrets().open(row[uss_rvc2]), std::nullopt)
            << "the dossier's key, which colleagues read, no longer opens it";
        EXPECT_EQ(QString(row[uss_owner]), ctx.appl.user);
        // The user name and the log-in flag must survive the sealing, not just the password.
        const MailLogIn kept = readMailLogIn(ctx);
        EXPECT_EQ(kept.user, "ann@maes.be");
        EXPECT_EQ(kept.password, "geheim");
        EXPECT_TRUE(kept.login);
        EXPECT_EQ(readMailLogIn(bob.ctx).password, "") << "nor does a colleague at the same PC read it";
        EXPECT_FALSE(sealOldMailLogIn(bob.ctx)) << "once sealed, it stays his";
        EXPECT_FALSE(sealOldMailLogIn(ctx));
        EXPECT_EQ(readMailLogIn(ctx).password, "geheim");
    }

    // A PC without a log-in gets no row, and one sealed with a key that is gone is left for whoever can enter it.
    ctx.appl.machine = "MAGAZIJN";
    EXPECT_FALSE(sealOldMailLogIn(ctx));
    EXPECT_FALSE(ctx.db.find(tag::code, {"MAGAZIJN", "EML"}));
    ctx.appl.machine = "BUREAU";
    const QTemporaryDir elsewhere;
    // Sealed with a key file outside the firm, so no key at hand opens it. It must not be taken
    // for a readable password and sealed a second time, which is why the column is compared with
    // the exact old value.
    const QString foreign = SecretBox(elsewhere.filePath("ander.key")).seal("geheim");
    ctx.db.insert(db::Row(table).set(uss_user, "BUREAU").set(uss_code, "EML").set(uss_rvc2, foreign));
    EXPECT_FALSE(sealOldMailLogIn(ctx));
    EXPECT_EQ(QString(ctx.db.find(tag::code, {"BUREAU", "EML"}).value()[uss_rvc2]), foreign);

    // Nor does a dossier's key that cannot be read stop anything: the row stays as it is.
    ctx.appl.machine = "LOKET";
    // Sealed while the dossier's key is still good; the file is overwritten after that, so the
    // order of these steps matters.
    const QString kept = Dossier(ctx.appl.progdir).secrets().seal("geheim");
    ctx.db.insert(db::Row(table).set(uss_user, "LOKET").set(uss_code, "EML").set(uss_rvc2, kept));
    writeFile(ctx.appl.progdir + "/secret.key", "geen sleutel");
    EXPECT_FALSE(sealOldMailLogIn(ctx));
    const db::Row row = ctx.db.find(tag::code, {"LOKET", "EML"}).value();
    EXPECT_EQ(QString(row[uss_rvc2]), kept);
    // An owner without a resealed password would tie the row to somebody who cannot open it, so
    // this field must stay empty too.
    EXPECT_EQ(QString(row[uss_owner]).trimmed(), "");
}

} // namespace
} // namespace orbelin
