#include "platform/report/outputs/flow_output.h"
#include "platform/report/outputs/rtf_document.h"

#include <set>

namespace orbelin::report {
namespace {

QByteArray shapeProperty(const char* name, qint64 value)
{
    return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + QByteArray::number(value) + "}}";
}

int shapeColor(const QColor& color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}

/// A line or box behind the text.
QByteArray shape(const Mark& mark, int order)
{
    constexpr int rectangleShape = 1;
    constexpr int lineShape = 20;
    constexpr double shapeUnitsPerMillimetre = 36000;
    const QRectF& rect = mark.rect;
    return "{\\shp{\\*\\shpinst" + rtfLength("\\shpleft", rect.left()) + rtfLength("\\shptop", rect.top()) +
           rtfLength("\\shpright", rect.right()) + rtfLength("\\shpbottom", rect.bottom()) +
           "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz" + QByteArray::number(order) +
           shapeProperty("shapeType", mark.kind == MarkKind::Line ? lineShape : rectangleShape) +
           shapeProperty("fBehindDocument", 1) + shapeProperty("fFilled", mark.style.fill.isValid()) +
           shapeProperty("fillColor", shapeColor(mark.style.fill)) + shapeProperty("fLine", mark.style.pen > 0) +
           shapeProperty("lineColor", shapeColor(mark.style.color)) +
           shapeProperty("lineWidth", qRound(mark.style.pen * shapeUnitsPerMillimetre)) + "}}\n";
}

/// Each text is a frame at its place on the page.
class WordOutput : public Output {
public:
    explicit WordOutput(AtomicFile& file) : m_document(file) {}

    void addPage(const Page& page) override
    {
        QByteArray shapes;
        std::vector<const Mark*> filled;
        for (const Block& block : page.blocks) {
            for (const Mark& mark : block.marks) {
                if (mark.kind == MarkKind::Line || mark.kind == MarkKind::Box)
                    shapes += shape(mark, ++m_shapes);
                if (mark.kind == MarkKind::Box && mark.style.fill.isValid())
                    filled.push_back(&mark);
            }
        }
        std::vector<const Mark*> placed;
        for (const Block& block : page.blocks) {
            for (const Mark& mark : block.marks) {
                if (mark.kind != MarkKind::Line && mark.kind != MarkKind::Box)
                    placed.push_back(&mark);
            }
        }
        QByteArray frames;
        for (const Mark* mark : paintOrder(placed))
            frames += frame(*mark, filled);
        m_document.startSection(page.size, {});
        m_document.add("\\pard\\plain\\fs2 " + shapes + "\\par\n" + frames + "\\pard\\plain\\fs2\\par\n");
    }

    void finish() override { m_document.finish(); }

private:
    /// Where the frame of a text stands: a little wider than the text, on the side away from its alignment.
    static QRectF frameRect(const Mark& mark)
    {
        // A word processor measures a little differently, and must not break a line that just fits.
        const double slack = mark.kind == MarkKind::Text ? 1 : 0;
        const double before = mark.style.align == Align::Right    ? slack
                              : mark.style.align == Align::Centre ? slack / 2
                                                                  : 0;
        return {mark.rect.left() - before, mark.rect.top(), mark.rect.width() + slack, mark.rect.height()};
    }

    /// The frames in the order in which they are painted, each over those before it. Where two frames of a line
    /// overlap, the one whose text reaches into the overlap comes last, so that the white of the other never covers
    /// its end: of two amounts aligned right, the left one; else the right one, as the page order has it.
    static std::vector<const Mark*> paintOrder(const std::vector<const Mark*>& marks)
    {
        const size_t count = marks.size();
        std::vector<QRectF> frames(count);
        for (size_t index = 0; index < count; ++index)
            frames[index] = frameRect(*marks[index]);
        std::vector<std::vector<size_t>> above(count);
        std::vector<int> below(count, 0);
        for (size_t one = 0; one < count; ++one) {
            for (size_t other = one + 1; other < count; ++other) {
                if (!frames[one].intersects(frames[other]))
                    continue;
                const bool oneLeft = marks[one]->rect.left() <= marks[other]->rect.left();
                const Mark& left = *marks[oneLeft ? one : other];
                const Mark& right = *marks[oneLeft ? other : one];
                const bool leftOnTop = left.style.align == Align::Right && right.style.align != Align::Left;
                const size_t top = leftOnTop == oneLeft ? one : other;
                const size_t under = top == one ? other : one;
                above[under].push_back(top);
                ++below[top];
            }
        }
        // The page order wherever the overlaps leave a choice.
        std::vector<const Mark*> order;
        std::vector<bool> done(count, false);
        std::set<size_t> ready;
        for (size_t index = 0; index < count; ++index)
            if (below[index] == 0)
                ready.insert(index);
        while (order.size() < count) {
            size_t next = 0;
            if (ready.empty()) {
                // Overlaps in a ring: the first of the page that is left.
                while (done[next])
                    ++next;
            } else {
                next = *ready.begin();
                ready.erase(ready.begin());
            }
            done[next] = true;
            order.push_back(marks[next]);
            for (const size_t top : above[next])
                if (!done[top] && --below[top] == 0)
                    ready.insert(top);
        }
        return order;
    }

    /// A word processor fills a frame with white: a frame on a filled box takes the box's colour, so that the box
    /// stays whole and a white text on it, as a total to pay, can be read.
    QByteArray frame(const Mark& mark, const std::vector<const Mark*>& filled)
    {
        const QPointF middle = mark.rect.center();
        const auto under =
            std::find_if(filled.rbegin(), filled.rend(), [&](const Mark* box) { return box->rect.contains(middle); });
        const QByteArray background =
            under == filled.rend() ? QByteArray() : m_document.background((*under)->style.fill);
        const QRectF place = frameRect(mark);
        const QByteArray spacing = mark.kind == MarkKind::Text ? rtfLength("\\sl", -mark.style.lineHeight()) : "";
        return "\\pard\\plain\\phpg\\pvpg" + rtfLength("\\posx", std::max(0.1, place.left())) +
               rtfLength("\\posy", std::max(0.1, place.top())) + rtfLength("\\absw", place.width()) +
               "\\dxfrtext0\\wraparound" + spacing + background + m_document.content(mark, mark.lines.join('\n')) +
               "\\par\n";
    }

    RtfDocument m_document;
    int m_shapes = 0;
};

/// A line of one mark is a paragraph; a line of several is a row of a table.
class WordFlowOutput : public FlowOutput {
public:
    explicit WordFlowOutput(AtomicFile& file) : m_document(file) {}

private:
    void start(const Layout& layout, bool carriesOn) override
    {
        m_margin = layout.margins.left();
        m_textRight = layout.paper.width() - layout.margins.right();
        m_document.startSection(layout.paper, layout.margins, carriesOn);
    }

    void addLine(const Line& line, BandKind band) override
    {
        const QByteArray spacing = rtfLength("\\sb", band == BandKind::Detail ? 0.3 : 1);
        if (line.size() == 1) {
            const QRectF& rect = line.front()->rect;
            const QColor ground = groundOf(line.front());
            m_document.add("\\pard\\plain" + spacing + rtfLength("\\li", rect.left() - m_margin) +
                           rtfLength("\\ri", m_textRight - rect.right()) +
                           (ground.isValid() ? m_document.background(ground) : QByteArray()) + content(*line.front()) +
                           "\\par\n");
            m_lastRow.clear();
            return;
        }
        QByteArray edges = "\\trowd\\trgaph0" + rtfLength("\\trleft", line.front()->rect.left() - m_margin);
        QByteArray cells;
        double edge = 0;
        for (size_t index = 0; index < line.size(); ++index) {
            const QRectF& rect = line[index]->rect;
            edge = std::max(edge + 1, index + 1 < line.size() ? line[index + 1]->rect.left() : rect.right());
            if (band == BandKind::ColumnHeader)
                edges += "\\clbrdrb\\brdrs\\brdrw10";
            if (const QColor ground = groundOf(line[index]); ground.isValid())
                edges += m_document.cellBackground(ground);
            edges += rtfLength("\\cellx", edge - m_margin);
            cells += "\\pard\\plain\\intbl" + spacing + rtfLength("\\ri", std::max(0.0, edge - rect.right())) +
                     content(*line[index]) + "\\cell\n";
        }
        // Rows that follow each other make one table, which takes the cells of its first row: a row of other cells
        // starts a table of its own after a paragraph too small to see.
        if (!m_lastRow.isEmpty() && m_lastRow != edges)
            m_document.add("\\pard\\plain\\fs2\\sl-20\\slmult0\\par\n");
        m_lastRow = edges;
        m_document.add(edges + '\n' + cells + "\\row\n");
    }

    void end() override { m_document.finish(); }

    /// A text whole, as the word processor breaks it anew.
    QByteArray content(const Mark& mark)
    {
        return m_document.content(mark, mark.value.type() == ValueType::Text ? mark.value.text() : mark.lines.value(0));
    }

    RtfDocument m_document;
    double m_margin = 0;
    double m_textRight = 0;
    /// The edges of the last row, while it ends the text.
    QByteArray m_lastRow;
};

} // namespace

std::unique_ptr<Output> wordOutput(AtomicFile& file)
{
    return std::make_unique<WordOutput>(file);
}

std::unique_ptr<Output> wordFlowOutput(AtomicFile& file)
{
    return std::make_unique<WordFlowOutput>(file);
}

} // namespace orbelin::report
