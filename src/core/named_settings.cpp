/*
 * Reads and writes typed settings by name, through the member pointers in the table of the derived
 * class. m_stored holds the values as last marked by markStored, and changedNames compares the
 * current ones with them.
 */
#include "core/named_settings.h"

#include <limits>

namespace orbelin {

namespace {

template <class Type>
void assign(Type& member, const Value& value)
{
    member = value.as<Type>();
}

// Chosen over the template for int members. Clamping before the conversion keeps the cast in
// range: 3000000000 becomes 2147483647.
void assign(int& member, const Value& value)
{
    using Limits = std::numeric_limits<int>;
    member = int(std::clamp(value.number(), Decimal(Limits::min()), Decimal(Limits::max())).toInt());
}

} // namespace

bool NamedSettings::has(const QString& name) const
{
    return table().members.contains(name.toLower());
}

Value NamedSettings::value(const QString& name) const
{
    const auto found = table().members.constFind(name.toLower());
    if (found == table().members.constEnd())
        throw std::out_of_range("Onbekende instelling: " + name.toStdString());
    return std::visit([this](auto member) { return Value(this->*member); }, *found);
}

bool NamedSettings::setValue(const QString& name, const Value& value)
{
    // The name is tested first because value() throws for an unknown one.
    if (!has(name) || this->value(name).type() != value.type())
        return false;
    std::visit([&](auto member) { assign(this->*member, value); }, table().members.value(name.toLower()));
    return true;
}

QStringList NamedSettings::changedNames() const
{
    QStringList changed;
    for (const QString& name : names()) {
        const auto stored = m_stored.constFind(name);
        // A setting that was never marked as stored counts as changed, even at its default.
        if (stored == m_stored.constEnd() || *stored != value(name))
            changed.append(name);
    }
    return changed;
}

void NamedSettings::markStored(const QStringList& names)
{
    for (const QString& name : names)
        m_stored.insert(name.toLower(), value(name));
}

} // namespace orbelin
