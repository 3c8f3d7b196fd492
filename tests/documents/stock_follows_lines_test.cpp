#include "document_fixture.h"

#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hopx.h"

#include <random>

namespace orbelin::test {
namespace {

using enum DocumentKind;

/// Whatever the user does to the lines, the stock figures stay what the movement log and the stored lines say.
class StockFollowsLines : public DocumentTest, public ::testing::WithParamInterface<DocumentKind> {
protected:
    DocumentKind kind = GetParam();
    const DocumentLineFields& fields = linesOf(kind);

    /// How much the stored lines have taken out of stock, or reserved on an order.
    Decimal storedQuantity(const ArticleKey& article)
    {
        Decimal sum;
        db::Expr condition = db::Expr(fields.grc) == article.group && db::Expr(fields.art) == article.code;
        fields.doc.with([&](const db::TextField& letter) {
            condition = condition && db::Expr(letter) == (kind == CreditNote ? "K" : "F");
        });
        for (const db::Row& line : ctx.db.rows(db::Query(fields.table).where(condition)))
            sum += line[fields.aant];
        return kind == CreditNote || kind == ReturnSlip || kind == Order ? sum : -sum;
    }

    Decimal typedQuantity(DocumentEditor& document, const ArticleKey& article)
    {
        Decimal sum;
        for (const db::Row& line : document.lines().allLines()) {
            if (line[fields.grc] == article.group && line[fields.art] == article.code)
                sum += line[fields.aant];
        }
        return sum;
    }

    /// What the order on screen has stored of the article.
    Decimal storedInDocument(DocumentEditor& document, const ArticleKey& article)
    {
        using namespace f_dopx;
        Decimal sum;
        for (const db::Row& line : ctx.db.rows(db::Query(f_dopx::table)
                                                   .where(do_nr == document.header()[f_hopx::ho_nr] &&
                                                          do_grc == article.group && do_art == article.code)))
            sum += line[do_aant];
        return sum;
    }

    std::unique_ptr<DocumentEditor> begin()
    {
        auto document = started(kind);
        if (kind == Order)
            document->header().set(f_hopx::ho_pj, project);
        return document;
    }
};

TEST_P(StockFollowsLines, WhateverIsTypedDeletedSavedOrUndone)
{
    const std::array articles{gross, net};
    const std::array startStock{stock(gross), stock(net)};
    const std::array startReserved{reserved(gross), reserved(net)};
    const auto check = [&](const char* after, int step) {
        for (size_t at = 0; at < articles.size(); ++at) {
            const ArticleKey& article = articles[at];
            EXPECT_EQ(stock(article), startStock[at] + logged(article)) << after << " at step " << step;
            if (kind == Order) {
                EXPECT_EQ(reserved(article), startReserved[at] + storedQuantity(article)) << after << " at " << step;
            } else {
                EXPECT_EQ(stock(article), startStock[at] + storedQuantity(article)) << after << " at step " << step;
            }
        }
    };

    for (const unsigned seed : {7u, 11u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
        auto document = begin();
        for (int step = 0; step < 40; ++step) {
            if (!document->isEditing()) {
                if (document->header().isStored() && document->form().showStored(document->header())) {
                    ASSERT_TRUE(document->form().nvEdit());
                } else {
                    document = begin();
                }
            }
            KivPageControl& lines = document->lines();
            const int action = lines.isEmpty() ? 0 : pick(7);
            if (action <= 1) {
                addLine(*document, articles[pick(2)], pick(10));
            } else if (action == 2 || action == 3) {
                ASSERT_TRUE(lines.goTo(pick(lines.count())));
                ASSERT_TRUE(document->enterQuantity(pick(13)));
            } else if (action == 4) {
                ASSERT_TRUE(lines.goTo(pick(lines.count())));
                const db::Row& line = lines.line();
                const bool asks = kind != Order && !line[fields.aant].isZero();
                prompt.willAnswer(Answer::Yes);
                if (asks)
                    prompt.willAnswer(Answer::Yes);
                ASSERT_TRUE(document->deleteLine());
            } else if (action == 5) {
                ASSERT_TRUE(document->save()) << prompt.lastText().toStdString();
                check("save", step);
            } else {
                prompt.willAnswer(Answer::Yes);
                ASSERT_TRUE(document->undo());
                check("undo", step);
            }
            if (kind == Order && document->isEditing()) {
                for (size_t at = 0; at < articles.size(); ++at) {
                    EXPECT_EQ(reserved(articles[at]), startReserved[at] + storedQuantity(articles[at]) -
                                                          storedInDocument(*document, articles[at]) +
                                                          typedQuantity(*document, articles[at]))
                        << "typing, step " << step;
                }
            }
        }
        if (document->isEditing()) {
            ASSERT_TRUE(document->save());
        }
        check("the end", 40);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindThatMovesStock, StockFollowsLines,
                         ::testing::Values(Order, DeliveryNote, Invoice, CreditNote, ReturnSlip));

} // namespace
} // namespace orbelin::test
