/*
 * Takes a file received from the platform into the firm's tables. `decode` archives the file, has
 * it read into numbered records and hands the dossier records on; `decodedata` runs one record
 * through a `ProjectSteps`, which `receive` drives. The steps share the engine's `projectRecord`:
 * `find` fills it and sets `code`, `pass` lays the received values over it and plans unknown
 * brokers, and `wait` or `write` stores the outcome in one go. That order matters, because the
 * storing steps rely on the code, fixed values and brokers that `pass` collected.
 */
#include "claims/dossier_record.h"
#include "claims/garage_exchange.h"
#include "claims/mapping.h"
#include "claims/received_record.h"
#include "core/appl.h"
#include "core/context.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/dossiers_wacht.h"
#include "schema/f_expx.h"
#include "schema/f_makpx.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/f_vzpx.h"
#include "schema/informex.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace orbelin::claims {

namespace {

using namespace f_pjpx;
namespace dw = dossiers_wacht;

// Columns `from` to `to` of a line, counted from 1 and both included: 12 to 17 becomes `mid(11,
// 6)`. The padding makes a short line give blanks there instead of a shorter text, so callers trim
// where blanks matter.
QString at(const QString& line, int from, int to)
{
    return line.leftJustified(132, ' ').mid(from - 1, to - from + 1);
}

/// A received date, YYMMDD; the empty date when it is none.
QDate receivedDate(const QString& text, QDate today)
{
    return importValue(text, ValueType::Date, today).date();
}

// An index only identifies a field within its own table, so both have to match.
bool isField(const MappedRecord::Place& place, const db::AnyField& field)
{
    return place.field->table == field.table && place.field->index == field.index;
}

/// What the garage edition reads from the block lines itself, besides the mapping.
struct FixedValues {
    // Stays invalid when its block does not come; `waitingRow` falls back on it when there is no
    // valid closing date.
    QDate recordDate;    ///< block 1
    QString brokerName;  ///< block 4
    QString brokerPhone; ///< block 5
    QDate closingDate;   ///< block 23
};

/// A broker that the record names and `f_makpx` lacks.
struct NewBroker {
    db::Row row{f_makpx::table};
    /// The mapped field that takes its code.
    MappedRecord::Place place;
};

/// A broker code that nobody has: the number itself, or the next free one after it.
QString freeBrokerCode(Context& ctx, const QString& number, const std::vector<NewBroker>& pending)
{
    // A number that is not numeric reads as 0, so the search then starts at 000000. "12345" is
    // tried as "012345"; of a longer number only the last six digits count.
    qint64 code = number.trimmed().toLongLong();
    for (;; ++code) {
        const QString candidate = QString::number(code).rightJustified(6, '0').right(6);
        // Planned brokers are not in the table yet. Without this check two new brokers in one
        // record could be given the same code.
        const bool planned = std::ranges::any_of(
            pending, [&](const NewBroker& broker) { return broker.row[f_makpx::ma_cod] == candidate; });
        if (!planned && !ctx.db.find(f_makpx::tag::code, {candidate}))
            return candidate;
    }
}

/// Inserts the new brokers; one whose code a colleague took meanwhile gets the next free one.
void insertBrokers(Context& ctx, std::vector<NewBroker>& brokers)
{
    for (NewBroker& broker : brokers) {
        // The platform number is looked up again, since the broker may have been added after
        // `pass` planned it. The project then takes the code of the existing row and no second
        // broker is made.
        if (const std::optional<db::Row> known =
                ctx.db.find(f_makpx::tag::winform, {broker.row[f_makpx::ma_nrwinform]})) {
            broker.place.row->setValue(*broker.place.field, (*known)[f_makpx::ma_cod]);
            continue;
        }
        // The search resumes at the refused code, and the mapped project field must follow each
        // change or it would point at somebody else's broker. The other planned brokers are left
        // out of the search: one that now clashes is moved in its own turn of this loop.
        while (!ctx.db.insertIfAbsent(broker.row)) {
            broker.row.set(f_makpx::ma_cod, freeBrokerCode(ctx, broker.row[f_makpx::ma_cod], {}));
            broker.place.row->setValue(*broker.place.field, broker.row[f_makpx::ma_cod]);
        }
    }
}

// Builds the waiting row from the project as `pass` left it, with the raw record text beside it.
// It stores nothing itself; the links to a project, insurer, vehicle and customer are filled only
// when the matching row exists.
db::Row waitingRow(Context& ctx, const db::Row& project, const QString& code, const FixedValues& fixed,
                   const QString& text, const QString& list9S, const QString& list99L)
{
    db::Row row(dw::table);
    // The closing date goes before the record's own date.
    row.set(dw::dw_datum_in, fixed.closingDate.isValid() ? fixed.closingDate : fixed.recordDate)
        .set(dw::dw_datum, project[pj_dong])
        .set(dw::dw_record, text)
        .set(dw::dw_klant_naam, dw::dw_klant_naam.fit(project[pj_nam]).text())
        .set(dw::dw_wagen_merk, project[pj_merk])
        .set(dw::dw_wagen_plaat, project[pj_nrpl])
        .set(dw::dw_informex_nr, xVAL(project[pj_inform_nr].trimmed()))
        .set(dw::dw_wagen_buiten_gebruik, project[pj_wagen_buiten_gebruik])
        .set(dw::dw_schade_punten, project[pj_schade_punten])
        .set(dw::dw_btw_6, project[pj_btw_6])
        .set(dw::dw_btw_terugvorderbaar, project[pj_btw_terugvorderbaar])
        .set(dw::dw_wagen_inbraak, project[pj_wagen_inbraak])
        .set(dw::dw_wagen_voorgaande_schade, project[pj_wagen_voorgaande_schade])
        .set(dw::dw_foto_expertise, project[pj_foto_expertise])
        .set(dw::dw_slepen, project[pj_slepen])
        .set(dw::dw_slepen_bedrag, project[pj_slepen_bedrag])
        .set(dw::dw_voorl_herst, project[pj_voorl_herst])
        .set(dw::dw_voorl_herst_bedrag, project[pj_voorl_herst_bedrag])
        .set(dw::dw_technische_controle, project[pj_technische_controle].mid(1))
        .set(dw::dw_expert_dossiernr, project[pj_expdos])
        .set(dw::dw_vzm_dossiernr, project[pj_vzdosnr])
        .set(dw::dw_vzm_polisnr, project[pj_polnr])
        .set(dw::dw_derde_betaler, project[pj_derde])
        .set(dw::dw_afgesloten, project[pj_informex_afgesloten])
        .set(dw::dw_aantal_fotos, project[pj_informex_aantal_fotos])
        .set(dw::dw_bedrag_spuiten, project[pj_inf_bedrag_spuiten])
        .set(dw::dw_bedrag_divuren, project[pj_inf_bedrag_divuren])
        .set(dw::dw_bedrag_wis, project[pj_inf_bedrag_wis])
        .set(dw::dw_bedrag_divmat, project[pj_inf_bedrag_divmat])
        .set(dw::dw_bedrag_aftrek, project[pj_inf_bedrag_aftrek])
        .set(dw::dw_bedrag_diversen, project[pj_inf_bedrag_diversen])
        .set(dw::dw_bedrag_totaal, project[pj_off])
        .set(dw::dw_expert, project[pj_expev])
        .set(dw::dw_makelaar, project[pj_mak])
        .set(dw::dw_list9s, list9S)
        // A list of a few lines only confirms a new assignment; a calculation is longer.
        .set(dw::dw_list9SOk, exchangeLines(list9S).size() > 4)
        .set(dw::dw_list99L, list99L)
        .set(dw::dw_list99LOk, !list99L.isEmpty());
    // "-1" means that the record named no project. A code from block 6 is only what the sender
    // wrote, so it is linked only if such a project exists.
    if (code != "-1" && code.toLongLong() != 0 && ctx.db.find(tag::code, {code}))
        row.set(dw::dw_dossier, code);
    if (const QString insurer = project[pj_vzm]; !insurer.isEmpty()) {
        if (const std::optional<db::Row> found = ctx.db.find(f_vzpx::tag::code, {insurer})) {
            row.set(dw::dw_vzm, (*found)[f_vzpx::vz_cod]).set(dw::dw_naam_lastgever, (*found)[f_vzpx::vz_nam]);
        } else {
            // Without an insurer row the value itself serves as the name, and `dw_vzm` stays
            // unset.
            row.set(dw::dw_naam_lastgever, insurer);
        }
    }
    // The chassis number is looked up in upper case. A hit gives both the vehicle and the customer
    // it belongs to; otherwise both stay unset.
    if (const QString chassis = project[pj_chassis].toUpper(); !chassis.trimmed().isEmpty()) {
        if (const std::optional<db::Row> vehicle = ctx.db.find(f_plpx::tag::chassis, {chassis})) {
            row.set(dw::dw_wagen, (*vehicle)[f_plpx::pl_code]).set(dw::dw_klant, (*vehicle)[f_plpx::pl_klt]);
        }
    }
    return row;
}

/// The garage edition's own reading of one block line: the record's date, the broker's name and telephone, the code
/// of the project that a waiting record names, the closing date and whether a third party is involved.
void readGarageBlock(FixedValues& fixed, db::Row& project, QString& code, int block, const QString& line, QDate today)
{
    // Columns are those of `at`, counted from 1. Blocks not listed here are left to the mapping
    // alone.
    switch (block) {
    case 1:
        fixed.recordDate = receivedDate(at(line, 12, 17), today);
        break;
    case 4:
        fixed.brokerName = at(line, 75, 104);
        break;
    case 5:
        fixed.brokerPhone = at(line, 34, 43);
        break;
    case 6:
        // Only a record without a project may take its code from here, so a number that
        // `decodedatazoekdossier` returned is not replaced. "1234" becomes "001234"; a blank field
        // leaves "-1" in place.
        if (code == "-1") {
            if (const QString number = at(line, 52, 65).trimmed(); !number.isEmpty())
                code = number.rightJustified(6, '0').right(6);
        }
        break;
    case 23:
        fixed.closingDate = receivedDate(at(line, 50, 55), today);
        break;
    case 28:
        // The flag follows from the amount: above zero is true, zero or less is false.
        project.set(pj_derde, xVAL(at(line, 11, 16).trimmed()) > Decimal());
        break;
    default:
        break;
    }
}

/// The code of the insurer ("V"), expert ("E") or broker ("M") whose platform number `key` is; empty when nobody has
/// it. A broker the firm does not know yet is planned in `brokers`, under the next free code from `number` on, with
/// the name and telephone that the record brought.
QString partyCodeOf(Context& ctx, const QString& relation, const QString& key, const QString& number,
                    const FixedValues& fixed, const MappedRecord::Place& place, std::vector<NewBroker>& brokers)
{
    // Insurers and experts are only looked up, so an unknown one gives an empty code, which `pass`
    // reports. Only a broker can be planned.
    if (relation == "V") {
        const std::optional<db::Row> party = ctx.db.find(f_vzpx::tag::winform, {key});
        return party ? (*party)[f_vzpx::vz_cod] : QString();
    }
    if (relation == "E") {
        const std::optional<db::Row> party = ctx.db.find(f_expx::tag::winform, {key});
        return party ? (*party)[f_expx::ex_cod] : QString();
    }
    if (const std::optional<db::Row> party = ctx.db.find(f_makpx::tag::winform, {key}))
        return (*party)[f_makpx::ma_cod];
    // The same unknown broker may occur more than once in a record; it keeps the code planned the
    // first time instead of getting a second row.
    const auto planned = std::ranges::find_if(
        brokers, [&](const NewBroker& broker) { return broker.row[f_makpx::ma_nrwinform] == key; });
    if (planned != brokers.end())
        return planned->row[f_makpx::ma_cod];
    // A broker the firm does not know yet is made; a code already taken moves to the next free one.
    NewBroker broker;
    const QString code = freeBrokerCode(ctx, number, brokers);
    broker.row.set(f_makpx::ma_cod, code)
        .set(f_makpx::ma_nam, f_makpx::ma_nam.fit(fixed.brokerName.trimmed()).text())
        .set(f_makpx::ma_tel, f_makpx::ma_tel.fit(fixed.brokerPhone.trimmed()).text())
        .set(f_makpx::ma_nrwinform, key);
    // With the place, `insertBrokers` can still correct the project's field if the code has to
    // change at the insert.
    broker.place = place;
    brokers.push_back(std::move(broker));
    return code;
}

} // namespace

// Works through a whole file, one record after the other. A missing file, a failed archive folder
// or a refusal by `read` ends it with a message before any record is decoded.
void KivInformexPontel::decode(const QString& file, bool vin, bool geenBerekening)
{
    ctx.prompt.notice("Bezig met inlezen informex");
    QString path = file;
    path.replace('\\', '/');
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ctx.prompt.notice({});
        ctx.prompt.tell("Bestand niet gevonden");
        return;
    }
    const QString name = QFileInfo(path).fileName();
    try {
        // The copy is made before reading, so a file that `read` refuses has been through the
        // archive step too. The time in the folder name keeps repeated imports of one file apart,
        // down to the second.
        const QString folder = CreateDir(ctx.appl.progdir + "/Informex/Receive/" + name + "-D" +
                                         ctx.clock.now().toString("yyyy-MM-dd' om 'HH'h'mm'm'ss") + "/");
        // `QFile::copy` does not overwrite, so an earlier copy has to go first.
        QFile::remove(folder + name);
        QFile::copy(path, folder + name);
    } catch (const FileError& error) {
        ctx.prompt.notice({});
        ctx.prompt.tell(error.message());
        return;
    }
    if (const QString refused = read(path); !refused.isEmpty()) {
        ctx.prompt.notice({});
        ctx.prompt.tell(refused);
        return;
    }
    curUpdInf.clear();
    ctx.prompt.notice({});
    const int count = static_cast<int>(dataIn.size());
    // Records are numbered from 1, and the null that `getrecord` gives past the last one ends the
    // loop.
    for (int i = 1; KivInformexRecord* record = getrecord(i); ++i) {
        if (record->isCalculationList()) {
            const KivInformexRecord* next = getrecord(i + 1);
            // A calculation list directly followed by a dossier record is handled together with
            // it. The extra step of `i` then passes over that dossier record, which would
            // otherwise be decoded a second time.
            if (next && next->isDossierRecord()) {
                decodeAfterList(i, vin);
                ++i;
            }
            moveDossierChanges();
        } else if (record->isDossierRecord()) {
            decodedata(i, false, {}, {}, vin);
            moveDossierChanges();
        }
        ctx.prompt.notice(QString("Bezig met inlezen informex (%1 %)").arg(std::lround(100.0 * (i + 1) / count)));
    }
    ctx.prompt.notice({});

    // What stays are the lists for printing.
    for (int i = 1; KivInformexRecord* record = getrecord(i);) {
        // Removing a record moves the next one to the same number, so `i` only advances when a
        // record stays.
        if (record->type == "R" ||
            (record->isCalculationList() && (geenBerekening || isIdentificationList(record->data))))
            removeRecord(i);
        else
            ++i;
    }
    if (!vin && showResult)
        showResult(*this, path);
}

QString KivInformexPontel::decodedatazoekdossier(bool& isNew)
{
    // Without a dossier number the record starts from an empty project, and "-1" stands for the
    // code until block 6 supplies one.
    if (dossiernr.trimmed().isEmpty()) {
        isNew = true;
        projectRecord = db::Row(table);
        return "-1";
    }
    isNew = false;
    // A number that has no stored row still counts as an existing project: it gets a fresh row
    // with that code, and `isNew` stays false.
    if (std::optional<db::Row> found = ctx.db.find(tag::code, {dossiernr}))
        projectRecord = std::move(*found);
    else
        projectRecord = db::Row(table).set(pj_cod, dossiernr);
    return dossiernr;
}

/// Into a repair project, whose brokers and parties a record may add; a new one waits for the garage to take it.
class KivInformexPontel::ProjectSteps : public ReceivedSteps {
public:
    // `project` refers to the engine's own `projectRecord`, so whatever the steps set is set there
    // as well.
    ProjectSteps(KivInformexPontel& engine, bool create, const QString& list9S, const QString& list99L)
        : engine(engine), ctx(engine.ctx), project(engine.projectRecord), create(create), list9S(list9S),
          list99L(list99L)
    {
    }

    std::pair<QString, bool> find(const KivInformexRecord&) override
    {
        code = engine.decodedatazoekdossier(isNew);
        return {code, isNew};
    }
    std::vector<db::Row*> rows() override { return {&project}; }

    // Maps the record onto the project, turning platform numbers into the firm's codes and
    // collecting the changes. Nothing is stored here; new brokers are only planned.
    void pass(const KivInformexRecord& received, QString& dossier, HeldRows& held, std::vector<Change>& changes,
              QStringList& raised) override
    {
        // These tell whether this record brought a rate. Without them a stored number of hours
        // would be taken for a rate: 10 hours with an amount of 500 would turn into 50.
        bool hoursMisc = false;
        bool hoursSpraying = false;
        MappedRecord mapped({&project});
        ImportOptions options{.testCondition = true, .writeEmpty = false, .logicalFromY = true, .partyNumbers = false};
        options.failed = [&](const QString& message) { held.tell(message); };
        options.changed = [&](const MappingRow& row, const MappedRecord::Place& place, const Value& old) {
            const Value stored = place.row->value(*place.field);
            if (isField(place, pj_uurlkt) && !stored.isEmpty())
                hoursMisc = true;
            if (isField(place, pj_uursdw) && !stored.isEmpty())
                hoursSpraying = true;

            // The mapping row marks a field that holds a party: "V", "E" or "M". Such a field
            // arrives with the platform's number and must end up with the firm's own code.
            const QString relation = row.row[informex::if_infrelatie].trimmed().toUpper();
            const QString number = stored.type() == ValueType::Text ? stored.text().trimmed() : QString();
            if ((relation == "V" || relation == "E" || relation == "M") && !number.isEmpty()) {
                // For an expert "12" is padded to "12   " for the report of an unknown party,
                // while the look-up uses "12".
                const int width = relation == "V" ? 4 : 5;
                const QString padded = number.leftJustified(width);
                // Stored texts keep no trailing blanks.
                QString key = padded;
                while (key.endsWith(' '))
                    key.chop(1);
                // A number wider than the field counts as unknown without a look-up, so no broker
                // is planned for it either.
                const QString partyCode =
                    number.size() > width ? QString() : partyCodeOf(ctx, relation, key, number, fixed, place, brokers);
                if (partyCode.isEmpty()) {
                    // The old value comes back, as the platform's number would otherwise remain
                    // where a code of the firm belongs.
                    place.row->setValue(*place.field, old);
                    changes.push_back(Change::unknownParty(row, padded));
                    return;
                }
                place.row->setValue(*place.field, place.field->fit(partyCode));
            }
            // Read again after the translation: compared earlier, a platform number would differ
            // from the stored code even when the party is the same.
            const Value now = place.row->value(*place.field);
            if (isNew || sameValue(old, now))
                return;
            changes.push_back(Change::changed(row, old, now));
        };

        const QDate today = ctx.clock.today();
        passRecordLines(ctx, engine.importMapping(), mapped, received.data, options,
                        [&](int block, const QString& line, const QString&) {
                            // Runs for the block lines besides the mapping, and may change `code`
                            // while the record is being read.
                            readGarageBlock(fixed, project, code, block, line, today);
                            return true;
                        });
        // A block may have given the project another code.
        dossier = code;

        // A new project has nothing to compare with, so it raises no events and gets no update
        // stamp.
        if (!isNew) {
            const auto stamp = [this] { project.set(pj_informex_datum_update, ctx.clock.now()); };
            // A text shows in lower case, a logical field as "Y".
            raised = platformEvents(
                changes, {.closes = [](const QString& value) { return value.startsWith('y', Qt::CaseInsensitive); },
                          .closed = [stamp](QStringList&) { stamp(); },
                          .changed = stamp});
        }

        // Hours come as a rate; only a rate that this record brought turns into hours.
        if (hoursMisc && !project[pj_uurlkt].isZero())
            project.set(pj_uurlkt, (project[pj_inf_bedrag_divuren] / project[pj_uurlkt]).rounded(2));
        // An amount of 412.50 at a rate of 55 gives 7.5 hours. A zero rate is skipped, as it
        // cannot be divided by.
        if (hoursSpraying && !project[pj_uursdw].isZero())
            project.set(pj_uursdw, (project[pj_inf_bedrag_spuiten] / project[pj_uursdw]).rounded(2));
    }

    /// The log rows are written at once, inside the transaction of the project's rows.
    void logRecord(const QString& text)
    {
        for (db::Row& row : receivedLog(ctx, code, {{"READ", text}, {"LIST 9S", list9S}, {"LIST 99L", list99L}}))
            ctx.db.insert(row);
    }

    // The project itself is not saved here, only the waiting row, the planned brokers and, when
    // `create` is set, the log. One transaction keeps a failure from leaving some of them behind.
    std::optional<QString> wait(const KivInformexRecord& received, const QString&) override
    {
        db::Row waiting = waitingRow(ctx, project, code, fixed, received.data, list9S, list99L);
        ctx.db.transaction([&] {
            insertBrokers(ctx, brokers);
            insertUnderWaitingKey(ctx, waiting);
            if (create)
                logRecord(received.data);
        });
        return code;
    }

    bool write(const KivInformexRecord& received, const QString&, HeldRows& held, std::vector<Change>&,
               QStringList& raised) override
    {
        // Brokers go in before the project is saved, because inserting them can still change the
        // broker code in the project row.
        const bool written = writeReceived(ctx, code, held, [&] {
            insertBrokers(ctx, brokers);
            ctx.db.save(project);
            logRecord(received.data);
        });
        // The event is raised only for a project that was really written.
        if (written)
            raised << "XOD";
        return written;
    }

    // A copy, because `projectRecord` is replaced when the next record is looked up.
    std::shared_ptr<const db::Row> eventRow() override { return std::make_shared<const db::Row>(project); }

    KivInformexPontel& engine;
    Context& ctx;
    db::Row& project;
    const bool create;
    const QString list9S, list99L;
    // "-1" as long as no project is named; set by `find`, and possibly by block 6 during `pass`.
    QString code;
    bool isNew = true;
    // Planned by `pass`; they reach the table only through `insertBrokers` in `wait` or `write`.
    std::vector<NewBroker> brokers;
    FixedValues fixed;
};

// Each record gets its own steps, so brokers and fixed values of one record do not carry over to
// the next.
QString KivInformexPontel::decodedata(int recordNr, bool create, const QString& list9S, const QString& list99L, bool)
{
    ProjectSteps steps(*this, create, list9S, list99L);
    return receive(recordNr, steps);
}

} // namespace orbelin::claims
