/*
 * Validates a letter's definition and gathers the templates and e-mail profiles to choose from.
 * `checkDefinition` is the centre: it applies its rules in a fixed order and returns the message
 * of the first one broken, using `validFileName` for the name and the source folder for clashes
 * with existing documents. It can change the row even while refusing it, so the caller has to go
 * on with the changed row.
 */
#include "office/document_definition.h"

#include "core/context.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/email_profielen.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::office {
namespace {

// Walks through the entries because a case-sensitive file system would not report "Brief.odt" when
// asked for "brief.odt". Hidden files count as taken names too.
bool existsWithoutCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addFiles(TemplateList& list, const QString& folder, const QStringList& patterns, bool proposes)
{
    // A blank folder is skipped, since `QDir` would take an empty path for the current directory
    // and list whatever is there.
    if (folder.trimmed().isEmpty())
        return;
    const QDir dir(folder.trimmed());
    for (const QFileInfo& file : dir.entryInfoList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        // Four characters is the length of ".ott". The pattern "_*" can also match a name shorter
        // than that, so the count is capped at the name's own length, which `chopped` may not
        // exceed.
        list.choices.push_back(
            {file.fileName().chopped(std::min<qsizetype>(4, file.fileName().size())), file.absoluteFilePath()});
        // Each match overwrites the one before: with matches at positions 1 and 2, `proposed` ends
        // as 2.
        if (proposes && file.fileName().toLower().startsWith("korvel"))
            list.proposed = static_cast<int>(list.choices.size()) - 1;
    }
}

} // namespace

QString validFileName(const QString& name)
{
    QString clean;
    for (QChar c : name)
        if (!QStringView(u":\\/?*<>|\"").contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7f)
            clean += c;
    // Tested after the cleaning, because "./." turns into ".." only once its slash is gone. The
    // empty result is then refused by `checkDefinition`.
    if (clean.trimmed() == "." || clean.trimmed() == "..")
        return {};
    return clean;
}

QString appendExtension(const QString& name, const QString& extension)
{
    return name.endsWith(extension, Qt::CaseInsensitive) ? name : name + extension;
}

TemplateList templateList(const QString& firstFolder, const QString& secondFolder, const QString& sourceFolder)
{
    TemplateList list;
    addFiles(list, firstFolder, {"*" + templateExtension}, true);
    addFiles(list, sourceFolder, {"_*"}, false);
    addFiles(list, secondFolder, {"*" + templateExtension}, false);
    return list;
}

void prepareDefinition(db::Row& definition)
{
    if (definition[autodocs::ad_copies] == 0)
        definition.set(autodocs::ad_copies, 1);
}

std::optional<QString> checkDefinition(Context& ctx, db::Row& definition, const DefinitionChecks& checks)
{
    const QString code = definition[autodocs::ad_code].trimmed().toUpper();
    // Only a new definition is looked up, as an existing one would find its own row.
    if (checks.creating && (code.isEmpty() || ctx.db.exists(autodocs::tag::code, {code})))
        return QString("Bestandscode bestaat al of ongeldig");
    const QString file = checks.typedFile.value_or(definition[autodocs::ad_file]);
    if (file.size() > autodocs::ad_file.width)
        return QString("Bestandsnaam te lang, maximum 75 karakters");
    // Blanks around the name do not count as a change. "Brief: A" is stored as "Brief A" and
    // refused; offered again as "Brief A", it passes. A caller that gives `typedFile` must
    // therefore give the cleaned name the next time, or it gets the same refusal.
    const QString clean = validFileName(file).trimmed();
    if (clean != file.trimmed() || clean.isEmpty()) {
        definition.set(autodocs::ad_file, clean);
        return QString("Bestandsnaam ongeldig, naam werd aangepast");
    }
    const QString follow[] = {definition[autodocs::ad_volgdoc1].trimmed().toUpper(),
                              definition[autodocs::ad_volgdoc2].trimmed().toUpper(),
                              definition[autodocs::ad_volgdoc3].trimmed().toUpper()};
    // Unused follow-up fields are empty strings, so an empty code would equal them; the first test
    // prevents that false match.
    if (!code.isEmpty() && std::ranges::find(follow, code) != std::end(follow))
        return QString("Vervolgdocument mag niet hetzelfde zijn als het hoofddocument");
    if (std::ranges::any_of(follow, [](const QString& f) { return !f.isEmpty(); })) {
        const Decimal kind = definition[autodocs::ad_volgtype];
        if (kind != 1 && kind != 2)
            return QString("Vul eerst het type van de vervolgbrieven in");
        if (definition[autodocs::ad_typedoc].trimmed() == "L")
            return QString("Een document met vervolgbrieven mag geen lijst zijn");
    }
    // The document that the letters form reads: the name followed by the extension, also when it holds a dot.
    const QString document = clean + documentExtension;
    // A definition that keeps its name would otherwise clash with its own document. The old name
    // gets the same cleaning, and case is ignored: going from "Brief 1" to "brief 1" skips the
    // folder check.
    const bool sameAsBefore =
        !checks.creating &&
        document.compare(validFileName(checks.oldFile).trimmed() + documentExtension, Qt::CaseInsensitive) == 0;
    if (!sameAsBefore && existsWithoutCase(checks.sourceFolder, document))
        return QString("Documentnaam bestaat reeds !");
    return std::nullopt;
}

CodeList emailProfiles(Context& ctx)
{
    CodeList profiles;
    for (const db::Row& profile : ctx.db.rows(db::Query(email_profielen::table)))
        profiles.push_back({profile[email_profielen::ep_oms], profile[email_profielen::ep_code]});
    return profiles;
}

} // namespace orbelin::office
