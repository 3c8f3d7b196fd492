#pragma once

#include "core/code_list.h"
#include "core/context.h"
#include "platform/db/row_set.h"
#include "platform/db/table.h"
#include "schema/codes.h"

#include <QDate>

// The intrastat split of one invoice or credit note with a party in another member state: lines of country,
// transport, nature of transaction, goods code, mass, supplementary units and value, written to `intra`.

namespace orbelin {

/// The natures of transaction that an intrastat line can have.
CodeList TTrans();

/// What the booking of an invoice hands the intrastat split.
struct IntrastatInvoice {
    /// The party, supplier or customer, and its name.
    QString Lev;
    QString Naam;
    /// The invoice's net value, as booked; negative for a credit note booked as an invoice.
    Decimal Net;
    Decimal NrFak;
    Decimal PerFak;
    QDate DatFak;
    /// The journal of the booking: its book year, code and type ("A" purchases, "V" sales).
    int Cur_Bkj = 0;
    QString Cur_Afk;
    QString Cur_Typ;
    /// An invoice, or any other letter a credit note.
    QString documentKind = codes::invoiceLetter;
    /// "A" bought from a supplier, anything else sold to a customer.
    QString flow;
    /// The fixed-asset card opens once the lines are stored.
    bool VarAfs = false;
    CodeList TTrans = orbelin::TTrans();
};

/// The lines being split, in memory until they are stored.
class IntrastatLines {
    // First, so that it is made before the fields that are added to it.
    db::WorkTable m_table{"CrIntra"};

public:
    IntrastatLines() = default;
    IntrastatLines(const IntrastatLines&) = delete;
    IntrastatLines& operator=(const IntrastatLines&) = delete;

    const db::Table& table() const { return m_table.table(); }

    const db::AnyField& herk = m_table.add("Herk", ValueType::Text, 2);
    const db::AnyField& vervoer = m_table.add("Vervoer", ValueType::Text, 1);
    const db::AnyField& aard = m_table.add("Aard", ValueType::Text, 1);
    const db::AnyField& code = m_table.add("Code", ValueType::Text, 8);
    const db::AnyField& oms = m_table.add("Oms", ValueType::Text, 36);
    const db::AnyField& lnr = m_table.add("Lnr", ValueType::Text, 6);
    const db::AnyField& netto = m_table.add("Netto", ValueType::Number, 8, 0);
    const db::AnyField& eenh = m_table.add("Eenh", ValueType::Number, 10, 2);
    const db::AnyField& fakw = m_table.add("Fakw", ValueType::Number, 11, 2);
    db::RowSet rows{m_table.table()};

    /// Adds a line after the others, with the next line number and the usual transport and nature.
    db::Row& addLine();
    Decimal sumOfValues() const;
};

/// The net value as the split shows it: whole and without its sign.
Decimal shownNetValue(const IntrastatInvoice& invoice);
/// A net value of 0 or less is booked as a reversal.
bool isNegativeInvoice(const IntrastatInvoice& invoice);
/// What is left of the shown net value after the lines; never below 0.
Decimal intrastatBalance(const IntrastatInvoice& invoice, const IntrastatLines& lines);
/// Offers an empty line what the split still lacks: the balance as its value, in whole units after a confirmed line,
/// and `country` when it has none. A line that has a value or a country keeps it.
void proposeIntrastatLine(const IntrastatInvoice& invoice, const IntrastatLines& lines, db::Row& line,
                          const QString& country, bool whole);
/// `in_typ`: the journal's flow for a positive invoice, the other one for a credit note or a net value of 0 or less.
QString intrastatFlow(const IntrastatInvoice& invoice);

/// Why a line cannot be left for another: a value without country or without goods code. Names the field to fill.
struct IntrastatRefusal {
    QString message;
    const db::AnyField* field = nullptr;
};
std::optional<IntrastatRefusal> intrastatLineRefusal(const IntrastatLines& lines, const db::Row& line);

/// Appends one `intra` row for each line with a value and a goods code, in one transaction; gives their number. Rows
/// of an earlier split of the same invoice stay.
int storeIntrastatLines(Context& ctx, const IntrastatInvoice& invoice, const IntrastatLines& lines);

} // namespace orbelin
