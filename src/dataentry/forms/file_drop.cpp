#include "dataentry/forms/file_drop.h"

#include "dataentry/forms/data_form.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace orbelin {

namespace {

constexpr char mailFormat[] = "message/rfc822";

/// Asks only for the formats: a mail's bytes travel once, with the drop.
bool carriesItems(const QMimeData& data)
{
    if (data.hasFormat(mailFormat))
        return true;
    const QList<QUrl> urls = data.urls();
    return std::ranges::any_of(urls, &QUrl::isLocalFile);
}

/// Accepts a drag of files or a mail, and takes the drop; the form's handler refuses it while editing, with a reason.
class DropFilter : public QObject {
public:
    DropFilter(KivDataForm& form, QWidget& target, std::function<void(const DroppedItems&)> store)
        : QObject(&target), m_form(form), m_store(std::move(store))
    {
        target.setAcceptDrops(true);
        target.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (carriesItems(*drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const DroppedItems items = droppedItems(*drop->mimeData());
        if (items.isEmpty())
            return false;
        drop->acceptProposedAction();
        m_form.run([&] { m_store(items); });
        return true;
    }

private:
    KivDataForm& m_form;
    std::function<void(const DroppedItems&)> m_store;
};

} // namespace

DroppedItems droppedItems(const QMimeData& data)
{
    DroppedItems items;
    if (data.hasFormat(mailFormat)) {
        items.mail = data.data(mailFormat);
        return items;
    }
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            items.files.append(url.toLocalFile());
    }
    return items;
}

void acceptDroppedItems(KivDataForm& form, QWidget& target, std::function<void(const DroppedItems&)> store)
{
    new DropFilter(form, target, std::move(store));
}

} // namespace orbelin
