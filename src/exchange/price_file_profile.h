#pragma once

#include "core/context.h"
#include "platform/values/value.h"

#include <QString>

#include <map>
#include <vector>

// A supplier's price file is read by a profile: where the file is and of what kind, the article group and supplier
// it belongs to, the positions of its fields, their defaults and which of them overwrite an existing article, and
// the price rules. A profile is a set of named variables (`ML_...`) kept per supplier in `DATA/<name>.LEV`.

namespace orbelin::exchange {

/// One field that a price file may hold: the code in the names of its variables (`ML_VN` + code and so on).
struct PriceFileField {
    const char* code;
    const char* caption; ///< on its page; empty for a field without page
    Value initial;       ///< of its default `ML_DF` + code
};

/// The fields of the page "Artikel", of the page "Leverancier", and those without a page, in their order.
const std::vector<PriceFileField>& articleFields();
const std::vector<PriceFileField>& supplierFields();
const std::vector<PriceFileField>& pagelessFields();

/// The number of elements of the group selector arrays `ML_Sel` and `ML_SelGroep`, and of those that have a control.
inline constexpr int selectorCount = 28;
inline constexpr int selectorRows = 20;

/// The kinds of file: "D" a table file, "A" fixed positions, "C" fields separated by ";".
struct PriceFileKind {
    const char* caption;
    const char* letter;
};
const std::vector<PriceFileKind>& priceFileKinds();

class PriceFileProfile {
public:
    /// Every variable at its initial value.
    PriceFileProfile();

    /// By name, without regard to case. A name that the profile lacks gives the empty value.
    Value value(const QString& name) const;
    /// Keeps the type of a known variable: a text for a text, a number for a number.
    void set(const QString& name, Value value);

    QString text(const QString& name) const;
    Decimal number(const QString& name) const;
    bool logical(const QString& name) const;

    /// The element `index` (1 to 28) of `ML_Sel` or `ML_SelGroep`.
    QString selector(int index) const;
    QString selectorGroup(int index) const;
    void setSelector(int index, const QString& text);
    void setSelectorGroup(int index, const QString& group);

    // The variables of a field, by its code.
    int from(const QString& code) const { return number("ML_VN" + code).toInt(); }
    int to(const QString& code) const { return number("ML_TT" + code).toInt(); }
    Value defaultValue(const QString& code) const { return value("ML_DF" + code); }
    bool overwrites(const QString& code) const { return logical("ML_UD" + code); }

    /// Takes what the file holds; variables that it lacks keep their value. Throws FileError when it cannot be read.
    void load(const QString& path);
    /// The same for the content of such a file.
    void read(const QByteArray& content);
    /// Writes every variable, replacing the file in one step. Throws FileError.
    void save(const QString& path) const;

private:
    struct Variable {
        QString name; ///< as spelt in the program
        Value value;
    };
    const Variable* find(const QString& name) const;
    Variable* find(const QString& name);

    std::map<QString, Variable> m_variables; ///< by the name in capitals
};

/// The profile name as the form keeps it: upper case, at most 11 characters, with ".LEV" when it lacks it.
QString profileFileName(const QString& typed);

/// The profile file of that name in the dossier's `DATA`, in the spelling that it has on disk.
QString profilePath(Context& ctx, const QString& name);

} // namespace orbelin::exchange
