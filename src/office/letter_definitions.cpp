#include "office/letter_definitions.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "office/document_definition.h"
#include "office/letters.h"
#include "office/odf_text.h"
#include "platform/db/database.h"
#include "platform/files/plain_files.h"
#include "platform/files/whole_file.h"
#include "platform/values/clock.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace orbelin::office {
namespace {

using namespace autodocs;

bool samePath(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

/// Replaces `target` by a copy of `source` in one step: a copy that fails leaves the target as it was. False after
/// telling that it failed.
bool copyOver(Context& ctx, const QString& source, const QString& target, const QString& shown)
{
    // Only a regular file goes, never what a link in a shared folder points at; the copy is made beside the target
    // and renamed over it, which replaces the old document at once.
    const QString partial = target + ".part";
    QFile::remove(partial);
    std::error_code failed;
    if (copyPlainFile(source, partial)) {
        std::filesystem::rename(QFile::encodeName(partial).toStdString(), QFile::encodeName(target).toStdString(),
                                failed);
        if (!failed)
            return true;
    }
    QFile::remove(partial);
    ctx.prompt.tell("Bestand kan niet gekopieerd worden : " + QDir::toNativeSeparators(shown));
    return false;
}

void addDefinition(KivBrievenWord& letters, const db::Row& from, const QString& code, const QString& source,
                   const QString& file)
{
    db::Row row = from.duplicate();
    row.set(ad_code, code).set(ad_form, letters.formname).set(ad_listnaam, source).set(ad_file, file);
    letters.ctx().db.insert(row);
}

void makeDocument(Context& ctx, const QString& from, const QString& path)
{
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (from.isEmpty()) {
            OdfText::blank().save(path);
        } else if (!QFileInfo::exists(from)) {
            ctx.prompt.tell("Bestand bestaat niet : " + from);
        } else if (from.endsWith(templateExtension, Qt::CaseInsensitive)) {
            // A template gives a text document of its own.
            OdfPackage package = OdfPackage::load(from);
            package.setEntry("mimetype", "application/vnd.oasis.opendocument.text");
            OdfText(package).save(path);
        } else {
            copyOver(ctx, from, path, from);
        }
    } catch (const FileError& error) {
        ctx.prompt.tell(error.message());
    }
}

} // namespace

QString dossierLanguage(Context& ctx, const QString& dossier)
{
    if (dossier.trimmed().isEmpty())
        return {};
    return ctx.db.findOrBlank(dossiers2::tag::code, {dossier.trimmed()})[dossiers2::ds_utaal].trimmed();
}

std::vector<ListedLetter> listedLetters(KivBrievenWord& letters, const QString& source, const QString& language,
                                        bool all)
{
    Context& ctx = letters.ctx();
    std::vector<db::Row> found = ctx.db.rows(
        db::Query(table).where(ad_form == letters.formname.trimmed()).where(ad_listnaam == source.trimmed()));
    std::ranges::sort(found, [](const db::Row& a, const db::Row& b) { return a[ad_file] < b[ad_file]; });
    std::vector<ListedLetter> listed;
    for (const db::Row& row : found) {
        const QString taal = row[ad_taal].trimmed();
        if (!language.isEmpty() && !taal.isEmpty() && taal != language)
            continue;
        if (row[ad_file].startsWith('_') && !all)
            continue;
        if (!QFileInfo::exists(letters.autodoc2file(row)))
            continue;
        QString event;
        for (const LetterEvent& e : letters.prtEvents)
            if (e.code == row[ad_event].trimmed())
                event = e.description;
        listed.push_back({row[ad_file], row[ad_code], event});
    }
    QDir(ctx.appl.progdir).mkpath("Word/" + letters.name() + "/#" + validFileName(source.trimmed()));
    return listed;
}

std::optional<db::Row> letterDefinition(Context& ctx, const QString& code)
{
    return ctx.db.find(tag::code, {code.trimmed().toUpper()});
}

QString dossierLetterName(Context& ctx, const QString& code, const QDateTime& now)
{
    return ctx.db.findOrBlank(tag::code, {code.trimmed().toUpper()})[ad_file] + "_" + now.toString("yyyyMMdd") + "_" +
           now.toString("HHmmss");
}

db::Row newLetterDefinition(KivBrievenWord& letters, const QString& source)
{
    Context& ctx = letters.ctx();
    const qint64 now = ctx.clock.now().toMSecsSinceEpoch();
    QString code;
    for (qint64 next = 0; code.isEmpty() || ctx.db.exists(tag::code, {code}); ++next)
        code = "_" + QString::number(now + next, 36).rightJustified(9, '0').right(9).toUpper();
    db::Row row(table);
    row.set(ad_code, code).set(ad_form, letters.formname).set(ad_listnaam, source).set(ad_volgtype, 1);
    return row;
}

QString addLetter(KivBrievenWord& letters, const db::Row& definition, const QString& templatePath)
{
    Context& ctx = letters.ctx();
    db::Row stored = definition.duplicate();
    ctx.db.insert(stored);
    const QString path = letters.autodoc2file(stored);
    if (!QFileInfo::exists(path) ||
        ctx.prompt.ask("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven"))
        makeDocument(ctx, templatePath, path);
    return stored[ad_code].trimmed();
}

void saveLetterDefinition(KivBrievenWord& letters, const db::Row& stored, const db::Row& edited)
{
    Context& ctx = letters.ctx();
    db::Row row = stored;
    row.assignFrom(edited);
    ctx.db.save(row);
    if (row[ad_file].toLower() == stored[ad_file].toLower())
        return;
    const QString from = letters.autodoc2file(stored);
    if (QFileInfo::exists(from) && !QFile::rename(from, letters.autodoc2file(row)))
        ctx.prompt.tell("Bestand kan niet hernoemd worden : " + QDir::toNativeSeparators(from));
}

std::optional<QString> refusedNewCode(Context& ctx, const QString& code)
{
    if (code.trimmed().size() > ad_code.width)
        return QString("Documentcode mag maximum 20 karakters zijn");
    if (ctx.db.exists(tag::code, {code.trimmed().toUpper()}))
        return QString("Documentcode bestaat reeds");
    return std::nullopt;
}

void importLetter(KivBrievenWord& letters, const QString& source, const QString& chosen, const QString& code)
{
    Context& ctx = letters.ctx();
    if (!QFileInfo::exists(chosen))
        return;
    const QString folder = letters.sourceFolder(source);
    const QString name = validFileName(QFileInfo(chosen).fileName());
    const QString target = QDir(folder).filePath(name);
    db::Row blank(table);
    blank.set(ad_volgtype, 1).set(ad_copies, 1);
    if (samePath(chosen, target)) {
        if (!ctx.db.exists(db::Query(table).where(db::upper(ad_file) == name.chopped(4).toUpper())))
            addDefinition(letters, blank, code, source, name.chopped(4));
    } else if (!QFileInfo::exists(target) ||
               ctx.prompt.ask("Er bestaat reeds een bestand met deze naam, wenst u het te overschrijven ?")) {
        QDir().mkpath(folder);
        if (copyOver(ctx, chosen, target, chosen))
            addDefinition(letters, blank, code, source, name.chopped(4));
    }
}

bool copyLetter(KivBrievenWord& letters, const QString& source, const db::Row& original, const QString& code,
                const QString& typedName)
{
    Context& ctx = letters.ctx();
    const QString bare = validFileName(typedName).trimmed();
    if (bare.isEmpty())
        return false;
    const QString name = appendExtension(bare, documentExtension);
    const QString folder = letters.sourceFolder(source);
    const QString target = QDir(folder).filePath(name);
    const QString document = letters.autodoc2file(original);
    // Overwriting the letter's own document would take it from the letter.
    if (samePath(target, document)) {
        ctx.prompt.tell("De kopie moet een andere bestandsnaam hebben dan de brief");
        return false;
    }
    if (QFileInfo::exists(target) && !ctx.prompt.ask("Bestand bestaat reeds, overschrijven"))
        return false;
    QDir().mkpath(folder);
    if (!copyOver(ctx, document, target, target))
        return false;
    addDefinition(letters, original, code, source, name.chopped(4));
    return true;
}

void removeLetter(KivBrievenWord& letters, const QString& code)
{
    Context& ctx = letters.ctx();
    const std::optional<db::Row> row = letterDefinition(ctx, code);
    if (!row) {
        ctx.prompt.tell("Document niet gevonden");
        return;
    }
    const QString path = letters.autodoc2file(*row);
    {
        const db::EditLock lock = ctx.db.tryLock(*row);
        if (!lock) {
            ctx.prompt.tell("Document in gebruik");
            return;
        }
        ctx.db.remove(*row);
    }
    if (QFileInfo::exists(path) && ctx.prompt.ask("Wenst u ook het Word document te definitief verwijderen ?") &&
        !QFile::remove(path))
        ctx.prompt.tell("Bestand kan niet verwijderd worden : " + QDir::toNativeSeparators(path));
}

QStringList printFormLetters(Context& ctx, const QString& form, int list)
{
    QStringList files;
    for (const db::Row& row : ctx.db.rows(db::Query(table).where(ad_form == form.trimmed()).where(ad_listnr == list)))
        files << row[ad_file];
    return files;
}

std::optional<QString> changeLetterCode(Context& ctx, const QString& oldCode, const QString& newCode)
{
    if (!ctx.appl.login_exclusive)
        return QString("Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
    const QString from = oldCode.trimmed().toUpper();
    const QString to = newCode.trimmed().toUpper();
    if (to.size() > ad_code.width)
        return QString("Documentcode mag maximum 20 karakters zijn");
    if (ctx.db.exists(tag::code, {to}))
        return QString("Code bestaat al");
    ctx.db.transaction([&] {
        for (const auto* field : {&ad_code, &ad_herinnerdoc, &ad_volgdoc1, &ad_volgdoc2, &ad_volgdoc3})
            ctx.db.update(table, db::Expr(*field) == from, {db::assign(*field, to)});
        ctx.db.update(doslog::table, doslog::dl_herinnerdoc == from, {db::assign(doslog::dl_herinnerdoc, to)});
    });
    return std::nullopt;
}

} // namespace orbelin::office
