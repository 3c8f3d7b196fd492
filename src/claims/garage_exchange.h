#pragma once

#include "claims/exchange.h"
#include "core/approved_files.h"
#include "platform/db/row.h"
#include "platform/files/plain_files.h"
#include "platform/system/process.h"

#include <QDate>

#include <optional>

/// The garage edition of the claims exchange: its dossiers are repair projects (`f_pjpx`), its login is the
/// repairer's own (`Informex_logins`), and the platform is reached through the two Java tools of the platform's
/// toolbox, fed through fixed folders below `sysvar.winformex2_map_communicatie`.
namespace orbelin::claims {

/// The store of the garage edition's platform logins, one per intermediary, with their passwords sealed. Fills the
/// five values and gives an empty text, or gives the reason why there is no login. A blank intermediary number takes
/// the first login. The counter comes from raising the login's `il_nr` by one in a single statement, so that two
/// sessions never get the same one.
QString Get_Informex_Login(Context& ctx, bool flag, QString& accessNr, QString& accessPw, QString& intermedNr,
                           QString& intermedPw, QString& counter);

/// Stores or replaces a login, its passwords sealed with the dossier's key.
void storeInformexLogin(Context& ctx, const QString& intermedNr, const QString& intermedPw, const QString& accessNr,
                        const QString& accessPw);

/// One line of the list print's cursor `curInformexLst`.
struct InformexListLine {
    int cur_pagina = 1;
    QString cur_lijn;
};

class KivInformexPontel : public KivInformex {
public:
    explicit KivInformexPontel(Context& ctx);

    // Requests that serve no project: named operations of the exchange; nothing in the program calls them now.

    /// The mailbox request, with the date as both bounds when one is given. Empty, or the login's error text.
    QString read_postbus(const QDate& date = {});
    /// The request of the platform's list of companies; the date is not used.
    QString read_maatschappijen(const QDate& date = {});

    // The tools' folders and command line

    /// `sysvar.winformex2_map_communicatie` + "/Communicatie/", with forward slashes.
    QString communicationFolder() const;
    /// Runs the data tool prepared by `writeinformex` to its end. Its answer lies in `Data/Out/result.txt`.
    ProcessResult runDataTool();

    // Sending a project

    /// Checks the project being exported against the mapping's mandatory and warned fields; true to go on.
    bool controleinformex() override;
    /// Adds the project's dossier message to `informex`. Empty when added; "Niet doorgestuurd" when the check refused;
    /// the login's error text; nothing (the platform's false) after "Ongeldige dossier", "Ongeldige klant" or
    /// "Ongeldige wagen".
    std::optional<QString> makeinformexdos(const db::Row& project, bool fromDossier = false);
    /// The same for a record whose first row is the project; a project that could not be sent gives "Niet
    /// doorgestuurd" where the other gives nothing.
    QString makeinformexdos(const MappedRecord& record, bool fromDossier = false) override;
    /// Writes `informex` as the data tool's `data.txt`, keeps an archive copy and empties it. Empty when written.
    QString writeinformex() override;
    /// Uploads the project's photos through the photo tool. Empty once the tool has run.
    QString makeinformexpict(const db::Row& project);
    QString makeinformexpict(const MappedRecord& record) override;

    // Reading received files into projects

    /// Reads and archives a received file and applies its dossier records to the project last sent, or puts them
    /// in the waiting table; then shows the result form unless `vin`.
    void decode(const QString& file, bool vin = false, bool geenBerekening = false);
    void decode(const DecodeOptions& options) override { decode(options.file, options.vin, options.geenBerekening); }
    /// Applies one dossier record to the project; its code, "-1" when it waits, or empty when nothing was applied.
    QString decodedata(int recordNr, bool create, const QString& list9S, const QString& list99L, bool vin) override;
    /// The garage edition's steps of a received record, into a repair project.
    class ProjectSteps;
    /// The project of the record being read: the one last sent, read into `projectRecord`, or "-1" with a blank one.
    QString decodedatazoekdossier(bool& isNew);

    // Preview and lists

    /// What a dossier record would fill in a blank project, as a change list in `curUpdInfDos`; writes nothing.
    void decodesim(const QString& text) override;
    /// Adds a list's lines to `curInformexLst` on pages of their own; without `add`, prints what was collected through
    /// `prtinformex` and starts again at page 1.
    void printlist(const QString& text, bool add, bool direct, const QString& projectCode);
    void printlist(const QString& text, bool add, bool direct, int) override
    {
        printlist(text, add, direct, QString());
    }

    /// How the result form `informex_resultaat` is shown for a file; without it nothing is shown.
    std::function<void(KivInformexPontel& exchange, const QString& file)> showResult;
    /// How `prtinformex` prints the list cursor, with the direct flag and the project whose photos a mail may take.
    std::function<void(KivInformexPontel& exchange, bool direct, const QString& projectCode)> printLists;

    // The login; the passwords live only here
    QString intermed_nr;
    QString intermed_pw;
    QString access_nr;
    QString access_pw;
    QString check_digit;

    /// The project being exported; `datarecord` reads it.
    db::Row exportProject;
    /// The project being read.
    db::Row projectRecord;
    /// The list print's cursor; open while it holds lines or `listOpen`.
    std::vector<InformexListLine> curInformexLst;
    bool listOpen = false;

private:
    /// Logs in with the repairer when there is no login yet; an error text, or empty.
    QString loginFor(const QString& repairer);
    /// Raises the intermediary's counter and takes its new value.
    void advanceCounter();
    Command toolCommand(const QString& jar, const QString& input, const QString& output) const;
    /// The tool's jar, checked against what an administrator approved.
    ApprovedProgram approvedJar(const Command& tool) const;
    /// The tool as it starts: on the copy of its jar that was checked.
    static Command onApprovedJar(Command tool, const ApprovedProgram& jar);
    /// The folder of a project's photos, opened from the data set's folder down without following a link; none when a
    /// folder on the way is missing or a link.
    std::optional<PlainFolder> openProjectPhotos(const QString& code) const;

    Command m_dataTool;
};

} // namespace orbelin::claims
