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
}

} // namespace
} // namespace orbelin::test
