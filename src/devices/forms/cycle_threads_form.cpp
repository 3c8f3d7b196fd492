/*
 * Keeps a weighing cycle's history on tabs made on demand: a line written for a page is appended
 * to that page's list, which is scrolled to its end and brought to the front.
 */
#include "devices/forms/cycle_threads_form.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbelin {

CycleThreadsForm::CycleThreadsForm(QWidget* parent) : QWidget(parent), m_pages(new QTabWidget(this))
{
    setObjectName("weighcyclus");
    setWindowTitle("Weegcyclus");
    m_pages->setObjectName("threadsData");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

QListWidget* CycleThreadsForm::history(int page)
{
    if (page < 1)
        return nullptr;
    // A first line for page 3 makes pages 1 to 3, so page n stays at tab index n - 1.
    while (m_pages->count() < page) {
        auto* list = new QListWidget;
        list->setObjectName("History");
        m_pages->addTab(list, "Stap " + QString::number(m_pages->count() + 1));
    }
    return static_cast<QListWidget*>(m_pages->widget(page - 1));
}

void CycleThreadsForm::addHistory(int page, const QString& line)
{
    if (QListWidget* list = history(page)) {
        list->addItem(line);
        list->scrollToBottom();
        m_pages->setCurrentWidget(list);
    }
}

} // namespace orbelin
