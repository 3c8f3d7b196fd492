/*
 * Logs a clerk in without windows: the constructor opens the dossier, builds the context on it and
 * fills in who works where, and the prompt answers the program's questions by itself.
 */
#include "session.h"

#include "setup/installation.h"

#include <QDir>

namespace orbelin::soak {

Answer AgreeingPrompt::showMessage(const Message& message)
{
    told << message.text;
    // The last 200 texts stay; the oldest goes first.
    if (told.size() > 200)
        told.removeFirst();
    return message.isQuestion() ? Answer::Yes : Answer::Ok;
}

Session::Session(const QString& home, const QString& user)
    : dossier(Installation(home).dossier(dossierName)), database(dossier.open()),
      ctx(*database, appl, sysvar, ms, clock, prompt)
{
    appl.exedir = home;
    appl.dossier = dossier.name();
    appl.progdir = dossier.folder();
    appl.tempdir = home + "/temp-" + user;
    QDir().mkpath(appl.tempdir);
    appl.machine = "PC-" + user;
    appl.user = user;
    appl.username = user;
    appl.loginok = true;
    sysvar.load(ctx);
    DefPublic(ctx);
}

} // namespace orbelin::soak
