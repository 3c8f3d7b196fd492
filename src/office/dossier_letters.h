#pragma once

#include "office/letters.h"

#include <functional>

/// The letters of a claims dossier: one merged row per dossier, a line in the dossier log for each letter made, and
/// the e-mail data from the letter's e-mail profile.
namespace orbelin::office {

inline const QString dossierLettersForm = "wrdDossierAuto";

class WrdDossierAuto : public KivBrievenWord {
public:
    explicit WrdDossierAuto(Context& ctx);

    /// The dossiers to merge; the form's dossier when empty.
    QStringList dossiers;
    /// Shows the reminder letter and date of a new log line, when the user is to see them.
    std::function<void(const QString& reminder, QDate due)> showLogging;

protected:
    bool makeData(const QString& listKind) override;
    void doslog(const QString& description, const QString& code, const QString& path, bool noShow) override;
    void set_email_info(const QString& profile) override;
};

} // namespace orbelin::office
