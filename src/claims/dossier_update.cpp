/*
 * Applies a received record to its dossier, or sets it aside as a waiting row when a new dossier
 * may not be made. receive drives the steps in a fixed order: find the dossier, hold its rows,
 * pass the record into them, wait or write, then follow up. DossierSteps supplies those steps for
 * the `dossiers` row and its `dossiers2` row, both kept in the engine's record. The pass changes
 * these rows in memory; writeDossier stores them in one transaction with the repeating blocks, log
 * rows and removal of the waiting row. Events and changes reach the engine only after that write
 * has succeeded.
 */
#include "claims/exchange.h"
#include "claims/mapping.h"
#include "claims/received_record.h"
#include "claims/repeating_blocks.h"
#include "core/appl.h"
#include "core/context.h"
#include "core/date_texts.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/dosinf.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/dossiers_wacht.h"
#include "schema/informex.h"
#include "schema/relaties.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace orbelin::claims {

QString changeText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Date:
        return dateText(value.date());
    case ValueType::DateTime:
        return dateTimeText(value.dateTime());
    case ValueType::Number:
        return xSTR(value.number());
    case ValueType::Logical:
        return value.logical() ? "Y" : "N";
    case ValueType::Text:
        // The same folding as in sameValue: " OPEL " is listed as "opel".
        return value.text().trimmed().toLower();
    }
    // A value of a type without a case above is listed as an empty text.
    return {};
}

KivInformex::Change KivInformex::Change::changed(const MappingRow& row, const Value& old, const Value& now)
{
    // The dossier stays empty here, because receive fills it in for the whole list once the code
    // is settled. The lengths are cut after changeText has trimmed, so leading blanks use up none
    // of the 100 characters.
    return {.dossier = {},
            .oms = row.row[informex::if_oms].left(200),
            .oldValue = changeText(old).left(100),
            .newValue = changeText(now).left(100),
            .error = false,
            .informex = row.code};
}

KivInformex::Change KivInformex::Change::unknownParty(const MappingRow& row, const QString& number)
{
    // The party's number travels in the new value behind the error text, and `error` sets the
    // entry apart from an ordinary change. The old value is left out although the dossier keeps
    // it.
    return {.dossier = {},
            .oms = row.row[informex::if_oms],
            .oldValue = {},
            .newValue = "ERROR informexnr niet gevonden : " + number,
            .error = true,
            .informex = row.code};
}

bool sameValue(const Value& a, const Value& b)
{
    // The loose comparison needs two texts: "Opel " equals "OPEL". A text against a value of
    // another type falls through to the plain comparison below.
    if (a.type() == ValueType::Text && b.type() == ValueType::Text)
        return a.text().trimmed().toLower() == b.text().trimmed().toLower();
    return a == b;
}

void insertUnderWaitingKey(Context& ctx, db::Row& row)
{
    // The insert itself is the test for a free key, so no other session can take the key between a
    // look and a write. The loop ends with the first insert that goes in.
    for (qint64 moment = ctx.clock.now().toMSecsSinceEpoch();; ++moment) {
        // Padding to nine places keeps the keys of equal length, so that they sort by moment. A
        // moment of 36 is "10" in base 36 and gives "_000000010".
        row.set(dossiers_wacht::dw_id, "_" + QString::number(moment, 36).toUpper().rightJustified(9, '0', true));
        if (ctx.db.insertIfAbsent(row))
            return;
    }
}

std::vector<db::Row> receivedLog(Context& ctx, const QString& code,
                                 const std::vector<std::pair<QString, QString>>& texts)
{
    // Read once, so that all rows of one record carry the same date and time. The rows are only
    // built here; the caller decides when they are inserted.
    const QDateTime now = ctx.clock.now();
    std::vector<db::Row> rows;
    for (const auto& [type, data] : texts) {
        if (data.isEmpty())
            continue;
        rows.push_back(db::Row(dosinf::table)
                           .set(dosinf::di_dossier, code)
                           .set(dosinf::di_type, type)
                           .set(dosinf::di_data, data)
                           .set(dosinf::di_upddat, now.date())
                           .set(dosinf::di_updtijd, now.toString("HH:mm:ss"))
                           .set(dosinf::di_upduser, ctx.appl.user));
    }
    return rows;
}

HeldRows::HeldRows(Context& ctx, std::vector<db::Row*> rows) : m_ctx(ctx)
{
    // This is the case of a new dossier: there is nothing stored to lock, yet the write must be
    // able to go ahead.
    if (rows.empty()) {
        m_held = true;
        return;
    }
    if (std::ranges::any_of(rows, [](const db::Row* row) { return !row->isStored(); }))
        return;
    const std::vector<const db::Row*> locked(rows.begin(), rows.end());
    m_locks = ctx.db.tryLock(locked);
    // One refused lock gives back those that were won, so that a half-held dossier never keeps a
    // colleague out.
    if (std::ranges::any_of(m_locks, [](const db::EditLock& lock) { return !lock; })) {
        db::EditLock::release(m_locks);
        return;
    }
    // Read again under the locks: a colleague's save from before them is what the record is applied to.
    std::vector<db::Row> fresh;
    // The fresh rows are gathered apart first. If the second of two rows turns out to be gone, the
    // first has not been overwritten yet and the caller's rows are as they were.
    for (const db::Row* row : rows) {
        std::optional<db::Row> stored = ctx.db.find(row->table(), row->id());
        if (!stored) {
            db::EditLock::release(m_locks);
            return;
        }
        fresh.push_back(std::move(*stored));
    }
    // The contents are replaced inside the caller's own row objects, so pointers and references to
    // them stay good. Values set on the rows before this point are lost, which is why the record
    // may only be passed into them afterwards.
    for (std::size_t i = 0; i < rows.size(); ++i)
        *rows[i] = std::move(fresh[i]);
    m_held = true;
}

HeldRows::~HeldRows()
{
    // Gives the locks up on the way out of an early return or an exception. Messages still waiting
    // are not shown here; that takes a call of release.
    db::EditLock::release(m_locks);
}

void HeldRows::tell(const QString& message)
{
    // Goes by the locks and not by m_held: a new dossier counts as held without a lock, and since
    // it keeps nobody out its messages need not wait.
    if (m_locks.empty())
        m_ctx.prompt.tell(message);
    else
        m_waiting << message;
}

void HeldRows::release()
{
    // The locks go first, because a message may stay on the screen for as long as the user leaves
    // it there.
    db::EditLock::release(m_locks);
    // The list is emptied before the first message is shown, so a second release does not repeat
    // any.
    for (const QString& message : std::exchange(m_waiting, {}))
        m_ctx.prompt.tell(message);
}

bool writeReceived(Context& ctx, const QString& code, HeldRows& held, const std::function<void()>& writes)
{
    bool written = false;
    // Without the rows `writes` is not run at all, and the outcome is the same as after a
    // conflict: release, warning, false.
    if (held) {
        try {
            ctx.db.transaction(writes);
            written = true;
        } catch (const db::Error& failure) {
            // Another kind of failure goes on to the caller. The release below is then skipped,
            // and the locks are given up when the HeldRows object is destroyed.
            if (failure.kind() != db::Error::Conflict)
                throw;
        }
    }
    held.release();
    if (!written)
        ctx.prompt.warn("Dossier corrupt : " + code);
    return written;
}

namespace {

using namespace dossiers;
namespace d2 = dossiers2;
namespace dw = dossiers_wacht;

/// Takes over the registration data once per dossier.
void takeRegistration(Context& ctx, db::Row& dossier, const FixedBlocks& fixed)
{
    // The flag set below closes this door for later records. A record without the registration
    // block leaves it open, so that a later one can still bring the data.
    if (dossier[ds_vcontrolediv] || fixed.registration.isEmpty())
        return;
    const QString& line = fixed.registration;
    // Columns count from 1 and both ends are included: at(3, 8) is mid(2, 6), six characters.
    const auto at = [&](int from, int to) { return line.mid(from - 1, to - from + 1); };
    dossier.set(ds_vcontrolediv, true);
    // The first four characters are left out of the test for content. If the rest is blank, the
    // plate comes from columns 3 to 8 of the registration line, else from seven characters at
    // offset 118 of the other block.
    const QString second = fixed.registration13.mid(4);
    const QString plate = (second.trimmed().isEmpty() ? at(3, 8) : fixed.registration13.mid(118, 7)).trimmed();
    // An empty plate or the single letter "N" leaves the plate that the dossier has.
    if (!plate.isEmpty() && plate != "N")
        dossier.set(ds_vplaat, plate);
    // Make and model are taken over even when blank, while the fields below are set only when the
    // line holds something for them.
    dossier.set(ds_vmerkdiv, at(9, 28)).set(ds_vmodeldiv, at(29, 42));
    if (!at(43, 49).trimmed().isEmpty())
        dossier.set(ds_vpvg, at(43, 49));
    // Zero counts as not given, here and for the power, and leaves the dossier's value alone.
    if (const Decimal cylinders = xVAL(at(50, 54).trimmed()); !cylinders.isZero())
        dossier.set(ds_vcyclinder, cylinders);
    if (const Decimal power = xVAL(at(55, 58).trimmed()); !power.isZero())
        dossier.set(ds_vvermogen, power);
    if (!at(59, 59).trimmed().isEmpty())
        dossier.set(ds_vbrandst, at(59, 59));
    if (const QDate first = xCTOD(ctx.clock, at(60, 65)); first.isValid())
        dossier.set(ds_v1stgb, first);
    if (const QDate last = xCTOD(ctx.clock, at(66, 71)); last.isValid())
        dossier.set(ds_vlaatstegb, last);
}

/// The totals are the platform's amounts put together again on every record.
void workOutTotals(db::Row& dossier)
{
    // ds_uaftrsuppl is deducted whatever its sign. With 500, 300, 200, -50 and 20 in the order of
    // the formula the total is 500 + 300 + 200 - 50 + 20 = 970, and +50 gives the same.
    dossier.set(ds_uschade, dossier[ds_uonderdelen] + dossier[ds_ulonen] + dossier[ds_uspuiten] -
                                dossier[ds_uaftrsuppl].abs() + dossier[ds_udiverse]);
    dossier.set(ds_usaldotv, dossier[ds_uwaardevoorongev] - dossier[ds_uaftrekbaar] - dossier[ds_uwrakwaarde] +
                                 dossier[ds_uoverplaccess] + dossier[ds_uvervangaccess] + dossier[ds_udiversen]);
    dossier.set(ds_arepertorium, QString());
}

/// The defaults of a dossier made from the platform.
void newDossierDefaults(Context& ctx, DossierRecord& record)
{
    db::Row& dossier = *record.dossier;
    // Set first, because the year, the expert and both reference numbers below are read back from
    // the row.
    dossier.set(ds_datc, ctx.clock.today()).set(ds_uexpert, ctx.sysvar.standaard_expert);
    // Currency and closing mark are defaults for a field that the record left empty; the values
    // set further down replace whatever it brought.
    if (dossier[ds_imunt].isEmpty())
        dossier.set(ds_imunt, "E");
    if (dossier[ds_iafgesloten].isEmpty())
        dossier.set(ds_iafgesloten, "N");
    dossier.set(ds_fktransit, "N").set(ds_fkfakinfor, "N").set(ds_type, "A");
    const QString principal = dossier[ds_lrelatie];
    // No principal, or one without a stored party, gives an empty regime, which ends in the
    // general setting ms_btw below.
    const std::optional<db::Row> party =
        principal.isEmpty() ? std::nullopt : ctx.db.find(relaties::tag::code, {principal});
    const QString regime = party ? (*party)[relaties::rl_btwstel] : QString();
    // "U" becomes "E", "N" stays "N", and any other regime takes the general setting.
    dossier.set(ds_fkbtwper, regime == "U" ? "E" : regime == "N" ? "N" : ctx.ms.ms_btw);
    // Only the last digit of the year goes into the references: 2024 gives "4".
    const QString year = QString::number(dossier[ds_datc].year() % 10);
    const QString code = record.code();
    const QString expert = dossier[ds_uexpert];
    // The two references place the slash differently. With type "A", year digit 4, code "12345"
    // and expert "07" this one is "A4/12345/07" and the one in the second row "A/412345/07".
    dossier.set(ds_idosnrdes, dossier[ds_type] + year + "/" + code + "/" + expert);
    record.second.set(d2::ds_idosnrdesinf, dossier[ds_type] + "/" + year + code + "/" + expert);
}

/// The dossier that a waiting record is likely to belong to: an open one of the same plate and damage date without an
/// assignment, else "#" and one with an assignment; the highest code of each.
QString proposedDossier(Context& ctx, const db::Row& dossier)
{
    const QString plate = dossier[ds_vplaat];
    const QDate damage = dossier[ds_lschadedat];
    // Plate and damage date are both needed; with one of them alone no dossier is proposed.
    if (plate.trimmed().isEmpty() || !damage.isValid())
        return {};
    QString open;
    QString assigned;
    ctx.db.each(db::Query(table)
                    .join(d2::table, d2::ds_code == ds_code)
                    .where(ds_vplaat == plate && ds_lschadedat == damage)
                    .select({ds_code, d2::ds_udateindeexp, d2::ds_uinformopdrnr}),
                [&](const db::Record& found) {
                    const QString code = found[ds_code];
                    const bool hasAssignment = !found[d2::ds_uinformopdrnr].isZero();
                    // A dossier without an assignment number but with a date in ds_udateindeexp
                    // falls in neither group and is not proposed.
                    if (!hasAssignment && !found[d2::ds_udateindeexp].isValid())
                        open = std::max(open, code);
                    else if (hasAssignment)
                        assigned = std::max(assigned, code);
                });
    // An open dossier wins even over a higher code with an assignment: "1001" open and "1005"
    // assigned give "1001", while "1005" alone gives "#1005". The codes are compared as texts.
    if (!open.isEmpty())
        return open;
    return assigned.isEmpty() ? QString() : "#" + assigned;
}

// Expects the record to have been passed into the dossier's rows already, since plate, damage
// date, names and assignment number are read from there. The received text is stored beside them
// in full.
void insertWaitingRow(Context& ctx, const DossierRecord& record, const QString& text, const QString& list9S,
                      const QString& list99L)
{
    const db::Row& dossier = *record.dossier;
    db::Row row(dw::table);
    row.set(dw::dw_dossier, proposedDossier(ctx, dossier))
        .set(dw::dw_datum, dossier[ds_lschadedat])
        .set(dw::dw_record, text)
        .set(dw::dw_lnaam, dossier[ds_lnaam])
        .set(dw::dw_lpolis, dossier[ds_lpolis])
        .set(dw::dw_bschlnaam, dossier[ds_bschlnaam])
        .set(dw::dw_vmerk, dossier[ds_vmerk])
        .set(dw::dw_vplaat, dossier[ds_vplaat])
        .set(dw::dw_informopdrnr, record.second[d2::ds_uinformopdrnr])
        .set(dw::dw_bstexp, record.second[d2::ds_ibstexp])
        .set(dw::dw_list9s, list9S)
        // A list of a few lines only confirms a new assignment; a calculation is longer.
        .set(dw::dw_list9SOk, exchangeLines(list9S).size() > 4)
        .set(dw::dw_list99L, list99L)
        .set(dw::dw_list99LOk, !list99L.isEmpty());
    // A transaction of its own: the dossier's rows in memory are not stored on this path.
    ctx.db.transaction([&] { insertUnderWaitingKey(ctx, row); });
}

/// What the field pass of one record leaves: the changes it made and what the fixed blocks brought.
struct FieldPass {
    std::vector<KivInformex::Change> changes;
    FixedBlocks fixed;
};

/// How the field pass treats what the dossier held.
struct PassRules {
    // The values of a new dossier are taken over without being listed as changes.
    bool isNew = true;
    /// The record confirms the dossier.
    bool confirmation = false;
    /// The dossier awaits an outside estimate.
    bool estimateWaiting = false;
    // Handed on to readOwnBlock with each block line that it is offered.
    bool vin = false;
};

/// The mapping's rows over each block line of the record, into the dossier's two rows. A confirmation only fills what
/// is empty, and so does a record while an outside estimate is awaited; a party that nobody has keeps the old value.
FieldPass passDossierLines(Context& ctx, const InformexMapping& mapping, DossierRecord& record, const QString& text,
                           const PassRules& rules, HeldRows& held)
{
    FieldPass pass;
    db::Row& dossier = *record.dossier;
    MappedRecord mapped({&dossier, &record.second});
    // Links two callbacks: partyMissing raises it and the next call of `changed` takes it down.
    // This counts on the missing party being reported before the change of the same field.
    bool partyMissing = false;
    ImportOptions options;
    options.partyMissing = [&](const MappingRow& row, const QString& number) {
        partyMissing = true;
        pass.changes.push_back(KivInformex::Change::unknownParty(row, number));
    };
    // Goes through `held`, so that a message about a field does not stand open while the dossier
    // is locked.
    options.failed = [&](const QString& message) { held.tell(message); };
    options.changed = [&](const MappingRow& row, const MappedRecord::Place& place, const Value& old) {
        // Read and cleared in one step, so that one unknown party does not hold back the next
        // field as well.
        const bool unknownParty = std::exchange(partyMissing, false);
        // The new value is already in the row when this is called, so keeping the old one means
        // putting it back.
        const Value now = place.row->value(*place.field);
        // For a confirmation an old "Jan" stays against a received "Piet", and an empty field
        // takes "Piet". While an estimate is awaited the same holds, and a received blank is
        // undone too. Values put back do not reach the change list.
        const bool keepOld = unknownParty || (rules.confirmation && !old.isEmpty()) ||
                             (rules.estimateWaiting && (!old.isEmpty() || now.isEmpty()));
        if (keepOld) {
            place.row->setValue(*place.field, old);
            return;
        }
        // The received value stays in the row in both cases; it is just not listed. An old "opel"
        // and a new "OPEL" leave "OPEL" in the dossier and no change.
        if (rules.isNew || sameValue(old, now))
            return;
        pass.changes.push_back(KivInformex::Change::changed(row, old, now));
    };
    passRecordLines(ctx, mapping, mapped, text, options, [&](int, const QString& line, const QString& next) {
        return readOwnBlock(pass.fixed, dossier, line, next, rules.vin);
    });
    return pass;
}

/// A closing follows the platform's decision in its letters; any change stamps the dossier as updated today.
PlatformEvents claimsEvents(Context& ctx, db::Row& dossier)
{
    // Captures the row by reference, so the dossier must live as long as the returned functions
    // are used.
    const auto stamp = [&ctx, &dossier] { dossier.set(ds_idatupdinf, ctx.clock.today()); };
    // A small letter, because the change list holds its texts in small letters.
    return {.closes = [](const QString& value) { return value == "y"; },
            .closed =
                [&dossier, stamp](QStringList& raised) {
                    stamp();
                    if (dossier[ds_fkfakinfor] == "Y")
                        raised << "XFA";
                    // A decision that is not in this table adds no event. With ds_fkfakinfor at
                    // "Y" and decision "F" the closing raises "XFA" and then "XPF".
                    static const std::map<QString, QString> decisions = {
                        {"1", "XPA"}, {"F", "XPF"}, {"X", "XPC"}, {"P", "XPB"}};
                    if (const auto decision = decisions.find(dossier[ds_ugwbesl]); decision != decisions.end())
                        raised << decision->second;
                },
            .changed = stamp};
}

/// What a received record brings to write, besides the dossier's rows.
struct ReceivedWrite {
    QString code;
    QString text;
    // Empty when the record did not come out of the waiting table; there is then no row to take
    // away.
    QString waitingId;
    QString list9S;
    QString list99L;
    DossierSearch search;
    RepeatingBlocks blocks;
    bool confirmation = false;
    /// The engine's naming of a plate's other dossiers, and its giving of a waiting list to a new dossier.
    std::function<QString(const QString& plate, const QString& dossier)> otherDossiers;
    std::function<void(const Decimal& informex, const QString& dossier)> takeList;
};

/// What the write leaves for after its commit.
struct WrittenDossier {
    // While this is false the other members must not be acted on, since they may come from a write
    // that was rolled back.
    bool written = false;
    QStringList events;  ///< raised inside the write
    QStringList told;    ///< messages for after it
    QString photoFolder; ///< the received photos' folder, below the photo folder
};

/// Writes the record into its dossier (a new one is made), with its repeating blocks and log, and takes its waiting
/// row away, in one transaction while `held` holds the rows.
WrittenDossier writeDossier(Context& ctx, DossierRecord& record, const ReceivedWrite& in, HeldRows& held)
{
    db::Row& dossier = *record.dossier;
    db::Row& second = record.second;
    const QString& code = in.code;
    WrittenDossier out;
    const auto takeWaitingRow = [&](bool photosFromRow) {
        std::optional<db::Row> waiting = ctx.db.find(dw::tag::Id, {in.waitingId});
        if (waiting) {
            // Locks the waiting row and reads it again, so the assignment number used for the
            // folder is the one stored now.
            const HeldRows lock(ctx, {&*waiting});
            if (lock) {
                // A found dossier takes its photo folder from the waiting row, for example "I4711"
                // for assignment 4711. A new dossier has already set it from its own second row.
                if (photosFromRow)
                    out.photoFolder = "I" + xSTR((*waiting)[dw::dw_informopdrnr]);
                ctx.db.remove(*waiting);
                return;
            }
        }
        // A waiting row that is gone or in use does not undo the dossier's write: the row stays
        // where it is and the user hears of it after the commit.
        out.told << "Record uit wachtbestand niet gevonden of ingebruik : " + in.waitingId;
    };
    const auto logRecord = [&] {
        // The log rows are written with the dossier's own, once its transaction commits.
        const bool bare = in.search.outsideEstimate || in.confirmation;
        // receivedLog drops empty texts, so an outside estimate or a confirmation gets no "READ"
        // row, while its lists are still logged.
        for (const db::Row& row : receivedLog(
                 ctx, code, {{"READ", bare ? QString() : in.text}, {"LIST 9S", in.list9S}, {"LIST 99L", in.list99L}}))
            ctx.db.insertLater(row);
    };
    const auto writeNew = [&] {
        // The earlier dossiers and the principal's statistics code have to be in the row before
        // the insert below, as the dossier is not saved again in this write.
        dossier.set(ds_vvoorgaandedossiers, in.otherDossiers(dossier[ds_vplaat], code));
        out.events << "XOD";
        if (const QString principal = dossier[ds_lrelatie]; !principal.isEmpty()) {
            dossier.set(ds_analyse_dossier,
                        ctx.db.findOrBlank(relaties::tag::code, {principal})[relaties::rl_statistiek_quelmar]);
        }
        ctx.db.insert(dossier);
        ctx.db.insert(second);
        out.photoFolder = "I" + xSTR(second[d2::ds_uinformopdrnr]);
        in.takeList(second[d2::ds_uinformopdrnr], code);
        out.events << "XND";
        if (!in.waitingId.isEmpty())
            takeWaitingRow(false);
    };
    const auto saveFound = [&](bool offersArrived) {
        if (in.search.outsideEstimate) {
            // The estimate brings its calculation and offers; the dossier's own fields stay as they are.
            db::Row link = second;
            // Drops what the field pass put into this copy, leaving the stored values, so that
            // only the fields set below are saved.
            link.revert();
            // The pass reads a number in this field as an estimate still awaited. Clearing it
            // makes the next record an ordinary update again.
            link.set(d2::ds_wdbesteknr, Decimal());
            if (offersArrived)
                link.set(d2::ds_woffav, false);
            ctx.db.save(link);
        } else {
            // Arrived offers take this mark down, as in the branch for the estimate; it must
            // happen before the save.
            if (offersArrived)
                second.set(d2::ds_woffav, false);
            ctx.db.save(second);
            ctx.db.save(dossier);
        }
        if (!in.waitingId.isEmpty())
            takeWaitingRow(true);
        else
            out.photoFolder = "I" + xSTR(second[d2::ds_uinformopdrnr]);
    };

    out.written = writeReceived(ctx, code, held, [&] {
        // Emptied at the start, so that a repeated run of the writes would not collect events or
        // messages twice.
        out.events.clear();
        out.told.clear();
        out.photoFolder.clear();
        if (in.search.isNew) {
            writeNew();
        } else {
            // A dossier that is not closed but carries "C" in ds_isluit loses this date;
            // proposedDossier can then count it as open again.
            if (dossier[ds_iafgesloten] == "N" && dossier[ds_isluit] == "C")
                second.set(d2::ds_udateindeexp, QDate());
            out.events << "XOD";
            // Compares the row as stored with the row as passed, so the event comes when the field
            // is first filled and not when a filled one changes. The next test does the same for
            // "BET".
            if (second.original(d2::ds_baanvraag).isEmpty() && !second.value(d2::ds_baanvraag).isEmpty())
                out.events << "BAV";
            if (second.original(d2::ds_bbetaling).isEmpty() && !second.value(d2::ds_bbetaling).isEmpty())
                out.events << "BET";
        }
        // Stands between the two kinds of save: a new dossier's rows are inserted before its
        // blocks, while a found dossier is saved after them, because saveFound needs to know
        // whether offers arrived.
        const StoredBlocks stored = storeRepeatingBlocks(ctx, in.text, in.blocks);
        out.events << stored.events;
        if (!in.search.isNew)
            saveFound(stored.offersArrived);
        logRecord();
    });
    return out;
}

} // namespace

// Returns the dossier's code, "-1" from a step that sets the record aside, or an empty text when
// the record is missing, cannot be placed or was not written.
QString KivInformex::receive(int recordNr, ReceivedSteps& steps)
{
    // Cleared before anything can fail, so that a refused record does not leave the changes of the
    // one before it.
    curUpdInfDos.clear();
    KivInformexRecord* received = getrecord(recordNr);
    if (!received)
        return {};
    auto [code, isNew] = steps.find(*received);
    if (code.isEmpty())
        return {};
    received->dossier = code;
    // A found dossier's rows are locked and read again before the record goes into them, and stay locked until
    // written; either one held elsewhere stops the whole.
    HeldRows held(ctx, isNew ? std::vector<db::Row*>() : steps.rows());

    // Events and changes wait until the dossier's write has committed.
    std::vector<Change> changes;
    QStringList raised;
    steps.pass(*received, code, held, changes, raised);
    // Set a second time because `pass` gets the code by reference and may replace it.
    received->dossier = code;
    for (Change& change : changes)
        change.dossier = code;
    // Comes after the pass, so that a waiting row can be filled from the mapped values. An answer
    // ends the work here, without events or a dossier write; no answer means that the new dossier
    // is written now.
    if (isNew)
        if (std::optional<QString> waits = steps.wait(*received, code))
            return *waits;
    // The events and changes gathered so far are dropped with the failed write, since they live in
    // local lists.
    if (!steps.write(*received, code, held, changes, raised))
        return {};
    const std::shared_ptr<const db::Row> row = steps.eventRow();
    for (const QString& event : raised)
        Events.addevent(event, code, row);
    curUpdInfDos = std::move(changes);
    // Last of all, as it may show messages and move photos, which no rollback could undo.
    steps.written(code);
    return code;
}

/// Into a dossier and its second row, which a record may make.
class KivInformex::DossierSteps : public ReceivedSteps {
public:
    // One object serves one call of receive: what `find` and `pass` learn is kept in its members
    // for `write` and `written`.
    DossierSteps(KivInformex& engine, bool create, const QString& list9S, const QString& list99L, bool vin)
        : engine(engine), ctx(engine.ctx), create(create), list9S(list9S), list99L(list99L), vin(vin)
    {
    }

    std::pair<QString, bool> find(const KivInformexRecord& received) override
    {
        search = engine.decodedatazoekdossier(received.data, create, vin);
        return {search.code, search.isNew};
    }
    // Points at the engine's own rows, which pass and write use as well, so what is read again
    // under the locks is what the record goes into.
    std::vector<db::Row*> rows() override { return {&*engine.record.dossier, &engine.record.second}; }

    void pass(const KivInformexRecord& received, QString&, HeldRows& held, std::vector<Change>& changes,
              QStringList& raised) override
    {
        DossierRecord& record = engine.record;
        db::Row& dossier = *record.dossier;
        db::Row& second = record.second;
        // Read before the mark is cleared in the next lines. The mark works once: after this
        // record has been written, the following one is treated as an ordinary update.
        confirmation = !search.isNew && dossier[ds_infwbev];
        if (confirmation) {
            dossier.set(ds_infwbev, false);
            raised << "XBV";
        }
        // Fixed before the field pass, which may itself change the number that estimateWaiting is
        // drawn from.
        const PassRules rules{.isNew = search.isNew,
                              .confirmation = confirmation,
                              .estimateWaiting = !second[d2::ds_wdbesteknr].isZero(),
                              .vin = vin};
        FieldPass passed = passDossierLines(ctx, engine.importMapping(), record, received.data, rules, held);
        changes = std::move(passed.changes);
        if (!search.outsideEstimate) {
            takeRegistration(ctx, dossier, passed.fixed);
            // The block's model is taken only while the dossier holds this exact value and the
            // block names one; the executions come along, so that the two fields stay a pair.
            if (dossier[ds_atypemodel] == "999999" && passed.fixed.hasModel && !passed.fixed.model.trimmed().isEmpty())
                dossier.set(ds_atypemodel, passed.fixed.model).set(ds_auitvoeringen, passed.fixed.executions);
        }
        // Needs a real list of changes. A new dossier has its own events from the write, and a
        // confirmation has already raised "XBV".
        if (!search.isNew && !confirmation && !search.outsideEstimate)
            raised << platformEvents(changes, claimsEvents(ctx, dossier));
        // After the mapping and the registration data, so that the sums are made from the amounts
        // as they now stand.
        workOutTotals(dossier);
        if (search.isNew) {
            // After the pass as well, since it fills only some fields when empty and looks up the
            // principal that the record brought.
            newDossierDefaults(ctx, record);
            // The kind letter of the first block has no mapping row of its own.
            if (second[d2::ds_ibstexp].isEmpty())
                second.set(d2::ds_ibstexp, search.kind);
        }
    }

    std::optional<QString> wait(const KivInformexRecord& received, const QString&) override
    {
        // With `create` on, the record goes on to be written as a new dossier; otherwise it waits
        // and "-1" tells the caller that no dossier was made.
        if (create)
            return std::nullopt;
        insertWaitingRow(ctx, engine.record, received.data, list9S, list99L);
        return QStringLiteral("-1");
    }

    bool write(const KivInformexRecord& received, const QString& code, HeldRows& held, std::vector<Change>& changes,
               QStringList& raised) override
    {
        // Put together after the pass, so the date until which the offers hold is the one the
        // record may just have brought. The two functions capture this object and are called while
        // writeDossier runs.
        const ReceivedWrite write{
            .code = code,
            .text = received.data,
            .waitingId = received.id,
            .list9S = list9S,
            .list99L = list99L,
            .search = search,
            .blocks = {.dossier = code,
                       .isNew = search.isNew,
                       .confirmation = confirmation,
                       .vin = vin,
                       .outsideEstimate = search.outsideEstimate,
                       .offersValidUntil = (*engine.record.dossier)[ds_ioffgld]},
            .confirmation = confirmation,
            .otherDossiers = [this](const QString& plate,
                                    const QString& dossier) { return engine.voorgaande_dossiers(plate, dossier); },
            .takeList = [this](const Decimal& informex,
                               const QString& dossier) { engine.searchlist(informex, dossier); }};
        photos = ctx.appl.fotos_path;
        done = writeDossier(ctx, engine.record, write, held);
        if (!done.written)
            return false;
        // The field values of an outside estimate were not saved, so listing them as changes would
        // be untrue.
        if (search.outsideEstimate)
            changes.clear();
        raised << done.events;
        return true;
    }

    std::shared_ptr<const db::Row> eventRow() override { return engine.record.dossier; }

    void written(const QString& code) override
    {
        for (const QString& message : done.told)
            ctx.prompt.tell(message);
        // The path and the names are joined without a separator, so the photo path has to end in
        // one. Folder "I4711" goes to "A12345" for dossier 12345; an empty name on either side
        // moves nothing.
        if (!photos.isEmpty() && !done.photoFolder.isEmpty())
            engine.movefoto(photos + done.photoFolder, photos + "A" + code);
    }

    KivInformex& engine;
    Context& ctx;
    const bool create;
    const QString list9S, list99L;
    const bool vin;
    DossierSearch search;
    bool confirmation = false;
    QString photos;
    WrittenDossier done;
};

// A record that matches no dossier is made into one with `create` on and is put in the waiting
// table with it off. A found dossier is updated either way.
QString KivInformex::decodedata(int recordNr, bool create, const QString& list9S, const QString& list99L, bool vin)
{
    DossierSteps steps(*this, create, list9S, list99L, vin);
    return receive(recordNr, steps);
}

} // namespace orbelin::claims
