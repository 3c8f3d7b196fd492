/*
 * Turns an amount into Dutch or French capitals. Both public functions go through inWords, which
 * drops the sign, splits the amount into whole units and cents, and has a Speller spell each part
 * that is not zero. The Speller cuts a number into millions, thousands and units and appends each
 * group to one text, so the groups must run from high to low. Blanks inside the word tables decide
 * what is written as one word.
 */
#include "core/amount_words.h"

#include <array>

namespace orbelin {

namespace {

// Each word as it is placed into the text, with its own trailing blanks: they decide where the words are joined.
struct Words {
    // The Dutch units have no trailing blank, so TWEE joins HONDERD as TWEEHONDERD; the French
    // ones have it, giving DEUX CENT.
    std::array<const char*, 10> units;
    std::array<const char*, 10> teens;
    std::array<const char*, 10> tens;
    const char* hundred;
    const char* thousand;
};

constexpr Words french{
    {"", "UN ", "DEUX ", "TROIS ", "QUATRE ", "CINQ ", "SIX ", "SEPT ", "HUIT ", "NEUF "},
    {"DIX ", "ONZE ", "DOUZE ", "TREIZE ", "QUATORZE ", "QUINZE ", "SEIZE ", "DIX-SEPT ", "DIX-HUIT ", "DIX-NEUF "},
    {"", "", "VINGT", "TRENTE", "QUARANTE", "CINQUANTE", "SOIXANTE", "SEPTANTE", "QUATRE-VINGT", "NONANTE"},
    "CENT ",
    "MILLE ",
};
constexpr Words dutch{
    {"", "EEN", "TWEE", "DRIE", "VIER", "VIJF", "ZES", "ZEVEN", "ACHT", "NEGEN"},
    {"TIEN ", "ELF ", "TWAALF ", "DERTIEN ", "VEERTIEN ", "VIJFTIEN ", "ZESTIEN ", "ZEVENTIEN ", "ACHTTIEN ",
     "NEGENTIEN "},
    {"", "", "TWINTIG ", "DERTIG ", "VEERTIG ", "VIJFTIG ", "ZESTIG ", "ZEVENTIG ", "TACHTIG ", "NEGENTIG "},
    "HONDERD ",
    "DUIZEND ",
};

// Index in the French tens of QUATRE-VINGT, which can take an S and is followed by a hyphen, not
// ET, before UN.
constexpr int eighty = 8;
/// The words have three groups of three digits.
constexpr int mostSpelled = 999'999'999;

enum class Group { Millions, Thousands, Units };

class Speller {
public:
    explicit Speller(bool inDutch) : m_dutch(inDutch), m_words(inDutch ? dutch : french) {}

    /// Nine digits: millions, thousands and units.
    QString spell(int number)
    {
        const int millions = number / 1000000;
        const int thousands = number / 1000 % 1000;
        const int units = number % 1000;
        // Stored before any group is spelled, because the joining rules look ahead: the thousands
        // group needs to know the units that follow it.
        m_thousands = thousands;
        m_units = units;
        group(millions, Group::Millions);
        group(thousands, Group::Thousands);
        group(units, Group::Units);
        return m_text.trimmed();
    }

private:
    void group(int value, Group kind)
    {
        // An empty group leaves out its scale word too: 1000005 in French is UN MILLION CINQ.
        if (value == 0)
            return;
        const int hundreds = value / 100;
        const int tens = value / 10 % 10;
        const int units = value % 10;
        const bool plural = kind == Group::Units;

        // One thousand has no count in front: 1000 is MILLE or DUIZEND, without UN or EEN.
        if (!(kind == Group::Thousands && value == 1)) {
            if (hundreds > 0) {
                if (hundreds > 1)
                    m_text += m_words.units[hundreds];
                // French CENT takes an S when it is multiplied and ends the number: 200 is DEUX
                // CENTS, but 201 is DEUX CENT UN and 200000 is DEUX CENT MILLE.
                m_text += m_dutch || !(plural && hundreds > 1 && tens == 0 && units == 0) ? m_words.hundred : "CENTS ";
                const int rest = value % 100;
                // Dutch puts EN before a rest of 1 to 12: 112 is HONDERD EN TWAALF, 113 is HONDERD
                // DERTIEN.
                if (m_dutch && rest >= 1 && rest <= 12)
                    m_text += "EN ";
            }
            tensAndUnits(tens, units, plural);
        }

        if (kind == Group::Units)
            return;
        // Takes off the blank so that a round Dutch count joins its scale word: 20000 becomes
        // TWINTIGDUIZEND, while 25000 stays VIJFENTWINTIG DUIZEND.
        if (m_dutch && m_thousands >= 10 && units == 0 && m_text.endsWith(' '))
            m_text.chop(1);
        if (kind == Group::Millions)
            m_text += m_dutch ? (value <= 9 ? "MILJOEN  " : "MILJOEN ") : (value > 1 ? "MILLIONS " : "MILLION ");
        else
            m_text += m_words.thousand;
        // The same EN rule across the thousands: 2005 is TWEEDUIZEND EN VIJF.
        if (kind == Group::Thousands && m_dutch && m_units >= 1 && m_units <= 12)
            m_text += "EN ";
    }

    void tensAndUnits(int tens, int units, bool plural)
    {
        if (tens == 0) {
            m_text += m_words.units[units];
        } else if (tens == 1) {
            m_text += m_words.teens[units];
        } else if (m_dutch) {
            // Dutch says the unit first: 21 is EEN, EN and TWINTIG in one word.
            if (units != 0)
                m_text += QString(m_words.units[units]) + "EN";
            m_text += m_words.tens[tens];
        } else if (units == 0) {
            m_text += QString(m_words.tens[tens]) + (plural && tens == eighty ? "S " : " ");
        } else {
            // 21 is VINGT ET UN, 22 is VINGT-DEUX and 81 is QUATRE-VINGT-UN.
            m_text +=
                QString(m_words.tens[tens]) + (units == 1 && tens != eighty ? " ET " : "-") + m_words.units[units];
        }
    }

private:
    bool m_dutch;
    // Refers to one of the two constant tables, which outlive every Speller.
    const Words& m_words;
    QString m_text;
    int m_thousands = 0;
    int m_units = 0;
};

QString spelled(bool inDutch, int number)
{
    return Speller(inDutch).spell(number);
}

QString inWords(const Decimal& amount, const QString& language, const QString& currency)
{
    const bool inDutch = language.compare("N", Qt::CaseInsensitive) == 0;
    const Decimal whole = amount < 0 ? -amount : amount;
    // Tested before the conversion to int, so that a larger amount never reaches it.
    if (whole.truncated() > mostSpelled)
        return {};
    const auto units = static_cast<int>(whole.truncated().toInt());
    const auto cents = static_cast<int>(((whole - Decimal(units)) * 100).rounded(0).toInt()) % 100;

    QString text = units == 0 ? QString() : spelled(inDutch, units);
    text += " " + currency;
    if (cents == 0)
        return text;
    text += " ";
    // Cents below ten get a spoken zero: 5 cents is ZERO CINQ CENT or NUL VIJF CENT.
    if (cents < 10)
        text += inDutch ? "NUL " : "ZERO ";
    return text + spelled(inDutch, cents) + " CENT";
}

} // namespace

QString mand(const Decimal& amount, const QString& language, const QString& currency)
{
    return inWords(amount, language, currency.isEmpty() ? QString("FR.") : currency);
}

QString Letters(const Decimal& amount, const QString& language)
{
    return inWords(amount, language, {});
}

} // namespace orbelin
