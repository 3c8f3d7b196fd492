#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// Files and mails dragged from the desktop or a mail program onto a log.

namespace orbelin {

class KivDataForm;

/// What a drop carries: the local files of a URI list, or a mail as message/rfc822 data.
struct DroppedItems {
    QStringList files;
    QByteArray mail;

    bool isEmpty() const { return files.isEmpty() && mail.isEmpty(); }
};

/// What the dragged data offers; empty when it is neither files nor a mail.
DroppedItems droppedItems(const QMimeData& data);

/// Why nothing can be dropped now.
inline constexpr const char* dropWhileEditing =
    "Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd";

/// Makes `target` take drags of files and mails, and hands a drop to `store` through the form's run, so that a failure
/// is shown in the usual way. `store` refuses it with `dropWhileEditing` while the form is not browsing.
void acceptDroppedItems(KivDataForm& form, QWidget& target, std::function<void(const DroppedItems&)> store);

} // namespace orbelin
