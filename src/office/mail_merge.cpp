/*
 * Takes a merge request with its rows and carries the letter through to the desktop, the printer
 * or a mail message. `run` drives the rest: it gets the parsed template from `document`, merges
 * it, puts any kept letters in front, saves the result where the action needs a file, and only
 * then opens, prints or mails it. The template cache and the kept letters live on between runs,
 * while the last letter and its saved path belong to one run. Failures to read, write or print a
 * file are told through the prompt and come back as an empty result or false.
 */
#include "office/mail_merge.h"

#include "core/context.h"
#include "core/prompt.h"
#include "core/stored_files.h"
#include "messaging/email.h"
#include "office/odf_layout.h"
#include "platform/report/error.h"
#include "platform/report/printers.h"
#include "platform/values/clock.h"
#include "printing/print_run.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin::office {
MailMerge::MailMerge(Context& ctx) : m_ctx(ctx)
{
    mail = KivEmail::openDesktopMail;
    // Each message gets its own `KivEmail`. Like `mail` and `open`, this is a public member that
    // can be replaced before `run`.
    send = [](Context& c, const EmailData& e, const QString& attachment) {
        KivEmail email;
        return email.sendmail_cdo(c, e.subject, e.body, {}, e.to, e.cc, attachment, {}, {}, e.bcc);
    };
}

// The returned pointer belongs to the cache: a later call that reloads or drops this path ends its
// life, so copy or merge from it at once.
const OdfText* MailMerge::document(const QString& path)
{
    const QFileInfo file(path);
    // A path not seen before gets an empty entry here, whose null text forces the load below.
    Parsed& parsed = m_documents[file.absoluteFilePath()];
    // A template that was edited between two runs shows up by its time or size and is parsed
    // again.
    if (!parsed.text || parsed.modified != file.lastModified() || parsed.size != file.size()) {
        try {
            parsed.text = std::make_shared<OdfText>(OdfText::load(path));
            parsed.modified = file.lastModified();
            parsed.size = file.size();
            ++m_reads;
        } catch (const FileError& error) {
            // Without this the failed path would keep an empty or outdated entry. `parsed` refers
            // into the hash and must not be used after it.
            m_documents.remove(file.absoluteFilePath());
            m_ctx.prompt.tell(error.message());
            return nullptr;
        }
    }
    return parsed.text.get();
}

// An empty result means failure. Otherwise use the returned path rather than the one passed in,
// since a numbered save may have picked another name.
QString MailMerge::save(const OdfText& letter, const QString& path, bool numbered)
{
    try {
        const QFileInfo file(path);
        QDir().mkpath(file.absolutePath());
        if (!numbered) {
            letter.save(path);
            return path;
        }
        // Named and written in one step, so that two users never take one name.
        return QDir(file.absolutePath())
            .filePath(storeNewFile(file.absolutePath(), file.fileName(), letter.package().write()));
    } catch (const FileError& error) {
        m_ctx.prompt.tell(error.message());
        return {};
    }
}

bool MailMerge::print(const OdfText& letter, const MergeRequest& request)
{
    const report::Printers printers = printing::printersOf(m_ctx);
    const QString name = printer.isEmpty() ? printers.defaultName() : printer;
    if (name.isEmpty()) {
        m_ctx.prompt.tell("Er is geen printer geinstalleerd");
        return false;
    }
    // Only the last extension is dropped: "reminder.v2.odt" gives the title "reminder.v2".
    const QString title = request.title.isEmpty() ? QFileInfo(request.mainDocument).completeBaseName() : request.title;
    try {
        const QByteArray pdf = printedPdf(letter, title);
        printers.printPdf(pdf, title, pageSetupOf(letter).paper,
                          {.printer = name, .copies = std::max(request.printCopies, 1)});
        return true;
    } catch (const report::Error& error) {
        m_ctx.prompt.tell(QString::fromUtf8(error.what()));
    } catch (const FileError& error) {
        m_ctx.prompt.tell(error.message());
    }
    return false;
}

bool MailMerge::run(const MergeRequest& request, const MergeData& data)
{
    // Cleared before anything can fail, so that the accessors never show the letter or path of an
    // earlier run.
    m_last.reset();
    m_saved.clear();
    // Editing without a dossier letter is the same as opening the main document. Nothing is
    // merged, and kept letters stay waiting.
    if (request.action == OpenMain || (request.action == Edit && request.mergeDoc.isEmpty())) {
        const OpenResult result = open(request.mainDocument);
        if (result != OpenResult::Opened)
            m_ctx.prompt.tell(openFailureText(result, request.mainDocument));
        return result == OpenResult::Opened;
    }
    const OdfText* main = document(request.mainDocument);
    if (!main)
        return false;
    OdfText letter = merge(*main, data, request.kind, m_ctx.clock.now());
    // A kept letter is not saved, logged or set as the last letter; it does all that as part of
    // the next document.
    if (request.action == Keep) {
        m_kept.push_back(std::move(letter));
        return true;
    }
    if (!m_kept.empty()) {
        prependLetters(letter, m_kept);
        m_kept.clear();
    }
    // Copied after the kept letters went in front, so the last letter is the whole document that
    // goes out.
    m_last = letter;
    // Mail and Send attach a file, so they need `mergeDoc` even though Print can do without; with
    // an empty one they end here with false.
    const bool saves = !request.mergeDoc.isEmpty() || request.action == Mail || request.action == Send;
    if (saves) {
        m_saved = request.mergeDoc.isEmpty() ? QString() : save(letter, request.mergeDoc, request.keepOthers);
        if (m_saved.isEmpty())
            return false;
    }
    if (!request.logPath.isEmpty()) {
        // The copy takes the name really used: a letter saved as "letter_2.odt" is logged under
        // that name, and an unsaved print under its template's name.
        const QString name = QFileInfo(m_saved.isEmpty() ? request.mainDocument : m_saved).fileName();
        // The letters of a run that share a document each keep their own copy.
        if (save(letter, QDir(request.logPath).filePath(name), true).isEmpty())
            return false;
    }
    switch (request.action) {
    case Edit: {
        // `m_saved` is filled here, because Edit without a `mergeDoc` returned at the top.
        const OpenResult result = open(m_saved);
        if (result != OpenResult::Opened)
            m_ctx.prompt.tell(openFailureText(result, m_saved));
        return result == OpenResult::Opened;
    }
    case Print:
        return print(letter, request);
    case Mail: {
        const DesktopMail message{.to = recipientList(request.email.to),
                                  .cc = recipientList(request.email.cc),
                                  .bcc = recipientList(request.email.bcc),
                                  .subject = request.email.subject,
                                  .body = request.email.body,
                                  .attachments = {m_saved}};
        return mail(m_ctx, message);
    }
    case Send:
        return send(m_ctx, request.email, m_saved);
    default:
        return false;
    }
}

} // namespace orbelin::office
