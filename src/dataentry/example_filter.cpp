/*
 * Builds a database condition from a row filled in as an example. Each field yields at most one
 * term, and the terms are joined with "and". For an editor with a second table, the examples in
 * that table become an `exists` subquery tied to the main row by its key.
 */
#include "dataentry/example_filter.h"

#include "dataentry/record_editor.h"
#include "platform/values/text_cleaning.h"

namespace orbelin {

namespace {

db::Expr termFor(const db::AnyField& field, const Value& example, Comparison comparison)
{
    // This comes before the test of the example, since a field that must be empty usually has no
    // example.
    if (comparison == Comparison::Empty)
        return isEmpty(db::Expr(field));
    if (example.isEmpty())
        return {};
    if (field.type == ValueType::Logical)
        return field;

    const bool isText = field.type == ValueType::Text;
    const db::Expr stored = isText ? upper(trimmed(db::Expr(field))) : db::Expr(field);
    const Value wanted = isText ? Value(UT(example.text())) : example;
    if (comparison == Comparison::From)
        return stored >= wanted;
    if (comparison == Comparison::Below)
        return stored < wanted;
    return isText ? like(stored, "*" + wanted.text() + "*") : stored == wanted;
}

} // namespace

db::Expr exampleFilter(const db::Row& example, const Comparisons& comparisons)
{
    db::Expr filter;
    for (const db::AnyField* field : example.table().fields()) {
        const auto marked = comparisons.find(field);
        const Comparison comparison = marked == comparisons.end() ? Comparison::Plain : marked->second;
        filter = filter && termFor(*field, example.value(*field), comparison);
    }
    return filter;
}

db::Expr exampleFilter(RecordEditor& editor, const Comparisons& comparisons)
{
    const DataFormOptions& options = editor.options();
    db::Expr filter = exampleFilter(editor.record(), comparisons);
    db::Expr onRest = options.table2 ? exampleFilter(editor.record2(), comparisons) : db::Expr();
    // Without a condition on `table2` there is no subquery, so records that have no row there can
    // still match.
    if (onRest.isNone())
        return filter;

    // Ties the rows of `table2` to the main row, step by step. `mainindex` therefore needs at
    // least as many steps as the tag of the same name in `table2`.
    const db::Order& link = options.table2->tag(options.keys.mainindex->name).keys;
    for (size_t step = 0; step < link.size(); ++step)
        onRest = onRest && link[step].expr == options.keys.mainindex->keys[step].expr;
    return filter && exists(db::Query(*options.table2).where(onRest));
}

} // namespace orbelin
