#pragma once

#include "core/context.h"
#include "core/dossier.h"

#include <memory>

// Another dossier of the installation, opened for the user who is logged in to this one. On a server where each user
// has a role of his own it opens as a login opens it: as the login's role, which only reads, until the user is let in
// there, and then as his own role in that dossier, so that he writes there no more than his rights there allow.

namespace orbelin {

/// The database of `dossier` as the login finds it: on a server with roles as the role that only reads. Throws
/// db::Error.
std::unique_ptr<db::Database> openForLogin(const Dossier& dossier, db::OpenOptions options = {});

/// Goes on in `other` as the user of `here` goes on there: as his own role, with the password that he typed at the
/// login or else the one of his password file, or, logged in by the support code, as the owner, as a code's login
/// does. Nothing on SQLite or a server without roles. Throws db::Error when the server refuses.
void signInAsHere(const Context& here, db::Database& other);

/// Both at once, for work that needs no right of its own beyond being a user there.
std::unique_ptr<db::Database> openSignedIn(const Context& here, const Dossier& dossier,
                                           const db::OpenOptions& options = {});

} // namespace orbelin
