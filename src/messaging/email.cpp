/*
 * Prepares a mail for a document and sends it, through an SMTP server or the desktop's mail
 * program. getemail() comes first: it fills the log-in, the texts and the recipient in the
 * object's fields and asks for a review where one is needed. sendmail() then waits for the file
 * and picks the route from the settings. sendmail_cdo() and Email_verzenden() stand apart from
 * this path: they take the whole message as arguments and go straight to the server.
 */
#include "messaging/email.h"

#include "core/appl.h"
#include "core/expression_scope.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/mail_settings.h"
#include "platform/db/database.h"
#include "platform/expr/expression.h"
#include "platform/files/file_in_use.h"
#include "platform/system/process.h"
#include "platform/values/clock.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"

#include <QFileInfo>
#include <QThread>

namespace orbelin {
namespace {

const QString mailtoPrefix = "mailto:";

// Looks only at the very start of the text, so callers trim it first.
QString withoutMailto(const QString& address)
{
    return address.startsWith(mailtoPrefix, Qt::CaseInsensitive) ? address.mid(mailtoPrefix.size()) : address;
}

/// The texts of the languages that a counter row may hold, in the order of `Kt`.
struct LanguageTexts {
    QString dutch, french, english, german, spanish, italian;

    QString in(const QString& language) const
    {
        // A blank text falls back to the Dutch one, which may be blank itself. The texts arrive
        // here already filled in, so one whose expressions all come out empty counts as blank too.
        const QString chosen = Kt(language, dutch, french, english, german, spanish, italian);
        return chosen.trimmed().isEmpty() ? dutch : chosen;
    }
};

/// A text's "[...]" filled in from the document being printed and what every expression may read.
QString expanded(Context& ctx, const QString& text, const expr::Scope* document)
{
    if (!document)
        return xEval(ctx, text);
    // The document's names come first; what it lacks comes from the context.
    class Joined : public expr::Scope {
    public:
        // Keeps references only: both scopes must outlive the evaluation.
        Joined(const expr::Scope& first, const expr::Scope& second) : m_first(first), m_second(second) {}
        std::optional<Value> value(const QString& name) const override
        {
            // A name that the document knows hides the same name in the context, even when its
            // value is empty.
            if (auto found = m_first.value(name))
                return found;
            return m_second.value(name);
        }
        std::optional<Value> member(const QString& owner, const QString& name) const override
        {
            if (auto found = m_first.member(owner, name))
                return found;
            return m_second.member(owner, name);
        }
        QDateTime now() const override { return m_second.now(); }

    private:
        const expr::Scope& m_first;
        const expr::Scope& m_second;
    };
    const ContextScope context(ctx);
    return expr::xEval(text, Joined(*document, context));
}

} // namespace

// Splits on semicolons and drops blank parts, so that a trailing or doubled semicolon gives no
// empty recipient.
QStringList recipientList(const QString& to)
{
    QStringList addresses;
    for (const QString& part : to.split(';'))
        if (!part.trimmed().isEmpty())
            addresses << part.trimmed();
    return addresses;
}

// Looks for the log-in kept for this PC. When there is none that this user may use, `login`,
// `user` and `pw` keep what they held.
void KivEmail::readLogIn(Context& ctx)
{
    using namespace f_usset;
    const std::optional<db::Row> row = ctx.db.find(tag::code, {ctx.appl.machine, "EML"});
    if (!row)
        return;
    // Another user's log-in on this PC is his, and his mail goes out under it only for him.
    const std::optional<MailLogIn> stored = mailLogInOf(ctx, *row);
    if (!stored)
        return;
    login = stored->login;
    user = stored->user;
    pw = stored->password;
}

// Writes the address in `to` back to the record of the customer, the customer's contact or the
// supplier. It relies on findRecipient(), which sets `email_van_contact` and clears a code that
// does not exist.
void KivEmail::storeAddress(Context& ctx) const
{
    const QString address = to.trimmed();
    // Gives up without a word when the record is gone or its lock cannot be had: the address is
    // then simply not stored.
    const auto store = [&](const db::Tag& tag, const db::Key& key, const db::Field<QString>& field) {
        const std::optional<db::Row> row = ctx.db.find(tag, key);
        if (!row)
            return;
        // Lives until the end of the lambda, so the record stays locked until the transaction is
        // over.
        const db::EditLock lock = ctx.db.tryLock(*row);
        if (!lock)
            return;
        db::Row changed = *row;
        ctx.db.transaction([&] { ctx.db.save(changed.set(field, address)); });
    };
    if (!klt.isEmpty() && email_van_contact)
        store(f_kppx::tag::klant, {klt, contact}, f_kppx::kp_email);
    else if (!klt.isEmpty())
        store(klpx::tag::code, {klt}, klpx::kl_email);
    else if (!lev.isEmpty())
        store(lvpx::tag::lvcod, {lev}, lvpx::lv_email);
}

// Makes the subject and the body from the master row of a counter and reads there whether the user
// must see the mail first. Without such a row all three stay as they are.
void KivEmail::readTexts(Context& ctx, const QString& code, const QString& language, const expr::Scope* document)
{
    using namespace nrpx;
    const std::optional<db::Row> counter = ctx.db.first(db::Query(table).where(nr_cod == code && nr_master == true));
    if (!counter)
        return;
    const db::Row& row = *counter;
    // Fills in all six languages before one is chosen, so the expressions of the unused languages
    // are evaluated as well. `prepare` gets the raw text, before its "[...]" are filled in.
    const auto texts = [&](const auto& nl, const auto& fr, const auto& en, const auto& de, const auto& sp,
                           const auto& it, const std::function<QString(const QString&)>& prepare) {
        const auto one = [&](const QString& text) { return expanded(ctx, prepare(text), document); };
        return LanguageTexts{one(row[nl]), one(row[fr]), one(row[en]), one(row[de]), one(row[sp]), one(row[it])};
    };
    // A subject that the caller set stays; one that an earlier mail made is made again, for this document.
    if (subject.isEmpty() || subject == m_madeSubject) {
        subject = texts(nr_emailsubject, nr_emailsubject_fr, nr_emailsubject_en, nr_emailsubject_de, nr_emailsubject_sp,
                        nr_emailsubject_it, [](const QString& text) { return text; })
                      .in(language)
                      .trimmed();
        // Remembered to tell a made subject from a set one. If this mail made "Factuur 12" and
        // nobody changed it, the next call finds the two equal and makes a new subject; if it was
        // changed in between, they differ and the changed one stays.
        m_madeSubject = subject;
    }
    // Unlike the subject, the body is made again on every call, whatever it held.
    body = texts(nr_emailbody, nr_emailbody_fr, nr_emailbody_en, nr_emailbody_de, nr_emailbody_sp, nr_emailbody_it,
                 [this](const QString& text) { return getemail_body_custom(text); })
               .in(language);
    showdlg = row[nr_emaildlg];
}

namespace {

/// Where the address of a customer or a supplier and of their contacts is kept.
struct AddressBook {
    const db::Tag& contacts;
    const db::Field<QString>& contactName;
    const db::Field<QString>& contactAddress;
    const db::Tag& parties;
    const db::Field<QString>& partyName;
    const db::Field<QString>& partyAddress;
};

const AddressBook customers{f_kppx::tag::klant, f_kppx::kp_nam, f_kppx::kp_email,
                            klpx::tag::code,    klpx::kl_nam,   klpx::kl_email};
const AddressBook suppliers{f_kplvpx::tag::lev, f_kplvpx::kp_nam, f_kplvpx::kp_email,
                            lvpx::tag::lvcod,   lvpx::lv_nam,     lvpx::lv_email};

} // namespace

// Settles `to` in a fixed order: the contact's address, then what `to` already held, then the
// address of the customer or supplier. A customer goes before a supplier when both codes are
// filled.
void KivEmail::findRecipient(Context& ctx)
{
    const bool customer = !klt.isEmpty();
    if (!customer && lev.isEmpty()) {
        to = withoutMailto(to.trimmed());
        return;
    }
    const AddressBook& book = customer ? customers : suppliers;
    // A reference, so that clearing it below empties `klt` or `lev` itself.
    QString& party = customer ? klt : lev;
    // A contact without an address is passed over. One that has an address replaces even a `to`
    // that was already filled.
    if (!contact.isEmpty())
        if (const auto person = ctx.db.find(book.contacts, {party, contact});
            person && !(*person)[book.contactAddress].trimmed().isEmpty()) {
            emailnaam = (*person)[book.contactName];
            to = (*person)[book.contactAddress];
            email_van_contact = true;
        }
    // Only an empty `to` gets here, so an address that was set beforehand is kept, and the code is
    // then not checked either.
    if (to.trimmed().isEmpty()) {
        if (const auto found = ctx.db.find(book.parties, {party})) {
            emailnaam = (*found)[book.partyName];
            to = (*found)[book.partyAddress];
        } else {
            // A code that does not exist is forgotten, so that nothing is stored with it.
            party.clear();
        }
    }
    to = withoutMailto(to.trimmed());
}

// Gets the mail ready for sendmail(); true means that it may go out.
bool KivEmail::getemail(Context& ctx, const QString& hostCode, const expr::Scope* document)
{
    readLogIn(ctx);
    // Where the address came from is learnt anew for each mail, so that a correction lands on this one's record.
    email_van_contact = false;
    QString language;
    if (!klt.isEmpty())
        language = ctx.db.lookup(klpx::tag::code, {klt}, klpx::kl_t).trimmed();
    else if (!lev.isEmpty())
        language = ctx.db.lookup(lvpx::tag::lvcod, {lev}, lvpx::lv_t).trimmed();
    // Also for a mail to neither a customer nor a supplier.
    if (language.isEmpty())
        language = "N";
    // A `bestandscode` that is set goes before the code of the caller.
    readTexts(ctx, bestandscode.isEmpty() ? hostCode : bestandscode, language, document);
    findRecipient(ctx);

    // Has to follow both calls above: readTexts() sets `showdlg` and the subject, findRecipient()
    // the address.
    const bool needsReview = showdlg || to.trimmed().isEmpty() || subject.trimmed().isEmpty();
    if (ctx.sysvar.__email_outlook || !needsReview)
        return true;
    // With nobody to ask, only a missing recipient holds the mail back; an empty subject or
    // `showdlg` does not.
    if (!review)
        return !to.trimmed().isEmpty();
    return review(*this);
}

// Blocks the calling thread until the file exists and is no longer in use. It looks before it
// sleeps, so a file that is ready costs no time.
bool KivEmail::waitForFile(Context& ctx, const QString& file)
{
    for (int waited = 0; !QFileInfo::exists(file) || isInUse(file); ++waited) {
        // One turn is one second of sleep. With a limit of 10 the file is looked at eleven times,
        // the last time after ten seconds.
        if (waited >= attachmentWait.count()) {
            m_lastError = "Bestand bestaat niet of kan niet worden aangemaakt : " + file;
            ctx.prompt.tell(m_lastError);
            return false;
        }
        QThread::sleep(1);
    }
    return true;
}

// Puts the document itself first, then the files that `bijlage` lists between semicolons. Names
// that do not exist are left out silently, and only the document is waited for, in sendmail().
QStringList KivEmail::attachments(const QString& file) const
{
    QStringList paths;
    if (!file.isEmpty() && QFileInfo::exists(file))
        paths << file;
    for (const QString& extra : bijlage.split(';'))
        if (!extra.trimmed().isEmpty() && QFileInfo::exists(extra.trimmed()))
            paths << extra.trimmed();
    return paths;
}

bool KivEmail::openDesktopMail(Context& ctx, const DesktopMail& mail)
{
    // Each value is an argument of its own, so spaces, quotes and line breaks in a subject or body
    // need no escaping here.
    Command command{.program = "xdg-email", .arguments = {"--utf8"}};
    if (!mail.subject.isEmpty())
        command.arguments << "--subject" << mail.subject;
    if (!mail.body.isEmpty())
        command.arguments << "--body" << mail.body;
    for (const QString& path : mail.attachments)
        command.arguments << "--attach" << path;
    for (const QString& address : mail.cc)
        command.arguments << "--cc" << address;
    for (const QString& address : mail.bcc)
        command.arguments << "--bcc" << address;
    // Addresses go last, after "--", so that none is read as an option.
    command.arguments << "--";
    for (const QString& address : mail.to)
        command.arguments << address;
    // Success says only that xdg-email ended well; whether the message is sent is up to the user
    // in the mail program.
    const ProcessResult result = runProcess(command, {.timeout = std::chrono::seconds(30)});
    if (result.ok())
        return true;
    ctx.prompt.tell("Email kan niet worden verstuurd : " + result.error);
    return false;
}

// Built from the settings on each call. sendThroughServer() may still replace the log-in in its
// copy; sendmail_cdo() uses it as it is.
SmtpServer storedSmtpServer(Context& ctx)
{
    const KivSysvar& settings = ctx.sysvar;
    SmtpServer server{.host = settings.email_cdo_server.trimmed(),
                      .port = settings.email_cdo_port,
                      .secure = settings.email_cdo_secure};
    // Position 2 in the list of the settings form is "Basic"; 0 and 1 ("Geen") send without a log-in.
    if (settings.email_cdo_authenticate == 2) {
        server.user = settings.email_cdo_user;
        server.password = settings.email_cdo_password;
    }
    return server;
}

bool KivEmail::sendThroughServer(Context& ctx, const QString& file)
{
    SmtpServer server = storedSmtpServer(ctx);
    // The log-in from readLogIn() replaces the one of the settings, also when those ask for none.
    // Host, port and the sender's address still come from the settings.
    if (login && !user.isEmpty()) {
        server.user = user;
        server.password = pw;
    }
    const MailMessage message{.from = ctx.sysvar.email_cdo_from.trimmed(),
                              .to = recipientList(to),
                              .subject = subject,
                              .body = body,
                              .attachments = attachments(file),
                              .date = ctx.clock.now()};
    const SendResult sent = sendSmtp(server, message);
    if (sent.ok())
        return true;
    m_lastError = "Email kan niet worden verstuurd : " + sent.error;
    ctx.prompt.tell(m_lastError);
    return false;
}

// Sends what getemail() prepared, with `file` as the first attachment. False means that it failed.
bool KivEmail::sendmail(Context& ctx, const QString& file)
{
    // Cleared first, so that an error left there belongs to this attempt.
    m_lastError.clear();
    if (!file.isEmpty() && !waitForFile(ctx, file))
        return false;

    // Built only after the wait: attachments() skips what does not exist, so a file still being
    // made would be missing.
    const DesktopMail mail{.to = recipientList(to), .subject = subject, .body = body, .attachments = attachments(file)};
    if (ctx.sysvar.__email_outlook || useoutlook)
        return openClient(ctx, mail);

    // This stops an empty name too, which was not waited for above. A mail without a file can
    // therefore leave only through the mail client in the branch above.
    if (!QFileInfo::exists(file)) {
        m_lastError = "Bestand bestaat niet : " + file;
        ctx.prompt.tell(m_lastError);
        return false;
    }
    // Without a server the desktop's mail program takes the message, and the user sends it from there.
    if (ctx.sysvar.email_cdo_server.trimmed().isEmpty())
        return openClient(ctx, mail);
    // Set before the attempt, so it is true after a failed one as well.
    logsession = true;
    return sendThroughServer(ctx, file);
}

// The parameters hide the fields of the same names, so the prepared mail is neither used nor
// changed; only `m_lastError` is. Nothing is told to the user: a caller that gets false finds the
// reason there.
bool KivEmail::sendmail_cdo(Context& ctx, const QString& subject, const QString& body, const QString& from,
                            const QString& to, const QString& cc, const QString& file1, const QString& file2,
                            const QString& file3, const QString& bcc)
{
    // Works on the whole list at once, before recipientList() splits it.
    const auto address = [](const QString& text) { return withoutMailto(text.trimmed().toLower()); };
    MailMessage message{.from = from.isEmpty() ? ctx.sysvar.email_cdo_from.trimmed() : from,
                        .to = recipientList(address(to)),
                        .subject = subject.trimmed(),
                        .body = body.trimmed(),
                        .date = ctx.clock.now()};
    if (!cc.trimmed().isEmpty())
        message.cc = recipientList(address(cc));
    if (!bcc.trimmed().isEmpty())
        message.bcc = recipientList(address(bcc));
    // Not checked for existence here, unlike in attachments().
    for (const QString& file : {file1, file2, file3})
        if (!file.isEmpty())
            message.attachments << file;
    const SendResult sent = sendSmtp(storedSmtpServer(ctx), message);
    m_lastError = sent.error;
    return sent.ok();
}

// Empties the recipient and the texts for a next mail. The log-in, `contact`, `bijlage` and
// `bestandscode` keep their values.
void KivEmail::reset()
{
    klt.clear();
    lev.clear();
    to.clear();
    emailnaam.clear();
    subject.clear();
    body.clear();
    // Goes together with the subject, so that no later subject is taken for one that an earlier
    // mail made.
    m_madeSubject.clear();
}

// Sends through the program's own `web_smtpserver` on port 25 without a log-in; from the mail
// settings it takes only the sender and whether the connection is secure. The user gets one fixed
// message on failure, without the server's reason.
bool Email_verzenden(Context& ctx, const QString& to, const QString& subject, const QString& body, const QString& cc,
                     const QString& file1, const QString& file2, const QString& file3)
{
    SmtpServer server{.host = ctx.appl.web_smtpserver, .port = 25, .secure = ctx.sysvar.email_cdo_secure};
    MailMessage message{.from = ctx.sysvar.email_cdo_from.trimmed(),
                        .to = recipientList(to),
                        .subject = subject,
                        .body = body,
                        .date = ctx.clock.now()};
    if (!cc.isEmpty())
        message.cc = recipientList(cc);
    for (const QString& file : {file1, file2, file3})
        if (!file.isEmpty())
            message.attachments << file;
    if (sendSmtp(server, message).ok())
        return true;
    ctx.prompt.tell("Mail kan niet verzonden worden");
    return false;
}

} // namespace orbelin
