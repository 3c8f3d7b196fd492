#include "parties/interest_condition.h"

#include "core/interests.h"

namespace orbelin {
namespace {

/// What a flag counts for: a digit by its value, a blank or any other character as 0.
int valueAt(const QString& flags, qsizetype position)
{
    return position < flags.size() && flags[position].isDigit() ? flags[position].digitValue() : 0;
}

db::Expr flagAt(const db::TextField& flags, qsizetype position)
{
    return db::substring(flags, int(position) + 1, 1);
}

/// None of the flags from `from` for `length` positions is a digit other than 0.
db::Expr countsNothing(const db::TextField& flags, qsizetype from, qsizetype length)
{
    const db::Expr part = db::substring(flags, int(from) + 1, int(length));
    db::Expr condition;
    for (char digit = '1'; digit <= '9'; ++digit)
        condition = condition && !db::contains(part, QString(QChar(digit)));
    return condition;
}

db::Expr exactly(const db::TextField& flags, const QString& selection)
{
    db::Expr condition;
    qsizetype zeroesFrom = -1;
    for (qsizetype position = 0; position <= flags.width; ++position) {
        const int wanted = position < flags.width ? valueAt(selection, position) : 1;
        if (wanted == 0) {
            if (zeroesFrom < 0)
                zeroesFrom = position;
            continue;
        }
        // A run of positions that must count 0 is one condition per digit, not one per position.
        if (zeroesFrom >= 0)
            condition = condition && countsNothing(flags, zeroesFrom, position - zeroesFrom);
        zeroesFrom = -1;
        if (position < flags.width)
            condition = condition && flagAt(flags, position) == QString::number(wanted);
    }
    return condition;
}

} // namespace

db::Expr interestCondition(const db::TextField& flags, const QString& selection, int option)
{
    if (option == 0)
        option = 1;
    if (option < 1 || option > 4)
        return db::Expr(false);
    const auto match = static_cast<InterestMatch>(option);
    if (match == InterestMatch::Exact)
        return exactly(flags, selection);

    db::Expr condition;
    bool any = false;
    for (qsizetype position = 0; position < std::min<qsizetype>(selection.size(), flags.width); ++position) {
        if (selection[position] != '1')
            continue;
        const db::Expr hasIt = flagAt(flags, position) == QString("1");
        switch (match) {
        case InterestMatch::Any:
            condition = any ? condition || hasIt : hasIt;
            any = true;
            break;
        case InterestMatch::All:
            condition = condition && hasIt;
            break;
        default:
            condition = condition && !hasIt;
            break;
        }
    }
    if (match == InterestMatch::Any && !any)
        return db::Expr(false);
    return condition;
}

} // namespace orbelin
