#pragma once

#include "core/context.h"

#include <QStringList>

#include <optional>

namespace orbelin {

/// Which customers the e-mail address file lists: those with an address that have each filled choice exactly.
struct EmailSelection {
    QString type = {};
    QString taal = {};
    /// The customer's state; "G" unless the user empties it.
    QString soort = "G";
    QString agent = {};
    /// Only customers who take part in promotions.
    bool promotie = false;
    /// Interest flags; empty selects on no interest.
    QString interesses = {};
    /// How the interests must match, from 1 ("OF") to 4 ("EXACTE").
    int intresses_selectie = 1;
};

/// A line of the address file for each customer of the selection, in the order of the search name: the search name
/// with a capital at the start of each word, ";", the e-mail field in small letters without a leading "mailto:", ";",
/// the telephone number. A field of several addresses keeps their ";" between them. One streamed read.
QStringList emailAddressLines(Context& ctx, const EmailSelection& selection);

/// The file `name` in `folder` (the current folder when empty), written anew in code page 1252 with CR LF. Throws
/// FileError, and then nothing is written. Returns the number of customers.
qsizetype writeEmailAddressFile(Context& ctx, const EmailSelection& selection, const QString& folder,
                                const QString& name);

/// A row of the pickers: a name, and an address for the e-mail picker.
struct PickedRow {
    QString naam;
    QString email = {};
};

/// What the pickers of one customer show: his name as the caption takes it, and the rows.
struct CustomerPick {
    QString name;
    std::vector<PickedRow> rows;
};

/// Each address of the customer's e-mail field (its parts between ";"), under his name, then the address of each of
/// his contacts that has one, under the contact's name; without "mailto:", and without empty ones. Names have a
/// capital at the start of each word. Nothing when there is no such customer.
std::optional<CustomerPick> customerEmailAddresses(Context& ctx, const QString& customer);

/// The names of all of the customer's contacts, in their order; nothing when there is no such customer.
std::optional<CustomerPick> customerContacts(Context& ctx, const QString& customer);

/// The texts trimmed and joined by ";", as the pickers hand back what was ticked.
QString joinedPicks(const QStringList& ticked);

} // namespace orbelin
