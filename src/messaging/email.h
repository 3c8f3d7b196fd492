#pragma once

#include "core/context.h"
#include "messaging/smtp.h"

#include <QString>

#include <chrono>
#include <functional>

namespace orbelin {

namespace expr {
class Scope;
}

/// What the desktop's mail program is handed when it is to show a message: the user sends it from there.
struct DesktopMail {
    QStringList to;
    QStringList cc;
    /// Recipients whom the others do not see.
    QStringList bcc;
    QString subject;
    QString body;
    QStringList attachments;
};

/// One e-mail of a print, from the moment the print decides to mail until the message has left: the addressee, the
/// texts of the document code in the addressee's language, the review by the user, and the sending.
class KivEmail {
public:
    /// Recipients, separated by ";".
    QString to;
    QString subject;
    QString body;
    /// The addressee's name, for the compose form's caption.
    QString emailnaam;
    /// The customer, else the supplier, whose address is wanted.
    QString klt;
    QString lev;
    /// A contact of that party whose address comes first.
    QString contact;
    /// `to` came from that contact: the compose form stores a corrected address there.
    bool email_van_contact = false;
    /// Whose texts are used; the host print's code when empty.
    QString bestandscode;
    /// The user reviews the message before it is sent.
    bool showdlg = false;
    bool useoutlook = false;
    /// Further attachments, full paths separated by ";".
    QString bijlage;
    /// This PC's mail log-in, from its "EML" row. The password is held in memory only.
    bool login = false;
    QString user;
    QString pw;
    bool logsession = false;

    /// The compose form, which edits this object; false when the user cancelled. Set by the windows of the program.
    std::function<bool(KivEmail&)> review;
    /// Hands a message to the desktop's mail program; false, after saying why, when that failed.
    std::function<bool(Context&, const DesktopMail&)> openClient = openDesktopMail;
    /// How long `sendmail` waits for its attachment to be complete.
    std::chrono::seconds attachmentWait{30};

    virtual ~KivEmail() = default;

    /// Gathers recipient, subject and body, and lets the user review them when the code asks for it or something is
    /// missing. `document` adds the names of the document being printed to those the texts may use. False when the
    /// user cancelled: then nothing is to be sent.
    bool getemail(Context& ctx, const QString& hostCode, const expr::Scope* document = nullptr);
    /// Sends `file` with the further attachments. False when nothing was sent; the user has been told why.
    bool sendmail(Context& ctx, const QString& file);
    /// Straight to the stored mail server. False, without a message, when the server did not take it. The recipients
    /// of `bcc` get the message without a header that names them.
    bool sendmail_cdo(Context& ctx, const QString& subject, const QString& body, const QString& from, const QString& to,
                      const QString& cc = {}, const QString& file1 = {}, const QString& file2 = {},
                      const QString& file3 = {}, const QString& bcc = {});
    /// Keeps `to` as the address of where it came from: the contact, else the customer, else the supplier. A row that
    /// another user is editing is left alone.
    void storeAddress(Context& ctx) const;
    /// Forgets the addressee and the texts.
    void reset();

    /// Receives each body text before its placeholders are filled in.
    virtual QString getemail_body_custom(const QString& text) { return text; }

    /// Why the last send failed; empty after one that went well.
    const QString& lastError() const { return m_lastError; }

    static bool openDesktopMail(Context& ctx, const DesktopMail& mail);

private:
    void readLogIn(Context& ctx);
    void readTexts(Context& ctx, const QString& code, const QString& language, const expr::Scope* document);
    void findRecipient(Context& ctx);
    bool waitForFile(Context& ctx, const QString& file);
    QStringList attachments(const QString& file) const;
    bool sendThroughServer(Context& ctx, const QString& file);

    /// The subject that `getemail` made, which the next `getemail` makes anew; a subject set by the caller stays.
    QString m_madeSubject;
    QString m_lastError;
};

/// The mail server of the stored settings, with this PC's mail log-in when it has one.
SmtpServer storedSmtpServer(Context& ctx);

/// Sends a message over the server of the settings file. False after "Mail kan niet verzonden worden".
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool Email_verzenden(Context& ctx, const QString& to, const QString& subject, const QString& body,
                     const QString& cc = {}, const QString& file1 = {}, const QString& file2 = {},
                     const QString& file3 = {});

/// Splits "a; b;;c" into its addresses.
QStringList recipientList(const QString& to);

} // namespace orbelin
