#pragma once

#include "office/mail_merge.h"
#include "office/office_catalogue.h"
#include "ui/combo_box.h"
#include "ui/form.h"

#include <memory>
#include <utility>

namespace orbelin {
class KivList;
}

/// "Office Automation": a catalogue of office documents per data source, and the letters made of them. The form is a
/// base: a concrete one names its data sources and supplies the merge data, the name of each new document and the
/// logging of what was made, through four hooks.
namespace orbelin::office {

class KivOfficeAutomation : public KivForm {
public:
    explicit KivOfficeAutomation(Context& ctx, const QString& caption = "Office Automation");
    ~KivOfficeAutomation() override;

    /// The data sources: the text shown, and the code.
    std::vector<std::pair<QString, QString>> tDatasources;
    /// The catalogue family, which names a folder.
    QString automation_code;
    QString automation_document_path;
    QString automation_archief_path;
    /// The record the letters are for.
    QString input_record_code;
    QString sel_datasource;
    bool show_advanced_options = false;
    MailMerge& Mailmerge() { return *m_mailmerge; }

    QString get_automation_document_path() const { return automation_document_path; }
    /// The folder of the chosen data source.
    QString get_automation_document_datasource_path() const;
    QString get_automation_archief_path() const { return automation_archief_path; }

    /// The catalogue of the chosen data source, as last read.
    const OfficeCatalogue& catalogue() const { return m_catalogue; }

    void documents_read();
    void documents_cursor_create();
    /// False after telling why the files could not be written. A catalogue whose files could not be read is never
    /// written over.
    bool documents_save();
    /// The chosen document's path and entry; an empty path when nothing is chosen or its entry has gone.
    std::pair<QString, CatalogueEntry> document_selected() const;
    void document_open(int action, bool copy);

protected:
    bool initvar() override;
    bool keyPress(const KeyStroke& key) override;

    // The hooks, empty here, in the order in which the form calls them.
    /// Fills `tDatasources` and `automation_code`.
    virtual void initvar_user() {}
    /// The full path of the new document to make; what its file name cannot hold is taken out.
    virtual QString select_merge_name(const QString& source, const CatalogueEntry& entry);
    /// The merge data of that source, one row per record to merge.
    virtual MergeData select_data(const QString& source);
    /// Records that a new document was made.
    virtual void document_log(const QString& source, const QString& file, int action, const QString& remark);

    /// A page of selection controls for each data source, in their order; the page of the chosen source is shown.
    virtual std::vector<std::pair<QString, Item>> selection_pages() { return {}; }

private:
    void build();
    void chooseSource();
    /// The properties dialog on the entry; nothing when cancelled.
    std::optional<CatalogueEntry> editProperties(const CatalogueEntry& entry, const std::optional<QString>& ownCode);
    /// Saves and rereads after a change, or tells the refusal.
    void finish(const std::optional<QString>& refusal);
    /// After a change that makes or renames the document `code`: tells the refusal and saves nothing, or else saves
    /// and rereads with that document chosen.
    void finishOn(const std::optional<QString>& refusal, const QString& code);
    /// The chosen document's entry, as it is now; told and none when the catalogue has no such document.
    std::optional<CatalogueEntry> chosenEntry();
    void newDocument();
    void importDocument();
    void copyDocument();
    void removeDocument();
    void addType();
    void editDocument();
    void writeMergeFile(const MergeData& data);
    /// False after telling that the catalogue, being unreadable, is not changed.
    bool changeable();

    std::unique_ptr<MailMerge> m_mailmerge;
    OfficeCatalogue m_catalogue;
    /// Why the files of the chosen source could not be read; empty when they could.
    QString m_unreadable;
    QString m_type;
    QString m_document;
    std::vector<Choice> m_typeChoices;
    std::vector<Choice> m_documentChoices;
    KivList* m_types = nullptr;
    KivList* m_documents = nullptr;
    PageFrame* m_pages = nullptr;
};

/// "Opties samenvoegen": the copies and a remark for a new merged document.
struct MergeOptions {
    int copies = 1;
    QString remark;
};

/// "Document gegevens": one entry of the catalogue, checked against the others.
struct EntryRequest {
    CatalogueEntry entry;
    const OfficeCatalogue* catalogue = nullptr;
    /// The code the entry had; nothing for a new one.
    std::optional<QString> ownCode;
};

} // namespace orbelin::office

namespace orbelin {
/// The catalogue form's two dialogs, and the base form itself, which opens only through a form derived from it.
void registerOfficeAutomationForms(FormRegistry& forms);
} // namespace orbelin
