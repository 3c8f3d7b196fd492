#pragma once

#include "core/appl.h"
#include "core/dossier.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"

#include <QStringList>

namespace orbelin::soak {

/// A clerk who says yes to every question and keeps what the program told them.
class AgreeingPrompt : public Prompt {
public:
    QStringList told;

protected:
    Answer showMessage(const Message& message) override;
    void showNotice(const QString&) override {}
    void beginProgress(const QString&, qint64) override {}
    bool showProgress(qint64, const QString&) override { return true; }
    void endProgress() override {}
};

/// One user logged in to the soak dossier of an installation, as a program without windows.
struct Session {
    Session(const QString& home, const QString& user);

    Dossier dossier;
    std::unique_ptr<db::Database> database;
    KivApplicatie appl;
    KivSysvar sysvar;
    GlobalSettings ms;
    Clock clock;
    AgreeingPrompt prompt;
    Context ctx;
};

/// The dossier that a working day runs on.
inline constexpr char dossierName[] = "SOAK";

} // namespace orbelin::soak
