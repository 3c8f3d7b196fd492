/*
 * Holds three dialogs: the download of an upgrade, the about box and the error log. The download
 * dialog has a plan made and passes its jobs to the FTP connection form, while its second page
 * edits the connection settings. The about box gathers its facts when it opens, and its button
 * reads the log file and passes the text on to the error log dialog. That dialog just shows what
 * it is given and touches no file itself.
 */
#include "core/forms/program_dialogs.h"

#include "core/appl.h"
#include "core/error_log.h"
#include "core/form_names.h"
#include "core/program_download.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/pages.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace orbelin {

namespace {

/// "Downloaden upgrade". The download runs through the FTP connection form, which tells how it went; without that
/// form in the installation the button stays dimmed.
class KivDownload : public KivForm {
public:
    explicit KivDownload(Context& ctx) : KivForm(ctx, {.caption = "Downloaden upgrade", .modal = true})
    {
        KivSysvar& s = ctx.sysvar;
        // The boxes on the second page write straight into ctx.sysvar; its button is what puts
        // them in the store.
        setContent(pages({
            page("&Download",
                 Column{button("Nieuwe versie downloaden van internet", [this] { download(); })
                            .named("cmdDownload")
                            .editOnlyIf([this] { return forms().isRegistered(formNames::ftpconnect); }),
                        label("Opgelet : om een versie te kunnen downloaden moet u over een internetverbinding "
                              "beschikken, de instellingen moeten juist ingesteld staan en de benodigde "
                              "ocx-bestanden dienen geinstalleerd te zijn")
                            .wordWrap()
                            .named("lblOpgelet")}),
            page("&Instellingen",
                 Column{Fields{
                            {"Plaats dossier", text(s.ftpdir).named("ftpdir").width(40)},
                            {"Naam ftp-site", text(s.ftpip).named("ftpip").maxLength(46).width(40)},
                            {"login naam", text(s.ftpuser).named("ftpuser").maxLength(23).width(23)},
                            {"Paswoord", text(s.ftppw).named("ftppw").maxLength(22).width(22).password()},
                            {"ftp poort", text(s.ftpport).named("ftpport").mask("99999")},
                        },
                        Buttons{button("&Bewaren", [this] { store(); }).named("cmdBewaren")}}),
        }));
    }

private:
    void download()
    {
        const ProgramDownload plan = planProgramDownload(ctx);
        refreshform();
        // A plan without jobs carries the reason for it. The dialog then stays open, so that the
        // user can turn to the settings page and try again.
        if (!plan.jobs) {
            ctx.prompt.tell(plan.refusal);
            return;
        }
        // The jobs travel as a form argument. This dialog closes afterwards without looking at the
        // result of the run.
        forms().run(formNames::ftpconnect, FormArguments::with(*plan.jobs));
        release();
    }

    void store()
    {
        ctx.sysvar.save(ctx);
        ctx.prompt.notice("BEWAARD ...");
        // Takes the notice away after two seconds. The dialog is the timer's context object, so Qt
        // drops the call if the dialog is destroyed first, and the lambda cannot reach a dead
        // object.
        QTimer::singleShot(2000, this, [this] { ctx.prompt.notice({}); });
    }
};

/// The about box: what the program is, whose firm and user run it, and the way to the error log.
class KivAbout : public KivForm {
public:
    explicit KivAbout(Context& ctx) : KivForm(ctx, {.caption = "Info", .modal = true})
    {
        Label& icon = label("").named("lblIcon");
        // The picture is set through Qt directly, which needs the QLabel inside the control; if
        // the widget is of another type, the icon is left out.
        if (auto* picture = qobject_cast<QLabel*>(icon.widget()))
            picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
        // The captions come from lambdas because m_facts and m_user are still empty while the
        // content is built; they are filled in initvar.
        setContent(Column{
            Row{icon,
                Column{label("").captionFrom([this] { return m_facts.product; }).bold().named("lblApplicatie"),
                       label("").captionFrom([this] { return m_facts.version; }).named("lblVersie"),
                       label("").captionFrom([this] { return m_facts.copyright; }).named("lblCopyright"),
                       label("").captionFrom([this] { return m_facts.firm; }).named("lblFirma"),
                       label("").captionFrom([this] { return m_user; }).named("lblGebruiker")},
                Stretch{}},
            Buttons{button("Error log", [this] { showErrorLog(); }).named("cmdErrorLog"), m_ok},
        });
    }

protected:
    bool initvar() override
    {
        m_facts = aboutFacts(ctx, QCoreApplication::applicationFilePath());
        // Without a row of the user's code the label keeps the code itself.
        m_user = m_facts.userName.isEmpty() ? ctx.appl.user : m_facts.userName;
        return true;
    }

    /// Enter closes the box, as a glance at it asks.
    void opened() override { m_ok.setFocus(); }

private:
    /// The log of the errors that the program caught, while it keeps one.
    void showErrorLog()
    {
        // While the program keeps no log the button does nothing.
        if (!ctx.sysvar.logerrors)
            return;
        QFile log(errorLogPath(ctx));
        // A log that is missing or cannot be opened gives an empty text, so the window still
        // opens, without lines. The file is read whole, as UTF-8.
        const QString text = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        forms().run(formNames::kivfoutlog, {text});
    }

    AboutFacts m_facts;
    QString m_user;
    // The initialiser runs before the constructor's body, which places the button in the content.
    // It serves as default and cancel button at once, since the box has nothing to confirm or
    // undo.
    Button& m_ok = button("OK", [this] { release(); }).named("ok").asDefault().asCancel();
};

/// "Error log": the caught errors, read-only, the newest last.
class KivFoutLog : public KivForm {
public:
    explicit KivFoutLog(Context& ctx)
        : KivForm(ctx, {.caption = "Error log", .modal = true, .sizeable = true, .size = {720, 420}})
    {
        // The memo is bound to m_text, which is still empty here and gets the log in initvar.
        setContent(Column{memo(m_text).named("log").readOnly(), Buttons{okButton().asDefault().asCancel()}});
    }

protected:
    bool initvar() override
    {
        // The text is the first parameter; the about box passes it when it runs this form.
        m_text = parameters().text(1);
        return true;
    }

private:
    QString m_text;
};

} // namespace

void registerProgramDialogs(FormRegistry& forms)
{
    // The names come from the shared constants, which callers also use to open these forms, so
    // that both sides agree.
    forms.add<KivDownload>(formNames::kivdownload);
    forms.add<KivAbout>(formNames::kivabout);
    forms.add<KivFoutLog>(formNames::kivfoutlog);
}

} // namespace orbelin
