#pragma once

#include "office/document_definition.h"
#include "office/letters.h"
#include "schema/autodocs.h"
#include "ui/form.h"

/// "Documentgegevens": edits one letter definition. It checks the entries and hands the record back; the letters form
/// writes it and makes its document.
namespace orbelin::office {

struct DefinitionRequest {
    QString firstTemplates;
    QString secondTemplates;
    KivBrievenWord* letters = nullptr;
    db::Row definition{autodocs::table};
    QString sourceFolder;
};

struct DefinitionAnswer {
    db::Row definition{autodocs::table};
    /// The chosen template's path; empty for a blank letter.
    QString templatePath;
};

class KivAskFile : public KivForm {
public:
    explicit KivAskFile(Context& ctx);

protected:
    bool initvar() override;

private:
    void build();
    void ok();

    DefinitionRequest m_request;
    std::optional<db::Row> m_row;
    TemplateList m_templates;
    QString m_template;
    bool m_creating = false;
};

} // namespace orbelin::office
