#pragma once

namespace orbelin {

class FormRegistry;
class KivEmail;

/// The compose form, the e-mail settings and the mail server settings.
void registerMessagingForms(FormRegistry& forms);
void registerComposeForm(FormRegistry& forms);
void registerMailSettings(FormRegistry& forms);

/// Lets the user check the mail in the compose form; false when it was cancelled.
bool reviewMail(FormRegistry& forms, KivEmail& email);

} // namespace orbelin
