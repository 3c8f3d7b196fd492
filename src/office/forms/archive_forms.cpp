/*
 * Lets the user change one index value of a stored document and edit the archive's settings. The
 * key change takes its values from the opener's parameters, asks for confirmation and hands them
 * to changeTreskKey. The options dialog binds its controls to ctx.sysvar, so OK has nothing to
 * copy back before storeTreskOptions runs. Both dialogs can refuse to open through initvar.
 */
#include "office/forms/archive_forms.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "office/archive_options.h"
#include "office/form_names.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

#include <QDir>
#include <QFileDialog>

namespace orbelin::office {
namespace {

/// "Keyword veranderen": the value of one index entry of a stored document, changed in the archive's database.
class KivDigitaalArchiefKeyChange : public KivForm {
public:
    explicit KivDigitaalArchiefKeyChange(Context& ctx)
        : KivForm(ctx, {.caption = "Keyword veranderen", .modal = true, .permissions = false})
    {
        setContent(Column{
            Fields{{"", Row{label("").captionFrom([this] { return m_key; }).named("lblKey"),
                            text(m_value).named("txtKeyValue").width(40)}}},
            okCancel([this] { change(); }),
        });
    }

protected:
    bool initvar() override
    {
        // Asked first, so a refused dialog reads no parameters and refreshes nothing.
        if (!treskKeyChangeMayOpen(ctx))
            return false;
        // The opener passes three parameters, numbered from 1: the key's name for the label, the
        // present value for the box, and the index key that changeTreskKey gets.
        m_key = parameters().text(1);
        m_value = parameters().text(2);
        sel_indexkey = parameters().at(3).toString().trimmed();
        refreshform();
        return true;
    }

private:
    void change()
    {
        const Answer answer = ctx.prompt.message({.text = "Zeker om deze key aan te passen ?",
                                                  .kind = MessageKind::YesNoDefaultNo,
                                                  .caption = "Aanpassen key-index"});
        // The && calls changeTreskKey only after a Yes. Without a connection the method returns
        // before accept, so the typed value stays for another try; other outcomes go on to the
        // next line.
        if (answer == Answer::Yes && changeTreskKey(ctx, m_key, m_value, sel_indexkey) == KeyChange::NoConnection)
            return;
        // A No also arrives here and passes false, so the flag tells a confirmed change from a
        // refused one.
        accept(answer == Answer::Yes);
    }

    QString m_key;
    QString m_value;
    QString sel_indexkey;
};

} // namespace

KivDigitaalArchiefOpties::KivDigitaalArchiefOpties(Context& ctx)
    : KivForm(ctx, {.caption = "Digitaal archief opties", .modal = true, .permissions = false, .closeBox = false}),
      chooseFolder([this](const QString& start) {
          return QFileDialog::getExistingDirectory(this, "Selecteer een directory", start);
      })
{
    // The controls hold references to these settings, so ctx.sysvar must outlive the form.
    KivSysvar& sysvar = ctx.sysvar;
    setContent(Column{
        Fields{
            {"Document directory", folderBox(sysvar.__digitaal_archief_directory, "document_directory")},
            {"Input directory", folderBox(sysvar.digitaal_archief_input_directory, "input_directory")},
            {"", check("Bijhouden logging van alle acties", sysvar.digitaal_archief_logging).named("logging")},
            {"Map logfile", folderBox(sysvar.digitaal_archief_logging_directory, "logging_directory")},
        },
        label("Er mag gezocht worden naar:"),
        Row{Column{check("Werkfiches", sysvar.__digitaal_archief_werkfiche).named("werkfiche"),
                   check("Aankoopfacturen / creditnotas", sysvar.__digitaal_archief_aankoopfacturen)
                       .named("aankoopfacturen"),
                   check("Interventiefiches", sysvar.__digitaal_archief_interventiefiche).named("interventiefiche"),
                   check("Retourbons", sysvar.__digitaal_archief_retourbons).named("retourbons")},
            Column{check("Verkoopfacturen / creditnotas", sysvar.__digitaal_archief_verkoopfacturen)
                       .named("verkoopfacturen"),
                   check("Leveringsbons", sysvar.__digitaal_archief_leveringsbons).named("leveringsbons"),
                   check("Vrijopzoeken activeren", sysvar.__digitaal_archief_user).named("vrijopzoeken")}},
        okCancel([this] {
            // this->ctx is needed: the plain name would mean the constructor's parameter, which
            // this lambda does not capture. The options are stored before the form is released.
            storeTreskOptions(this->ctx);
            release();
        }),
    });
}

bool KivDigitaalArchiefOpties::initvar()
{
    return treskOptionsMayOpen(ctx);
}

// The box and its button share one setting by reference. The button is named after the box:
// "input_directory" gives "cmd_input_directory".
Item KivDigitaalArchiefOpties::folderBox(QString& setting, const QString& name)
{
    return Row{text(setting).named(name).width(40), button("...", [this, &setting] {
                                                        const QString chosen = chooseFolder(setting);
                                                        // A cancelled dialog gives an empty text, which must
                                                        // not overwrite the folder.
                                                        if (chosen.isEmpty())
                                                            return;
                                                        // Kept as chosen: folders are joined as folders.
                                                        setting = QDir::toNativeSeparators(chosen);
                                                        // The setting was changed behind the text box, so
                                                        // the form is refreshed to show it.
                                                        refreshform();
                                                    }).named("cmd_" + name)};
}

// One call registers five forms: the two dialogs here, two from registerArchiveLists and one from
// registerArchiveSearch.
void registerArchiveForms(FormRegistry& forms)
{
    forms.add<KivDigitaalArchiefOpties>(formNames::kivdigitaalarchiefopties);
    forms.add<KivDigitaalArchiefKeyChange>(formNames::kivdigitaalarchiefkeychange);
    registerArchiveLists(forms);
    registerArchiveSearch(forms);
}

} // namespace orbelin::office
