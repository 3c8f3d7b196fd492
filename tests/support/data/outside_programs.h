#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <optional>

/// The programs of another firm's desktop, which read what we write for them: a spreadsheet, a word processor, a mail
/// program's parser. A test that needs one asks `installed` and says plainly that it skips without it.
namespace orbelin::test {

struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

/// Found on the search path.
bool installed(const QString& program);

/// Runs it to the end, or kills it after `timeoutMs`, with the entries "NAME=value" of `environment` over the
/// test's own.
ProgramRun runProgram(const QString& program, const QStringList& arguments, int timeoutMs = 120000,
                      const QStringList& environment = {});

/// The environment of a desktop set to Dutch (Belgium), for a program that reads the language of its user: the
/// locale is compiled into `folder`, which must outlive the runs. Nothing when the system lacks the locale's sources
/// (Debian: locales).
std::optional<QStringList> dutchBelgianDesktop(const QString& folder);

/// Debian's Python has that module (as python3-dbfread gives `dbfread`).
bool pythonHas(const QString& module);

/// A script of Debian's Python, with Debian's modules: its printed JSON; a failed expectation, and an empty document,
/// when the script fails.
QJsonDocument pythonJson(const QString& script, const QStringList& arguments);

/// What Debian's Perl reader of table files (libdbd-xbase-perl) finds through the tag `tag` of the compound index
/// `index` beside `table`, whose keys are of `type` ("char", "num" or "date"): the field `field` of the records that
/// are not deleted, from the first whose key is `from` or after it on, in the tag's order. Nothing when the module is
/// not installed; a failed expectation, and no records, when the reader fails.
std::optional<QStringList> readThroughTag(const QString& table, const QString& index, const QString& tag,
                                          const QString& from, const QString& field, const QString& type = "char");

/// The file converted by the office suite, headless and with a profile of its own, into `folder` as `format`
/// ("pdf", "txt:Text (encoded):UTF8", "csv:..."), with `filter` to read the file when not empty (as its
/// `--infilter`). The path of the result, or nothing after a failed expectation.
std::optional<QString> officeConvert(const QString& file, const QString& format, const QString& folder,
                                     const QString& filter = {});

} // namespace orbelin::test
