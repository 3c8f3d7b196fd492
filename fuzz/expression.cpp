/*
 * The input's text takes two paths. tryAll parses it as an expression and hands that to the
 * evaluator and to both compilers, while checkLiteral quotes it as a literal and demands it back
 * unchanged. An expr::Error is an accepted answer on the first path and a broken promise on the
 * second. Both paths share one fixed set of variables.
 */
#include "fuzz_input.h"

#include "platform/expr/filter.h"
#include "platform/expr/scope.h"

#include "platform/db/define.h"

// Expression and filter texts, as layouts, mail texts, stored conditions and users write them.

namespace orbelin::fuzz::item {

// No row is ever stored: the table only gives the compilers columns of different types to resolve
// names against.
DB_TABLE(item, db::Deleted::Kept);
DB_TEXT(group, 3);
DB_TEXT(code, 8);
DB_TEXT(name, 12);
DB_NUMBER(price, 14, 4);
DB_LOGICAL(active);
DB_DATE(sold);
DB_DATETIME(changed);
DB_MEMO(notes);

} // namespace orbelin::fuzz::item

namespace orbelin::fuzz {
namespace {

// Built at the first call and then shared; its fixed dates, not the clock's, let an input replay
// alike.
const expr::Variables& variables()
{
    static const expr::Variables scope = [] {
        expr::Variables values;
        values.set("grens", 5)
            .set("naam", "Kabel 3G2,5")
            .set("datum", QDate(2026, 6, 1))
            .set("moment", QDateTime(QDate(2026, 6, 1), QTime(8, 30)))
            .set("actief", true)
            .set(".kl_cod", "K001")
            .set("firm.name", "Elektro")
            .set("$", Decimal::fromUnits(12345, 2));
        return values;
    }();
    return scope;
}

void tryAll(const QString& text)
{
    try {
        const expr::Expression expression(text);
        expression.names();
        // Each use has its own try, so a text that fails to evaluate is still compiled.
        try {
            expression.evaluate(variables());
        } catch (const expr::Error&) {
        }
        try {
            expr::compileFilter(expression, item::table, variables());
        } catch (const expr::Error&) {
        }
        try {
            expr::compileColumn(expression, item::table, variables());
        } catch (const expr::Error&) {
        }
    } catch (const expr::Error&) {
    }
    // This call stands outside every try: an error that escaped it would stop the program.
    expr::xEval(text, variables());
}

/// A typed text that is written into an expression as a literal stays that text, whatever it holds.
void checkLiteral(const QString& text)
{
    if (text.size() > 1000)
        return;
    QString read;
    try {
        read = expr::Expression(expr::literal(text)).evaluate(variables()).toString();
    } catch (const expr::Error& error) {
        // broken does not return, so past this point the literal was both parsed and evaluated.
        broken("a literal text can be read back", text + "\n" + QString::fromUtf8(error.what()));
    }
    if (read != text)
        broken("a literal text reads back as itself", text + "\n" + read);
}

} // namespace
} // namespace orbelin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin::fuzz;
    const QString text = QString::fromUtf8(bytesOf(data, size));
    tryAll(text);
    checkLiteral(text);
    return 0;
}
