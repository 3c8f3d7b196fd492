/*
 * Reads the input as an info pad against a mapping of a single row, then checks the dossier code,
 * three tables of calculation rows and the mapped fields. Input that gives no valid pad ends the
 * run at once, since the rules are asked of a valid pad only.
 */
#include "fuzz_input.h"

#include "claims/info_pad.h"
#include "claims/mapping.h"
#include "platform/files/cp1252.h"
#include "schema/informex.h"

#include <QRegularExpression>

// The info pad that the calculation module gives back. Its key gives a dossier code of digits, and every calculation
// row belongs to that dossier and takes the next detail number of its table.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    static const claims::InformexMapping mapping({db::Row(informex::table)
                                                      .set(informex::if_informnr, "A1")
                                                      .set(informex::if_expr, ".ds_bschlnaam")
                                                      .set(informex::if_audatex, true)});
    const claims::InfoPad pad = claims::readInfoPad(cp1252::decode(fuzz::bytesOf(data, size)).left(40000), mapping);
    if (!pad.valid)
        return 0;
    // Six digits are the least, because the rows below carry the first six: dossier 12345678 needs
    // rows of 123456.
    if (pad.dossier.size() < 6 || pad.dossier.contains(QRegularExpression("[^0-9]")))
        fuzz::broken("a dossier code is made of digits", pad.dossier);
    for (const std::vector<db::Row>* rows : {&pad.globalCodes, &pad.standardOperations, &pad.otherOperations}) {
        // The count starts again for each table, so the third row of each must have 000060.
        int expected = 20;
        for (const db::Row& row : *rows) {
            if (row.value("au_dossier").text() != pad.dossier.left(6))
                fuzz::broken("a calculation row belongs to the pad's dossier", row.value("au_dossier").text());
            if (row.value("au_det").text() != QString::number(expected).rightJustified(6, '0'))
                fuzz::broken("detail numbers rise by 20 from 000020", row.value("au_det").text());
            expected += 20;
        }
    }
    // The mapping knows only A1, so a field under another code has no source; an "@" would mean
    // that the value ran on into the next field.
    for (const auto& [row, value] : pad.fields) {
        if (row->code != "A1" || value.contains('@'))
            fuzz::broken("a mapped field holds its own value", value);
    }
    return 0;
}
