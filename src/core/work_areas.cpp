/*
 * Keeps the open work areas of each data session and offers selecting, seeking and testing
 * positions on them. The free functions reach the areas through workAreas(), which creates them in
 * the context at first use. setDBF packs the selected area's number, order, record and filter into
 * one text before it switches, and RestDBF takes that text apart again by its column widths. Both
 * must therefore agree on those widths.
 */
#include "core/work_areas.h"

#include "platform/db/catalogue.h"
#include "platform/values/fixed_text.h"
#include "platform/values/number_text.h"

namespace orbelin {
namespace {

// The columns of a state text. A longer filter widens its column, so the session is read from the end.
constexpr int areaWidth = 5;
constexpr int tagWidth = 20;
constexpr int recordWidth = 10;
constexpr int filterWidth = 200;
constexpr int sessionWidth = 5;

/// The option of the data session that makes a seek compare whole keys.
constexpr char exactOption[] = "EXACT";

// The tag stands at 0, the record at 20 and the filter from 30 on. Without an area the tag and
// filter are blank and the record is "EOF". The filter is padded but not cut, so a long one comes
// back whole.
QString stateOf(const WorkArea* area)
{
    const QString tag = area && area->tag() ? area->tag()->name : "";
    const QString record =
        area && !area->eof() ? fixedNumber(area->recordNumber(), recordWidth) : padRight("EOF", recordWidth);
    const QString filter = area ? area->filter() : QString();
    return padRight(tag.toUpper(), tagWidth) + record + filter.leftJustified(filterWidth);
}

void restore(WorkArea& area, const QString& state)
{
    if (const QString tag = state.left(tagWidth).trimmed(); !tag.isEmpty())
        area.setOrder(tag);
    // The filter is the last column here, as RestDBF has taken the session off. setFilter trims
    // the padding.
    area.setFilter(state.mid(tagWidth + recordWidth));

    // The record comes last, because setting the order or the filter may move the area.
    const QString record = state.mid(tagWidth, recordWidth).trimmed();
    if (record == u"EOF")
        area.goPastEnd();
    else if (record.toLongLong() != area.recordNumber())
        area.goTo(record.toLongLong());
}

} // namespace

WorkArea* WorkAreas::selected() const
{
    return at(selectedNumber());
}

WorkArea* WorkAreas::at(int number) const
{
    const auto found = current().areas.find(number);
    return found != current().areas.end() ? found->second.get() : nullptr;
}

int WorkAreas::numberOf(const QString& alias) const
{
    // Aliases are kept in small letters, so the wanted one is brought to the same form. The result
    // 0 means not open, as numbers are given out from 1.
    const QString wanted = alias.trimmed().toLower();
    for (const auto& [number, area] : current().areas) {
        if (area->alias() == wanted)
            return number;
    }
    return 0;
}

int WorkAreas::open(std::unique_ptr<WorkArea> area)
{
    // An alias that is already open keeps its number, and the new area replaces and destroys the
    // old one, so references to that must not be used afterwards.
    int number = numberOf(area->alias());
    if (number == 0) {
        // Takes the lowest free number: with 1 and 3 in use it gives 2.
        do
            ++number;
        while (at(number));
    }
    current().areas[number] = std::move(area);
    return number;
}

bool WorkAreas::setOption(const QString& name, bool on)
{
    // Removing the name tells in one step whether the option was on.
    const bool previous = current().optionsOn.remove(name.toUpper());
    if (on)
        current().optionsOn.insert(name.toUpper());
    return previous;
}

WorkAreas& workAreas(Context& ctx)
{
    if (!ctx.m_workAreas)
        ctx.m_workAreas = std::make_shared<WorkAreas>();
    return *ctx.m_workAreas;
}

WorkArea& openArea(Context& ctx, const QString& alias)
{
    WorkAreas& areas = workAreas(ctx);
    // An area that is already open is used as it stands, with its position, order and filter.
    // Otherwise the alias has to be a table's name.
    if (!areas.find(alias))
        areas.open(std::make_unique<TableArea>(ctx.db, ctx.db.catalogue().table(alias.trimmed())));
    return *areas.find(alias);
}

WorkArea& xSELECT(Context& ctx, const QString& alias)
{
    WorkArea& area = openArea(ctx, alias);
    workAreas(ctx).select(workAreas(ctx).numberOf(alias));
    return area;
}

db::Key keyFromValue(const db::Tag& tag, const Value& value, db::Cursor::Match match)
{
    // A number, date or other value that is not text fills just the first key part.
    if (value.type() != ValueType::Text)
        return {value};
    // For an exact seek on three text parts where the text reaches only the first, the key becomes
    // that part and two blanks. The filling stops at a part that is not text.
    db::Key key = tag.keyFromText(value.text());
    // What an exact key does not reach is blank, not "anything".
    while (match == db::Cursor::Match::Exact && key.size() < tag.keys.size() &&
           tag.keys[key.size()].expr.type() == ValueType::Text)
        key.emplace_back("");
    return key;
}

bool xSEEK(Context& ctx, const Value& value, const SeekOptions& options)
{
    const bool inSelected = options.alias.isEmpty();
    // The cast gives null for an area in memory as well as for none at all, and both are refused.
    // A named area must be open already.
    auto* area = dynamic_cast<TableArea*>(inSelected ? workAreas(ctx).selected() : workAreas(ctx).find(options.alias));
    if (!area)
        throw db::Error(db::Error::UnknownName, inSelected ? "geen tabel gekozen" : options.alias);

    // The seek runs on a copy, so the area keeps its own order and range whatever is chosen here.
    db::Cursor seeker = area->cursor();
    // In the selected area the whole table is searched, and the tag option counts only for a named
    // area.
    if (inSelected)
        seeker.setRange({});
    else if (!options.tag.isEmpty() && &area->table().tag(options.tag) != seeker.tag())
        seeker.setOrder(area->table().tag(options.tag));
    if (!seeker.tag())
        throw db::Error(db::Error::UnknownName, "geen index gekozen voor " + area->alias());

    // The session's exact comparison, which `xSet` also switches, is the seek's flag for this one call.
    WorkAreas& areas = workAreas(ctx);
    const bool wasExact = areas.setOption(exactOption, options.exact);
    // Values that are not text are compared exactly whatever the option says.
    const bool asPrefix = !areas.option(exactOption) && value.type() == ValueType::Text;
    const auto match = asPrefix ? db::Cursor::Match::Prefix : db::Cursor::Match::Exact;
    bool found = false;
    // A seek that throws must also put the option back, or later seeks in this session would
    // compare differently. The area has not moved by then.
    try {
        found = seeker.seek(keyFromValue(*seeker.tag(), value, match), match);
    } catch (...) {
        areas.setOption(exactOption, wasExact);
        throw;
    }
    areas.setOption(exactOption, wasExact);
    area->cursor().standOn(seeker.current());
    return found;
}

bool xEOF(Context& ctx)
{
    WorkArea* area = workAreas(ctx).selected();
    if (!area || area->eof())
        return true;
    // On the last row the answer is already true, which only a trial skip can show. On row 3 of 3
    // the skip fails and goTo brings the area back to 3; it ignores the filter, so the way back
    // works for a row that does not pass.
    const db::RowId here = area->recordNumber();
    const bool last = !area->skip();
    area->goTo(here);
    return last;
}

bool xBOF(Context& ctx)
{
    WorkArea* area = workAreas(ctx).selected();
    // Past the end there is no row to compare with, so the answer is whether the area has any
    // rows.
    if (!area || area->eof())
        return !area || area->isEmpty();
    const db::RowId here = area->recordNumber();
    const bool first = !area->goTop() || area->recordNumber() == here;
    area->goTo(here);
    return first;
}

QString xSet(Context& ctx, const QString& option, const QString& value)
{
    // The old setting comes back in the form that this function takes, so a caller can pass it in
    // again later. A value other than "ON" switches the option off.
    return workAreas(ctx).setOption(option, value.toUpper() == u"ON") ? "ON" : "OFF";
}

QString setDBF(Context& ctx, const QString& alias, int session)
{
    WorkAreas& areas = workAreas(ctx);
    // The text is made before anything is switched, as it has to describe the old selection. Its
    // session column is 0 when the session stays the same, which tells RestDBF to leave it alone.
    const QString state = fixedNumber(areas.selectedNumber(), areaWidth) + stateOf(areas.selected()) +
                          fixedNumber(session != 0 ? areas.session() : 0, sessionWidth);
    if (session != 0)
        areas.setSession(session);
    if (!alias.isEmpty())
        xSELECT(ctx, alias);
    return state;
}

void RestDBF(Context& ctx, const QString& state)
{
    const int number = state.left(areaWidth).toInt();
    // An empty state, or one saved without a selected area, changes nothing.
    if (number == 0)
        return;
    WorkAreas& areas = workAreas(ctx);
    // The session goes first, because area numbers belong to a session.
    if (const int session = state.right(sessionWidth).toInt(); session != 0)
        areas.setSession(session);
    areas.select(number);
    // A filter of 230 characters makes a state of 270, and taking off 5 at either end leaves 260:
    // tag 20, record 10 and the filter whole.
    if (WorkArea* area = areas.selected())
        restore(*area, state.mid(areaWidth, state.size() - areaWidth - sessionWidth));
}

} // namespace orbelin
