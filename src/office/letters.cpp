#include "office/letters.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/prompt.h"
#include "office/document_definition.h"
#include "office/merge_data_file.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/expr/scope.h"
#include "platform/values/clock.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"
#include "schema/autodocs.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "schema/word_vertalingen.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::office {
namespace {

QString padded(const QString& text, int width)
{
    return text.leftJustified(width, ' ', true);
}

QString textIn(const db::Row& row, const QString& language)
{
    if (language == "F")
        return row[word_vertalingen::wv_tekstfr];
    if (language == "E")
        return row[word_vertalingen::wv_teksten];
    if (language == "D")
        return row[word_vertalingen::wv_tekstdt];
    return row[word_vertalingen::wv_tekstnl];
}

} // namespace

QString mergedNumber(const Decimal& number, int decimals)
{
    return xSTR(number, decimals, u',', true);
}

KivBrievenWord::KivBrievenWord(Context& ctx, const QString& name) : m_ctx(ctx), m_name(name)
{
    formname = padded(name, 50);
    word_path = QDir(wordRoot()).filePath(name);
    word_path_templates = QDir(word_path).filePath("@templates");
}

KivBrievenWord::~KivBrievenWord() = default;

void KivBrievenWord::makeheader(int /*listNumber*/) {}

std::optional<QString> refusedSourceName(const QString& name)
{
    const qsizetype length = name.trimmed().size();
    if (length >= 1 && length < 30)
        return std::nullopt;
    return QString("Naam gegevens mag niet leeg zijn en moet korter zijn dan 30 karakters");
}

MailMerge& KivBrievenWord::mailmerge()
{
    if (!m_mailmerge)
        m_mailmerge = std::make_unique<MailMerge>(m_ctx);
    return *m_mailmerge;
}

QString KivBrievenWord::wordRoot() const
{
    if (!m_ctx.appl.word_path.trimmed().isEmpty())
        return m_ctx.appl.word_path.trimmed();
    return QDir(m_ctx.appl.progdir).filePath("Word");
}

QString KivBrievenWord::sourceFolder(const QString& source) const
{
    return QDir(word_path).filePath("#" + validFileName(source.trimmed()));
}

QString KivBrievenWord::autodoc2file(const db::Row& definition) const
{
    return QDir(sourceFolder(definition[autodocs::ad_listnaam]))
        .filePath(validFileName(definition[autodocs::ad_file].trimmed()) + documentExtension);
}

QStringList KivBrievenWord::dataSources()
{
    QStringList sources;
    for (const db::Row& row : m_ctx.db.rows(db::Query(expdfh::table).where(expdfh::edh_form == formname.trimmed())))
        sources << row[expdfh::edh_naam];
    return sources;
}

bool KivBrievenWord::opendoc(int action, const QString& code, const QString& dossierLetter, std::optional<bool> noShow,
                             bool leaveWordOpen)
{
    const QString wanted = (code.isEmpty() ? selectedCode : code).trimmed().toUpper();
    const std::optional<db::Row> definition = m_ctx.db.find(autodocs::tag::code, {wanted});
    m_made = false;
    if (!definition || wanted.isEmpty()) {
        m_ctx.prompt.tell("Ongeldig document");
        return false;
    }
    m_chain.insert(wanted);
    const bool made =
        produce(action, *definition, dossierLetter, noShow.value_or(!word_toon_lograppel_scherm), leaveWordOpen);
    m_chain.erase(wanted);
    // Follow-up letters kept for this letter belong to it alone: without it they never go into the next one.
    if (!made && action != Keep)
        mailmerge().dropKept();
    m_made = made;
    return true;
}

bool KivBrievenWord::produce(int action, const db::Row& definition, const QString& dossierLetter, bool noShow,
                             bool leaveWordOpen)
{
    using namespace autodocs;
    const QString code = definition[ad_code];
    const QString source = definition[ad_listnaam];
    QString language = definition[ad_taal].trimmed();
    if (!QStringList{"N", "F", "E", "D"}.contains(language))
        language = "N";
    const QString kind = definition[ad_typedoc].trimmed();
    const int copies = std::max<int>(static_cast<int>(definition[ad_copies].toInt()), 1);

    // Follow-up letters first; one that is already being produced higher up the chain is left out, so that a ring
    // of follow-ups ends.
    if (action != Keep && (!dossierLetter.isEmpty() || action == Print)) {
        for (const auto* field : {&ad_volgdoc1, &ad_volgdoc2, &ad_volgdoc3}) {
            const QString follow = definition[*field].trimmed().toUpper();
            if (follow.isEmpty() || m_chain.contains(follow))
                continue;
            const QStringList own{email_to, email_cc, email_bcc, email_subject, email_body};
            opendoc(static_cast<int>(definition[ad_volgtype].toInt()), follow);
            email_to = own[0], email_cc = own[1], email_bcc = own[2], email_subject = own[3], email_body = own[4];
        }
    }
    const QString profile = definition[ad_emailprofiel].trimmed();
    if (!profile.isEmpty())
        set_email_info(profile);
    else
        email_to = email_cc = email_bcc = email_subject = email_body = QString();

    QDir().mkpath(QDir(m_ctx.appl.progdir).filePath("Word"));
    const QString main = autodoc2file(definition);
    if (!QFileInfo::exists(main)) {
        m_ctx.prompt.tell("Hoofddocument bestaat niet : " + QDir::toNativeSeparators(main));
        return false;
    }
    QString letter;
    QString logged;
    const QString folder = "A" + validFileName(dossier.trimmed());
    if (!dossierLetter.isEmpty()) {
        QDir(word_path).mkpath(folder);
        letter = QDir(QDir(word_path).filePath(folder))
                     .filePath(appendExtension(validFileName(dossierLetter.trimmed()), documentExtension));
    } else if (action == Print) {
        logged = m_name + "\\#" + source.trimmed() + "\\" + QFileInfo(main).fileName();
    }
    if (!makeStruct(source, language, kind)) {
        m_ctx.prompt.tell("fout bij aanmaken structuur");
        return false;
    }
    if (!makeData(definition[ad_typelijst].trimmed())) {
        m_ctx.prompt.tell("fout bij aanmaken data");
        return false;
    }
    writeDataFile();
    const MergeRequest request{.action = action,
                               .mainDocument = main,
                               .kind = kind == "L" ? MergeKind::List : MergeKind::FormLetter,
                               .printCopies = copies,
                               .mergeDoc = letter,
                               // A letter never replaces one made before, also not one made for the same dossier in
                               // the same second.
                               .keepOthers = true,
                               .logPath = word_logpath,
                               .title = definition[ad_file].trimmed(),
                               .leaveWordOpen = leaveWordOpen,
                               .email = {email_to, email_cc, email_bcc, email_subject, email_body}};
    if (!mailmerge().run(request, curData))
        return false;
    if (!letter.isEmpty())
        logged = m_name + "\\" + folder + "\\" + QFileInfo(mailmerge().savedLetter()).fileName();
    // The log and the reminder follow the letter, never precede it.
    if (definition[ad_log] && !logged.isEmpty())
        doslog(definition[ad_oms], code, logged, noShow);
    return true;
}

void KivBrievenWord::writeDataFile()
{
    writeMergeDataFile(m_ctx, curData, "dataSource");
}

bool KivBrievenWord::makeStruct(const QString& source, const QString& language, const QString& kind)
{
    struct Known {
        QString name;
        const db::AnyField* field;
    };
    std::vector<Known> known;
    for (const SourceTable& table : tExpTables)
        if (const db::Table* found = m_ctx.db.catalogue().find(table.alias))
            for (const db::AnyField* field : found->fields())
                known.push_back({QString::fromLatin1(field->name).toUpper(), field});
    if (tExpTables.empty()) {
        m_ctx.prompt.tell("Geen bestanden gedefineerd voor export");
        return false;
    }
    const std::optional<db::Row> header = m_ctx.db.find(expdfh::tag::code, {formname.trimmed(), source.trimmed()});
    if (!header)
        return false;
    tExpData.clear();
    for (const db::Row& line :
         m_ctx.db.rows(db::Query(expdfd::table).where(expdfd::edd_code == (*header)[expdfh::edh_code]))) {
        const std::optional<db::Row> field =
            m_ctx.db.find(expvld::tag::code, {formname.trimmed(), line[expdfd::edd_veld]});
        if (!field || (*field)[expvld::vl_expr].trimmed().isEmpty())
            continue;
        ExportField merged{.name = line[expdfd::edd_veld].trimmed(), .expression = (*field)[expvld::vl_expr].trimmed()};
        QString bare = merged.expression.toUpper();
        if (bare.startsWith('.'))
            bare.remove(0, 1);
        // The field of exactly that name, else the first whose name begins with it.
        auto match = std::ranges::find_if(known, [&](const Known& k) { return k.name == bare; });
        if (match == known.end())
            match = std::ranges::find_if(known, [&](const Known& k) { return k.name.startsWith(bare); });
        merged.field = {merged.name, ValueType::Text, 50, 0};
        if (match != known.end()) {
            const db::AnyField& f = *match->field;
            if (f.type == ValueType::Number) {
                merged.shown = ExportField::Shown::Number;
                merged.decimals = f.decimals;
                merged.field.width = 20;
            } else if (f.type == ValueType::Date) {
                merged.shown = ExportField::Shown::Date;
                merged.field.width = 10;
            } else {
                merged.field = {merged.name, f.type, f.width, f.decimals};
            }
        }
        tExpData.push_back(std::move(merged));
    }
    std::ranges::stable_sort(tExpData, [](const ExportField& a, const ExportField& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    if (tExpData.empty())
        return false;

    QString title;
    for (const db::Row& row : m_ctx.db.rows(db::Query(word_vertalingen::table))) {
        const QString name = row[word_vertalingen::wv_naam].trimmed();
        bool titleRow = false;
        for (const CodeEntry& entry : tTypeDocument)
            if (!name.isEmpty() && entry.caption.startsWith(name, Qt::CaseInsensitive)) {
                titleRow = true;
                if (kind.isEmpty() || entry.code == kind)
                    title = textIn(row, language);
            }
        if (!titleRow)
            tExpData.push_back({.name = "_" + name,
                                .fixed = true,
                                .text = textIn(row, language),
                                .field = {"_" + name, ValueType::Text, 50, 0}});
    }
    tExpData.push_back({.name = "_titel", .fixed = true, .text = title, .field = {"_titel", ValueType::Text, 50, 0}});
    tExpData.push_back({.name = "_datum",
                        .fixed = true,
                        .text = dateText(m_ctx.clock.today(), {.century = false}),
                        .field = {"_datum", ValueType::Text, 50, 0}});
    curData = {};
    for (const ExportField& field : tExpData)
        curData.fields.push_back(field.field);
    return true;
}

void KivBrievenWord::insertrecord(const QString& listKind)
{
    datarecord.clear();
    auto mergeIn = [&](const QString& alias, bool blank) {
        const auto row = current.find(alias.toLower());
        const db::Table* table = m_ctx.db.catalogue().find(alias);
        if (!table)
            return;
        for (const db::AnyField* field : table->fields()) {
            const QString name = QString::fromLatin1(field->name).toLower();
            datarecord[name] = blank || row == current.end() ? Value::empty(field->type) : row->second.value(*field);
        }
    };
    for (const SourceTable& table : tExpTables)
        mergeIn(table.alias, table.blank);
    // The export table of the list kind wins where tables share a field name.
    const SourceKind* exportKind = nullptr;
    for (const SourceKind& kind : tTypeLijsten)
        if (listKind.isEmpty() || kind.code == listKind)
            exportKind = &kind;
    if (exportKind)
        for (const SourceTable& table : tExpTables)
            if (table.alias.compare(exportKind->alias, Qt::CaseInsensitive) == 0)
                mergeIn(table.alias, table.blank);

    expr::Variables scope;
    for (const auto& [name, value] : datarecord) {
        scope.set(name, value);
        scope.set("." + name, value);
    }
    std::vector<Value> row;
    row.reserve(tExpData.size());
    for (ExportField& field : tExpData) {
        if (field.fixed) {
            row.emplace_back(field.text);
            continue;
        }
        if (field.expression.isEmpty()) {
            row.push_back(Value::empty(field.field.type));
            continue;
        }
        try {
            if (!field.parsed)
                field.parsed.emplace(field.expression);
            const Value value = field.parsed->evaluate(scope);
            if (field.shown == ExportField::Shown::Number && value.type() == ValueType::Number)
                row.emplace_back(mergedNumber(value.number(), field.decimals));
            else if (field.shown == ExportField::Shown::Date && value.type() == ValueType::Date)
                row.emplace_back(dateText(value.date(), {.century = false}));
            else if (field.field.type == ValueType::Text || value.type() != field.field.type)
                row.emplace_back(MergeData::text(value));
            else
                row.push_back(value);
        } catch (const expr::Error&) {
            m_ctx.prompt.tell("Error in expressie : " + field.expression);
            // Not evaluated again for the following rows.
            field.expression.clear();
            field.parsed.reset();
            row.push_back(Value::empty(field.field.type));
        }
    }
    curData.rows.push_back(std::move(row));
}

} // namespace orbelin::office
