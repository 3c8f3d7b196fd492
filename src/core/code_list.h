#pragma once

#include <QStringList>

#include <vector>

namespace orbelin {

struct CodeEntry {
    QString caption;
    QString code; ///< As a field stores it: without trailing blanks.
};

/// The choices of a drop-down list, which also decode a stored code.
struct CodeList : std::vector<CodeEntry> {
    using vector::vector;

    /// With the codes "1", "2" and so on.
    static CodeList numbered(const QStringList& captions);

    /// Null when the code is not listed.
    const CodeEntry* find(const QString& code) const;
    /// Empty when the code is not listed.
    QString captionOf(const QString& code) const;
};

/// The number of the first entry whose caption (column 1) or code (column 2) is exactly `value`; 0 when there is none.
/// One of the named procedures that the program offers; nothing in the program calls it now.
int xSCAN(const CodeList& list, const QString& value, int column = 1);

} // namespace orbelin
