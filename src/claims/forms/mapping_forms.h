#pragma once

#include "platform/db/row.h"
#include "schema/informex.h"
#include "ui/form.h"

namespace orbelin {
class KivList;
}

/// "Definitie Informex exportvelden", the list of the field mapping, and "Informex gegevens", the dialog of one of its
/// rows. The list is the mapping until "Bewaren" replaces the table with it whole.
namespace orbelin::claims {

/// What the row dialog edits: a row of the definition form's list, written back only on OK.
struct MappingRowEdit {
    db::Row* row = nullptr;
};

class KivInformexDefine : public KivForm {
public:
    explicit KivInformexDefine(Context& ctx);

protected:
    bool initvar() override;
    /// The row dialog of this edition.
    virtual QString detailForm() const;

private:
    void edit(int position, bool isNew);
    void add();
    void remove();
    void search();
    void store();
    void reload(int chosen);
    /// Follows a drag of rows `first` to `last` in the list to the place before row `before`.
    void moveRows(int first, int last, int before);

    std::vector<db::Row> m_rows;
    Value m_chosen;
    KivList* m_list = nullptr;
};

class KivInformexDetail : public KivForm {
public:
    /// Without `typedExpression` the expression is picked from the record's fields only.
    explicit KivInformexDetail(Context& ctx, bool typedExpression = true);

protected:
    bool initvar() override;
    /// The names the combos offer: "." and each field of the record, in field order.
    virtual QStringList recordFields() const;

private:
    void fromPositionLeft();

    db::Row* m_target = nullptr;
    db::Row m_row{informex::table};
    bool m_relation = false;
    QString m_relationLetter;
    /// Names the user typed that are no fields of the record.
    QStringList m_typed;
    std::vector<ComboBox*> m_fieldCombos;
};

} // namespace orbelin::claims
