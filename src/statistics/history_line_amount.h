#pragma once

#include "core/context.h"
#include "core/prompt.h"
#include "platform/db/expr.h"
#include "platform/values/decimal.h"
#include "schema/codes.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orbelin::db {
class Cells;
}

// What a line of the invoice history counts for in the statistics and lists, as the invoice counted it: the discounts
// come off the price per price unit, that net price is rounded to the line-price decimals, and only then is it brought
// to one piece. Every list of the history takes its amounts from here; where one departs from the rule it says so in
// its `HistoryAmountRule`.

namespace orbelin {

/// How a list departs from the history line amount; the defaults are the rule itself.
struct HistoryAmountRule {
    /// Take the document's global discount `fh_glkort` off as well.
    bool globalDiscount = true;
    /// Bring the net price to one piece with the price unit `fh_ehc` (`PrEH`).
    bool perPiece = true;
    /// Decimals of the net price; `ms_prtdec` when not given.
    std::optional<int> decimals;
    /// Round the net price to `decimals`; without, it keeps the five decimals that `MinPercent` leaves.
    bool roundedNetPrice = true;
    /// Read the pieces of a price unit whatever `ms_aant` says; `PrEH` reads them only with it on.
    bool piecesWhateverSetting = false;
    /// Bring the quantity of an amount to the price unit rather than the net price, which then stays per price unit:
    /// 300 pieces of a price per 100 are 3 price units.
    bool piecesOnQuantity = false;
    /// Count a line without a quantity as one piece (`ZeroIsOne`).
    bool zeroQuantityIsOne = false;
    /// Only a credit note's letter turns the quantity negative; a line of any other letter counts as invoiced.
    bool creditNoteLetterOnly = false;
    /// Add the line's levies (`fh_recupel`, `fh_bijdrage2`, `fh_bijdrage3`, read as one sum `leviesSum()`), which are
    /// per piece in the document's currency, to the net price of one piece, once the list brought them to the
    /// standard currency at the document's rate (amount(cells, levies)).
    bool withLevies = false;
};

/// The fields of a history line that its amount is made of.
struct HistoryLineFigures {
    Decimal price;                       ///< `fh_bedbf`: per price unit, in the standard currency, before discounts
    Decimal discount;                    ///< `fh_kor` %
    Decimal globalDiscount;              ///< `fh_glkort` %
    Decimal quantity;                    ///< `fh_aan`
    QString unit;                        ///< `fh_ehc`
    QString kind = codes::invoiceLetter; ///< `fh_dok`: an invoice, or any other letter a credit note
};

/// The amount of history lines under one rule. It keeps the pieces of each price unit that it met, so that a list of
/// many lines reads each unit's number once.
class HistoryLineAmount {
public:
    explicit HistoryLineAmount(const Context& ctx, HistoryAmountRule rule = {});

    /// The fields that `bind()` and the readers of cells need, for a query's select().
    static std::vector<db::Expr> fields();

    /// The net price of one piece.
    Decimal netPrice(const Decimal& price, const Decimal& discount, const Decimal& globalDiscount,
                     std::string_view unit);
    /// A price brought to one piece with the price unit as `PrEH` does, not rounded, whatever the rule: a purchase
    /// price beside the net price.
    Decimal perPiece(const Decimal& price, std::string_view unit);
    /// `quantity` on an invoice line, minus `quantity` on a credit-note line.
    static Decimal signedQuantity(const Decimal& quantity, std::string_view kind);
    /// The quantity that a line counts under the rule, signed as the rule signs it; never brought to the price unit.
    Decimal countedQuantity(const Decimal& quantity, std::string_view kind) const;
    /// Net price of one piece times signed quantity, not rounded: each list rounds where its figures are stored.
    Decimal amount(const HistoryLineFigures& line);
    /// The same of the fields as the engine gives them: `unit` and `kind` as UTF-8.
    Decimal amount(const Decimal& price, const Decimal& discount, const Decimal& globalDiscount, std::string_view unit,
                   const Decimal& quantity, std::string_view kind);

    /// Finds the fields of fields() in a result; call it once before reading its rows.
    void bind(const db::Cells& cells);
    /// Of the current row of the result bound.
    Decimal netPrice(const db::Cells& cells);
    /// As countedQuantity() counts it.
    Decimal signedQuantity(const db::Cells& cells) const;
    Decimal amount(const db::Cells& cells);

    /// The line's levies as one sum, for a query's select() under `withLevies`; bind() finds it.
    static const db::Expr& leviesSum();
    /// Under `withLevies`, the levies of the current row as stored, in the document's currency; else 0.
    Decimal levies(const db::Cells& cells) const;
    /// The net price of one piece plus its `levies` in the standard currency, times the signed quantity, not rounded.
    Decimal amount(const db::Cells& cells, const Decimal& levies);

private:
    /// The pieces that a price is given for: 0 when the unit holds no number or counts no pieces.
    const Decimal& piecesOf(std::string_view unit);

    const Context& m_ctx;
    HistoryAmountRule m_rule;
    int m_decimals;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Decimal, Hash, std::equal_to<>> m_pieces;
    bool m_hasLast = false;
    std::string m_lastUnit;
    Decimal m_lastPieces;
    int m_bedbf = -1, m_kor = -1, m_glkort = -1, m_aan = -1, m_ehc = -1, m_dok = -1, m_levies = -1;
};

} // namespace orbelin
