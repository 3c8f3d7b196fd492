/*
 * Checks Belgian account numbers and converts them to and from IBAN, all on one remainder by 97.
 * Input may contain blanks and signs, since the digits are filtered out first.
 */
#include "core/bank_numbers.h"

#include "platform/values/character_classes.h"
#include "platform/values/fixed_text.h"

namespace orbelin {

namespace {

constexpr int accountDigits = 12;

/// A is 10 and Z is 35.
QString lettersAsDigits(const QString& letters)
{
    QString digits;
    for (const QChar letter : letters.toUpper())
        digits += QString::number(letter.unicode() - 'A' + 10);
    return digits;
}

} // namespace

int remainderBy97(const QString& digits)
{
    // Works digit by digit, so the length of the number cannot overflow an int: for 125 the
    // remainder goes 1, 12, 28.
    int remainder = 0;
    for (const QChar digit : OnlyDigits(digits))
        remainder = (remainder * 10 + digit.digitValue()) % 97;
    return remainder;
}

bool Module97(const QString& number)
{
    // An empty number passes, so a caller that requires one must test for it.
    if (number.trimmed().isEmpty())
        return true;
    const QString digits = OnlyDigits(number);
    const QString check = digits.right(2);
    const int remainder = remainderBy97(digits.chopped(check.size()));
    // A remainder of 0 is written as check 97: 0000000097 ends in 97, and 0000000100 ends in 03.
    return check.toInt() == (remainder == 0 ? 97 : remainder);
}

bool Controle_Belgisch_Reknr(const QString& accountNumber)
{
    return Module97(accountNumber);
}

std::optional<QString> Controle_Belgisch_Iban(const QString& typed)
{
    // Nothing typed gives an empty text, which differs from the nullopt of a wrong number.
    if (typed.trimmed().isEmpty())
        return QString();
    const QString account = OnlyDigits(typed).mid(2, accountDigits);
    // Rebuilt from the account digits, so the result comes back in groups of four however it was
    // typed.
    const QString iban = Reknr_to_Iban("BE", account);
    // Right check digits over account digits that fail their own check still make no account that can exist.
    if (account.size() < accountDigits || typed.left(4).toUpper() != iban.left(4) || !Controle_Belgisch_Reknr(account))
        return std::nullopt;
    return iban;
}

QString Iban_to_Reknr(const QString& iban)
{
    if (iban.trimmed().isEmpty())
        return {};
    // Skips the two check digits, then cuts 3, 7 and 2: 539007547034 becomes 539-0075470-34.
    const QString account = OnlyDigits(iban).mid(2);
    return account.left(3) + '-' + account.mid(3, 7) + '-' + account.mid(10, 2);
}

QString Reknr_to_Iban(const QString& country, const QString& accountNumber)
{
    const QString account = OnlyDigits(accountNumber);
    // The country goes behind the account as digits, BE as 1114, with 00 in the place of the check
    // digits.
    const QString check = Iban_controlegetal(account + lettersAsDigits(country.left(2)) + "00");
    return QStringList{country + check, account.left(4), account.mid(4, 4), account.mid(8, 4)}.join(' ');
}

QString Iban_controlegetal(const QString& digits)
{
    return NullLead(98 - remainderBy97(digits), 2);
}

} // namespace orbelin
