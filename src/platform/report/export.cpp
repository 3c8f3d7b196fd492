/*
 * Writes jobs to a file as laid-out pages or as a flat sheet of rows, or runs one only to count
 * its pages. For pages, a `Run` makes them from a job and an `Output` for the format takes them
 * one by one. `FileExport` does the same over several calls, holding back the last page until it
 * is known whether the next job goes on on it. The `AtomicFile` is committed as the last step,
 * after the output has finished.
 */
#include "platform/report/export.h"

#include "platform/files/whole_file.h"
#include "platform/files/workbook.h"
#include "platform/report/outputs/output.h"
#include "platform/report/run.h"

namespace orbelin::report {
namespace {

std::unique_ptr<Output> outputFor(Format format, AtomicFile& file, const QString& title)
{
    switch (format) {
    case Format::Pdf:
        return pdfOutput(file, title);
    case Format::Html:
        return htmlOutput(file, title);
    case Format::Word:
        return wordOutput(file);
    case Format::WordFlow:
        return wordFlowOutput(file);
    // Leaves `Excel`: both callers deal with `ExcelFlat` before they come here.
    default:
        return sheetOutput(file);
    }
}

void addFlatSheet(Workbook& book, const Rows& rows)
{
    const std::vector<Column>& columns = rows.columns();
    std::vector<size_t> shown;
    Workbook::Row cells;
    for (size_t column = 0; column < columns.size(); ++column) {
        if (!columns[column].exported)
            continue;
        shown.push_back(column);
        cells.push_back(
            {.value = columns[column].name, .bold = true, .alignRight = columns[column].type == ValueType::Number});
    }
    book.startSheet();
    book.addHeading(cells);

    Values values;
    for (const Rows::Reader next = rows.read(); next(values);) {
        // `shown` maps a cell to its column: with the second of three columns not exported it
        // holds 0 and 2, so cell 1 reads value 2.
        for (size_t cell = 0; cell < shown.size(); ++cell)
            cells[cell] = {.value = values[shown[cell]], .decimals = columns[shown[cell]].decimals};
        book.addRow(cells);
    }
}

} // namespace

Outcome exportFile(const Job& job, Format format, const QString& path)
{
    return exportFile(std::vector{job}, format, path);
}

Outcome exportFile(const std::vector<Job>& jobs, Format format, const QString& path)
{
    return outcomeOf([&](Outcome& outcome) {
        if (jobs.empty())
            throw Error("Niets af te drukken");
        AtomicFile file(path);
        if (format == Format::ExcelFlat) {
            Workbook book;
            for (const Job& job : jobs)
                addFlatSheet(book, job.data.rows);
            file.write(book.bytes());
        } else {
            const std::unique_ptr<Output> output = outputFor(format, file, jobs.front().displayTitle());
            for (const Job& job : jobs) {
                Run run(job);
                output->startJob(run.layout(), false);
                forEachPage(run, job, outcome, [&](const Page& page) { output->addPage(page); });
            }
            output->finish();
        }
        file.commit();
    });
}

FileExport::FileExport(Format format, QString path) : m_format(format), m_path(std::move(path))
{
    if (format == Format::ExcelFlat)
        throw Error("Een plat werkblad kan niet aangevuld worden");
}

// Defined here because the header only declares `Output` and `AtomicFile`, and deleting them needs
// the full types.
FileExport::~FileExport() = default;

Outcome FileExport::add(const Job& job, Eject eject)
{
    return outcomeOf([&](Outcome& outcome) {
        if (m_failed)
            throw Error("Het bestand is onvolledig");
        // Set before the work and cleared at its end, so that an exception on the way leaves it
        // set and later calls refuse.
        m_failed = true;
        if (!m_output) {
            m_file = std::make_unique<AtomicFile>(m_path);
            m_output = outputFor(m_format, *m_file, job.displayTitle());
        }
        std::optional<Page> lastPage = std::exchange(m_lastPage, std::nullopt);
        Run run(job, m_carryOn && m_output->hasPages() ? lastPage : std::nullopt);
        // When the run carries on, it has taken this page over and will deliver it again with its
        // own bands; otherwise the page is complete and goes out now.
        if (lastPage && !run.carriesOn())
            m_output->addPage(*lastPage);
        m_output->startJob(run.layout(), m_output->hasPages() ? run.carriesOn() : m_carryOn);
        forEachPage(run, job, outcome, [&](const Page& page) {
            // Each page pushes out the one before it. Of three pages two are written here, and the
            // third waits for the next `add` or for `finish`.
            if (m_lastPage)
                m_output->addPage(*m_lastPage);
            m_lastPage = page;
        });
        m_carryOn = eject == Eject::No && !run.layout().labels;
        m_failed = false;
    });
}

Outcome FileExport::finish()
{
    return outcomeOf([&](Outcome&) {
        if (!m_output || m_failed)
            throw Error(m_output ? "Het bestand is onvolledig" : "Niets af te drukken");
        if (m_lastPage)
            m_output->addPage(*std::exchange(m_lastPage, std::nullopt));
        m_output->finish();
        m_file->commit();
        // The output was made with a reference to the file, so it goes first. With it gone, a
        // second `finish` reports that there is nothing to print.
        m_output.reset();
        m_file.reset();
    });
}

Outcome countPages(const Job& job)
{
    return outcomeOf([&](Outcome& outcome) {
        Run run(job);
        forEachPage(run, job, outcome, [](const Page&) {});
    });
}

} // namespace orbelin::report
