#pragma once

#include "platform/db/field.h"

#include <QValidator>

namespace orbelin {

/// A value as forms show it: numbers with a decimal point, dates as 31.12.26.
QString screenText(const Value& value, int decimals, bool thousands = false);

/// How a text box shows its value and what may be typed in it. As a validator it also tidies the text while it is being
/// typed: capitals, the fixed characters of a mask, the points of a date, the decimal sign.
class InputFormat : public QValidator {
public:
    /// What the form declared.
    struct Wishes {
        QString mask;
        int maxLength = 0;
        bool upper = false;
        bool digits = false;
        bool blankWhenZero = false;
    };

    Wishes& wishes() { return m_wishes; }
    /// Works out the rules from the wishes and the source; `field` may be null.
    void settle(ValueType type, const db::AnyField* field, bool wholeNumber);

    ValueType type() const { return m_type; }
    /// The most characters; 0 for no limit.
    int length() const;
    bool hasFixedCharacters() const;
    bool isFixed(qsizetype position) const;
    bool isFull(const QString& text) const;

    /// The text for the box; it passes the validator unchanged.
    QString show(const Value& value);
    /// Nothing when the text is no value of the type.
    std::optional<Value> read(const QString& text, QDate today) const;

    State validate(QString& text, int& cursor) const override;

private:
    std::optional<QString> tidyText(const QString& typed) const;
    std::optional<QString> tidyNumber(QString typed, int& cursor) const;

    Wishes m_wishes;
    ValueType m_type = ValueType::Text;
    int m_length = 0;
    int m_wholeDigits = 0;
    int m_decimals = 0;
    /// Neither a mask nor a field fixes the decimals.
    bool m_freeDecimals = false;
    mutable QString m_accepted;
};

} // namespace orbelin
