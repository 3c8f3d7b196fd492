#pragma once

#include "platform/system/process.h"
#include "support/forms/form_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace orbelin::test {

/// What a print dialog wrote when it was run into a file.
struct PrintedFile {
    /// The path written: `name` in the folder, lower-cased, with the type's extension.
    QString file;
    /// The message that the run showed and that was answered, such as "Bestand aangemaakt : ...", or empty.
    QString told;
    /// What the file holds: an HTML page as written, the text of a PDF's pages as laid out (`pdftotext -layout`).
    QString text;

    bool written() const { return QFile::exists(file); }
    /// An HTML page's text without its markup, with white space folded.
    QString plain() const { return QString(text).remove(QRegularExpression("<[^>]*>")).simplified(); }
};

/// Runs the print dialog on top into a file as the user's "Ok" does with the output to a file of `type` ("HTML",
/// "PDF"). The file goes into `folder`, and a copy into the folder that ORBELIN_SHOTS names, to be looked at.
template <class Dialog>
PrintedFile printToFile(FormDriver& ui, Dialog& dialog, const QString& folder, const QString& name,
                        const QString& type = "HTML")
{
    PrintedFile printed;
    printed.file = QDir(folder).filePath((name + "." + type).toLower());
    dialog.chooseOutput(3);
    dialog.settings().sel_outputtype = type;
    dialog.settings().sel_outputdestination = "B";
    dialog.settings().sel_outputfile = printed.file;
    dialog.settings().keepOutputFile = true;
    ui.click("Command1");
    if (!ui.box().isEmpty())
        printed.told = ui.answer();
    if (const QString shots = qEnvironmentVariable("ORBELIN_SHOTS"); !shots.isEmpty() && printed.written()) {
        const QString kept = QDir(shots).filePath(QFileInfo(printed.file).fileName());
        QFile::remove(kept);
        QFile::copy(printed.file, kept);
    }
    if (type.compare("PDF", Qt::CaseInsensitive) == 0) {
        if (printed.written())
            printed.text = runProcess({"pdftotext", {"-layout", printed.file, "-"}}).output;
    } else if (QFile page(printed.file); page.open(QIODevice::ReadOnly)) {
        printed.text = QString::fromUtf8(page.readAll());
    }
    return printed;
}

} // namespace orbelin::test
