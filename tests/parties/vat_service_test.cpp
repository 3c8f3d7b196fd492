/*
 * Drives the VAT number check against a local HTTP service with prepared replies, and compares the
 * verdict, the message, the notices shown between attempts and the rows logged. Replies are queued
 * before the check runs, because each request takes one. The paths that the service noted show how
 * many requests a check really made. The last test writes log rows itself, to show when an earlier
 * verdict takes the place of a request.
 */
#include "core/sysvar.h"
#include "parties/vat_service.h"
#include "party_fixture.h"
#include "platform/values/clock.h"
#include "schema/log_controle_btwnummers.h"
#include "vies_stand_in.h"

namespace orbelin::test {
namespace {

using namespace log_controle_btwnummers;

class VatNumberCheck : public PartyTest {
protected:
    VatNumberCheck()
    {
        // The address holds a port that is known once the service has been constructed, which is
        // the case here because members come before the constructor's body.
        ctx.sysvar.vatservice_adres = service.address();
        ctx.sysvar.vatservice_timeout = 5;
        ctx.sysvar.optie_vatservice_log = true;
    }

    // Forced by default, so that a valid row logged earlier in the same test does not answer
    // instead of the service.
    VatCheck check(const QString& customer = "000001", bool force = true)
    {
        return CheckVatService(ctx, "BE", "0123.456.749", customer, force, {.pause = std::chrono::milliseconds(1)});
    }
    qint64 logged() { return count(table); }

    ViesStandIn service;
};

TEST_F(VatNumberCheck, AValidNumberAfterTwoBusyAnswersGivesTheFirmItsNameAndAddress)
{
    // The first two replies are worth another attempt and give a notice each; the third settles
    // the check, which makes three requests.
    service.willAnswer("MS_UNAVAILABLE");
    service.willAnswer("TIMEOUT");
    service.willAnswer("VALID", "NV ELEKTRO MAES", "KERKSTRAAT 1\n9000 GENT");
    const VatCheck result = check();
    EXPECT_EQ(result.status, VatStatus::Valid);
    // The break inside the address stays a bare \n as the service sent it, while the breaks that
    // the check adds are \r\n.
    EXPECT_EQ(result.message, "BE0123.456.749 is geldig : \r\n\r\nNV ELEKTRO MAES\r\nKERKSTRAAT 1\n9000 GENT");
    EXPECT_EQ(prompt.notices, (QStringList{"poging 1..", "poging 2.."}));
    // The points are not part of the question.
    EXPECT_EQ(service.asked(), QStringList(3, "/rest-api/ms/BE/vat/0123456749"));

    const db::Row row = ctx.db.rows(db::Query(table)).at(0);
    EXPECT_EQ(row[lcb_klant], "000001");
    // 2 is the logged status of a valid verdict; the last test writes the same number.
    EXPECT_EQ(row[lcb_status], Decimal(2));
    EXPECT_EQ(row[lcb_user], "ANN");
    EXPECT_EQ(row[lcb_melding], result.message);
}

TEST_F(VatNumberCheck, VerdictsFailuresAndWhatIsLogged)
{
    // Without a name and address the service sends "---", which the message turns into "Onbekend".
    service.willAnswer("VALID");
    EXPECT_EQ(check().message, "BE0123.456.749 is geldig : \r\n\r\nOnbekend\r\nOnbekend");

    service.willAnswer("INVALID");
    const VatCheck invalid = check();
    EXPECT_EQ(invalid.status, VatStatus::Invalid);
    EXPECT_EQ(invalid.message, "BE0123.456.749 is ongeldig");
    EXPECT_EQ(service.asked().size(), 2);

    // A failure for good is told at once; five that were worth trying again end as "not checked", with the reason.
    service.queue(400, R"({"actionSucceed":false,"errorWrappers":[{"error":"INVALID_INPUT"}]})");
    const VatCheck refused = check();
    EXPECT_EQ(refused.status, VatStatus::NotChecked);
    EXPECT_EQ(refused.message, "Ongeldige landcode of ongeldig btw-nummer");
    for (int attempt = 0; attempt < 5; ++attempt)
        service.willAnswer("MS_MAX_CONCURRENT_REQ");
    const VatCheck busy = check();
    EXPECT_EQ(busy.status, VatStatus::NotChecked);
    EXPECT_EQ(busy.message, "Te veel vragen tegelijk aan de btw-dienst van de lidstaat");
    // One request each for the valid, the invalid and the refused check, and five for the busy
    // one.
    EXPECT_EQ(service.asked().size(), 8);
    // Four checks, four rows: a check is logged once with its outcome, not once per attempt.
    EXPECT_EQ(logged(), 4);

    // Incomplete data asks nothing and logs nothing; without the setting nothing is logged either.
    EXPECT_EQ(CheckVatService(ctx, "BE", " ", "000001").message, "Gegevens onvolledig");
    ctx.sysvar.optie_vatservice_log = false;
    service.willAnswer("VALID");
    check();
    EXPECT_EQ(logged(), 4);
}

TEST_F(VatNumberCheck, AServiceThatCannotBeReachedOrIsNotSetUpIsToldOf)
{
    ctx.sysvar.vatservice_adres = "http://127.0.0.1:1/rest-api";
    const VatCheck unreachable = check();
    EXPECT_EQ(unreachable.status, VatStatus::NotChecked);
    EXPECT_THAT(unreachable.message.toStdString(), testing::StartsWith("De btw-dienst antwoordt niet: "));
    // Each failed attempt gives a notice, the last one included.
    EXPECT_EQ(prompt.notices.size(), 5);

    ctx.sysvar.vatservice_adres = "";
    const VatCheck missing = check();
    EXPECT_EQ(missing.message, "Service niet geïnstalleerd op deze pc");
    // Both checks are logged, also the one that had no address to ask.
    EXPECT_EQ(logged(), 2);
}

TEST_F(VatNumberCheck, AValidCheckSinceYesterdayIsTakenUnlessForced)
{
    // Stores a row as an earlier check of customer 000001 would have left it, at a chosen moment.
    const auto logAt = [&](const QDateTime& moment, int status) {
        ctx.db.insert(db::Row(table).set(lcb_klant, "000001").set(lcb_datum, moment).set(lcb_status, Decimal(status)));
    };
    const QDateTime now = ctx.clock.now();
    // A valid row of exactly one day old still counts; the one of two days old further down does
    // not.
    logAt(now.addDays(-1), 2);
    EXPECT_EQ(check("000001", false).status, VatStatus::Valid);
    EXPECT_TRUE(service.asked().isEmpty());

    service.willAnswer("INVALID");
    EXPECT_EQ(check("000001", true).status, VatStatus::Invalid);

    // The newest row is now that invalid one, of today: it never shortens a check.
    service.willAnswer("VALID");
    EXPECT_EQ(check("000001", false).status, VatStatus::Valid);
    EXPECT_EQ(service.asked().size(), 2);

    // The check just made logged a valid row of today, which would answer the next one; the log
    // has to be empty before the older row is tried.
    ctx.db.remove(table, db::Expr());
    logAt(now.addDays(-2), 2);
    service.willAnswer("VALID");
    check("000001", false);
    EXPECT_EQ(service.asked().size(), 3);
}

} // namespace
} // namespace orbelin::test
