#pragma once

#include "core/context.h"
#include "platform/db/row.h"

#include <QString>

#include <optional>

// What the mail settings keep: this PC's log-in for the mail server, and the subject and text of the mail of each kind
// of document.

namespace orbelin {

/// This PC's mail log-in, in its "EML" row of `f_usset`. It is the user's who stored it there: only he reads its
/// password, sealed with his own key, and only he and the administrators change it.
struct MailLogIn {
    QString user;
    QString password;
    bool login = false;
};
/// The row is made when it is missing. A log-in that another user stored gives nothing.
MailLogIn readMailLogIn(Context& ctx);
/// The password is kept sealed; an old one in the clear is sealed as soon as it is stored again. False, after telling
/// the user, where another user's log-in is kept for this PC and he is no administrator.
bool storeMailLogIn(Context& ctx, const MailLogIn& logIn);
/// At the start of a session: this PC's mail log-in as an earlier version kept it, in the clear or sealed with the
/// dossier's key that every user of the dossier reads, is sealed with the user's own key and becomes his, as though
/// he stored it again. A log-in that is somebody's, has no password or one that cannot be opened stays as it is, and
/// so does the row when a key cannot be read or made or the database fails: nothing here keeps a session from
/// starting. True when it was sealed.
bool sealOldMailLogIn(Context& ctx);
/// The log-in that a row holds for the user of `ctx`: nothing where another user stored it. A password sealed with
/// the dossier's key by an earlier version, or one in the clear, is read as long as the row is nobody's.
std::optional<MailLogIn> mailLogInOf(Context& ctx, const db::Row& row);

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
