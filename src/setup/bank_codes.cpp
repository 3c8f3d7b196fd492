/*
 * Expands a compact list of banks and their code ranges into one row for each bank code, and
 * inserts the rows together without looking for any already present.
 */
#include "setup/bank_codes.h"

#include "platform/db/database.h"
#include "schema/bic.h"

namespace orbelin {

namespace {

// Both ends belong to the range, so a single code repeats its number, as in {523, 523}.
struct CodeRange {
    int first;
    int last;
};

struct Bank {
    const char* bic;
    const char* name;
    std::vector<CodeRange> codes;
};

std::vector<Bank> mainBanks()
{
    return {
        {"GEBABEBB", "BNP Paribas Fortis", {{0, 49}, {140, 149}, {200, 214}, {220, 298}}},
        {"GKCCBEBB", "Belfius Bank", {{50, 99}, {550, 560}, {562, 569}, {775, 799}}},
        {"NICABEBB", "Crelan", {{103, 108}, {850, 853}}},
        {"BBRUBEBB", "ING België", {{300, 399}}},
        {"KREDBEBB", "KBC Bank", {{400, 499}, {725, 727}, {730, 731}, {733, 741}, {743, 749}}},
        {"TRIOBEBB", "Triodos Bank", {{523, 523}}},
        {"JVBABE22", "Bank J. Van Breda", {{645, 645}}},
        {"CREGBEBB", "CBC Banque", {{728, 729}, {732, 732}, {742, 742}}},
        {"CTBKBEBX", "Beobank", {{950, 959}}},
        {"ARSPBE22", "Argenta Spaarbank", {{973, 973}, {978, 980}}},
    };
}

} // namespace

void addBankCodes(db::Database& database)
{
    std::vector<db::Row> rows;
    for (const Bank& bank : mainBanks()) {
        db::Row row(bic::table);
        row.set(bic::bi_code, bank.bic).set(bic::bi_bank, bank.name);
        for (const CodeRange& range : bank.codes) {
            // The row keeps its BIC and name while only the number changes. Range {0, 49} gives 50
            // rows, "000" to "049"; the padding keeps leading zeros that a plain number would
            // lose.
            for (int code = range.first; code <= range.last; ++code)
                rows.push_back(row.set(bic::bi_nr, QString::number(code).rightJustified(3, '0')));
        }
    }
    database.insertAll(rows);
}

} // namespace orbelin
