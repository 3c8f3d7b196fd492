#pragma once

#include "ui/builder.h"

namespace orbelin {

/// A box with the last number of a numbering code, and a button that stores it. Make it a member of its form. One of
/// the named controls that the program offers; no window in the program places it now.
class KivLastNumber {
public:
    KivLastNumber(KivForm& form, const QString& code);
    KivLastNumber(const KivLastNumber&) = delete;
    KivLastNumber& operator=(const KivLastNumber&) = delete;

    /// To be placed in the form's content.
    const Item& item() const { return m_item; }

    /// Shows another code's counter. Without a code there is nothing to store.
    void bestandscode_aanpassen(const QString& code);

private:
    void save();

    KivForm& m_form;
    QString m_bestandscode;
    Decimal m_laatstenummer;
    Item m_item;
};

} // namespace orbelin
