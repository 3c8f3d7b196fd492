#pragma once

#include "platform/db/error.h"
#include "platform/db/row.h"

#include <source_location>
#include <type_traits>

namespace orbelin {

/// A field that the tables of some kinds of document have and others lack. Nothing reaches the field past the test of
/// whether it is there: a value is set or read only where the table has the field, and the field itself is handed on
/// only where it is. A kind that lacks it leaves it out of its table of fields.
template <class T>
class OptionalField {
public:
    using Field = db::Field<T>;

    constexpr OptionalField() = default;
    constexpr OptionalField(const Field& field) : m_field(&field) {}

    /// Whether the kind's table has the field.
    explicit operator bool() const { return m_field != nullptr; }
    /// Whether it is `field`, which a kind without it never is.
    bool is(const db::AnyField& field) const { return m_field == &field; }

    /// Sets the field of `row` where the table has it; elsewhere does nothing.
    void set(db::Row& row, const std::type_identity_t<T>& value) const
    {
        if (m_field)
            row.set(*m_field, value);
    }
    /// The field's value in `row`, or `otherwise` where the table lacks it.
    T in(const db::Row& row, const std::type_identity_t<T>& otherwise = T()) const
    {
        return m_field ? row[*m_field] : otherwise;
    }
    /// Calls `use` with the field where the table has it, and says whether it did.
    template <class Use>
    bool with(Use&& use) const
    {
        if (!m_field)
            return false;
        use(*m_field);
        return true;
    }

    /// The field, for a window whose kind's rules show it only where the table has it. Where the table lacks it this
    /// throws Error (UnknownName) naming the place that asked, as a window of a new kind would that shows it.
    const Field& field(std::source_location asked = std::source_location::current()) const
    {
        if (!m_field)
            throw db::Error(db::Error::UnknownName,
                            QString("a field that this kind of document lacks, asked for at %1:%2")
                                .arg(QString::fromUtf8(asked.file_name()))
                                .arg(asked.line()));
        return *m_field;
    }

private:
    const Field* m_field = nullptr;
};

using OptionalText = OptionalField<QString>;
using OptionalNumber = OptionalField<Decimal>;
using OptionalLogical = OptionalField<bool>;
using OptionalDate = OptionalField<QDate>;

} // namespace orbelin
