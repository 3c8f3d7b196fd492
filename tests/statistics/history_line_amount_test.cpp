#include "core/global_settings.h"
#include "statistics/history_line_amount.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

class HistoryLineAmountTest : public EmptyFirmTest {};

TEST_F(HistoryLineAmountTest, TheDiscountsComeOffThePricePerUnitBeforeItIsRoundedAndBroughtToOnePiece)
{
    ctx.ms.ms_aant = true;
    ctx.ms.ms_prtdec = 2;
    struct Case {
        HistoryLineFigures line;
        HistoryAmountRule rule;
        Decimal amount;
        const char* why;
    };
    const std::vector<Case> cases{
        {{.price = 4.35_d, .quantity = 1000, .unit = "100"}, {}, 43.50_d, "rounded per 100 pieces, as invoiced"},
        {{.price = 4.35_d, .quantity = 1000, .unit = "100", .kind = "K"},
         {},
         -43.50_d,
         "a credit note counts negative"},
        // 10 less 15 % is 8.50, less 3 % is 8.245, rounded 8.25: per 10 pieces, 0.825 a piece.
        {{.price = 10, .discount = 15, .globalDiscount = 3, .quantity = 4, .unit = "10"}, {}, 3.30_d, "both discounts"},
        {{.price = 10, .discount = 15, .globalDiscount = 3, .quantity = 4, .unit = "10"},
         {.globalDiscount = false},
         3.40_d,
         "without the global discount"},
        {{.price = 4.35_d, .quantity = 3, .unit = "100"}, {.perPiece = false}, 13.05_d, "per price unit"},
        {{.price = 1.2345_d, .discount = 0, .quantity = 3, .unit = "ST"}, {.decimals = 3}, 3.705_d, "fixed decimals"},
        {{.price = 1.2345_d, .quantity = 3, .unit = "ST"}, {}, 3.69_d, "a unit without a number is one piece"},
        {{.price = 9, .quantity = 1, .unit = "3"}, {}, 3, "a third of a price"},
        {{.price = 9, .quantity = 1, .unit = "0"}, {}, 9, "a unit of 0 pieces is one piece"},
        // The departures of the twelve-month statistic, one by one.
        {{.price = 1.2345_d, .discount = 10, .quantity = 3, .unit = "ST"},
         {.roundedNetPrice = false},
         3.33315_d,
         "the net price keeps the five decimals of the discount"},
        {{.price = 9, .quantity = 1, .unit = "3"},
         {.piecesOnQuantity = true},
         9 * (Decimal(1) / 3),
         "the pieces divide the quantity, not the price"},
        {{.price = 9, .quantity = 0, .unit = "ST"}, {}, 0, "no quantity counts nothing"},
        {{.price = 9, .quantity = 0, .unit = "ST"}, {.zeroQuantityIsOne = true}, 9, "no quantity counts one"},
        {{.price = 9, .quantity = 0, .unit = "ST", .kind = "K"},
         {.zeroQuantityIsOne = true},
         -9,
         "a credit note without a quantity takes one back"},
        {{.price = 9, .quantity = 2, .unit = "ST", .kind = "X"}, {}, -18, "any letter but an invoice's takes back"},
        {{.price = 9, .quantity = 2, .unit = "ST", .kind = "X"},
         {.creditNoteLetterOnly = true},
         18,
         "only a credit note takes back"},
    };
    for (const Case& test : cases) {
        HistoryLineAmount amounts(ctx, test.rule);
        EXPECT_EQ(amounts.amount(test.line), test.amount) << test.why;
    }

    // One amount over lines of changing units, as a list reads them.
    HistoryLineAmount shared(ctx);
    for (const auto& [unit, amount] : std::vector<std::pair<QString, Decimal>>{
             {"100", 43.50_d}, {"ST", 4350}, {"ST", 4350}, {"100", 43.50_d}, {"10", 435}})
        EXPECT_EQ(shared.amount({.price = 4.35_d, .quantity = 1000, .unit = unit}), amount) << unit.toStdString();

    // Without `ms_aant` a unit is never a number of pieces.
    ctx.ms.ms_aant = false;
    HistoryLineAmount amounts(ctx);
    EXPECT_EQ(amounts.amount({.price = 4.35_d, .quantity = 1000, .unit = "100"}), 4350);
    // unless the rule reads it whatever the setting says.
    HistoryLineAmount always(ctx, {.piecesWhateverSetting = true});
    EXPECT_EQ(always.amount({.price = 4.35_d, .quantity = 1000, .unit = "100"}), 43.50_d);
    EXPECT_EQ(always.amount({.price = 4.35_d, .quantity = 1000, .unit = "ST"}), 4350);
}

TEST_F(HistoryLineAmountTest, TheCountedQuantityFollowsTheRuleAndNeverThePriceUnit)
{
    ctx.ms.ms_aant = true;
    HistoryLineAmount rule(ctx),
        statistic(ctx, {.piecesOnQuantity = true, .zeroQuantityIsOne = true, .creditNoteLetterOnly = true});
    EXPECT_EQ(rule.countedQuantity(300, "K"), -300);
    EXPECT_EQ(rule.countedQuantity(0, "F"), 0);
    EXPECT_EQ(statistic.countedQuantity(300, "K"), -300);
    EXPECT_EQ(statistic.countedQuantity(0, "F"), 1);
    EXPECT_EQ(statistic.countedQuantity(5, "X"), 5);
    // 300 pieces of 4.35 per 100 on a credit note: 3 price units taken back.
    EXPECT_EQ(statistic.amount(4.35_d, 0, 0, "100", 300, "K"), -13.05_d);
}

} // namespace
} // namespace orbelin::test
