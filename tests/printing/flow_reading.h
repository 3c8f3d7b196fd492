#pragma once

#include "platform/report/export.h"
#include "platform/report/run.h"
#include "printing/print_job.h"
#include "printing/print_run.h"
#include "support/data/outside_programs.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace orbelin::test {

/// A print exported as a Word document that flows, and that document as the word processor lays it out.
struct FlowRead {
    QStringList amounts; ///< every amount that the print shows, as "1.234,50"
    QString laidOut;     ///< the word processor's pages, as text
    QString pdf;         ///< the word processor's PDF of them
};

/// Nothing, after a failed expectation, when the word processor could not lay the document out. The document, and
/// the word processor's PDF of it in `office`, are kept in `folder`.
inline std::optional<FlowRead> readFlow(Context& ctx, const QString& layout, const printing::PrintSource& source,
                                        const QString& folder, const QString& name)
{
    printing::PrintSettings settings{.rapport = layout, .printheader = true};
    report::Job job = test::firstPassJob(ctx, source, layout);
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
    read.pdf = *pdf;
    return read;
}

/// A word of the word processor's PDF: its page, from 1, and its box in points.
struct PlacedWord {
    int page = 0;
    QRectF box;
    QString text;
};

inline std::vector<PlacedWord> placedWords(const QString& pdf)
{
    const ProgramRun run = runProgram("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    std::vector<PlacedWord> words;
    int page = 0;
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (const QRegularExpressionMatch& m : tag.globalMatch(QString::fromUtf8(run.output))) {
        if (m.captured(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         m.captured(5)});
    }
    return words;
}

/// The caption of the total (its words, as "Te betalen EUR") and the amount beside it can be read on the word
/// processor's pages: where each word stands, its letters differ from their ground, so that no white text stands on
/// white paper.
inline void expectTotalReadable(const FlowRead& read, const QStringList& caption, const QString& folder,
                                const QString& name)
{
    if (!installed("pdftoppm")) {
        std::cout << "[ SKIPPED  ] looking at the total: pdftoppm (poppler-utils) is not installed\n";
        return;
    }
    const std::vector<PlacedWord> words = placedWords(read.pdf);
    int found = 0;
    for (size_t at = 0; at + caption.size() <= words.size(); ++at) {
        bool match = true;
        for (qsizetype n = 0; n < caption.size() && match; ++n)
            match = words[at + size_t(n)].text == caption[n];
        if (!match)
            continue;
        ++found;
        std::vector<PlacedWord> shown(words.begin() + qsizetype(at), words.begin() + qsizetype(at) + caption.size());
        // The amount: the next word on the same line.
        const PlacedWord last = shown.back(); // a copy: the amount is added to `shown` after it
        for (size_t next = at + size_t(caption.size()); next < words.size(); ++next)
            if (words[next].page == last.page && std::abs(words[next].box.top() - last.box.top()) < 3 &&
                words[next].box.left() > last.box.right()) {
                shown.push_back(words[next]);
                break;
            }
        EXPECT_EQ(shown.size(), size_t(caption.size()) + 1) << name.toStdString() << ": no amount beside the total";
        constexpr int dotsPerInch = 100;
        const QString picture = QDir(folder).filePath(name + "_blad" + QString::number(last.page));
        const ProgramRun rendered =
            runProgram("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dotsPerInch), "-f",
                                    QString::number(last.page), "-l", QString::number(last.page), read.pdf, picture});
        ASSERT_EQ(rendered.exitCode, 0) << rendered.errors.toStdString();
        const QImage page(picture + ".png");
        ASSERT_FALSE(page.isNull());
        for (const PlacedWord& word : shown) {
            const QRect dots((word.box.topLeft() * dotsPerInch / 72).toPoint(),
                             (word.box.bottomRight() * dotsPerInch / 72).toPoint());
            int lightest = 0, darkest = 255;
            for (int y = dots.top(); y <= dots.bottom(); ++y)
                for (int x = dots.left(); x <= dots.right(); ++x) {
                    const int lightness = page.pixelColor(x, y).lightness();
                    lightest = std::max(lightest, lightness);
                    darkest = std::min(darkest, lightness);
                }
            EXPECT_GT(lightest - darkest, 100)
                << name.toStdString() << ": \"" << word.text.toStdString() << "\" cannot be read on page " << word.page;
        }
    }
    EXPECT_GT(found, 0) << name.toStdString() << ": no \"" << caption.join(' ').toStdString() << "\" in\n"
                        << read.laidOut.toStdString();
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
