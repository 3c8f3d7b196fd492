#pragma once

#include "platform/report/formula.h"
#include "platform/report/layout.h"

#include <QHash>
#include <QSet>

namespace orbelin::report {

struct PlannedItem {
    Item item;
    std::vector<LabelLine> label;
    Formula value;
    Formula decimals;
    Formula when;
    Formula alignLike;
    std::optional<Picture> picture;
};

struct PlannedBand {
    /// Without its items.
    Band band;
    Formula when;
    std::vector<PlannedItem> items;
};

/// A layout and its letterhead in one language, with every expression parsed. Making one throws `Error` for the first
/// that is wrong.
class Plan {
public:
    Plan(const Layout& layout, const Layout* letterhead, QString language, const expr::Functions* functions = nullptr);

    std::vector<PlannedBand> bands;
    std::vector<PlannedBand> letterheadBands;
    std::vector<Formula> groups;
    /// By their names in small letters.
    QHash<QString, Formula> definitions;
    /// The names that are read as `sum.name` or `total.name`.
    std::vector<Formula> summed;
    bool needsPageTotal = false;
    /// Every name that its expressions read, in small letters; "*" among them when one may read any.
    QSet<QString> names;

private:
    std::vector<PlannedBand> planBands(const Layout& layout);
    PlannedItem planItem(const Item& item);
    Formula formula(const QString& text, const QString& place);
    void noteNames(const Formula& formula, const QString& place);

    QString m_language;
    expr::Functions m_functions;
};

} // namespace orbelin::report
