#pragma once

#include "platform/report/export.h"
#include "platform/report/run.h"
#include "printing/print_run.h"
#include "support/data/outside_programs.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

namespace orbelin::test {

/// A print exported as a Word document that flows, and that document as the word processor lays it out.
struct FlowRead {
    QStringList amounts; ///< every amount that the print shows, as "1.234,50"
    QString laidOut;     ///< the word processor's pages, as text
};

/// Nothing, after a failed expectation, when the word processor could not lay the document out. The document, and
/// the word processor's PDF of it in `office`, are kept in `folder`.
inline std::optional<FlowRead> readFlow(Context& ctx, const QString& layout, const printing::PrintSource& source,
                                        const QString& folder, const QString& name)
{
    printing::PrintSettings settings{.rapport = layout, .printheader = true};
    report::Job job = printing::passJob(ctx, settings, source, layout, 1);
    job.letterhead = settings.letterhead();
    const QString path = QDir(folder).filePath(name + ".rtf");
    const report::Outcome outcome = report::exportFile(job, report::Format::WordFlow, path);
    EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
    FlowRead read;
    static const QRegularExpression amount(R"(^-?\d{1,3}(\.\d{3})*,\d{2}$)");
    report::Run run(job);
    while (const std::optional<report::Page> page = run.nextPage()) {
        for (const report::Block& block : page->blocks) {
            for (const report::Mark& mark : block.marks) {
                for (const QString& line : mark.lines) {
                    if (line.trimmed().contains(amount))
                        read.amounts << line.trimmed();
                }
            }
        }
    }
    const std::optional<QString> pdf = officeConvert(path, "pdf", QDir(folder).filePath("office"));
    if (!pdf)
        return std::nullopt;
    const ProgramRun text = runProgram("pdftotext", {"-layout", *pdf, "-"});
    EXPECT_EQ(text.exitCode, 0) << text.errors.toStdString();
    read.laidOut = QString::fromUtf8(text.output);
    return read;
}

/// Each amount stands on the word processor's page as one word, not cut over lines as in a column too narrow.
inline void expectAmountsWhole(const FlowRead& read, const QString& name)
{
    EXPECT_GE(read.amounts.size(), 4) << name.toStdString();
    for (const QString& amount : read.amounts) {
        const QRegularExpression whole("(^|\\s)" + QRegularExpression::escape(amount) + "(\\s|$)");
        EXPECT_TRUE(read.laidOut.contains(whole))
            << name.toStdString() << ": " << amount.toStdString() << " is not whole in\n"
            << read.laidOut.toStdString();
    }
}

/// Why a test of the flowing Word documents skips, or nothing when it can run.
inline std::optional<QString> flowReadersMissing()
{
    if (!installed("soffice"))
        return "soffice (libreoffice-writer-nogui) is not installed: the Word document is not laid out";
    if (!installed("pdftotext"))
        return "pdftotext (poppler-utils) is not installed: the laid-out document is not read";
    return std::nullopt;
}

} // namespace orbelin::test
