/*
 * Builds the queries for customer lists, visits, the customer card and mailings, and leaves
 * running them to the caller. Contacts, titles and reference tables are added by left joins, so
 * that a customer without a match keeps his row. Conditions on contacts therefore belong in the
 * join, and `hasContact` tells afterwards whether a row has one. The functions that return column
 * names pair by position with the select lists of the queries, so the two must change together.
 */
#include "parties/customer_lists.h"

#include "core/interests.h"
#include "parties/interest_condition.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/titels.h"

namespace orbelin {

using namespace klpx;
using namespace f_kppx;

namespace {

/// A selection as it compares: without its blanks, and no longer than the field it is compared with.
QString fitted(const QString& value, const db::TextField& field)
{
    return value.trimmed().left(field.width);
}

db::Expr cut(const db::Expr& text, int width)
{
    // Positions count from 1 here, unlike in QString.
    return db::substring(text, 1, width);
}

/// A contact was joined: every stored contact has its customer.
db::Expr hasContact()
{
    return !db::isEmpty(kp_ref);
}

/// The text of the language ("N", "F", "E", "D"), or the Dutch one where that is empty.
db::Expr inLanguage(const db::Expr& language, const db::TextField& dutch, const db::TextField& french,
                    const db::TextField& english, const db::TextField& german)
{
    // A letter whose text is empty fails its own test and cannot pass another, so "F" without a
    // French text ends at the Dutch one, as does an unknown letter.
    const auto given = [&](const char* letter, const db::TextField& text) {
        return language == QString(letter) && !db::isEmpty(text);
    };
    return db::iif(given("F", french), french,
                   db::iif(given("E", english), english, db::iif(given("D", german), german, dutch)));
}

db::Expr withoutMailto(const db::Expr& address)
{
    // The prefix is 7 characters long, so the address proper starts at position 8: "mailto:info"
    // becomes "info". Capitals make no difference.
    return db::iif(db::upper(db::substring(address, 1, 7)) == QString("MAILTO:"), db::substring(address, 8, 200),
                   address);
}

/// The reference tables that every list shows beside the customer.
db::Query withReferences()
{
    // These are left joins, so a customer whose country, type, agent or `kl_bvw` code is empty or
    // unknown is still listed.
    return db::Query(klpx::table)
        .leftJoin(ldpx::table, ldpx::ld_cod == kl_lnd)
        .leftJoin(ktpx::table, ktpx::kt_cod == kl_typ)
        .leftJoin(agpx::table, agpx::ag_cod == kl_agt)
        .leftJoin(bwpx::table, bwpx::bw_cod == kl_bvw);
}

db::Order thenByContact(db::Order order)
{
    order.emplace_back(kp_cod);
    return order;
}

} // namespace

db::Order customerListOrder(int choice, bool withMunicipality)
{
    // A number without a case of its own sorts by name. The municipality only refines the order by
    // country and postcode.
    switch (choice) {
    case 2:
        return {kl_cod};
    case 3:
        if (withMunicipality)
            return {kl_lnd, kl_pnr, kl_wpl};
        return {kl_lnd, kl_pnr};
    case 4:
        return {kl_agt};
    case 5:
        return {kl_typ};
    case 6:
        return {kl_opv};
    default:
        return {kl_nam};
    }
}

db::Query customerList(const CustomerListSelection& selection)
{
    db::Query query = withReferences()
                          .leftJoin(titels::table, titels::ti_cod == kl_titel)
                          // Without contacts their fields are there, and empty.
                          .leftJoin(f_kppx::table, selection.sel_kp ? db::Expr(kp_ref == kl_cod) : db::Expr(false))
                          .orderBy(thenByContact(customerListOrder(selection.order)));
    // A blank selection adds no condition, here and for the three codes that follow.
    if (const QString country = fitted(selection.sland, kl_lnd); !country.isEmpty())
        query.where(kl_lnd == country);
    if (const QString type = fitted(selection.stype, kl_typ); !type.isEmpty())
        query.where(kl_typ == type);
    if (const QString agent = fitted(selection.sagent, kl_agt); !agent.isEmpty())
        query.where(kl_agt == agent);
    if (const QString language = fitted(selection.staal, kl_t); !language.isEmpty())
        query.where(kl_t == language);
    // By the value of the digits: a leading zero or a blank makes no difference, and no digits count as 0.
    if (!selection.spostnr.trimmed().isEmpty())
        query.where(db::significantDigits(kl_pnr) == db::significantDigitsOf(selection.spostnr));
    // 1 keeps the customers that are not blocked, 2 only the blocked ones; another value keeps
    // both.
    if (selection.sel_geblokkeerd == 1)
        query.where(!db::Expr(kl_geblok));
    else if (selection.sel_geblokkeerd == 2)
        query.where(kl_geblok);
    // An invalid date stands for no limit; a customer dated on the chosen day itself is included.
    if (selection.sel_datum.isValid())
        query.where(kl_datc >= selection.sel_datum);
    return query;
}

// Narrows the customers to those who could be due; the interval itself is not added to the date
// here, so each row still needs `dueForVisit`. With a positive interval, a last visit on `until`
// or later can be ruled out at once. A negative one puts the due day before the last visit, so
// those customers stay in whatever that date is.
db::Query visitCandidates(const QDate& until, int order)
{
    // A positive interval makes a visit due only after the day of the last one.
    return withReferences()
        .where(!db::isEmpty(kl_bezocht) && kl_dagen != Decimal(0) && (kl_dagen < Decimal(0) || kl_bezocht < until))
        .orderBy(customerListOrder(order));
}

bool dueForVisit(const QDate& lastVisit, int days, const QDate& until)
{
    // The due day itself counts: a visit on 1 March with an interval of 30 days falls due on 31
    // March, so it is due for an `until` of 31 March but not of 30 March. An interval of 0 means
    // never due.
    return lastVisit.isValid() && days != 0 && lastVisit.addDays(days) <= until;
}

// Gives one row per contact with the customer's fields repeated, and a single row when he has no
// contacts.
db::Query customerCard(const QString& code)
{
    return withReferences()
        .leftJoin(titels::table, titels::ti_cod == kl_titel)
        .leftJoin(f_kppx::table, kp_ref == kl_cod)
        .where(kl_cod == code)
        .orderBy({kp_cod});
}

db::Expr customerFilter(const CustomerFilter& filter)
{
    // The caller's own condition is the start, and each selection that is filled in narrows it
    // further.
    db::Expr condition = filter.printfilter;
    const auto equal = [&condition](const db::TextField& field, const QString& value) {
        if (const QString wanted = fitted(value, field); !wanted.isEmpty())
            condition = condition && field == wanted;
    };
    equal(kl_lnd, filter.land);
    equal(kl_typ, filter.typeklant);
    equal(kl_typ2, filter.typeklant2);
    const QString status = filter.soortklant.trimmed();
    // An empty status counts as "G". The choice "2" is no stored status but takes "G", "P" and
    // empty together; another value has to match exactly, and a blank one selects nothing.
    if (status == "G")
        condition = condition && (kl_klstatus == QString("G") || db::isEmpty(kl_klstatus));
    else if (status == "2")
        condition =
            condition && (kl_klstatus == QString("G") || kl_klstatus == QString("P") || db::isEmpty(kl_klstatus));
    else
        equal(kl_klstatus, status);
    equal(kl_agt, filter.agent);
    equal(kl_t, filter.taal);
    // Compared over the field's width, so that a blank postcode is selected only by a blank selection.
    equal(kl_pnr, filter.postnr);
    equal(kl_sector, filter.sector);
    return condition;
}

db::Query detailedCustomerList(const DetailedListRequest& request)
{
    const InterestSelection& interests = request.interests;
    const db::Expr ownInterests =
        interests.isSet() ? interestCondition(kl_intresses, interests.intresses, interests.option) : db::Expr();
    db::Query query = withReferences();
    if (request.afdkp) {
        // The interests are tested in the join. In the where part they would drop a customer whose
        // contacts all fail, while here he keeps one row with empty contact fields, on which his
        // own interests can still decide.
        db::Expr contacts = kp_ref == kl_cod;
        if (interests.isSet())
            contacts = contacts && interestCondition(kp_interesse, interests.intresses, interests.option);
        // The title is the contact's when the row has one, else the customer's, so the contacts
        // must be joined before the titles.
        query.leftJoin(f_kppx::table, contacts)
            .leftJoin(titels::table, titels::ti_cod == db::iif(hasContact(), kp_titel, kl_titel))
            .where(customerFilter(request.filter))
            .orderBy(thenByContact(customerListOrder(request.order, true)));
        // A customer none of whose contacts matches is listed once, when his own interests match; a customer
        // without contacts is no exception.
        if (interests.isSet())
            query.where(hasContact() || ownInterests);
        return query;
    }
    // Joining on a false condition adds no rows but makes the fields of contacts and addresses
    // available, and empty, so each customer is listed once.
    return query.leftJoin(f_kppx::table, db::Expr(false))
        .leftJoin(f_kapx::table, db::Expr(false))
        .leftJoin(titels::table, titels::ti_cod == kl_titel)
        .where(customerFilter(request.filter) && ownInterests)
        .orderBy(customerListOrder(request.order, true));
}

const QStringList& cardDetailColumns()
{
    // The names follow the order of the nine expressions that both `cardAddresses` and
    // `cardContacts` select; a column added to one has to be added to all three.
    static const QStringList names = {"cur_type", "cur_naam", "cur_straat",  "cur_pnr",  "cur_wpl",
                                      "cur_opm",  "cur_tel",  "cur_functie", "cur_email"};
    return names;
}

db::Query cardAddresses(const QString& code)
{
    using namespace f_kapx;
    // The leading 1 marks a row as an address, where `cardContacts` puts 2. An address has no
    // function, so an empty text holds the place of "cur_functie" and keeps both results in the
    // same shape.
    return db::Query(f_kapx::table)
        .where(ka_ref == code)
        .orderBy({ka_cod})
        .select({db::Expr(Decimal(1)), cut(ka_nam, 30), cut(ka_str, 30), cut(ka_pnr, 5), cut(ka_gem, 30),
                 cut(ka_opm, 100), cut(ka_tel, 15), db::Expr(QString()), cut(ka_email, 50)});
}

db::Query cardContacts(const QString& code)
{
    return db::Query(f_kppx::table)
        .where(kp_ref == code)
        .orderBy({kp_cod})
        .select({db::Expr(Decimal(2)), cut(kp_nam, 30), cut(kp_str, 30), cut(kp_pnr, 5), cut(kp_gem, 30),
                 cut(kp_opm, 100), cut(kp_tel, 15), cut(kp_funktie, 30), cut(kp_email, 50)});
}

QStringList mailingColumns(const MailingRequest& request)
{
    if (!request.afdkp)
        return {"Email"};
    // These fourteen names, and the ten below, stand in the same order as the columns that
    // `mailingList` selects for the same value of `quorin`.
    if (request.quorin)
        return {"Klant", "KltNaam", "KltNaam2", "KpFamNaam", "KpVoorNaam", "KpInit", "Straat",
                "Pnr",   "Wpl",     "Land",     "Titel",     "Groet",      "Taal",   "Email"};
    return {"Klant", "KltNaam", "KpNaam", "Straat", "Pnr", "Wpl", "Land", "Titel", "Groet", "Email"};
}

db::Query mailingList(const MailingRequest& request)
{
    const bool interests = !request.intresses.trimmed().isEmpty();
    const db::Expr ownInterests =
        interests ? interestCondition(kl_intresses, request.intresses, int(InterestMatch::Any)) : db::Expr();
    // Without contacts the customer's own interests decide directly, and each customer gives one
    // row with his own address and title.
    if (!request.afdkp)
        return db::Query(klpx::table)
            .leftJoin(ldpx::table, ldpx::ld_cod == kl_lnd)
            .leftJoin(titels::table, titels::ti_cod == kl_titel)
            .where(customerFilter(request.filter) && ownInterests)
            .orderBy({kl_nam})
            .select({kl_nam, kl_nam2, kl_str, kl_pnr, kl_wpl, kl_tel, ldpx::ld_oms, titels::ti_omn,
                     cut(withoutMailto(kl_email), 50)});

    // Interests and the mailing mark limit which contacts are joined, not which customers are
    // listed. When no interests are asked, a customer whose contacts all lack the mark still gets
    // a row, without a contact.
    db::Expr taken = kp_ref == kl_cod;
    if (interests)
        taken = taken && interestCondition(kp_interesse, request.intresses, int(InterestMatch::Any));
    if (request.mailingon)
        taken = taken && db::Expr(kp_mailing);
    // A contact with a street of his own is written to there, else to his customer.
    const db::Expr ownAddress = hasContact() && !db::isEmpty(kp_str);
    // The contact's language goes before the customer's. It picks the title and greeting texts, so
    // a contact with "F" under a customer with "N" is addressed in French where that text exists.
    const db::Expr language = db::iif(hasContact() && !db::isEmpty(kp_taal), kp_taal, kl_t);
    using namespace titels;
    const db::Expr title = cut(inLanguage(language, ti_omn, ti_omf, ti_ome, ti_omd), 30);
    const db::Expr greeting = cut(inLanguage(language, ti_groetn, ti_groetf, ti_groete, ti_groetd), 30);
    const db::Expr street = cut(db::iif(ownAddress, kp_str, kl_str), 30);
    // Street, postcode, municipality and country all hang on the same test, so that an address is
    // never mixed from the contact's and the customer's. A contact with a street but no postcode
    // therefore gets an empty postcode, not his customer's.
    const db::Expr postcode = db::iif(ownAddress, kp_pnr, kl_pnr);
    const db::Expr municipality = cut(db::iif(ownAddress, kp_gem, kl_wpl), 30);
    const db::Expr country = cut(ldpx::ld_oms, 30);
    const db::Expr email = cut(withoutMailto(kp_email), 50);

    std::vector<db::Expr> columns;
    if (request.quorin)
        columns = {cut(kl_cod, 6),
                   cut(kl_nam, 30),
                   cut(kl_nam2, 30),
                   cut(kp_famnaam, 30),
                   cut(kp_voornaam, 30),
                   cut(kp_init, 6),
                   street,
                   postcode,
                   municipality,
                   country,
                   title,
                   greeting,
                   cut(language, 1),
                   email};
    else
        columns = {cut(kl_cod, 6), cut(kl_nam, 30), cut(kp_nam, 30), street,   postcode,
                   municipality,   country,         title,           greeting, email};
    // The contacts are joined first because the joins on titles and countries look at the
    // contact's fields to choose their code.
    db::Query query = db::Query(klpx::table)
                          .leftJoin(f_kppx::table, taken)
                          .leftJoin(titels::table, ti_cod == db::iif(hasContact(), kp_titel, kl_titel))
                          .leftJoin(ldpx::table, ldpx::ld_cod == db::iif(ownAddress, kp_lnd, kl_lnd))
                          .where(customerFilter(request.filter))
                          .orderBy({kl_cod, kp_cod})
                          .select(std::move(columns));
    // A customer none of whose contacts was taken gets a row of his own, when his own interests match.
    if (interests)
        query.where(hasContact() || ownInterests);
    return query;
}

} // namespace orbelin
