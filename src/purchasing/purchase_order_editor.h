#pragma once

#include "dataentry/line_engine.h"
#include "dataentry/record_editor.h"
#include "pricing/article_key.h"
#include "stock/movement.h"

#include <memory>

namespace orbelin {

/// The options of the typed purchase-order form: orders numbered in the "BST" series, stored at once in field mode.
DataFormOptions purchaseOrderFormOptions(Context& ctx);

/// What the line page shows of the current line's article.
struct LineStockFigures {
    QString stock; ///< the first warehouse, and "+" the second when it holds anything
    Decimal onOrder;
    Decimal reserved;
    QString packing;
};

/// The typed purchase order, without widgets: a header in `f_bshpx` over live lines in `f_bsdpx`. Every change of a
/// line's open quantity, or of the article that it is for, is written with its on-order movement ("B" up, "KB" down) in
/// the transaction that stores the line, so that `ar_ilb` follows the lines whenever the program stops. An order on
/// which goods were received (`bh_afboek`) is not edited. Each entry point gives false when the value was refused,
/// after telling the user why.
class PurchaseOrderEditor : public RecordHooks {
public:
    explicit PurchaseOrderEditor(Context& ctx);
    /// Over the RecordEditor of a window, made with purchaseOrderFormOptions().
    PurchaseOrderEditor(Context& ctx, RecordEditor& form);
    PurchaseOrderEditor(const PurchaseOrderEditor&) = delete;

    RecordEditor& form() { return m_form; }
    db::Row& header() { return m_form.record(); }
    const db::Row& header() const { return m_form.record(); }
    KivPageControl& lines() { return m_lines; }
    bool isEditing() const { return m_form.status() == RecordStatus::Edit; }

    // Header
    /// Takes the supplier's language, currency, price printing and payment term, or the defaults for a blank code.
    void chooseSupplier(const QString& code);
    void chooseCurrency(const QString& code);
    bool save();
    bool undo();
    bool remove();

    // Lines
    bool newLine();
    bool deleteLine();
    /// Empties the current line; what it had on order goes off.
    bool reEnterLine();
    /// Why this article cannot go on the order, or empty: it is cancelled or discontinued (the first whose code begins
    /// with the one typed, when that one does not exist), or the supplier does not sell it. A blank code is a free
    /// line and always goes.
    QString articleRefusal(const QString& group, const QString& code) const;
    /// Puts the article on the current line with the supplier's description, unit, reference and price. A line that
    /// has a quantity moves it from the old article to the new one.
    bool chooseArticle(const QString& group, const QString& code);
    /// Proposes the supplier's price for that quantity, over a typed one, and posts the change of what is on order.
    bool enterQuantity(const Decimal& quantity);
    bool enterPrice(const Decimal& price);
    bool enterDiscount(const Decimal& discount);
    LineStockFigures stockFigures();
    /// The order's value in whole units of its currency: each line's quantity at its net price per piece.
    Decimal total() const;

protected:
    void InitValues() override;
    QString editRefusal(const db::Row& stored) override;
    void afteredit() override;
    SaveCheck controledata() override;
    void nvUpdDel(bool nomessage) override;

private:
    PurchaseOrderEditor(Context& ctx, std::unique_ptr<RecordEditor> own, RecordEditor* other);

    void fillNewLine(db::Row& line);
    StockMovement onOrder(const db::Row& line, const Decimal& quantity, MovementType type) const;
    void proposeArticle(db::Row& line);
    void proposePrice(db::Row& line);
    /// One transaction that changes the current line and posts what it moves; false when the user gave up on a
    /// locked article, and then nothing was written.
    bool changeLine(const std::function<std::vector<StockMovement>(db::Row& line)>& rules);

    Context& m_ctx;
    std::unique_ptr<RecordEditor> m_ownForm;
    RecordEditor& m_form;
    KivPageControl m_lines;
    std::function<Decimal()> m_total;
};

} // namespace orbelin
