#pragma once

#include "dataentry/forms/data_form.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

class FormRegistry;
class KivDataDetail;
class Label;

/// A reference table kept one row at a time: a new row takes the next free number of the table's counter as its code,
/// which is never typed. The fields stand on a page "Algemeen"; the page "Dossier opties" stays empty.
class KivBasisForm : public KivDataForm {
public:
    struct Member {
        QString caption;
        const db::Table& table;
        QString counter;
        QString opzform;
    };

    KivBasisForm(Context& ctx, const Member& member, DataFormRights rights = {});

protected:
    /// With the key above the pages; `extraPage` adds the agents' third page, without caption.
    void setFields(Item general, bool extraPage = false);
};

/// `kivbasis_taal`, "Taal": the language letter must be filled in.
class KivBasisTaal : public KivBasisForm {
public:
    explicit KivBasisTaal(Context& ctx);

protected:
    SaveCheck controledata() override;
};

/// `kivbasis_titels`, "Aanspreektitels".
class KivBasisTitels : public KivBasisForm {
public:
    explicit KivBasisTitels(Context& ctx);
};

/// `kivbasis_leveringsvw`, "Leveringsvoorwaarden".
class KivBasisLeveringsvw : public KivBasisForm {
public:
    explicit KivBasisLeveringsvw(Context& ctx);
};

/// `kivbasis_klanttypes`, "Klanttypes".
class KivBasisKlanttypes : public KivBasisForm {
public:
    explicit KivBasisKlanttypes(Context& ctx);
};

/// `kivbasis_eenheden`, "Eenheden".
class KivBasisEenheden : public KivBasisForm {
public:
    explicit KivBasisEenheden(Context& ctx);
};

/// `kivbasis_levtypes`, "Leverancierstypes".
class KivBasisLevtypes : public KivBasisForm {
public:
    explicit KivBasisLevtypes(Context& ctx);
};

/// `kivbasis_munten`, "Munten": a currency is never deleted, since documents keep its code. Its rates are added and
/// deleted at once, outside the save.
class KivBasisMunten : public KivBasisForm {
public:
    explicit KivBasisMunten(Context& ctx);

    void addRate();
    void deleteRate();
    KivDataDetail& rates() const { return *m_rates; }

private:
    KivDataDetail* m_rates = nullptr;
};

/// `kivbasis_betalingsvw`, "Betalingsvoorwaarden".
class KivBasisBetalingsvw : public KivBasisForm {
public:
    explicit KivBasisBetalingsvw(Context& ctx);
};

/// `kivbasis_landen`, "Landen": the account of foreign VAT must be in the chart of accounts, or empty.
class KivBasisLanden : public KivBasisForm {
public:
    explicit KivBasisLanden(Context& ctx);
};

/// `kivbasis_agenten`, "Agenten".
class KivBasisAgenten : public KivBasisForm {
public:
    explicit KivBasisAgenten(Context& ctx);
};

/// `kivbasis_agent_search`, "Opzoeken agent": the agents in service or those out of service, by name from Z to A,
/// with their number.
class KivBasisAgentSearch : public KivBrowseSearch {
public:
    explicit KivBasisAgentSearch(Context& ctx);

    /// "C" in service, "B" out of service.
    void chooseStatus(const QString& status);
    QString status = "C";

protected:
    Item body() override;
    bool initvar() override;
    void opened() override;

private:
    ComboBox* m_choice = nullptr;
    Label* m_count = nullptr;
};

void registerBasisForms(FormRegistry& forms);

} // namespace orbelin
