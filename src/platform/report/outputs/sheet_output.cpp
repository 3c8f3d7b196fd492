#include "platform/files/whole_file.h"
#include "platform/files/workbook.h"
#include "platform/report/outputs/flow_output.h"

namespace orbelin::report {
namespace {

constexpr double millimetresPerCharacter = 1.4;
/// Items that start closer together than this share a column.
constexpr double narrowestColumn = 3;

/// Where the sheet's columns start on the paper: at the items of the detail bands, or without those at any item.
std::vector<double> columnStarts(const Layout& layout)
{
    const bool hasDetail = std::ranges::count(layout.bands, BandKind::Detail, &Band::kind) > 0;
    std::vector<double> starts{layout.margins.left()};
    for (const Band& band : layout.bands) {
        for (const Item& item : band.items) {
            if ((band.kind == BandKind::Detail || !hasDetail) && item.kind != ItemKind::Line &&
                item.kind != ItemKind::Box)
                starts.push_back(layout.margins.left() + item.rect.left());
        }
    }
    std::ranges::sort(starts);
    const auto close = std::unique(starts.begin(), starts.end(),
                                   [](double left, double right) { return right - left < narrowestColumn; });
    starts.erase(close, starts.end());
    return starts;
}

class SheetOutput : public FlowOutput {
public:
    explicit SheetOutput(AtomicFile& file) : m_file(file) {}

private:
    /// Each job has a sheet of its own, also one that goes on after the one before: a sheet has no page to go on on,
    /// and its column widths and the headings that its further sheets repeat are those of one layout.
    void start(const Layout& layout, bool /*carriesOn*/) override
    {
        m_starts = columnStarts(layout);
        std::vector<double> widths;
        for (size_t column = 0; column < m_starts.size(); ++column) {
            const double end =
                column + 1 < m_starts.size() ? m_starts[column + 1] : layout.margins.left() + layout.bandWidth();
            widths.push_back((end - m_starts[column]) / millimetresPerCharacter);
        }
        m_book.startSheet(widths);
    }

    void addLine(const Line& line, BandKind band) override
    {
        Workbook::Row row;
        for (const Mark* mark : line) {
            if (mark->kind == MarkKind::Image)
                continue;
            row.resize(std::max(row.size(), columnOf(*mark)));
            row.push_back({.value = mark->value,
                           .decimals = mark->decimals,
                           .bold = mark->style.bold,
                           .alignRight = mark->style.align == Align::Right});
        }
        if (band == BandKind::ColumnHeader)
            m_book.addHeading(row);
        else
            m_book.addRow(row);
    }

    void end() override { m_file.write(m_book.bytes()); }

    size_t columnOf(const Mark& mark) const
    {
        const double anchor = mark.style.align == Align::Right ? mark.rect.right() - 1 : mark.rect.left() + 1;
        return std::max<ptrdiff_t>(std::ranges::upper_bound(m_starts, anchor) - m_starts.begin() - 1, 0);
    }

    AtomicFile& m_file;
    Workbook m_book;
    std::vector<double> m_starts;
};

} // namespace

std::unique_ptr<Output> sheetOutput(AtomicFile& file)
{
    return std::make_unique<SheetOutput>(file);
}

} // namespace orbelin::report
