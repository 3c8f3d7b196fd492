#pragma once

#include "parties/phone_search.h"
#include "platform/db/row_set.h"
#include "ui/form.h"

#include <optional>

namespace orbelin {

class KivBrowse;

/// "Uitgebreid zoeken": customers and suppliers by a telephone or mobile number, theirs or a contact's, or by part of
/// a contact's name. A double click opens the one found.
class KivSearchTel : public KivForm {
public:
    explicit KivSearchTel(Context& ctx);

private:
    void search(PartyKind kind, bool byNumber);
    void openFound();

    QString m_telefoonnr;
    QString m_kontakt;
    db::WorkTable m_table{"sqlTel"};
    const db::AnyField& m_name = m_table.add("naam", ValueType::Text, 30);
    const db::AnyField& m_code = m_table.add("code", ValueType::Text, 6);
    db::RowSet m_found{m_table.table()};
    /// Whom the list holds; none before the first search.
    std::optional<PartyKind> m_kind;
    KivBrowse* m_list = nullptr;
};

} // namespace orbelin
