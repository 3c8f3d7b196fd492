/*
 * Holds a supplier's profile as one map of typed variables, keyed by the name in capitals, and
 * moves it to and from its text file. The constructor puts the known variables in the map first,
 * because the type of the initial value is the one that set() later holds new values to. load()
 * hands the bytes to read(), which decodes them line by line and stores them through set(); save()
 * writes the whole map back. The getters for text, number and logical answer with an empty, zero
 * or false value rather than convert.
 */
#include "exchange/price_file_profile.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "platform/files/cp1252.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"

#include <QDir>

// The profile file is text in the format of the dossier's settings file: one variable on each line, its name, a
// letter for its type and its value. An array element carries its index.
//
//     ML_GROEP=C:ABC
//     ML_HOEV=N:10
//     ML_GEM=L:F
//     ML_SEL(3)=C:KABEL

namespace orbelin::exchange {

namespace {

// The blanks give an initial text its full width. set() does not pad, so a text stored later may
// be shorter.
const QString textSpaces(int width)
{
    return QString(width, u' ');
}

QString elementName(const char* array, int index)
{
    return QString("%1(%2)").arg(array).arg(index);
}

/// The value in the type of the variable that it replaces; a value that has no sound conversion is refused.
std::optional<Value> inTypeOf(const Value& current, Value value)
{
    if (current.type() == value.type())
        return value;
    // A text variable takes a number as its digits: 12 for ML_Groep becomes "12". The reverse
    // falls through to the refusal, so the text "10" for ML_Hoev leaves the number that was there.
    if (current.type() == ValueType::Text)
        return Value(value.type() == ValueType::Number ? value.number().toString() : QString());
    return std::nullopt;
}

} // namespace

// Built once, at the first call, after which the reference stays good for the rest of the program.
// The type of an initial value matters: text or Decimal here decides what the variable ML_DF plus
// the code will accept.
const std::vector<PriceFileField>& articleFields()
{
    static const std::vector<PriceFileField> fields{
        {"Art", "Artikelcode", textSpaces(25)},
        {"OmNl", "Omschrijving Nederlands", textSpaces(42)},
        {"OmFr", "Omschrijving Frans", textSpaces(42)},
        {"VkEhNl", "Eenheidscode Nederlands", textSpaces(4)},
        {"VkEhFr", "Eenheidscode Frans", textSpaces(4)},
        {"Btw", "Btw code", textSpaces(1)},
        {"Imp", "Imputatie Nummer", textSpaces(6)},
        {"Verp", "Verpakt per", textSpaces(25)},
        {"Min", "Min stock", Decimal()},
        {"PlMag", "Plaats magazijn", textSpaces(25)},
        {"GrKop", "Groepscode koperkoers", textSpaces(1)},
        {"Basisakp", "Basis akp", Decimal()},
        {"KopGew", "Gewicht koper", Decimal()},
        {"Bijdrage1", "Bijdrage1", textSpaces(6)},
        {"Bijdrage2", "Bijdrage2", textSpaces(6)},
        {"Bijdrage3", "Bijdrage3", textSpaces(6)},
    };
    return fields;
}

const std::vector<PriceFileField>& supplierFields()
{
    static const std::vector<PriceFileField> fields{
        {"Ref", "Referentie", textSpaces(25)},
        {"Akp", "Bruto Aankoopprijs", Decimal()},
        {"Kor", "Korting", Decimal()},
        {"Ake", "Aankoopeenheid", textSpaces(4)},
        {"Vpe", "Minimum bestelhoeveelheid", textSpaces(10)},
        {"Vkp", "Verkoopprijs", Decimal()},
    };
    return fields;
}

// Without a caption, but the constructor makes the same four variables for these fields, so a
// profile file can still set them.
const std::vector<PriceFileField>& pagelessFields()
{
    static const std::vector<PriceFileField> fields{
        {"Ma", "", textSpaces(3)}, {"PGK", "", textSpaces(6)}, {"Mnt", "", textSpaces(6)}, {"Fil", "", Decimal()},
        {"Pro", "", Decimal()},    {"Kop", "", Decimal()},     {"Lod", "", Decimal()},     {"Zil", "", textSpaces(1)},
    };
    return fields;
}

const std::vector<PriceFileKind>& priceFileKinds()
{
    static const std::vector<PriceFileKind> kinds{
        {"Database", "D"}, {"ASCII", "A"}, {"CSV - DOOR ';' gescheiden", "C"}};
    return kinds;
}

PriceFileProfile::PriceFileProfile()
{
    const auto add = [this](const QString& name, Value value) {
        m_variables[name.toUpper()] = {name, std::move(value)};
    };
    add("ML_Bestand", textSpaces(40));
    add("ML_Type", "D");
    add("ML_Groep", textSpaces(3));
    add("ML_Lev", textSpaces(6));
    add("ML_Gem", false);
    add("ML_Oms", textSpaces(40));
    add("ML_Afk", "");
    add("ML_Hoev", 1);
    add("ML_Van", 0);
    add("ML_Tot", 0);
    for (int index = 1; index <= selectorCount; ++index) {
        add(elementName("ML_Sel", index), textSpaces(20));
        add(elementName("ML_SelGroep", index), "");
    }
    // Code "Art" gives ML_VNArt and ML_TTArt at 0, ML_DFArt at 25 blanks and ML_UDArt at false.
    // The loop goes over pointers, so the lists are not copied.
    for (const auto* list : {&articleFields(), &supplierFields(), &pagelessFields()}) {
        for (const PriceFileField& field : *list) {
            add(QString("ML_VN") + field.code, 0);
            add(QString("ML_TT") + field.code, 0);
            add(QString("ML_DF") + field.code, field.initial);
            add(QString("ML_UD") + field.code, false);
        }
    }
}

const PriceFileProfile::Variable* PriceFileProfile::find(const QString& name) const
{
    const auto found = m_variables.find(name.toUpper());
    return found == m_variables.end() ? nullptr : &found->second;
}

PriceFileProfile::Variable* PriceFileProfile::find(const QString& name)
{
    const auto found = m_variables.find(name.toUpper());
    return found == m_variables.end() ? nullptr : &found->second;
}

Value PriceFileProfile::value(const QString& name) const
{
    const Variable* variable = find(name);
    return variable ? variable->value : Value();
}

// An unknown name is added with the type that its value brings, so a variable that only the file
// knows survives until the next save(). For a known name, a value that inTypeOf() refuses is
// dropped without a sign to the caller.
void PriceFileProfile::set(const QString& name, Value value)
{
    Variable* variable = find(name);
    if (!variable) {
        m_variables[name.toUpper()] = {name, std::move(value)};
        return;
    }
    if (std::optional<Value> fitting = inTypeOf(variable->value, std::move(value)))
        variable->value = std::move(*fitting);
}

// The text comes back as stored, padding blanks included; a caller that compares it has to allow
// for them.
QString PriceFileProfile::text(const QString& name) const
{
    const Value found = value(name);
    return found.type() == ValueType::Text ? found.text() : QString();
}

Decimal PriceFileProfile::number(const QString& name) const
{
    const Value found = value(name);
    return found.type() == ValueType::Number ? found.number() : Decimal();
}

bool PriceFileProfile::logical(const QString& name) const
{
    const Value found = value(name);
    return found.type() == ValueType::Logical && found.logical();
}

QString PriceFileProfile::selector(int index) const
{
    return text(elementName("ML_Sel", index));
}

QString PriceFileProfile::selectorGroup(int index) const
{
    return text(elementName("ML_SelGroep", index));
}

// The index must lie in 1 to 28: for another one set() would add a new variable, which save()
// would then write too.
void PriceFileProfile::setSelector(int index, const QString& text)
{
    set(elementName("ML_Sel", index), text);
}

void PriceFileProfile::setSelectorGroup(int index, const QString& group)
{
    set(elementName("ML_SelGroep", index), group);
}

// The file is read whole before the first variable changes, so a failure to read leaves the
// profile as it was.
void PriceFileProfile::load(const QString& path)
{
    read(readFile(path));
}

void PriceFileProfile::read(const QByteArray& bytes)
{
    const QString content = QString::fromUtf8(bytes);
    for (QString line : content.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The first "=" ends the name, so the value may hold more of them. "ML_SEL(3)=C:KABEL"
        // gives the name ML_SEL(3) and leaves "C:KABEL" to be decoded. A line without "=" or with
        // nothing before it is passed over.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString name = line.left(equals).trimmed();
        if (!name.startsWith("ML_", Qt::CaseInsensitive))
            continue;
        // A value that cannot be decoded leaves the variable alone. When a name occurs twice, the
        // last value that fits wins.
        if (std::optional<Value> stored = decodeSettingValue(line.mid(equals + 1)))
            set(name, std::move(*stored));
    }
}

void PriceFileProfile::save(const QString& path) const
{
    QString content;
    // The map keeps its keys sorted as text, so ML_SEL(10) is written before ML_SEL(2). read()
    // does not depend on the order.
    for (const auto& [key, variable] : m_variables)
        content += key + '=' + encodeSettingValue(variable.value) + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFile(path, content.toUtf8());
}

// Typing "data/kabel" gives "KABEL.LEV". Without a slash both searches give -1, and the cut then
// starts at 0 and keeps the whole name.
QString profileFileName(const QString& typed)
{
    QString name = typed.trimmed().toUpper();
    // Only the name counts: a profile is always one of the dossier's own.
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    if (!name.contains(".LEV"))
        name += ".LEV";
    return name;
}

QString profilePath(Context& ctx, const QString& name)
{
    return resolvePath("DATA/" + profileFileName(name), ctx.appl.progdir);
}

} // namespace orbelin::exchange
