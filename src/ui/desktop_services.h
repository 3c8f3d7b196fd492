#pragma once

#include "core/context.h"

#include <QStringList>

namespace orbelin {

struct FileRequest {
    /// The program folder when empty.
    QString folder = {};
    /// "Tekst;*.txt|Alle bestanden;"
    QString filters = {};
    bool several = false;
    QString separator = ",";
    bool save = false;
    /// The dialog's title and the text of its accepting button, when not the desktop's own.
    QString caption = {};
    QString acceptLabel = {};
};

/// Lets the user choose a file and returns its full path, or several joined by the separator. Empty when cancelled.
QString xGetFile(Context& ctx, const FileRequest& request = {});

/// The desktop's alert sound. It has just one, whatever the kind of message.
void xMessageBeep();

/// Puts a fixed text on the background of the main window.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void Screen_AddLabel(Context& ctx, const QString& caption, QPoint position, int width,
                     Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);

} // namespace orbelin
