#include "dataentry/line_write_back.h"

#include "core/appl.h"
#include "dataentry/stamps.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/delete_hist.h"

namespace orbelin {
namespace {

db::Row asLoaded(db::Row line)
{
    line.revert();
    return line;
}

} // namespace

LineWriteBack::LineWriteBack(Context& ctx, const LineSettings& settings, const LineHooks& hooks, db::Expr ofMaster)
    : m_ctx(ctx), m_settings(settings), m_hooks(hooks), m_ofMaster(std::move(ofMaster))
{
}

std::vector<DetailLine> LineWriteBack::store(std::vector<DetailLine> lines, Options options)
{
    dropFilteredLines(lines);
    if (!options.noUpdate && hasHookPass()) {
        std::vector<DetailLine*> inSequence;
        for (DetailLine& line : lines)
            inSequence.push_back(&line);
        std::ranges::sort(inSequence, {}, &DetailLine::sequence);
        for (DetailLine* line : inSequence)
            report(*line);
    }

    if (m_settings.sqlupdate)
        storeOneByOne(lines, options.wholeLines || !m_settings.sqlupdatenewfields);
    else
        replaceAll(lines);

    std::erase_if(lines, [](const DetailLine& line) { return line.deleted; });
    for (DetailLine& line : lines)
        line.origin = LineOrigin::Loaded;
    return lines;
}

void LineWriteBack::removeAll(bool noUpdate)
{
    const bool reports = !noUpdate && hasHookPass();
    if (reports || m_settings.sqlupdate) {
        for (const db::Row& line : m_ctx.db.rows(db::Query(m_settings.basefile).where(m_ofMaster))) {
            if (reports && m_settings.updatefield)
                reportQuantity(-line[*m_settings.updatefield], line);
            if (reports)
                reportRemoval(line);
            if (m_settings.sqlupdate)
                remove(line);
        }
    }
    if (!m_settings.sqlupdate) {
        checkNoLineInUse();
        m_ctx.db.remove(m_settings.basefile, m_ofMaster);
    }
}

void LineWriteBack::dropFilteredLines(std::vector<DetailLine>& lines) const
{
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](const DetailLine& line) { return !line.deleted; });
    if (last != lines.rend() && !m_settings.lastlinefilter.isNone()) {
        const bool fittedAsRead = m_settings.lastlineonlyedited && last->origin == LineOrigin::Loaded &&
                                  m_settings.lastlinefilter.holdsFor(asLoaded(last->row));
        last->deleted = !fittedAsRead && m_settings.lastlinefilter.holdsFor(last->row);
    }
    if (m_settings.linefilter.isNone())
        return;
    for (DetailLine& line : lines)
        line.deleted = line.deleted || m_settings.linefilter.holdsFor(line.row);
}

bool LineWriteBack::hasHookPass() const
{
    return m_settings.updatefield || m_settings.updaterecalways;
}

void LineWriteBack::report(DetailLine& line)
{
    const bool added = line.origin == LineOrigin::Added;
    if (line.origin == LineOrigin::TakenOver || (added && line.deleted))
        return;

    db::Row loaded = added ? db::Row(m_settings.basefile) : asLoaded(line.row);
    if (const db::NumberField* quantity = m_settings.updatefield) {
        if (added || line.leavesStock)
            loaded.set(*quantity, 0);
        const Decimal difference = (line.deleted ? Decimal() : line.row[*quantity]) - loaded[*quantity];
        if (added || !difference.isZero())
            reportQuantity(difference, line.row);
    }

    if (line.deleted) {
        reportRemoval(loaded);
    } else if (m_hooks.updaterecproc) {
        db::Row changed = line.row;
        if (m_hooks.updaterecproc(changed, loaded) && changed.values() != line.row.values()) {
            stamp(m_ctx, changed, Stamp::Updated);
            line.row.assignFrom(changed);
        }
    }
}

void LineWriteBack::reportQuantity(const Decimal& difference, const db::Row& line) const
{
    if (m_hooks.updatefieldproc)
        m_hooks.updatefieldproc(difference, line);
}

void LineWriteBack::reportRemoval(const db::Row& loaded) const
{
    db::Row none(m_settings.basefile);
    if (m_hooks.updaterecproc)
        m_hooks.updaterecproc(none, loaded);
}

void LineWriteBack::replaceAll(std::vector<DetailLine>& lines)
{
    checkNoLineInUse();
    m_ctx.db.discard(m_settings.basefile, m_ofMaster);
    for (DetailLine& line : lines) {
        if (!line.deleted)
            insert(line.row);
    }
}

void LineWriteBack::checkNoLineInUse()
{
    if (!m_settings.deletewithscan)
        return;
    for (const db::Row& stored : m_ctx.db.rows(db::Query(m_settings.basefile).where(m_ofMaster))) {
        if (!m_ctx.db.tryLock(stored))
            throw WriteRefused("StoreView, delete : Lijn is in gebruik");
    }
}

void LineWriteBack::storeOneByOne(std::vector<DetailLine>& lines, bool wholeLines)
{
    // Deletions come first: a new line may have the code of a deleted one.
    for (const DetailLine& line : lines) {
        if (line.deleted && line.origin == LineOrigin::Loaded)
            remove(asLoaded(line.row));
    }
    for (DetailLine& line : lines) {
        if (line.deleted)
            continue;
        if (line.origin != LineOrigin::Loaded) {
            stamp(m_ctx, line.row, Stamp::Created);
            insert(line.row);
        } else if (wholeLines || line.row.isChanged()) {
            update(line.row, wholeLines);
        }
    }
}

void LineWriteBack::insert(db::Row& line)
{
    line = line.duplicate();
    if (m_ctx.db.insertIfAbsent(line) || joinStored(line))
        return;
    QString message =
        QString("Een detaillijn kon niet worden weggeschreven : \nbasisbestand : ") + m_settings.basefile.name();
    if (m_settings.detail)
        message += " detailcode   : " + line[*m_settings.detail];
    throw WriteRefused(message);
}

bool LineWriteBack::joinStored(db::Row& line)
{
    const db::Tag* key = m_settings.joinstored;
    if (key == nullptr)
        return false;
    std::optional<db::Row> stored = m_ctx.db.findForUpdate(*key, key->keyOf(line));
    if (!stored)
        return false;
    const db::EditLock lock = m_ctx.db.tryLock(*stored);
    if (!lock)
        throw WriteRefused("lijn in gebruik - Storeview() : nieuwe lijn : " + key->keyText(line));
    for (const db::AnyField* field : line.table().fields()) {
        if (const Value value = line.value(*field); !value.isEmpty())
            stored->setValue(*field, value);
    }
    stamp(m_ctx, *stored, Stamp::Updated);
    m_ctx.db.save(*stored);
    line = *stored;
    return true;
}

void LineWriteBack::update(db::Row& line, bool whole)
{
    const db::Row loaded = asLoaded(line);
    db::Row stored = findStored(loaded, whole ? "lijn niet gevonden - Storeview() : update lijn : "
                                              : "lijn niet gevonden - Storeview() : update lijn (2) : ");
    const db::EditLock lock = m_ctx.db.tryLock(stored);
    if (!lock)
        throw WriteRefused("lijn in gebruik - Storeview() : update lijn : " + keyOf(loaded));

    for (const db::AnyField* field : whole ? line.table().fields() : line.changedFields())
        stored.setValue(*field, line.value(*field));
    stamp(m_ctx, stored, Stamp::Updated);
    m_ctx.db.save(stored);
    line = stored;
}

void LineWriteBack::remove(const db::Row& loaded)
{
    db::Row stored = findStored(loaded, "lijn niet gevonden - Storeview() : delete lijn : ");
    const db::EditLock lock = m_ctx.db.tryLock(stored);
    if (!lock)
        throw WriteRefused("lijn in gebruik - Storeview() : delete lijn : " + keyOf(loaded));

    if (m_hooks.beforedelete)
        m_hooks.beforedelete(stored);
    if (stored.table().keepsDeletedRows()) {
        stamp(m_ctx, stored, Stamp::Deleted);
        m_ctx.db.save(stored);
    }
    m_ctx.db.remove(stored);
}

db::Row LineWriteBack::findStored(const db::Row& loaded, const QString& whenMissing)
{
    const db::Tag* tag = m_settings.detmainindex;
    // Of several rows under one key, the one that was loaded is meant.
    std::optional<db::Row> stored = m_ctx.db.find(loaded.table(), loaded.id());
    if (tag && (!stored || tag->keyOf(*stored) != tag->keyOf(loaded)))
        stored = m_ctx.db.find(*tag, tag->keyOf(loaded));
    if (!stored)
        throw WriteRefused(whenMissing + keyOf(loaded));
    return *stored;
}

QString LineWriteBack::keyOf(const db::Row& loaded) const
{
    if (m_settings.detmainindex)
        return m_settings.detmainindex->keyText(loaded);
    return m_settings.detail ? loaded[*m_settings.detail] : QString::number(loaded.id());
}

void upd_delete_hist(Context& ctx, const DeleteHistory& history, const QString& masterKey, const db::Row& line)
{
    using namespace delete_hist;
    if (history.art.isNone() || !history.filter.holdsFor(line))
        return;

    db::Row entry(table);
    const QDateTime now = ctx.clock.now();
    entry.set(dh_datum, now.date()).set(dh_time, now.toString("HH:mm:ss"));
    entry.set(dh_user, ctx.appl.user).set(dh_form, history.form).set(dh_key, masterKey);
    const std::pair<const db::AnyField&, const db::Expr&> copied[] = {
        {dh_groep, history.groep}, {dh_artikel, history.art}, {dh_oms, history.oms},   {dh_prijs, history.vkp},
        {dh_kort, history.kort},   {dh_aant, history.aant},   {dh_naam, history.naam},
    };
    for (const auto& [field, source] : copied) {
        if (!source.isNone())
            entry.setValue(field, source.evaluate(line));
    }
    ctx.db.insert(entry);
}

} // namespace orbelin
