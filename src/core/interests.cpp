/*
 * Keeps a party's interests as a text of flags, category n at index n - 1, where "1" means set.
 * Part of the code reads such texts, to match them against a selection or to list category names;
 * the rest builds or changes them, with applyInterests working through withInterest. Nothing is
 * stored here: each change comes back as a new text.
 */
#include "core/interests.h"

#include "core/appl.h"

namespace orbelin {

namespace {

bool isSet(const QString& flags, qsizetype position)
{
    return position < flags.size() && flags[position] == '1';
}

/// A digit counts by its value; a blank, any other character or a missing position as 0.
int valueAt(const QString& flags, qsizetype position)
{
    return position < flags.size() && flags[position].isDigit() ? flags[position].digitValue() : 0;
}

} // namespace

// Any returns at its first hit, the other options at their first miss, so reaching the end means
// no hit or no miss. Party "0110" with selection "0100" passes Any and All, fails None at index 1
// and Exact at index 2.
bool intresseSelect(const QString& party, const QString& selection, int option)
{
    if (option == 0)
        option = 1;
    // Checked before the cast: an option such as 7 would match no case and come out as true.
    if (option < 1 || option > 4)
        return false;
    const auto match = static_cast<InterestMatch>(option);
    for (qsizetype position = 0; position < party.size(); ++position) {
        const bool hasIt = isSet(party, position);
        const bool wanted = isSet(selection, position);
        switch (match) {
        case InterestMatch::Any:
            if (hasIt && wanted)
                return true;
            break;
        case InterestMatch::All:
            if (wanted && !hasIt)
                return false;
            break;
        case InterestMatch::None:
            if (wanted && hasIt)
                return false;
            break;
        case InterestMatch::Exact:
            // Compares by value, so a padding blank equals "0".
            if (valueAt(party, position) != valueAt(selection, position))
                return false;
            break;
        }
    }
    return match != InterestMatch::Any;
}

QString Oms_Interesse(const Context& ctx, const QString& flags)
{
    QStringList names;
    const QStringList& categories = ctx.appl.tIntresses;
    for (qsizetype position = 0; position < categories.size(); ++position) {
        if (isSet(flags, position) && !categories[position].trimmed().isEmpty())
            names.append(categories[position].trimmed());
    }
    // A list longer than 200 characters is not cut.
    return names.join('+').leftJustified(200, ' ');
}

QString withInterest(QString flags, int category, bool on)
{
    if (category < 1)
        return flags;
    // The index must exist before it is written: "1" with category 4 switched on becomes "1001".
    if (flags.size() < category)
        flags = flags.leftJustified(category, '0');
    flags[category - 1] = on ? '1' : '0';
    return flags;
}

QString applyInterests(QString flags, const QString& on, const QString& off)
{
    for (qsizetype position = 0; position < on.size(); ++position) {
        if (on[position] == '1')
            flags = withInterest(flags, static_cast<int>(position) + 1, true);
    }
    for (qsizetype position = 0; position < off.size(); ++position) {
        if (off[position] == '1')
            flags = withInterest(flags, static_cast<int>(position) + 1, false);
    }
    return flags;
}

QString interestFlags(const std::vector<int>& ticked)
{
    QString flags(KivApplicatie::interestCount, '0');
    for (int category : ticked) {
        if (category >= 1 && category <= KivApplicatie::interestCount)
            flags[category - 1] = '1';
    }
    return flags;
}

} // namespace orbelin
