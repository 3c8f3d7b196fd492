#pragma once

#include "platform/db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the customer lists, labels, cards and mailing files read. Each is one query over the customers with their
// reference tables and contacts, joined by their keys, with the selections as bound values; none of them writes.

namespace orbelin {

/// The order of a customer list, as its dialog numbers them: 1 "Klantnaam", 2 "Code", 3 "Land & postnummer",
/// 4 "Vertegenwoordiger", 5 "Type klant", 6 "Opvraagnaam"; any other by name. `withMunicipality` orders a country
/// and postcode further by municipality.
db::Order customerListOrder(int choice, bool withMunicipality = false);

/// The selections of "Afdrukken klanten" on the customer form; an empty one selects everybody.
struct CustomerListSelection {
    QString sland;
    QString stype;
    QString sagent;
    QString staal;
    /// Compared by the value of its digits: "08500 " selects "8500".
    QString spostnr;
    /// 1 only customers that are not blocked, 2 only blocked ones, 3 all.
    int sel_geblokkeerd = 1;
    /// Only customers created on or after it.
    QDate sel_datum;
    /// One row per contact, and one with empty contact fields for a customer without contacts.
    bool sel_kp = false;
    int order = 1;
};

/// Every field of the customers, their country, type, agent, payment term and form of address, and of their
/// contacts (empty without `sel_kp`).
db::Query customerList(const CustomerListSelection& selection);

/// The customers whose last visit and visit interval are both filled; those due by `until` are among them. Whether
/// one is due is `dueForVisit`, which the engines cannot add days to a date to decide.
db::Query visitCandidates(const QDate& until, int order);
bool dueForVisit(const QDate& lastVisit, int days, const QDate& until);

/// One customer by his exact code, with his country, type, agent, payment term and form of address, once for each
/// contact, or once with empty contact fields.
db::Query customerCard(const QString& code);

/// The selections of the customer lists that also look at status, subtype, sector and interests; an empty one
/// selects everybody.
struct CustomerFilter {
    /// The filter that the customer form's search by example hands over.
    db::Expr printfilter;
    QString land;
    QString typeklant;
    QString typeklant2;
    /// "G" also takes a blank status, "2" ordinary customers and prospects, another code only itself.
    QString soortklant;
    QString agent;
    QString taal;
    QString postnr;
    QString sector;
};

/// The filter on the customer table that the selections make.
db::Expr customerFilter(const CustomerFilter& filter);

/// Interests as the interests dialog gives them, and how they are matched (`InterestMatch`).
struct InterestSelection {
    QString intresses;
    int option = 1;

    /// Not empty: a selection of 128 "0" that the dialog confirmed is applied too.
    bool isSet() const { return !intresses.trimmed().isEmpty(); }
};

struct DetailedListRequest {
    CustomerFilter filter;
    InterestSelection interests;
    /// One row per contact.
    bool afdkp = false;
    int order = 1;
};

/// The customer list and labels of the detailed dialog: every field of the customer, his country, type, agent,
/// payment term, contact and form of address in four languages. Per contact with interests, a customer is given
/// with each contact whose interests match, else once without a contact when his own interests match; the form of
/// address is then the contact's, on the row without a contact the customer's. Not per contact, the contact and
/// delivery-address fields are there and empty.
db::Query detailedCustomerList(const DetailedListRequest& request);

/// The rows of the detailed customer card: a delivery address (`cur_type` 1) or a contact (2), in the columns of
/// `cardDetailColumns`, longer values cut to their width.
db::Query cardAddresses(const QString& code);
db::Query cardContacts(const QString& code);
const QStringList& cardDetailColumns();

struct MailingRequest {
    CustomerFilter filter;
    /// Always matched with "OF".
    QString intresses;
    /// A row per contact, and one for the customer when none of his contacts was taken.
    bool afdkp = false;
    /// Only contacts that receive mailings.
    bool mailingon = false;
    /// The contact's names split into family name, first name and initials, with the customer's second name and the
    /// language.
    bool quorin = false;
};

/// The mailing file's rows, per addressee by customer code, or per customer by name; their names are
/// `mailingColumns`.
db::Query mailingList(const MailingRequest& request);
/// The names of the columns of `mailingList` that are not fields of a table, in their order.
QStringList mailingColumns(const MailingRequest& request);

} // namespace orbelin
