#pragma once

#include "core/context.h"
#include "schema/codes.h"
#include "setup/sample/bulk_writer.h"
#include "setup/sample/dice.h"

#include <QHash>

#include <array>

namespace orbelin::sample {

/// What the sample trade needs of an article, with its running stock figures.
struct Article {
    QString group, code, supplier, reference, location;
    QString dutchName, frenchName, dutchUnit, frenchUnit;
    Decimal grossPrice, supplierDiscount, cost;
    std::array<Decimal, 3> categoryPrices;
    Decimal levy, secondLevy, packing;
    Decimal minimum, maximum, stock, reserved, onOrder;
    bool figuresChanged = false;
};

struct SaleLine {
    Article& article;
    QString description, unit; ///< in the customer's language
    Decimal quantity, price;

    Decimal amount() const { return (quantity * price).rounded(2); }
};

/// What a customer buys on one occasion, whichever documents come to carry it.
struct Sale {
    db::Row& customer;
    QDate date;
    QString reference, origin, vatCode;
    std::vector<SaleLine> lines = {};

    Decimal goods() const;
    Decimal levies() const;
};

/// The firm's customers and articles, who buy and are bought by chance, with the stock and the number series that
/// follow from it. The figures stay in memory until close().
class Market {
public:
    /// Reads the masters, and logs the stock that they hold as the opening stock of `openingDay`.
    Market(Context& context, QDate openingDay);

    /// For `lineCount` different articles, at the customer's fixed prices or those of his category.
    Sale makeSale(QDate date, int lineCount);
    Article& pickArticle() { return *dice.pickFavourite(m_assortment); }
    /// The articles that can be sold without choosing a reel or following a composition.
    const std::vector<Article*>& assortment() const { return m_assortment; }

    /// The next number of a series, in 8 digits.
    QString nextNumber(const QString& series);

    /// Moves the stock for a line of a document of type "L" or "F" (out) or "K" or "R" (in). Stock that would fall
    /// below the minimum is replenished first.
    void moveStock(const Sale& sale, const SaleLine& line, const QString& type, const QString& document);
    /// Makes the sale's prices the customer's last ones.
    void notePrices(const Sale& sale);

    /// Stores all rows, figures and counters.
    void close();

    Context& ctx;
    Dice dice;
    BulkWriter rows;

private:
    void readArticles(QDate openingDay);
    void replenish(Article& article, const Decimal& quantity, QDate date);
    void storeStockFigures();

    std::vector<db::Row> m_customers;
    std::deque<Article> m_articles;
    std::vector<Article*> m_assortment;
    QHash<QString, Decimal> m_fixedPrices;
    std::map<QString, int> m_lastNumbers;
    std::map<QString, db::Row> m_lastPrices;
};

/// The code of the line at `index`, which counts from 0: "000020", "000040" ...
QString lineCode(size_t index);

} // namespace orbelin::sample
