/*
 * Checks the queries behind the customer, visit, mailing, supplier and log lists by running them
 * on a few rows and comparing the results as text. The fixture empties the joined tables and puts
 * in two countries and two titles; the tests add their own parties, let a list function build a
 * db::Query and read it through helpers that join the values with a bar. Row order is part of most
 * comparisons, so a changed sort shows up as a failure. Interest selections are also compared with
 * a plain C++ function and with the e-mail lines.
 */
#include "core/interests.h"
#include "parties/customer_lists.h"
#include "parties/customer_log_lines.h"
#include "parties/email_addresses.h"
#include "parties/interest_condition.h"
#include "parties/supplier_list.h"

#include "party_fixture.h"
#include "schema/agpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klant_log.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/titels.h"

namespace orbelin::test {

namespace {

using namespace klpx;

class PartyListsTest : public PartyTest {
protected:
    PartyListsTest()
    {
        // PartyTest has already emptied customers and suppliers. Rows left in the tables here
        // would add contacts, titles or log lines to the results.
        ctx.db.remove(f_kppx::table, db::Expr());
        ctx.db.remove(f_kplvpx::table, db::Expr());
        ctx.db.remove(titels::table, db::Expr());
        ctx.db.remove(klant_log::table, db::Expr());
        ctx.db.remove(ldpx::table, db::Expr());
        ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000020").set(ldpx::ld_oms, "BELGIE"));
        ctx.db.insert(db::Row(ldpx::table).set(ldpx::ld_cod, "000030").set(ldpx::ld_oms, "FRANKRIJK"));
        using namespace titels;
        ctx.db.insert(db::Row(titels::table)
                          .set(ti_cod, "DHR")
                          .set(ti_omn, "De heer")
                          .set(ti_omf, "Monsieur")
                          .set(ti_groetn, "Geachte heer")
                          .set(ti_groetf, "Cher Monsieur"));
        ctx.db.insert(db::Row(titels::table).set(ti_cod, "FIRMA").set(ti_omn, "Firma").set(ti_groetn, "Geachte"));
    }

    /// A customer with what `more` sets on him.
    void customer(const QString& code, const QString& name, const std::function<void(db::Row&)>& more = {})
    {
        // These defaults are set before `more` runs, so a test can replace them, country and
        // language included. The name hides PartyTest::customer, which looks a customer up.
        db::Row row(klpx::table);
        row.set(kl_cod, code).set(kl_nam, name).set(kl_opv, name).set(kl_lnd, "000020").set(kl_t, "N");
        if (more)
            more(row);
        ctx.db.insert(row);
    }

    void contact(const QString& customer, const QString& code, const QString& name,
                 const std::function<void(db::Row&)>& more = {})
    {
        db::Row row(f_kppx::table);
        row.set(f_kppx::kp_ref, customer).set(f_kppx::kp_cod, code).set(f_kppx::kp_nam, name);
        if (more)
            more(row);
        ctx.db.insert(row);
    }

    /// Each record as the values of `columns` joined by "|".
    QStringList read(const db::Query& query, const std::vector<db::Expr>& columns)
    {
        QStringList lines;
        for (const db::Record& record : ctx.db.records(query)) {
            QStringList values;
            // Trimming hides padding, and a column of a joined row that is missing shows as empty
            // text, as in 000003| for a customer without contacts.
            for (const db::Expr& column : columns)
                values << record.value(column).toString().trimmed();
            lines << values.join('|');
        }
        return lines;
    }

    QStringList codes(const db::Query& query) { return read(query, {kl_cod}); }

    /// Each record's values in the query's order, joined by "|".
    QStringList rows(const db::Query& query)
    {
        // Values are taken by position, so a comparison also fixes how many columns the query
        // gives and in which order.
        QStringList lines;
        for (const db::Record& record : ctx.db.records(query)) {
            QStringList values;
            for (const Value& value : record.values())
                values << value.toString().trimmed();
            lines << values.join('|');
        }
        return lines;
    }
};

} // namespace

TEST_F(PartyListsTest, TheEngineMatchesInterestsAsTheFlagsPaddedToTheirWidth)
{
    // The flags differ in length and some hold a 2 or a blank, so the database and the C++
    // function must agree on padding as well as on what counts as ticked.
    const QStringList flags = {"", "1", "01", "11", "0010", "1000" + QString(124, '0'), "0200", "1 1"};
    // Codes follow the position, 000001 for the first and 000008 for the last, so walking through
    // flags gives the expected codes in the order of kl_cod.
    for (int at = 0; at < flags.size(); ++at)
        customer(QString("%1").arg(at + 1, 6, 10, QChar('0')), "KLANT",
                 [&](db::Row& row) { row.set(kl_intresses, flags[at]); });
    const QStringList selections = {"1", "01", "11", "0010", QString(128, '0'), "001", "02", "101"};
    // Options 0 and 5 lie outside the four named ones, and both sides must treat them alike too.
    for (const QString& selection : selections)
        for (int option = 0; option <= 5; ++option) {
            QStringList expected;
            for (int at = 0; at < flags.size(); ++at)
                if (intresseSelect(flags[at].leftJustified(128, ' '), selection, option))
                    expected << QString("%1").arg(at + 1, 6, 10, QChar('0'));
            SCOPED_TRACE(QString("selection %1, option %2").arg(selection).arg(option).toStdString());
            EXPECT_EQ(
                codes(
                    db::Query(klpx::table).where(interestCondition(kl_intresses, selection, option)).orderBy({kl_cod})),
                expected);
        }
    // The confirmed selection without a tick: "OF" takes nobody, "EN" and "NIET" everybody, "EXACTE" those without
    // any interest.
    const auto matching = [&](int option) {
        return codes(db::Query(klpx::table)
                         .where(interestCondition(kl_intresses, QString(128, '0'), option))
                         .orderBy({kl_cod}))
            .size();
    };
    // The loop above would also pass if both sides erred in the same way, so these counts are
    // fixed by hand.
    EXPECT_EQ(matching(1), 0);
    EXPECT_EQ(matching(2), flags.size());
    EXPECT_EQ(matching(4), 1);
}

TEST_F(PartyListsTest, TheEmailFileMatchesInterestsAsTheListsDo)
{
    // A customer without interests holds none of the selected ones: "EN" and "EXACTE" pass him over, "NIET" takes
    // him, in the e-mail file as in the lists.
    const QStringList flags = {"", "1", "01", "11"};
    for (int at = 0; at < flags.size(); ++at) {
        const QString code = QString("%1").arg(at + 1, 6, 10, QChar('0'));
        customer(code, "KLANT " + code, [&](db::Row& row) {
            // The code goes into the phone field as well, because the third part of an e-mail line
            // shows that field and the line can then be traced back to its customer.
            row.set(kl_intresses, flags[at]).set(kl_email, "klant@firma.be").set(kl_tel, code);
        });
    }
    for (const QString& selection : {QString("1"), QString("11"), QString("01")})
        for (int option = 1; option <= 4; ++option) {
            QStringList mailed;
            for (const QString& line :
                 emailAddressLines(ctx, {.soort = "", .interesses = selection, .intresses_selectie = option}))
                mailed << line.section(';', 2);
            mailed.sort();
            SCOPED_TRACE(QString("selection %1, option %2").arg(selection).arg(option).toStdString());
            EXPECT_EQ(mailed, codes(db::Query(klpx::table)
                                        .where(interestCondition(kl_intresses, selection, option))
                                        .orderBy({kl_cod})));
        }
    // Flags 1 and 11 both hold the first interest. The two customers share one e-mail address and
    // still get a line each.
    EXPECT_EQ(emailAddressLines(ctx, {.soort = "", .interesses = "1", .intresses_selectie = 2}).size(), 2);
}

TEST_F(PartyListsTest, TheCustomerListSelectsByCountryPostcodeValueBlockingAndDate)
{
    customer("000001", "AERTS", [](db::Row& row) { row.set(kl_pnr, "08500").set(kl_datc, QDate(2026, 1, 5)); });
    customer("000002", "BAERT", [](db::Row& row) { row.set(kl_pnr, "8500").set(kl_geblok, true); });
    customer("000003", "CLAES", [](db::Row& row) { row.set(kl_pnr, "8501").set(kl_lnd, "000030"); });
    customer("000004", "DEBAETS", [](db::Row& row) { row.set(kl_pnr, "B-KO").set(kl_datc, QDate(2025, 3, 1)); });
    customer("000005", "EECKHOUT");

    // A blocked customer is left out by default; below, 2 takes only the blocked and 3 takes both
    // kinds. The postcode is compared as a number there, so 08500 matches "8500 ".
    EXPECT_EQ(codes(customerList({})), QStringList({"000001", "000003", "000004", "000005"}));
    EXPECT_EQ(codes(customerList({.spostnr = "8500 ", .sel_geblokkeerd = 3})), QStringList({"000001", "000002"}));
    EXPECT_EQ(codes(customerList({.spostnr = "8500", .sel_geblokkeerd = 2})), QStringList({"000002"}));
    // A postcode without digits counts as 0.
    EXPECT_EQ(codes(customerList({.spostnr = "0"})), QStringList({"000004", "000005"}));
    EXPECT_EQ(codes(customerList({.sland = "000030"})), QStringList({"000003"}));
    // The date in 2025 lies before the limit, and customers without a date are passed over too.
    EXPECT_EQ(codes(customerList({.sel_datum = QDate(2026, 1, 1)})), QStringList({"000001"}));
    // Order 3 sorts by country and then by postcode as text, unlike the selection: empty, 08500,
    // 8500, B-KO, and last the 8501 of country 000030.
    EXPECT_EQ(codes(customerList({.sel_geblokkeerd = 3, .order = 3})),
              QStringList({"000005", "000001", "000002", "000004", "000003"}));

    // Per contact: a row for each contact, and one for the customer without contacts.
    contact("000001", "000040", "PIET");
    contact("000001", "000020", "ANNA");
    EXPECT_EQ(read(customerList({.sel_kp = true, .order = 2}), {kl_cod, f_kppx::kp_nam}),
              QStringList({"000001|ANNA", "000001|PIET", "000003|", "000004|", "000005|"}));
    // Without sel_kp the contact columns can still be read but stay empty, and 000001 gets one row
    // in spite of his two contacts.
    EXPECT_EQ(read(customerList({.order = 2}), {kl_cod, f_kppx::kp_nam}),
              QStringList({"000001|", "000003|", "000004|", "000005|"}));
}

TEST_F(PartyListsTest, TheVisitListTakesThoseWhoseNextVisitIsDue)
{
    const QDate until(2026, 6, 15);
    // 1 June plus 14 days is 15 June, the limit itself, and counts as due. The next customer,
    // visited a day later, comes to the 16th and does not.
    customer("000001", "DUE", [](db::Row& row) { row.set(kl_bezocht, QDate(2026, 6, 1)).set(kl_dagen, 14); });
    customer("000002", "TOMORROW", [](db::Row& row) { row.set(kl_bezocht, QDate(2026, 6, 2)).set(kl_dagen, 14); });
    customer("000003", "NO INTERVAL", [](db::Row& row) { row.set(kl_bezocht, QDate(2026, 1, 1)); });
    customer("000004", "NEVER VISITED", [](db::Row& row) { row.set(kl_dagen, 7).set(kl_geblok, true); });
    customer("000005", "BLOCKED BUT DUE",
             [](db::Row& row) { row.set(kl_bezocht, QDate(2025, 1, 1)).set(kl_dagen, 30).set(kl_geblok, true); });

    QStringList due;
    // The query narrows the customers down to those with an interval and an earlier visit, and
    // dueForVisit then does the sum of days. That is why 000002 is among the candidates but not
    // among those due.
    for (const db::Record& record : ctx.db.records(visitCandidates(until, 2)))
        if (dueForVisit(record[kl_bezocht], int(record[kl_dagen].toInt()), until))
            due << record[kl_cod];
    EXPECT_EQ(due, QStringList({"000001", "000005"}));
    EXPECT_EQ(codes(visitCandidates(until, 2)), QStringList({"000001", "000002", "000005"}));
}

TEST_F(PartyListsTest, TheFilterTakesStatusSubtypeSectorAndPostcodeOverTheFieldsWidth)
{
    customer("000001", "BLANK", [](db::Row& row) { row.set(kl_pnr, "8500").set(kl_sector, "ELEK"); });
    customer("000002", "ORDINARY", [](db::Row& row) { row.set(kl_klstatus, "G").set(kl_pnr, "85"); });
    customer("000003", "PROSPECT", [](db::Row& row) { row.set(kl_klstatus, "P").set(kl_typ2, "SUB"); });
    customer("000004", "OUT OF USE", [](db::Row& row) { row.set(kl_klstatus, "B"); });
    const auto selected = [&](const CustomerFilter& filter) {
        return codes(db::Query(klpx::table).where(customerFilter(filter)).orderBy({kl_cod}));
    };
    // A blank status counts as G. The 2 adds status P but still leaves out B, which has to be
    // asked for.
    EXPECT_EQ(selected({.soortklant = "G"}), QStringList({"000001", "000002"}));
    EXPECT_EQ(selected({.soortklant = "2"}), QStringList({"000001", "000002", "000003"}));
    EXPECT_EQ(selected({.soortklant = "B"}), QStringList({"000004"}));
    EXPECT_EQ(selected({.postnr = "8500"}), QStringList({"000001"}));
    // 85 does not find 8500: the postcode is compared whole and not by its beginning.
    EXPECT_EQ(selected({.postnr = "85"}), QStringList({"000002"}));
    EXPECT_EQ(selected({.sector = "ELEK"}), QStringList({"000001"}));
    EXPECT_EQ(selected({.typeklant2 = "SUB"}), QStringList({"000003"}));
    EXPECT_EQ(selected({.printfilter = kl_nam == QString("PROSPECT"), .soortklant = "2"}), QStringList({"000003"}));
}

TEST_F(PartyListsTest, PerContactWithInterestsACustomerWithoutMatchingContactsNeedsHisOwnInterests)
{
    // The selection below asks for the first interest. 000001 has it himself and through one
    // contact, 000002 only himself, 000003 not at all, and 000004 himself, without contacts.
    customer("000001", "OWN AND CONTACT", [](db::Row& row) { row.set(kl_intresses, "11").set(kl_titel, "FIRMA"); });
    contact("000001", "000020", "MATCHES",
            [](db::Row& row) { row.set(f_kppx::kp_interesse, "11").set(f_kppx::kp_titel, "DHR"); });
    contact("000001", "000040", "DOES NOT", [](db::Row& row) { row.set(f_kppx::kp_interesse, "00"); });
    customer("000002", "OWN ONLY", [](db::Row& row) { row.set(kl_intresses, "11").set(kl_titel, "FIRMA"); });
    contact("000002", "000020", "DOES NOT", [](db::Row& row) { row.set(f_kppx::kp_interesse, "01"); });
    customer("000003", "NO CONTACTS, NO INTERESTS", [](db::Row& row) { row.set(kl_intresses, "00"); });
    customer("000004", "NO CONTACTS, INTERESTED", [](db::Row& row) { row.set(kl_intresses, "10"); });

    // A matching contact stands for the customer and brings his own title. When no contact
    // matches, the customer's own interests decide, and his row then shows his own title and no
    // contact.
    const auto listed = [&](int option) {
        return read(
            detailedCustomerList({.interests = {.intresses = "1", .option = option}, .afdkp = true, .order = 2}),
            {kl_cod, f_kppx::kp_nam, titels::ti_omn});
    };
    // A customer without contacts is not let through by his missing contact, under any option.
    EXPECT_EQ(listed(2), QStringList({"000001|MATCHES|De heer", "000002||Firma", "000004||"}));
    // With a single interest selected, "OF" and "EN" come to the same.
    EXPECT_EQ(listed(1), QStringList({"000001|MATCHES|De heer", "000002||Firma", "000004||"}));
    // Now the contacts without the interest are taken, with flags 00 and 01, and 000003 on his own
    // 00. 000004 has the interest and drops out.
    EXPECT_EQ(listed(3), QStringList({"000001|DOES NOT|", "000002|DOES NOT|", "000003||"}));
    // No other interest may be ticked: 11 fails, while 10 passes, since a 0 behind the 1 makes no
    // difference.
    EXPECT_EQ(listed(4), QStringList({"000004||"}));
    EXPECT_EQ(read(detailedCustomerList({.interests = {.intresses = "1", .option = 3}, .afdkp = false, .order = 2}),
                   {kl_cod, f_kppx::kp_nam}),
              QStringList({"000003|"}));
    // Without interests every contact, and a row for the customer without contacts.
    EXPECT_EQ(read(detailedCustomerList({.afdkp = true, .order = 2}), {kl_cod, f_kppx::kp_nam}),
              QStringList({"000001|MATCHES", "000001|DOES NOT", "000002|DOES NOT", "000003|", "000004|"}));
    // Order 2 goes by code here; by name 000004 would come first.
    EXPECT_EQ(codes(detailedCustomerList({.order = 2})), QStringList({"000001", "000002", "000003", "000004"}));
}

TEST_F(PartyListsTest, TheDetailedCardHasTheAddressesAndContactsCutToTheirColumns)
{
    customer("000001", "MAES");
    ctx.db.insert(db::Row(f_kapx::table)
                      .set(f_kapx::ka_ref, "000001")
                      .set(f_kapx::ka_cod, "000020")
                      .set(f_kapx::ka_nam, "WERF GENT MET EEN ZEER LANGE NAAM VAN MEER DAN DERTIG")
                      .set(f_kapx::ka_tel, "09 223 11 00 toestel 12"));
    contact("000001", "000020", "JAN", [](db::Row& row) { row.set(f_kppx::kp_funktie, "Aankoper"); });
    // The name is cut to 30 characters and the phone to 15. The leading 1 marks an address and the
    // 2 below a contact; both rows have nine values, as many as cardDetailColumns.
    EXPECT_EQ(rows(cardAddresses("000001")), QStringList({"1|WERF GENT MET EEN ZEER LANGE N|||||09 223 11 00 to||"}));
    EXPECT_EQ(rows(cardContacts("000001")), QStringList({"2|JAN||||||Aankoper|"}));
    EXPECT_EQ(cardDetailColumns().size(), 9);
    EXPECT_EQ(read(customerCard("000001"), {kl_cod, f_kppx::kp_nam, ldpx::ld_oms}), QStringList({"000001|JAN|BELGIE"}));
    EXPECT_TRUE(rows(customerCard("00001")).isEmpty()) << "the code is compared in full";
}

TEST_F(PartyListsTest, TheMailingAddressesContactsWithTheirOwnAddressLanguageAndTitle)
{
    customer("000002", "BOUW ZWART", [](db::Row& row) {
        row.set(kl_str, "Kerkstraat 1").set(kl_pnr, "8500").set(kl_wpl, "KORTRIJK").set(kl_titel, "FIRMA");
        // The mailto: prefix, in capitals on the contact below, has to be gone from the output.
        row.set(kl_email, "mailto:info@zwart.be").set(kl_intresses, "01");
    });
    contact("000002", "000020", "Jean Noir", [](db::Row& row) {
        row.set(f_kppx::kp_taal, "F").set(f_kppx::kp_titel, "DHR").set(f_kppx::kp_email, "MAILTO:jean@noir.fr");
        row.set(f_kppx::kp_str, "Rue Haute 5").set(f_kppx::kp_pnr, "59000").set(f_kppx::kp_gem, "LILLE");
        row.set(f_kppx::kp_lnd, "000030").set(f_kppx::kp_mailing, true).set(f_kppx::kp_interesse, "1");
        row.set(f_kppx::kp_famnaam, "Noir").set(f_kppx::kp_voornaam, "Jean");
    });
    // This contact has no language or address, so the Dutch texts and the street come from the
    // customer; title and e-mail are the contact's own.
    contact("000002", "000040", "Piet", [](db::Row& row) {
        row.set(f_kppx::kp_titel, "DHR").set(f_kppx::kp_email, "piet@zwart.be").set(f_kppx::kp_interesse, "01");
    });
    // Added last but listed first. His own language F turns DHR into Monsieur.
    customer("000001", "AERTS", [](db::Row& row) { row.set(kl_titel, "DHR").set(kl_t, "F").set(kl_str, "Dorp 2"); });

    EXPECT_EQ(mailingColumns({.afdkp = true}),
              QStringList({"Klant", "KltNaam", "KpNaam", "Straat", "Pnr", "Wpl", "Land", "Titel", "Groet", "Email"}));
    EXPECT_EQ(rows(mailingList({.afdkp = true})),
              QStringList({"000001|AERTS||Dorp 2|||BELGIE|Monsieur|Cher Monsieur|",
                           "000002|BOUW ZWART|Jean Noir|Rue Haute 5|59000|LILLE|FRANKRIJK|Monsieur|Cher Monsieur|"
                           "jean@noir.fr",
                           "000002|BOUW ZWART|Piet|Kerkstraat 1|8500|KORTRIJK|BELGIE|De heer|Geachte heer|"
                           "piet@zwart.be"}));
    // Only mailing contacts; a customer none of whose contacts is taken gets his own row, without an e-mail.
    EXPECT_EQ(rows(mailingList({.afdkp = true, .mailingon = true})).size(), 2);
    // No contact meets both conditions: the first takes mailings but has interest 1, the second
    // has 01 but no mailing. The customer's own 01 then earns him the row, and 000001, without
    // interests, drops out.
    EXPECT_EQ(rows(mailingList({.intresses = "01", .afdkp = true, .mailingon = true})),
              QStringList({"000002|BOUW ZWART||Kerkstraat 1|8500|KORTRIJK|BELGIE|Firma|Geachte|"}));
    // With quorin, kp_famnaam and kp_voornaam fill columns of their own, and the language stands
    // before the e-mail.
    EXPECT_EQ(rows(mailingList({.intresses = "1", .afdkp = true, .quorin = true})),
              QStringList({"000002|BOUW ZWART||Noir|Jean||Rue Haute 5|59000|LILLE|FRANKRIJK|Monsieur|Cher Monsieur|F|"
                           "jean@noir.fr"}));
    EXPECT_EQ(mailingColumns({.quorin = false}), QStringList({"Email"}));
    // Without afdkp the row leaves out the customer code and the greeting, and shows the
    // customer's own e-mail.
    EXPECT_EQ(rows(mailingList({.intresses = "01"})),
              QStringList({"BOUW ZWART||Kerkstraat 1|8500|KORTRIJK||BELGIE|Firma|info@zwart.be"}));
}

TEST_F(PartyListsTest, TheSupplierListKeepsTheSuppliersInUseWithTheirReferences)
{
    using namespace lvpx;
    ctx.db.remove(ltpx::table, db::Expr());
    ctx.db.insert(db::Row(ltpx::table).set(ltpx::lt_cod, "GROS").set(ltpx::lt_oms, "Groothandel"));
    const auto supplier = [&](const QString& code, const QString& name, const QString& country, const QString& postcode,
                              const QString& status, const QString& type) {
        ctx.db.insert(db::Row(lvpx::table)
                          .set(lv_cod, code)
                          .set(lv_nam, name)
                          .set(lv_lnd, country)
                          .set(lv_pnr, postcode)
                          .set(lv_lvstatus, status)
                          .set(lv_typ, type));
    };
    supplier("000001", "ZENITH", "000020", "9000", "", "GROS");
    supplier("000002", "ALFA", "000020", "8500", "G", "ONBEKEND");
    supplier("000003", "BETA", "000030", "59000", "", "");
    supplier("000004", "OUDE", "000020", "1000", "B", "");
    // ONBEKEND is not in ltpx, yet its supplier stays, with an empty text. By default status B is
    // left out and the order is by name: ALFA, BETA, ZENITH.
    EXPECT_EQ(read(supplierList({}), {lv_cod, ltpx::lt_oms}),
              QStringList({"000002|", "000003|", "000001|Groothandel"}));
    EXPECT_EQ(read(supplierList({.sel_status = "B"}), {lv_cod}), QStringList({"000004"}));
    EXPECT_EQ(read(supplierList({.land = "000020"}), {lv_cod}), QStringList({"000002", "000001"}));
    // An empty sel_status takes B as well. Order 3 puts country before postcode, so the 59000 of
    // country 000030 comes last.
    EXPECT_EQ(read(supplierList({.sel_status = "", .order = 3}), {lv_cod}),
              QStringList({"000004", "000002", "000001", "000003"}));
    EXPECT_EQ(read(supplierList({.postnr = "900"}), {lv_cod}), QStringList());

    // Codes are counted from the rows present: 0 * 20 + 20 gives 000020, then 000040 and 000060.
    // This needs f_kplvpx empty at the start, and the pattern gives six digits only up to 80.
    for (const char* name : {"Jan", "Piet", "Els"})
        ctx.db.insert(
            db::Row(f_kplvpx::table)
                .set(f_kplvpx::kp_ref, "000001")
                .set(f_kplvpx::kp_cod, QString("0000%1").arg(ctx.db.count(db::Query(f_kplvpx::table)) * 20 + 20))
                .set(f_kplvpx::kp_nam, name));
    // The contacts come in the order of their codes, not of their names.
    EXPECT_EQ(read(supplierCard("000001"), {f_kplvpx::kp_nam}), QStringList({"Jan", "Piet", "Els"}));
    EXPECT_EQ(read(supplierCard("000003"), {lv_nam, f_kplvpx::kp_nam, ldpx::ld_oms}), QStringList({"BETA||FRANKRIJK"}));
}

TEST_F(PartyListsTest, TheLogOfOneCustomerIsPrintedOldestFirstAndOfOneKind)
{
    using namespace klant_log;
    const auto line = [&](const QString& customer, const QString& code, const QString& type, const QDate& date) {
        ctx.db.insert(db::Row(klant_log::table)
                          .set(kl_klant, customer)
                          .set(kl_det, code)
                          .set(kl_type, type)
                          .set(kl_datum, date)
                          .set(kl_oms, "lijn " + code));
    };
    line("000001", "000020", "T", QDate(2026, 3, 1));
    line("000001", "000040", "F", QDate(2026, 1, 1));
    line("000001", "000060", "T", QDate(2025, 12, 1));
    // 000011 is another customer with a similar code, whose line must stay out of the log asked
    // for.
    line("000011", "000020", "T", QDate(2026, 1, 1));
    line("000001", "000080", "Z", QDate(2026, 4, 1));
    EXPECT_EQ(rows(customerLogLines("000001", "")).size(), 4);
    QStringList all;
    // The last column holds the text for the type; Z has none and shows as the letter itself.
    // Sorting goes by date, so 000060, from December 2025, comes before the lower codes.
    for (const db::Record& record : ctx.db.records(customerLogLines("000001", "")))
        all << record[kl_det] + " " + record.at(int(record.values().size()) - 1).text();
    EXPECT_EQ(all, QStringList({"000060 Btwnr", "000040 Telefoon", "000020 Btwnr", "000080 Z"}));
    EXPECT_EQ(read(customerLogLines("000001", "T"), {kl_det}), QStringList({"000060", "000020"}));
    EXPECT_TRUE(read(customerLogLines("00001", ""), {kl_det}).isEmpty());
}

} // namespace orbelin::test
