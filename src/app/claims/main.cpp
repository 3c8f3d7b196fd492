// A driver for the claims exchange, for developers: it runs the exchange engine on a dossier as the dossier screen of
// an edition would, with the program's own windows for its messages, letters and the mapping's editors.
//
//   orbelin-claims decode DOSSIER [FILE] [--user CODE]
//       Reads a result file (the dossier's setting without FILE) into the dossier's claims dossiers. The letters of
//       its events go through the letters form, each dossier's lists after its letters and the lists that are left
//       through the list print form; the changes are written to standard output.
//   orbelin-claims send DOSSIER CODE... [--user CODE]
//       Builds the dossier messages of the claims dossiers CODE with their photos, writes the batch into the export
//       file and hands it to the platform's transfer program, as the dossier screen's send does.
//   orbelin-claims hold DOSSIER CODE
//       Keeps claims dossier CODE open for editing, as a colleague's screen would, until standard input ends.
//   orbelin-claims garage DOSSIER PROJECT [--user CODE]
//       The garage edition's round trip for repair project PROJECT: its dossier message goes to the data tool of the
//       platform's toolbox, and the tool's answer is read back into the project. The changes go to standard output.

#include "claims/exchange.h"
#include "claims/forms/exchange_letters.h"
#include "claims/forms/garage_exchange_forms.h"
#include "claims/forms/list_print_forms.h"
#include "claims/forms/register_forms.h"
#include "claims/garage_exchange.h"
#include "core/appl.h"
#include "core/dossier.h"
#include "core/global_settings.h"
#include "core/sysvar.h"
#include "messaging/forms/register_forms.h"
#include "office/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/f_pjpx.h"
#include "setup/setup_session.h"
#include "ui/form_registry.h"
#include "ui/window_prompt.h"

#include <QApplication>
#include <QFileInfo>

#include <iostream>

namespace orbelin {
namespace {

/// One user's session on the dossier, with the program's windows.
class DriverSession {
public:
    DriverSession(const Dossier& dossier, const QString& user)
        : m_database(openUpToDate(dossier)), m_ctx(*m_database, m_appl, m_sysvar, m_settings, m_clock, m_prompt),
          m_forms(m_ctx)
    {
        m_appl.exedir = QFileInfo(dossier.folder()).path();
        m_appl.dossier = dossier.name();
        m_appl.progdir = dossier.folder();
        m_appl.user = user;
        m_appl.username = user;
        DefPublic(m_ctx);
        m_sysvar.load(m_ctx);
        registerOfficeForms(m_forms);
        registerClaimsForms(m_forms);
        // A list print mailed from the result form goes through the mail window.
        registerComposeForm(m_forms);
        m_ctx.forms = &m_forms;
        m_prompt.attach(&m_ctx);
    }
    ~DriverSession() { m_prompt.attach(nullptr); }

    Context& context() { return m_ctx; }
    FormRegistry& forms() { return m_forms; }

private:
    std::unique_ptr<db::Database> m_database;
    KivApplicatie m_appl;
    KivSysvar m_sysvar;
    GlobalSettings m_settings;
    Clock m_clock;
    WindowPrompt m_prompt;
    Context m_ctx;
    FormRegistry m_forms;
};

int decode(DriverSession& session, const QString& file)
{
    claims::KivInformex engine(session.context());
    claims::makeLettersThroughForms(engine, session.forms());
    claims::printListsThroughForms(engine, session.forms());
    engine.decode({.file = file});
    for (const claims::KivInformex::Change& change : engine.changes())
        std::cout << "change " << change.dossier.toStdString() << ' ' << change.informex.toStdString() << ' '
                  << change.oldValue.toStdString() << " -> " << change.newValue.toStdString()
                  << (change.error ? " (error)" : "") << '\n';
    return 0;
}

int send(DriverSession& session, const QStringList& codes)
{
    Context& ctx = session.context();
    claims::KivInformex engine(ctx);
    for (const QString& code : codes) {
        std::optional<db::Row> first = ctx.db.find(dossiers::tag::code, {code});
        std::optional<db::Row> second = ctx.db.find(dossiers2::tag::code, {code});
        if (!first || !second) {
            std::cerr << "orbelin-claims: no claims dossier " << code.toStdString() << '\n';
            return 1;
        }
        const claims::MappedRecord record({&*first, &*second});
        if (const QString refused = engine.makeinformexdos(record); !refused.isEmpty()) {
            std::cerr << "orbelin-claims: " << code.toStdString() << ": " << refused.toStdString() << '\n';
            return 1;
        }
        if (const QString photos = engine.makeinformexpict(record); !photos.isEmpty())
            std::cout << code.toStdString() << ": " << photos.toStdString() << '\n';
    }
    if (const QString refused = engine.writeinformex(); !refused.isEmpty()) {
        std::cerr << "orbelin-claims: " << refused.toStdString() << '\n';
        return 1;
    }
    const bool received = engine.send();
    std::cout << (received ? "answer received\n" : "no answer received\n");
    return received ? 0 : 1;
}

int hold(DriverSession& session, const QString& code)
{
    Context& ctx = session.context();
    const std::optional<db::Row> first = ctx.db.find(dossiers::tag::code, {code});
    const std::optional<db::Row> second = ctx.db.find(dossiers2::tag::code, {code});
    if (!first || !second) {
        std::cerr << "orbelin-claims: no claims dossier " << code.toStdString() << '\n';
        return 1;
    }
    const db::EditLock lockFirst = ctx.db.tryLock(*first);
    const db::EditLock lockSecond = ctx.db.tryLock(*second);
    if (!lockFirst || !lockSecond) {
        std::cerr << "orbelin-claims: dossier " << code.toStdString() << " is in use\n";
        return 1;
    }
    std::cout << "holding " << code.toStdString() << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

int garage(DriverSession& session, const QString& code)
{
    Context& ctx = session.context();
    const std::optional<db::Row> project = ctx.db.find(f_pjpx::tag::code, {code});
    if (!project) {
        std::cerr << "orbelin-claims: no project " << code.toStdString() << '\n';
        return 1;
    }
    claims::KivInformexPontel exchange(ctx);
    claims::showResultsThroughForms(exchange, session.forms());
    claims::printGarageListsThroughForms(exchange, session.forms());
    const std::optional<QString> added = exchange.makeinformexdos(*project);
    if (!added || !added->isEmpty()) {
        std::cerr << "orbelin-claims: " << added.value_or("not sent").toStdString() << '\n';
        return 1;
    }
    if (const QString refused = exchange.writeinformex(); !refused.isEmpty()) {
        std::cerr << "orbelin-claims: " << refused.toStdString() << '\n';
        return 1;
    }
    if (const ProcessResult run = exchange.runDataTool(); !run.ok()) {
        std::cerr << "orbelin-claims: " << run.error.toStdString() << '\n';
        return 1;
    }
    exchange.decode(exchange.communicationFolder() + "Data/Out/result.txt");
    for (const claims::KivInformex::Change& change : exchange.changes())
        std::cout << "change " << change.dossier.toStdString() << ' ' << change.informex.toStdString() << ' '
                  << change.oldValue.toStdString() << " -> " << change.newValue.toStdString()
                  << (change.error ? " (error)" : "") << '\n';
    return 0;
}

} // namespace
} // namespace orbelin

int main(int argc, char** argv)
{
    using namespace orbelin;
    QApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QStringList words = QApplication::arguments().mid(1);
    QString user = "DEV";
    if (const qsizetype option = words.indexOf("--user"); option >= 0 && option + 1 < words.size()) {
        user = words[option + 1];
        words.remove(option, 2);
    }
    const bool decoding = words.value(0) == "decode" && (words.size() == 2 || words.size() == 3);
    const bool holding = words.value(0) == "hold" && words.size() == 3;
    const bool sending = words.value(0) == "send" && words.size() >= 3;
    const bool garage = words.value(0) == "garage" && words.size() == 3;
    if (!decoding && !holding && !sending && !garage) {
        std::cerr << "Usage: orbelin-claims decode DOSSIER [FILE] [--user CODE]\n"
                     "       orbelin-claims send DOSSIER CODE... [--user CODE]\n"
                     "       orbelin-claims hold DOSSIER CODE\n"
                     "       orbelin-claims garage DOSSIER PROJECT [--user CODE]\n";
        return 2;
    }
    try {
        DriverSession session(Dossier(words[1]), user);
        if (sending)
            return send(session, words.mid(2));
        if (garage)
            return orbelin::garage(session, words[2]);
        return decoding ? decode(session, words.value(2)) : hold(session, words[2]);
    } catch (const std::exception& error) {
        std::cerr << "orbelin-claims: " << error.what() << '\n';
        return 1;
    }
}
