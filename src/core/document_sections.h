#pragma once

#include "core/context.h"

#include <QString>

// The sections and line codes of an invoice or credit note that a run writes itself, beside the document editor.

namespace orbelin {

/// The line codes of one section: "000020", "000040" and so on.
class LineCodes {
public:
    explicit LineCodes(int last = 0) : m_last(last) {}
    QString next();
    /// The code that next() would give, as a number.
    int peek() const { return m_last + 20; }

private:
    int m_last;
};

/// The standard section of a new invoice or credit note, whose letter is `kind`.
void writeInvoiceSection(Context& ctx, const QString& kind, const QString& number);

} // namespace orbelin
