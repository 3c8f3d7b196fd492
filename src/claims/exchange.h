#pragma once

#include "claims/dossier_record.h"
#include "claims/list_cursor.h"
#include "claims/mapping.h"
#include "claims/result_file.h"
#include "office/events.h"
#include "platform/files/file_lock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace orbelin {
class Context;
namespace db {
class Row;
}
} // namespace orbelin

/// The exchange of claim dossiers with the claims platform, through the platform's own client programs in the exchange
/// folder (the folder of the export file `sysvar.infbestand`): outgoing messages are built and written there for its
/// transfer program, and the result files it receives are read and applied to the dossiers.
///
/// One engine object serves one outgoing batch or one import. The garage edition is a subclass that overrides the
/// virtual operations; every other operation is the same for both editions.
namespace orbelin::claims {

class InformexMapping;

/// What `decode` is asked to do with a result file.
struct DecodeOptions {
    /// The file answers a vehicle identification request: only the vehicle is read, and no photo, letter or list is
    /// produced.
    bool vin = false;
    /// The calculation lists are not printed.
    bool geenBerekening = false;
    /// Empty: `sysvar.informex_importbestand`.
    QString file;
    /// When given, the dossier records are not applied and their lists go to this dossier.
    QString dossier;
    /// The output of the final list print; 2, the screen, also prints every calculation list.
    int output = 0;
};

/// The letters of the events that an import raised: the events, and the engine for the lists per dossier. The program
/// opens the letters form `wrdDossierAuto` with them.
using LetterRun = std::function<void(office::KivAutoCollection& events, office::ReceivedLists& lists)>;

/// Where the lists collected for a print go: the cursor that gathers them and the form that prints it.
struct ListPrint {
    QString cursor;
    QString form;
};

/// What a list print form is opened with: the cursor, how it prints (false: the form is shown; true: at once on its
/// output; 1 to 4: at once on that output) and the project whose photos a mail may take along.
struct ListPrintRequest {
    ListCursor* cursor = nullptr;
    QString form;
    Value how = false;
    QString project;
};

/// Of the exchange's named operations, Init, log_insert, makeinformexofferte, makeinformexbericht, makeinformexvin,
/// makeinfopad, read_wacht and decodeinfopad are ones that nothing in the program calls now.
class KivInformex : public office::ReceivedLists {
public:
    explicit KivInformex(Context& ctx);
    KivInformex(const KivInformex&) = delete;
    KivInformex& operator=(const KivInformex&) = delete;
    ~KivInformex() override;

    /// Starts the document events anew.
    void Init();

    // Settings

    /// Empty when the exchange settings can be used, else the message of the first that cannot.
    QString controleparameters() const;

    // The in-use marker `Id/Informex.Id`, which keeps two program instances from transferring at once

    /// True when the marker was written and is now held.
    bool communication_startup();
    /// Adds the shut-down line and lets the marker go. Only after a successful start-up.
    void communication_shutdown();

    /// The sequence number of the next batch: the platform client's last batch number plus 1. With `number`, the
    /// client's line takes that number instead and the number found comes back. With `update`, the result goes to
    /// `LOTNUMBR` and the client's settings file is written back.
    int aanpassen_zendingnummer(std::optional<int> number = {}, bool update = false);

    /// Adds the dossier log line of a requested calculation, for a dossier that asks one (`ds_iaudatex` "J").
    void log_insert(const db::Row& dossier);

    // Outgoing messages. The record is the caller's dossier (its `dossiers` and `dossiers2` rows) or project; only the
    // info pad changes one of its fields.

    /// Appends the dossier message (action 504) to the batch `informex`: empty when appended, else why not. A message
    /// sent from the dossier itself takes the second station number and the counter "VIN" for its header.
    virtual QString makeinformexdos(const MappedRecord& record, bool fromDossier = false);
    /// Replaces the batch by an offer (action 524).
    void makeinformexofferte(const Decimal& informexNr, const QString& bemiddelaar, const QString& amount,
                             const QString& margin, const QString& remark);
    /// Replaces the batch by a letter (action 900) to a company, one field per line of `letter`; empty when done,
    /// else why not. No photos go with it.
    QString makeinformexbericht(const MappedRecord& record, const QString& company, const QString& letter, int code);
    /// Writes a vehicle identification request into the export file and its "xa4" copy, leaving the batch alone;
    /// empty when written, else why not.
    QString makeinformexvin(const MappedRecord& record);
    /// The dossier's calculation data as one text. The odometer reading of the record loses its leading zeros.
    QString makeinfopad(const MappedRecord& record);

    // Message files and transfer

    /// Writes the batch into the export file with an archive copy, and hands the batch's photos to the photo tool;
    /// empty when written, else why not.
    virtual QString writeinformex();
    /// Takes the dossier's photos into the batch; empty when taken, else why not.
    virtual QString makeinformexpict(const MappedRecord& record);
    /// Hands the export file to the platform's transfer program and waits for it to end. True when this run left an
    /// answer in the import file.
    bool send();

    // Received files

    /// Reads a result file, or without a file name `text`, into `dataIn`. Empty when read, else the message to show.
    /// A file read is logged whole in `dosinf`.
    QString read(const QString& file, const QString& text = {});
    /// Counted from 1; null past the end.
    KivInformexRecord* getrecord(int recordNr);

    /// One import run: archives the file, applies its dossier records, has the letters of their events made and
    /// prints the lists that are left.
    virtual void decode(const DecodeOptions& options);

    /// Applies one dossier record (`dataIn` number `recordNr`) to its dossier; its code, "-1" when it waits for one,
    /// or empty when it could not be applied. The dossier is found without locks; the edit locks of both its rows
    /// are then taken and the rows read again under them before the record goes into them, and its changed fields,
    /// repeating blocks, waiting row and log are written in one transaction while they are held. When they cannot be
    /// had, "Dossier corrupt : " is told after the rollback and nothing of the record is kept: its events and changes
    /// are handed on only once it has committed. A failing mapping row is told once the rows are free again.
    virtual QString decodedata(int recordNr, bool create, const QString& list9S, const QString& list99L, bool vin);
    /// With `add`, adds a list to `curKorvelLst`, from page `printlijst_lijstnr` on; without, prints what the cursor
    /// holds through `prtLstKorvel` (on `output` when it is not 0, else at once when `direct`) and starts anew.
    virtual void printlist(const QString& text, bool add, bool direct, int output);
    /// The same for any cursor and print form: each list starts on a page of its own, and a print starts again at
    /// page 1 on an empty cursor.
    void printlistTo(const ListPrint& target, const QString& text, bool add, const Value& how,
                     const QString& project = {});
    /// The list cursor of that name, made on first use; it is open while it collects lines.
    ListCursor& listCursor(const QString& name);
    /// Copies the photos received beside a result file, in folders named by assignment number, a point, one
    /// character and the photo type, into the photo folders of their dossiers or assignments. A folder whose photo
    /// type would leave its place is passed over.
    virtual void decodefoto(const QString& file);
    /// Fills `record` from blank values with what a received dossier record brings, and lists every value it fills
    /// in `curUpdInfDos`; nothing is written.
    virtual void decodesim(const QString& text);
    /// Puts the waiting records marked to be read again into `dataIn`, each after its calculation list, as though
    /// they had just been received. Always empty.
    QString read_wacht();
    /// Takes input record `recordNr` (from 1) out; false when there is none.
    bool removerecord(int recordNr);
    /// Reads the info pad that the platform's calculation module gives back into its dossier: the mapped fields it
    /// carries, and the dossier's calculation rows replaced by its own. Both rows are held from the start and
    /// everything is written in one transaction; false, with the message, when the text is no info pad or nothing
    /// was written.
    bool decodeinfopad(const QString& infopad);

    // What the letters of an event run read

    std::optional<Received> getRecord(int position) override;
    void PrintList(const QString& text, bool add, bool direct) override { printlist(text, add, direct, 0); }
    bool removeRecord(int position) override { return removerecord(position); }

    /// How the letters are made at the end of an import; without it no letters are made.
    LetterRun letters;
    /// Opens a list print form and waits for it; without it the lists collected are not printed.
    std::function<void(ListPrintRequest& request)> openListForm;
    /// The lists of the claims-expert edition and those of the garage edition.
    static const ListPrint korvelLists;
    static const ListPrint garageLists;

    /// The change list of the last import: dossier, mapping row's text, old and new value.
    struct Change {
        QString dossier;
        QString oms;
        QString oldValue;
        QString newValue;
        /// The row tells an error, not a change.
        bool error = false;
        /// The mapping row's code.
        QString informex;

        /// A value that the mapping row changed: the row's text, the old and the new value as the list shows them.
        static Change changed(const MappingRow& row, const Value& old, const Value& now);
        /// The error of a party number that the mapping row brought and nobody has.
        static Change unknownParty(const MappingRow& row, const QString& number);
    };
    /// The change list of the last import: what the platform changed in each dossier.
    const std::vector<Change>& changes() const { return curUpdInf; }

protected:
    Context& ctx;

    /// The folder of the export file, with forward slashes.
    QString exchangeFolder() const;
    /// Whether the message of `datarecord` may be built: a missing mandatory field is told and gives false; an empty
    /// field that the mapping warns of is asked about.
    virtual bool controleinformex();
    /// The base engine decodes no list of its own.
    void decodelist() {}

    // Finding a received record's dossier

    /// The dossier of a record, by the assignment number (mapping row "ZZ"), an outside estimate's number, or the
    /// expert's dossier number (row "E4"); fills `record` with its rows, or with blank ones.
    DossierSearch decodedatazoekdossier(const QString& text, bool create, bool vin);
    /// The codes of the other dossiers of a plate, each followed by a blank.
    QString voorgaande_dossiers(const QString& plate, const QString& dossier);
    /// Moves the photos of one folder into another. A file leaves its folder only once its copy is in place.
    void movefoto(const QString& from, const QString& to);
    /// Gives the first list kept under "999999" for an assignment number to the dossier.
    void searchlist(const Decimal& informex, const QString& dossier);
    /// The mapping's rows, loaded and parsed once for the engine's import.
    const InformexMapping& importMapping();

    /// What an edition does at each step that a received record takes (receive()): the claims-expert edition into a
    /// dossier, the garage edition into a project.
    class ReceivedSteps {
    public:
        virtual ~ReceivedSteps() = default;
        /// Finds the record's dossier and reads its rows: its code, empty where the record goes nowhere (the reason
        /// was told), and whether it is new.
        virtual std::pair<QString, bool> find(const KivInformexRecord& received) = 0;
        /// The rows that a dossier found holds, locked, while the record goes into them.
        virtual std::vector<db::Row*> rows() = 0;
        /// Passes the record's lines into the rows, with what they changed and the events that this raises; a line
        /// may give the dossier its `code`.
        virtual void pass(const KivInformexRecord& received, QString& code, HeldRows& held,
                          std::vector<Change>& changes, QStringList& raised) = 0;
        /// For a new dossier: the answer where the record only waits for it, kept aside by this step; else nothing.
        virtual std::optional<QString> wait(const KivInformexRecord& received, const QString& code) = 0;
        /// Writes the record while `held` holds its rows, with the events that this raises; false when nothing was
        /// written.
        virtual bool write(const KivInformexRecord& received, const QString& code, HeldRows& held,
                           std::vector<Change>& changes, QStringList& raised) = 0;
        /// The row that the record's events go with.
        virtual std::shared_ptr<const db::Row> eventRow() = 0;
        /// What follows once the events and changes are handed on, while the rows are still held.
        virtual void written(const QString& code) { (void)code; }
    };
    /// Takes record `recordNr` of `dataIn` through the steps: finds its dossier, holds the rows of one found, passes
    /// the lines into them, keeps a new one waiting where the edition says so, writes it, and hands on its events and
    /// changes only once it is written. The dossier's code, the step's answer for one that waits, or empty.
    QString receive(int recordNr, ReceivedSteps& steps);
    /// The claims-expert edition's steps, into a dossier and its second row.
    class DossierSteps;

    // The engine's state, which its operations share

    QString informex; ///< the outgoing batch so far
    QString sendimag; ///< the photo list of the batch
    QString compphot; ///< the photo tool's settings of the batch; empty before its first photo
    int printlijst_lijstnr = 1;
    QString logfile_file; ///< the in-use marker while a transfer holds it
    QString dossiernr;    ///< the code of the dossier being sent
    std::vector<KivInformexRecord> dataIn;
    office::KivAutoCollection Events;
    /// The dossier of the record being applied.
    DossierRecord record;

    std::vector<Change> curUpdInf;
    /// The changes of the dossier record being applied; `decode` moves them to `curUpdInf`.
    std::vector<Change> curUpdInfDos;
    /// The change list as it stood after the letters.
    std::vector<Change> curUpdInf3;

    /// The record of the last outgoing operation.
    std::optional<MappedRecord> datarecord;

    /// The mapping that the outgoing messages run, loaded and parsed once for the engine's batch.
    const InformexMapping& outgoingMapping();
    /// The check of `controleinformex` over `scope`: each mapping row that is mandatory or warned of and whose value is
    /// empty is named; the mandatory ones are told under `heading` and give false, the others are asked about.
    bool checkMappedFields(const InformexMapping& mapping, const expr::Scope& scope, const QString& heading);
    /// Applies the dossier record after the calculation list `recordNr` with that list and the list 99 "L" of its
    /// calculation (an INF504 list) that follows it before the next record "R" or list up to 9. A `dossier` given
    /// takes the place of applying it. When the code is a dossier's, the list, the record and the list 99 "L" go to it.
    void decodeAfterList(int recordNr, bool vin, const QString& dossier = {});
    /// Reads a received record into `mapped` as a preview does, under `options`, and lists in `curUpdInfDos` every
    /// value that it fills, with what the field held before, or with `blankOld` its blank value.
    void previewRecord(const QString& text, MappedRecord& mapped, ImportOptions options, bool blankOld);
    /// Moves the changes of the dossier record just applied to the import's change list.
    void moveDossierChanges();

private:
    QString archiveReceived(const QString& file);
    /// Runs the transfer program, the approved copy of the one at `shown`, in the exchange folder, waiting with a
    /// status text that Esc ends. True when the program ran to its end.
    bool runTransfer(const QString& program, const QString& shown, const QString& folder);
    void dispatchRecords();
    void removeDecodedRecords(const DecodeOptions& options);
    void printRemainingLists(int output);

    std::unique_ptr<InformexMapping> m_mapping;
    std::optional<FileLock> m_marker;
    DecodeOptions m_options;
    std::optional<InformexMapping> m_outgoingMapping;
    std::map<QString, std::unique_ptr<ListCursor>> m_cursors;
};

} // namespace orbelin::claims
