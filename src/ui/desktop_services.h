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

/// The system sound of a kind: 1 the default sound (code 0), 2 stop (16), 3 question (32), 4 exclamation (48),
/// 5 information (64). An empty kind (0) and any other value are the question.
int messageBeepCode(int kind);
/// The name of the desktop's sound for a code of `messageBeepCode`.
QString messageSoundName(int code);
/// Plays the system sound of a kind through the desktop's sound theme (`canberra-gtk-play`), or the plain alert where
/// the desktop has no sound player.
void xMessageBeep(int kind = 3);

/// The names of a table's fields, each after a comma (",name1,name2"), also put on the clipboard.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString ReturnFields(const Context& ctx, const QString& table);

/// Puts a fixed text on the background of the main window.
/// One of the named procedures that the program offers; nothing in the program calls it now.
void Screen_AddLabel(Context& ctx, const QString& caption, QPoint position, int width,
                     Qt::Alignment alignment = Qt::AlignLeft, bool bold = false);

} // namespace orbelin
