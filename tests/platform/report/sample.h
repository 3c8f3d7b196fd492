/*
 * Puts a report layout and its data into a temporary folder, runs the report and flattens its
 * pages to plain strings for a test to compare. jobOf writes the layout file first and then opens
 * a Library on the same folder, pagesOf draws pages until the run gives no more, and textsOf joins
 * their texts. The folder belongs to the fixture, so a job's layout file is there only while its
 * test lives.
 */
#pragma once

#include "platform/files/whole_file.h"
#include "platform/report/run.h"

#include <QDir>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace orbelin::report {

inline constexpr auto sampleList = R"json({
  "title": {"N": "Omzet per artikel", "F": "Ventes par article"},
  "subtitle": "Boekjaar {jaar}",
  "groups": [{"by": "groep", "heading": "Groep {groep}", "footer": "Totaal {groep}"}],
  "columns": [
    {"title": "Datum", "value": "datum", "width": 18},
    {"title": "Omschrijving", "value": "naam"},
    {"title": "Omzet", "value": "omzet", "width": 25, "total": true},
    {"title": "Marge %", "value": "percent(winst, omzet)", "width": 18, "decimals": 1,
     "total": "percent(sum.winst, sum.omzet)"}
  ]
})json";

/// Row n, from 1, sells for n x 100.25 with a profit of 10; each `perGroup` rows make a group.
inline Rows sales(int count, int perGroup)
{
    const std::vector<Column> columns = {
        "groep", "naam", {"datum", ValueType::Date}, {"omzet", ValueType::Number, 2}, {"winst", ValueType::Number, 2}};
    // Each call of the outer lambda makes a reader with a count of its own, which starts at the
    // first row.
    return Rows(columns, [=]() -> Rows::Reader {
        return [=, done = 0](Values& row) mutable {
            // The group comes from the count before this row: with perGroup 2, counts 0 and 1 give
            // G1 and count 2 gives G2. perGroup must not be 0.
            const QString group = QString("G%1").arg(done / perGroup + 1);
            ++done;
            row = {group, QString("Kabel é %1").arg(done), QDate(2026, 3, 15), 100.25_d * done, 10};
            // The row is filled even on the call that ends the reading: with count 2 the third
            // call returns false, and its row does not count.
            return done <= count;
        };
    });
}

/// A dossier folder into which a test puts its layouts.
class ReportTest : public testing::Test {
protected:
    void putLayout(const QString& name, const QByteArray& json, const QString& shelf = "REPORTS")
    {
        QDir(folder.path()).mkpath(shelf);
        writeFile(folder.filePath(shelf + '/' + name + ".json"), json);
    }

    Job jobOf(const QByteArray& json, Rows rows = {})
    {
        putLayout("proef", json);
        Job job{.layout = "proef", .library = Library(folder.path())};
        job.data.rows = std::move(rows);
        job.data.firm = "Elektro Proef";
        // A fixed moment keeps the reports independent of the clock.
        job.data.now = QDateTime(QDate(2026, 12, 31), QTime(8, 0));
        job.data.set("jaar", 2026);
        return job;
    }

    /// With `carried`, the job goes on on that page.
    static std::vector<Page> pagesOf(const Job& job, std::optional<Page> carried = {})
    {
        std::vector<Page> pages;
        for (report::Run run(job, std::move(carried)); const auto page = run.nextPage();)
            pages.push_back(*page);
        return pages;
    }

    /// For each page its bands' texts: "a|b / c".
    static QStringList textsOf(const Job& job) { return textsOf(pagesOf(job)); }

    static QStringList textsOf(const std::vector<Page>& all)
    {
        QStringList pages;
        for (const Page& page : all) {
            QStringList blocks;
            for (const Block& block : page.blocks) {
                QStringList lines;
                for (const Mark& mark : block.marks)
                    lines << mark.lines;
                // A block without text leaves no separator behind, but a page without any still
                // adds an empty string, so the list keeps one entry per page.
                if (!lines.isEmpty())
                    blocks << lines.join('|');
            }
            pages << blocks.join(" / ");
        }
        return pages;
    }

    QTemporaryDir folder;
};

} // namespace orbelin::report
