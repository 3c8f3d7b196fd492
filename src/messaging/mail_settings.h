#pragma once

#include "core/context.h"

#include <QString>

#include <optional>

// What the mail settings keep: this PC's log-in for the mail server, and the subject and text of the mail of each kind
// of document.

namespace orbelin {

/// This PC's mail log-in, in its "EML" row of `f_usset`.
struct MailLogIn {
    QString user;
    QString password;
    bool login = false;
};
/// The row is made when it is missing.
MailLogIn readMailLogIn(Context& ctx);
/// The password is kept sealed; an old one in the clear is sealed as soon as it is stored again.
void storeMailLogIn(Context& ctx, const MailLogIn& logIn);
/// A stored password as it was typed: opened when it is sealed, as it stands when it is an old one in the clear.
QString openedMailPassword(Context& ctx, const QString& stored);

/// The mail of one kind of document, kept on the counter row of its code in `nrpx`.
struct DocumentMailTexts {
    QString subject;
    QString body;
    bool review = false; ///< the user may change the message before it is sent
    bool header = false; ///< the main data are printed in it
};
/// Nothing for a code whose numbering has not begun; the counter of the lists ("LST") is made at once.
std::optional<DocumentMailTexts> readDocumentMailTexts(Context& ctx, const QString& code);
/// A code without a counter row keeps nothing, as the numbering has not begun for it. What goes to the customers is
/// the administrators': anybody else is told that he has no right, and false comes back.
bool storeDocumentMailTexts(Context& ctx, const QString& code, const DocumentMailTexts& texts);

} // namespace orbelin
