#pragma once

#include <QString>

namespace orbelin {

/// Downloads a picture: an http or https GET of the URL, whose body replaces the file only when the answer has status
/// 200. Any other answer, a failure or a time-out leaves the file as it was and is not reported. Gives the file name.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Get_Web_Foto(const QString& url, const QString& file, int timeoutSeconds = 30);

} // namespace orbelin
