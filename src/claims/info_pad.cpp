/*
 * Turns the text of an info pad, a run of coded fields, into mapped fields and detail rows for
 * three tables. `readkey` takes one code and value at a time from the front of the pad, and an
 * empty code ends the reading. A row for an operation is followed by fields that complete it;
 * these are looked at with `nextCode` first, so that a field which does not belong stays on the
 * pad for the main loop.
 */
#include "claims/info_pad.h"

#include "claims/mapping.h"
#include "claims/outgoing.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"

#include <QRegularExpression>

#include <map>

namespace orbelin::claims {

namespace {

/// The text filter of the info pad's values; they are stored as they come.
QString infZero(const QString& value)
{
    return value;
}

/// Characters `from` to `to` of a value (counted from 1), trimmed.
QString part(const QString& value, int from, int to = -1)
{
    // Without `to` the rest is taken: `part("01125", 3)` gives "125". A value that ends before
    // `from` gives an empty text.
    return value.mid(from - 1, to < 0 ? -1 : to - from + 1).trimmed();
}

/// The digits of a key, as one number in six digits.
QString dossierOfKey(const QString& key)
{
    // "D001234N" gives "001234". Digits of other scripts are passed over, a key without a digit
    // from 1 to 9 gives "000000", and more than six significant digits are kept uncut.
    QString digits;
    for (const QChar c : key) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    const qsizetype first = digits.indexOf(QRegularExpression("[1-9]"));
    return (first < 0 ? QString() : digits.mid(first)).rightJustified(6, '0');
}

/// The next field of the pad, looked at without taking it.
QString nextCode(const QString& pad)
{
    // `readkey` shortens the text it reads, so it works on a copy here.
    QString rest = pad;
    QString code;
    QString value;
    readkey(rest, code, value);
    return code;
}

// Hands out the current number and moves the counter on by 20: "000020", then "000040".
QString detail(int& counter)
{
    const int taken = std::exchange(counter, counter + 20);
    return QString::number(taken).rightJustified(6, '0');
}

} // namespace

InfoPad readInfoPad(const QString& text, const InformexMapping& mapping)
{
    InfoPad read;
    QString pad = text;
    // Removed first, so that a line break within a field does not end up in its value.
    pad.remove('\r').remove('\n');
    QString code;
    QString value;
    readkey(pad, code, value);
    // A pad must open with its key; otherwise the result goes back without being marked valid.
    if (code != "K")
        return read;
    read.valid = true;
    read.dossier = dossierOfKey(value);
    const QString& dossier = read.dossier;
    int globalDetail = 20;
    int standardDetail = 20;
    int otherDetail = 20;

    readkey(pad, code, value);
    while (!code.isEmpty()) {
        // The mapping goes first: a code that it lists does not reach the branches below.
        if (const MappingRow* row = mapping.byCode(code)) {
            read.fields.emplace_back(row, value);
        } else if (code == "M5") {
            read.globalCodes.emplace_back(dosauxgb::table)
                .set(dosauxgb::au_dossier, dossier)
                .set(dosauxgb::au_det, detail(globalDetail))
                .set(dosauxgb::au_code, part(value, 1, 2))
                .set(dosauxgb::au_waarde, infZero(part(value, 3)));
        } else if (code == "N1") {
            // "ABC12340150 050" splits into "ABC", "1234", "0150" and "050"; character 12 is not
            // read.
            db::Row& operation = read.standardOperations.emplace_back(dosauxst::table);
            operation.set(dosauxst::au_dossier, dossier)
                .set(dosauxst::au_det, detail(standardDetail))
                .set(dosauxst::au_bewerking, part(value, 1, 3))
                .set(dosauxst::au_index, part(value, 4, 7))
                .set(dosauxst::au_ae, infZero(part(value, 8, 11)))
                .set(dosauxst::au_sleet, infZero(part(value, 13, 15)));
            static const std::map<QString, const db::Field<QString>*> prices{
                {"N3", &dosauxst::au_prond}, {"N4", &dosauxst::au_prperc}, {"N5", &dosauxst::au_prae}};
            // Prices may come in any order, and a repeated one replaces the earlier. The first
            // other code ends the operation.
            for (auto price = prices.find(nextCode(pad)); price != prices.end(); price = prices.find(nextCode(pad))) {
                readkey(pad, code, value);
                operation.set(*price->second, infZero(value));
            }
        } else if (code == "P1") {
            db::Row& operation = read.otherOperations.emplace_back(dosauxns::table);
            operation.set(dosauxns::au_dossier, dossier)
                .set(dosauxns::au_det, detail(otherDetail))
                .set(dosauxns::au_bewerking, part(value, 1, 3))
                .set(dosauxns::au_index, part(value, 4, 7))
                .set(dosauxns::au_prijs, infZero(part(value, 8, 15)));
            for (QString next = nextCode(pad); next == "P2" || next == "P4" || next == "P5"; next = nextCode(pad)) {
                readkey(pad, code, value);
                if (code == "P2") {
                    operation.set(dosauxns::au_oms, value);
                } else if (code == "P4") {
                    operation.set(dosauxns::au_ref, value);
                } else {
                    // Character 5 is left out, and everything from 9 on is the class.
                    operation.set(dosauxns::au_ae, infZero(part(value, 1, 4)))
                        .set(dosauxns::au_sleet, infZero(part(value, 6, 8)))
                        .set(dosauxns::au_aeklas, part(value, 9));
                }
            }
        }
        // A code that no branch knows is dropped here, as is a price without an operation before
        // it.
        readkey(pad, code, value);
    }
    return read;
}

} // namespace orbelin::claims
