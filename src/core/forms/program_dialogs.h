#pragma once

#include "ui/form.h"

namespace orbelin {

/// `kivdownload`: fetches a new version of the program from the firm's FTP site and keeps the FTP settings.
/// `kivabout`: the program's name, version and date, the firm and the user, and the error log.
void registerProgramDialogs(FormRegistry& forms);

} // namespace orbelin
