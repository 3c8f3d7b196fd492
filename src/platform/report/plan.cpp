/*
 * Parses the expressions of a layout, and of its letterhead when there is one, while the object is
 * constructed. Both go through planBands() and planItem() to formula(), which passes what it
 * parsed to noteNames(). There `names`, `summed` and `needsPageTotal` only grow, so in the end
 * they cover letterhead and layout together.
 */
#include "platform/report/plan.h"

namespace orbelin::report {

Plan::Plan(const Layout& layout, const Layout* letterhead, QString language, const expr::Functions* functions)
    : m_language(std::move(language)),
      m_functions(withLayoutFunctions(functions ? *functions : expr::Functions::builtIn()))
{
    // The letterhead goes first because insert() replaces the value of an equal key: a definition
    // that both have ends as the layout's.
    if (letterhead)
        letterheadBands = planBands(*letterhead);
    bands = planBands(layout);
    for (const QString& group : layout.groups)
        groups.push_back(formula(group, QString("%1.json, groep %2").arg(layout.name).arg(groups.size() + 1)));
}

std::vector<PlannedBand> Plan::planBands(const Layout& layout)
{
    for (const auto& [name, text] : layout.definitions.asKeyValueRange())
        definitions.insert(name.toLower(), formula(text, QString("%1.json, definitie %2").arg(layout.name, name)));

    std::vector<PlannedBand> planned;
    for (const Band& band : layout.bands) {
        planned.push_back({.band = band, .when = formula(band.when, band.place)});
        planned.back().band.items.clear();
        for (const Item& item : band.items)
            planned.back().items.push_back(planItem(item));
    }
    return planned;
}

PlannedItem Plan::planItem(const Item& item)
{
    PlannedItem planned{.item = item,
                        .label = parseLabel(item.text.in(m_language), item.place, m_functions),
                        .value = formula(item.value, item.place),
                        .decimals = formula(item.decimals, item.place),
                        .when = formula(item.when, item.place),
                        .alignLike = formula(item.alignLike, item.place)};
    if (!item.picture.isEmpty())
        planned.picture = Picture(item.picture);
    // The label's formulas come from parseLabel() and not from formula(), so their names are noted
    // here; without this a `_pagetotal` used only in a label would leave `needsPageTotal` false.
    for (const LabelLine& line : planned.label) {
        for (const LabelPart& part : line)
            noteNames(part.value, item.place);
    }
    return planned;
}

Formula Plan::formula(const QString& text, const QString& place)
{
    const Formula parsed(text, place, m_functions);
    noteNames(parsed, place);
    return parsed;
}

void Plan::noteNames(const Formula& formula, const QString& place)
{
    if (formula.isEmpty())
        return;
    for (const QString& name : formula.names()) {
        names.insert(name);
        needsPageTotal |= name == "_pagetotal";
        if (!name.startsWith("sum.") && !name.startsWith("total."))
            continue;
        // Takes all after the first dot: "sum.amount" and "total.amount" both give "amount", which
        // is added once.
        const QString term = name.section('.', 1);
        if (std::ranges::find(summed, term, &Formula::soleName) == summed.end())
            summed.emplace_back(term, place, m_functions);
    }
}

} // namespace orbelin::report
