/*
 * Loads a login from the store, builds requests and command lines for the platform's Java tools
 * with it, and runs the data tool. loginFor copies a login and its freshly raised counter into the
 * object's fields, and toolCommand reads them from there, so a login has to be loaded before a
 * command is built. Request messages are put in informex, while m_dataTool holds the command that
 * runDataTool starts once its jar has passed the approval check.
 */
#include "claims/garage_exchange.h"

#include "core/appl.h"
#include "core/approved_files.h"
#include "core/context.h"
#include "core/dossier.h"
#include "core/sysvar.h"
#include "platform/db/database.h"
#include "platform/system/secret_box.h"
#include "schema/f_pjpx.h"
#include "schema/informex_logins.h"

namespace orbelin::claims {

namespace {

namespace il = informex_logins;

/// The key under which a login is stored: the intermediary number as the platform gives it, cut to its width.
QString loginKey(const QString& intermedNr)
{
    // The cut comes first, so that blanks it leaves at the end go too; leading blanks stay.
    // Storing and finding a login must both use this key, or a padded number would miss its row.
    QString key = intermedNr.left(10);
    while (key.endsWith(' '))
        key.chop(1);
    return key;
}

QString counterText(const Decimal& counter)
{
    // 42 becomes 000042; a counter of more than six digits is not cut.
    return QString::number(counter.toInt()).rightJustified(6, '0');
}

/// A setting's folder with forward slashes and a closing slash.
QString folderSetting(const QString& setting)
{
    QString folder = setting.trimmed();
    folder.replace('\\', '/');
    // An empty setting stays empty instead of turning into the root folder, so that callers can
    // tell none is set. D:\wx becomes D:/wx/.
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace

QString Get_Informex_Login(Context& ctx, bool, QString& accessNr, QString& accessPw, QString& intermedNr,
                           QString& intermedPw, QString& counter)
{
    const QString key = loginKey(intermedNr);
    const std::optional<db::Row> login =
        key.trimmed().isEmpty() ? ctx.db.first(db::Query(il::tag::code).limit(1)) : ctx.db.find(il::tag::code, {key});
    if (!login)
        return key.trimmed().isEmpty() ? QString("Geen Informex login gevonden")
                                       : "Geen Informex login gevonden voor hersteller " + key.trimmed();
    const SecretBox secrets = Dossier(ctx.appl.progdir).secrets();
    std::optional<QString> intermediaryPassword;
    std::optional<QString> accessPassword;
    // A FileError leaves at least one password unset and so ends in the message below. The
    // passwords are opened before the counter is raised, so a login that cannot be opened uses up
    // no number.
    try {
        intermediaryPassword = secrets.open((*login)[il::il_intermed_pw]);
        accessPassword = secrets.open((*login)[il::il_access_pw]);
    } catch (const FileError&) {
    }
    if (!intermediaryPassword || !accessPassword)
        return "De Informex login van " + (*login)[il::il_code] +
               " kan niet geopend worden; geef de wachtwoorden opnieuw in";
    // One statement raises the counter, so that two sessions sending at once each get their own.
    const std::vector<db::Row> raised =
        ctx.db.updateAndRead(il::table, il::il_code == (*login)[il::il_code], {db::increase(il::il_nr, Decimal(1))});
    if (raised.empty())
        return "Geen Informex login gevonden voor hersteller " + (*login)[il::il_code];
    // The caller's values are set only after the checks above have passed, so a refusal leaves
    // them as they were. intermedNr takes the stored code, which tells a caller who gave a blank
    // number which login was used.
    accessNr = (*login)[il::il_access_nr];
    accessPw = *accessPassword;
    intermedNr = (*login)[il::il_code];
    intermedPw = *intermediaryPassword;
    counter = counterText(raised.front()[il::il_nr]);
    return {};
}

void storeInformexLogin(Context& ctx, const QString& intermedNr, const QString& intermedPw, const QString& accessNr,
                        const QString& accessPw)
{
    const SecretBox secrets = Dossier(ctx.appl.progdir).secrets();
    const QString key = loginKey(intermedNr);
    // Starting from the stored row keeps the columns not set below, such as the counter il_nr.
    db::Row login = ctx.db.find(il::tag::code, {key}).value_or(db::Row(il::table));
    login.set(il::il_code, key)
        .set(il::il_access_nr, accessNr)
        .set(il::il_intermed_pw, secrets.seal(intermedPw))
        .set(il::il_access_pw, secrets.seal(accessPw));
    ctx.db.save(login);
}

KivInformexPontel::KivInformexPontel(Context& context)
    : KivInformex(context), exportProject(f_pjpx::table), projectRecord(f_pjpx::table)
{
}

// Each successful call uses up a counter value, even when the same login is loaded again. On a
// refusal the fields keep the earlier login.
QString KivInformexPontel::loginFor(const QString& repairer)
{
    QString accessNr;
    QString accessPw;
    QString intermedNr = repairer;
    QString intermedPw;
    QString counter;
    if (QString refused = Get_Informex_Login(ctx, false, accessNr, accessPw, intermedNr, intermedPw, counter);
        !refused.isEmpty())
        return refused;
    access_nr = accessNr;
    access_pw = accessPw;
    intermed_nr = intermedNr;
    intermed_pw = intermedPw;
    check_digit = counter;
    return {};
}

void KivInformexPontel::advanceCounter()
{
    // If the login's row is gone, the count goes on from the value held here: 000041 gives 000042.
    const std::vector<db::Row> raised =
        ctx.db.updateAndRead(il::table, il::il_code == loginKey(intermed_nr), {db::increase(il::il_nr, Decimal(1))});
    // The stored counter is the one that counts: another session may have raised it meanwhile.
    check_digit =
        raised.empty() ? counterText(Decimal(check_digit.toLongLong() + 1)) : counterText(raised.front()[il::il_nr]);
}

QString KivInformexPontel::read_postbus(const QDate& date)
{
    // Cleared before the login, so that a refusal leaves no earlier message behind. Without a
    // valid date the message is @A@000@K@09@.
    informex.clear();
    dossiernr.clear();
    if (QString refused = loginFor({}); !refused.isEmpty())
        return refused;
    QString message = "@A@000@K@09";
    if (date.isValid()) {
        const QString day = date.toString("ddMMyy");
        message += "@05@" + day + "@06@" + day;
    }
    informex = message + "@";
    return {};
}

QString KivInformexPontel::read_maatschappijen(const QDate&)
{
    informex.clear();
    dossiernr.clear();
    if (QString refused = loginFor({}); !refused.isEmpty())
        return refused;
    informex = "@A@903@K@001@";
    return {};
}

QString KivInformexPontel::communicationFolder() const
{
    const QString base = folderSetting(ctx.sysvar.winformex2_map_communicatie);
    return base.isEmpty() ? QString() : base + "Communicatie/";
}

// The jar's path must stay the second argument: approvedJar reads it there and onApprovedJar
// replaces it there.
Command KivInformexPontel::toolCommand(const QString& jar, const QString& input, const QString& output) const
{
    // The tools are the platform's Java programs; `java` is found on the search path, and no shell reads the line.
    return {.program = "java",
            .arguments = {"-jar", folderSetting(ctx.sysvar.winformex2_map_toolbox) + jar, "-accessNr=" + access_nr,
                          "-accessPass=" + access_pw, "-intermediary=" + intermed_nr, "-password=" + intermed_pw,
                          "-environment=" + ctx.sysvar.winformex2_omgeving.trimmed().toLower(),
                          "-agreement=" + ctx.sysvar.winformex2_goedkeurings_nummer.trimmed(),
                          "-checkDigit=" + check_digit, "-inputPath=" + input, "-outputPath=" + output},
            .workingFolder = {}};
}

ApprovedProgram KivInformexPontel::approvedJar(const Command& tool) const
{
    // The toolbox folder is every sender's; `java` itself comes from the search path of the user who sends.
    return ApprovedProgram(ctx, tool.arguments.value(1));
}

Command KivInformexPontel::onApprovedJar(Command tool, const ApprovedProgram& jar)
{
    // tool is a copy, so m_dataTool keeps the toolbox path and a later run checks that path again.
    tool.arguments[1] = jar.path();
    return tool;
}

ProcessResult KivInformexPontel::runDataTool()
{
    if (m_dataTool.program.isEmpty())
        return {.error = "Er is geen bericht klaargezet voor Informex."};
    // Held in a local until runProcess returns, as the command that runs names the path this
    // object gives.
    const ApprovedProgram jar = approvedJar(m_dataTool);
    if (!jar.refusal().isEmpty())
        return {.error = jar.refusal()};
    return runProcess(onApprovedJar(m_dataTool, jar), {.input = {}, .timeout = std::chrono::minutes(10)});
}

std::optional<PlainFolder> KivInformexPontel::openProjectPhotos(const QString& code) const
{
    // The photos of project P12 are looked for in fotos/P12, below exedir when creation is set and
    // below progdir otherwise.
    const QString base = ctx.appl.creation ? ctx.appl.exedir : ctx.appl.progdir;
    return PlainFolder::open(folderSetting(base), {"fotos", code.trimmed()});
}

} // namespace orbelin::claims
