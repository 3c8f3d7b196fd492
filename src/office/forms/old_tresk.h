#pragma once

#include "office/old_tresk.h"
#include "platform/db/row.h"
#include "platform/db/row_set.h"
#include "platform/db/table.h"
#include "ui/combo_box.h"
#include "ui/form.h"

#include <array>
#include <memory>

// "TreskSearch", the older search of the document archive: criteria from the archive's own index names, the index
// entries of a found document, and their values changed there.

namespace orbelin {
class KeyInput;
class KivBrowseList;
} // namespace orbelin

namespace orbelin::office {

/// "TreskSearch": by the archive's index, or by a word of the documents' text.
class KivOldTresk : public KivForm {
public:
    explicit KivOldTresk(Context& ctx);
    ~KivOldTresk() override;

    /// The archive's access object, through which found documents are written and shown.
    TreskDatabase& archive() { return *m_archive; }

    int optZoekMethode = 1;
    QString sel_firma;
    QString sel_document;
    QString sel_derdentypevalue = "Klant";
    QString sel_derdenvalue;
    QString sel_derdenomschrijving;
    QString sel_keysearchvalue;
    QString sel_zoekterm1;
    int sel_operator = ArchiveKeywords::None;
    QDate sel_datumvan;
    QDate sel_datumtot;
    std::array<TreskKeywords::FreeIndex, TreskCriteria::freeRows> sel_free;

    /// The search of the chosen way, as "GO" runs it.
    void search();
    void reset();
    /// The earlier building of the criteria (`treskCriteriaOld`), which nothing calls.
    void old();

protected:
    bool initvar() override;
    void opened() override;

private:
    struct InfoRow {
        QString name;
        QString value;
    };

    /// The keyword page's criteria: the free input, date, company, document type and relation.
    std::vector<Labelled> criteriaLines();
    /// The rows of the archive's free index names, below the criteria.
    void addFreeIndexRows(std::vector<Labelled>& lines);
    /// The index entries of the found document, each value changed by a right click.
    std::vector<Labelled> indexInfoRows();
    void own_getindexen();
    void own_treskykeywords();
    void own_treskfreetextsearch();
    void own_getindexinfo(const QString& notice);
    void own_changeindex(int row);
    void own_resetgrid();
    void documentTypeChosen();
    void relationTypeChosen();
    void openKeywordDocument();
    void openFreeDocument();
    void wayChosen();
    void fitHeight();
    TreskKeywords criteria() const;
    std::vector<Choice> companies() const;

    std::unique_ptr<TreskDatabase> m_archive;
    TreskCriteria m_criteria;
    std::vector<ArchiveDocType> sel_doctypes;
    QStringList sel_dossier;
    std::array<InfoRow, 9> m_info;
    QString m_lastKind;
    QString m_lastRelationType = "Klant";
    bool m_supplierKey = false;

    KeyInput* m_customer = nullptr;
    KeyInput* m_supplier = nullptr;
    ComboBox* m_company = nullptr;
    std::array<ComboBox*, TreskCriteria::freeRows> m_freeKeys{};
    Page* m_keywordPage = nullptr;
    Page* m_freePage = nullptr;
    PageFrame* m_frame = nullptr;
    KivBrowseList* m_keywordList = nullptr;
    KivBrowseList* m_freeList = nullptr;

    db::WorkTable m_keywords{"SqlIndexKeysResult"};
    const db::AnyField& m_kName = m_keywords.add("filename", ValueType::Text, 80);
    const db::AnyField& m_kId = m_keywords.add("id", ValueType::Text, 20);
    const db::AnyField& m_kExtension = m_keywords.add("extension", ValueType::Text, 20);
    const db::AnyField& m_kDatum = m_keywords.add("datum", ValueType::Text, 30);
    db::RowSet m_keywordRows{m_keywords.table()};

    db::WorkTable m_free{"SqlResult"};
    const db::AnyField& m_fName = m_free.add("filename", ValueType::Text, 80);
    const db::AnyField& m_fId = m_free.add("id", ValueType::Text, 20);
    db::RowSet m_freeRows{m_free.table()};
};

void registerOldTresk(FormRegistry& forms);

} // namespace orbelin::office
