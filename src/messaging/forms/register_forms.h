#pragma once

class QString;

namespace orbelin {

class FormRegistry;
class Context;
class KivEmail;

/// The compose form, the e-mail settings and the mail server settings.
void registerMessagingForms(FormRegistry& forms);
void registerComposeForm(FormRegistry& forms);
void registerMailSettings(FormRegistry& forms);
/// The FTP connection form.
void registerFtpForms(FormRegistry& forms);
/// The SMS form and the look-up of the standard messages.
void registerSmsForms(FormRegistry& forms);
/// The dialog that mails the error data.
void registerMailSenders(FormRegistry& forms);
/// The message window, the send form and the system panel of the internal messages.
void registerMessageForms(FormRegistry& forms);

/// Lets the user check the mail in the compose form; false when it was cancelled.
bool reviewMail(FormRegistry& forms, KivEmail& email);

/// Uploads one file with the transfer window on screen, and tells the user whether it arrived.
void ftp_upload(Context& ctx, const QString& file, const QString& server, const QString& user, const QString& password,
                int port);

} // namespace orbelin
