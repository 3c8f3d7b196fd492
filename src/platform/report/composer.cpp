/*
 * Turns a planned band and a moment of the data into a block of positioned marks. compose() first
 * moves the shared scope to the moment, since the formulas are evaluated against it, then lets the
 * items add their marks at their designed places and notes how far each outgrew its own. Only when
 * something grew does makeRoom() shift and lengthen the marks and raise the height of the block.
 * An item that repeats over a table goes through addOnce() once per row, while the scope points at
 * that row.
 */
#include "platform/report/composer.h"

#include <QScopeGuard>

namespace orbelin::report {
namespace {

// Edges that differ by no more than this count as touching, and a growth of no more than this as
// none, so that rounding in the positions moves nothing.
constexpr double tolerance = 0.05;
constexpr int mostOwnDecimals = 6;
constexpr DateStyle printedDates{.separator = u'/', .century = false};

/// An item of the band that is being composed.
struct Slot {
    const Item* item;
    // The item's marks are [firstMark, endMark) in the block: none when it does not print, several
    // when it repeats over a table. They are indexes because the vector of marks may reallocate
    // while the band is composed.
    size_t firstMark;
    size_t endMark;
    double growth;
    /// How far the items above it push it down.
    double shift = 0;
};

/// How far everything that was designed at or below `y` moves down; with `across`, only as far as the items that
/// grow within its width push it.
double shiftAt(double y, const std::vector<Slot>& slots, const QRectF* across = nullptr)
{
    double shift = 0;
    for (const Slot& slot : slots) {
        const QRectF& rect = slot.item->rect;
        const bool within =
            !across || (rect.left() < across->right() - tolerance && rect.right() > across->left() + tolerance);
        // The largest push counts, not the sum, since a slot's own shift already includes what
        // pushed it. If a text grows by 5 and the one below it by 3, the lower one has shift 5 and
        // whatever is under both moves by 5 + 3 = 8.
        if (slot.growth > 0 && rect.bottom() <= y + tolerance && within)
            shift = std::max(shift, slot.shift + slot.growth);
    }
    return shift;
}

/// How far the bottom of an item moves down. A box lengthens with what grows inside its width, as a frame around a
/// text or a table does, and keeps its size beside it, as a tick box beside a long description does; a line that
/// spans the band, as a rule between columns, lengthens with the band.
double bottomShift(const Slot& slot, const std::vector<Slot>& slots)
{
    const Item& item = *slot.item;
    if (!item.over.isEmpty())
        return slot.shift;
    if (item.kind == ItemKind::Box)
        return std::max(slot.shift, shiftAt(item.rect.bottom(), slots, &item.rect));
    if (item.kind == ItemKind::Line)
        return std::max(slot.shift, shiftAt(item.rect.bottom(), slots));
    return slot.shift;
}

void makeRoom(Block& block, std::vector<Slot>& slots)
{
    // shiftAt() reads the shifts of the items above, so these must be settled first: hence from
    // top to bottom. Only the slots are reordered; the marks keep the order of the plan.
    std::ranges::stable_sort(slots, {}, [](const Slot& slot) { return slot.item->rect.top(); });
    for (Slot& slot : slots)
        slot.shift = shiftAt(slot.item->rect.top(), slots);

    double growth = 0;
    for (const Slot& slot : slots) {
        const double bottom = bottomShift(slot, slots);
        // The top edge moves by the shift and the bottom edge by `bottom`, so equal values only
        // move a mark. A frame with shift 0 around a text that grew by 6 keeps its top and becomes
        // 6 taller. The text's own growth is already in its mark's height.
        for (size_t mark = slot.firstMark; mark < slot.endMark; ++mark)
            block.marks[mark].rect.adjust(0, slot.shift, 0, bottom);
        growth = std::max(growth, slot.shift + slot.growth);
    }
    // The full growth is added even if the band had room to spare at its foot, so the designed
    // space under the lowest item remains.
    block.height += growth;
}

/// With one kind of line end, and without what cannot be seen at its end.
QString printable(QString text)
{
    // The loop below would detach the string, so text without control characters is left alone.
    if (std::ranges::any_of(std::as_const(text), [](QChar character) { return character.unicode() < ' '; })) {
        // The pair goes first; otherwise "\r\n" would end up as two line ends.
        text.replace("\r\n", "\n").replace('\r', '\n');
        for (QChar& character : text) {
            if (character.unicode() < ' ' && character != '\n')
                character = ' ';
        }
    }
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

Align alignmentOf(const Value& value)
{
    return value.type() == ValueType::Number ? Align::Right : Align::Left;
}

} // namespace

Block Composer::compose(const PlannedBand& planned, const Moment& moment)
{
    m_scope.moveTo(moment);
    Block block{.kind = planned.band.kind, .height = planned.band.height};
    block.marks.reserve(planned.items.size());
    std::vector<Slot> slots;
    for (const PlannedItem& item : planned.items) {
        const size_t first = block.marks.size();
        const double growth = item.item.over.isEmpty() ? addOnce(item, 0, block.marks) : addRepeated(item, block.marks);
        slots.push_back({&item.item, first, block.marks.size(), growth});
    }
    // Without growth the designed places and the planned height stand as they are.
    if (std::ranges::any_of(slots, [](const Slot& slot) { return slot.growth > 0; }))
        makeRoom(block, slots);
    return block;
}

double Composer::addRepeated(const PlannedItem& planned, std::vector<Mark>& marks)
{
    const Item& item = planned.item;
    const auto table = m_job.data.tables.constFind(item.over.toLower());
    if (table == m_job.data.tables.cend())
        throw Error(item.place, QString("de tabel %1 bestaat niet").arg(item.over));

    RunScope::TableRow row{*table, ColumnIndex(table->columns())};
    m_scope.setTableRow(&row);
    // `row` is a local, so the scope must let go of it on every way out, also when a formula
    // throws.
    const auto leaveTable = qScopeGuard([this] { m_scope.setTableRow(nullptr); });
    double height = 0;
    for (const Rows::Reader next = table->read(); next(row.values);) {
        m_scope.setTableRow(&row);
        // A row takes the item's designed height plus its own growth, also when its condition
        // keeps it from printing. `height` is passed before this row is added, so it is the row's
        // distance from the first one.
        height += item.rect.height() + addOnce(planned, height, marks);
    }
    // The design already has room for one row: three rows of height 5 make 15 and so a growth of
    // 10. An empty table gives 0, not a negative growth, so nothing below moves up.
    return std::max(0.0, height - item.rect.height());
}

double Composer::addOnce(const PlannedItem& planned, double down, std::vector<Mark>& marks)
{
    const Item& item = planned.item;
    if (!planned.when.holds(m_scope))
        return 0;
    Mark mark{.rect = item.rect.translated(0, down), .style = item.style};
    bool prints = true;
    switch (item.kind) {
    case ItemKind::Label:
        prints = fillLabel(planned, mark);
        break;
    case ItemKind::Field:
        prints = fillField(planned, mark);
        break;
    case ItemKind::Image:
        prints = fillImage(planned, mark);
        break;
    case ItemKind::Barcode:
        mark.kind = MarkKind::Barcode;
        mark.value = planned.value.evaluate(m_scope).toString();
        prints = !mark.value.isEmpty();
        break;
    case ItemKind::Line:
        mark.kind = MarkKind::Line;
        break;
    case ItemKind::Box:
        mark.kind = MarkKind::Box;
        break;
    }
    if (!prints)
        return 0;
    if (mark.style.align == Align::Auto)
        mark.style.align = Align::Left;
    // A text shorter than its item gives a negative difference, which counts as no growth: items
    // below never move up.
    const double growth = item.stretch ? mark.rect.height() - item.rect.height() : 0;
    marks.push_back(std::move(mark));
    return growth > tolerance ? growth : 0;
}

bool Composer::fillField(const PlannedItem& planned, Mark& mark)
{
    const Value value = planned.value.evaluate(m_scope);
    // -1 means that the layout gives no number of decimals, and show() then chooses one itself; a
    // given number is held between 0 and 18.
    const int decimals =
        planned.decimals.isEmpty() ? -1 : int(std::clamp<Decimal>(planned.decimals.number(m_scope), 0, 18).toInt());
    const Shown shown = show(value, planned.value, planned.picture, decimals);
    if (shown.text.isEmpty() || (planned.item.blankZero && value.isEmpty()))
        return false;

    if (mark.style.align == Align::Auto)
        mark.style.align = alignmentOf(value);
    if (value.type() == ValueType::Text || value.type() == ValueType::Logical) {
        setLines(mark, shown.text, planned.item.stretch);
    } else {
        // The mark carries the value itself beside its printed text, unlike texts and logical
        // values, which keep only text.
        mark.value = value;
        mark.decimals = shown.decimals;
        setFigure(mark, shown.text);
    }
    return true;
}

bool Composer::fillLabel(const PlannedItem& planned, Mark& mark)
{
    const QString text = labelText(planned);
    if (text.isEmpty())
        return false;
    // Without an alignment of its own, the label follows the type of the value that `alignLike`
    // gives: right for a number, left for anything else.
    if (mark.style.align == Align::Auto && !planned.alignLike.isEmpty())
        mark.style.align = alignmentOf(planned.alignLike.evaluate(m_scope));
    setLines(mark, text, planned.item.stretch);
    return true;
}

bool Composer::fillImage(const PlannedItem& planned, Mark& mark)
{
    const QString name = labelText(planned);
    // The name comes from labelText(), so it may be put together from fixed words and values.
    // front() below needs the image to have at least one label line.
    const std::optional<QString> path = m_job.library.findFile(name);
    // A picture that the data names may be missing; one that the layout itself names may not.
    const bool namedByLayout = planned.label.front().size() == 1;
    if (!path && namedByLayout && !name.isEmpty())
        throw Error(planned.item.place, QString("de afbeelding %1 werd niet gevonden").arg(name));
    mark.kind = MarkKind::Image;
    mark.value = path.value_or(QString());
    return path.has_value();
}

void Composer::setLines(Mark& mark, const QString& text, bool stretch)
{
    const double width = mark.rect.width();
    const double lineHeight = mark.style.lineHeight();
    // The tolerance keeps a line that fits but for rounding: a height of 11.97 with lines of 4
    // gives room for 3, not 2. At least one line is always set, however low the item is.
    const int room = std::max(1, int((mark.rect.height() + tolerance) / lineHeight));
    mark.value = text;
    mark.lines = m_typesetter.wrap(text, mark.style, width);
    if (!stretch && mark.lines.size() > room) {
        // With room for one line, the whole first line of the text is elided rather than its
        // wrapped start, which would already have been broken off at a word.
        const QString last = room == 1 ? text.section('\n', 0, 0) : mark.lines[room - 1];
        mark.lines.resize(room);
        mark.lines.back() = m_typesetter.elide(last, mark.style, width);
    }
    mark.rect.setHeight(double(mark.lines.size()) * lineHeight);
}

/// A cut number or date would be a wrong one, so it is set smaller instead.
void Composer::setFigure(Mark& mark, const QString& text)
{
    const double needed = m_typesetter.width(text, mark.style);
    if (needed > mark.rect.width()) {
        const double usualHeight = mark.style.lineHeight();
        // Rounded down to a tenth, since rounding up could make it too wide again: size 10 in a
        // width of 30 that needs 36 gives 8.33 and so 8.3. The size stops at 1, even if the figure
        // is still too wide then.
        mark.style.size = std::max(1.0, std::floor(mark.style.size * mark.rect.width() / needed * 10) / 10);
        // The lower line moves down by three quarters of the height it lost, so that the figure
        // stays near the foot of a line of the usual size.
        mark.rect.translate(0, (usualHeight - mark.style.lineHeight()) * 0.75);
    }
    mark.lines = {text};
    mark.rect.setHeight(mark.style.lineHeight());
}

QString Composer::labelText(const PlannedItem& planned)
{
    QStringList lines;
    for (const LabelLine& parts : planned.label) {
        QString line;
        for (const LabelPart& part : parts) {
            line += part.words;
            if (!part.value.isEmpty())
                line += show(part.value.evaluate(m_scope), part.value, part.picture).text;
        }
        // A line that is blank because its values are empty disappears, so that an address without
        // a second line shows no gap. A blank line of a single part is deliberate spacing and
        // stays, unless it is at the end, where printable() removes it.
        const bool onlyEmptyValues = parts.size() > 1 && line.trimmed().isEmpty();
        if (!onlyEmptyValues)
            lines << line;
    }
    return printable(lines.join('\n'));
}

Composer::Shown Composer::show(const Value& value, const Formula& formula, const std::optional<Picture>& picture,
                               int decimals)
{
    // A picture overrules the `decimals` argument. Its padding is trimmed from numbers, while a
    // text keeps the blanks at its start.
    if (picture) {
        const QString text = printable(picture->format(value, {}, printedDates));
        return {value.type() == ValueType::Number ? text.trimmed() : text, picture->decimals()};
    }
    switch (value.type()) {
    case ValueType::Number:
        break;
    case ValueType::Text:
        return {printable(value.text())};
    case ValueType::Logical:
        return {value.logical() ? "Ja" : "Nee"};
    case ValueType::Date:
        return {dateText(value.date(), printedDates)};
    case ValueType::DateTime:
        return {dateTimeText(value.dateTime(), printedDates)};
    }

    // Only numbers get here. The scope's decimals for the formula come first, then the number's
    // own, at most 6. If that yields 0, 1234 prints without grouping; a layout that asks for 0
    // decimals itself skips this block and gets the grouped form.
    if (decimals < 0) {
        decimals = m_scope.decimalsOf(formula);
        if (decimals < 0)
            decimals = std::min(value.number().decimals(), mostOwnDecimals);
        // A whole number that the layout says nothing about is a year, a count or a code sooner than an amount.
        if (decimals == 0)
            return {value.number().toString(0)};
    }
    return {groupedNumber(value.number(), decimals), decimals};
}

} // namespace orbelin::report
