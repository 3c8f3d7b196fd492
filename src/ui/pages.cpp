#include "ui/pages.h"

#include "ui/captions.h"
#include "ui/form.h"
#include "ui/look.h"

#include <QTabBar>

namespace orbelin {

namespace {

/// Without its tabs, the frame is as large as its largest page: the hidden row of tabs takes no room.
class TabFrame : public QTabWidget {
public:
    void hideTabs()
    {
        m_tabsHidden = true;
        tabBar()->hide();
        setDocumentMode(true);
        updateGeometry();
    }

    QSize sizeHint() const override { return m_tabsHidden ? largestPage(&QWidget::sizeHint) : QTabWidget::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return m_tabsHidden ? largestPage(&QWidget::minimumSizeHint) : QTabWidget::minimumSizeHint();
    }

private:
    QSize largestPage(QSize (QWidget::*hint)() const) const
    {
        QSize largest(0, 0);
        for (int index = 0; index < count(); ++index)
            largest = largest.expandedTo((widget(index)->*hint)());
        return largest;
    }

    bool m_tabsHidden = false;
};

const Page* pageOf(const Control& control)
{
    for (const Control* around = control.container(); around; around = around->container()) {
        if (const auto* page = dynamic_cast<const Page*>(around))
            return page;
    }
    return nullptr;
}

} // namespace

Page::Page(KivForm& form, const QString& caption, Item content)
    : Fluent(form), m_definedCaption(caption), m_caption(caption), m_content(std::move(content))
{
    setWidget(new QWidget);
}

Page& Page::onActivate(Action action)
{
    m_activate.push_back(std::move(action));
    return *this;
}

Page& Page::onDeactivate(Action action)
{
    m_deactivate.push_back(std::move(action));
    return *this;
}

Page& Page::createOnlyIf(bool condition)
{
    m_exists = condition;
    return *this;
}

QString Page::suggestedName() const
{
    return nameFromCaption(m_definedCaption);
}

bool Page::editableByRule() const
{
    return !options().editonlyif || options().editonlyif();
}

bool Page::shownByRule() const
{
    return options().uservisible && (!options().showonlyif || options().showonlyif());
}

void Page::activated()
{
    for (const Action& action : m_activate)
        action();
}

void Page::deactivated()
{
    for (const Action& action : m_deactivate)
        action();
}

PageFrame::PageFrame(KivForm& form, const std::vector<std::reference_wrapper<Page>>& pages)
    : Fluent(form), m_tabs(new TabFrame)
{
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    setWidget(m_tabs);
    for (Page& page : pages) {
        if (page.m_exists)
            m_pages.push_back(&page);
    }
    m_active = m_pages.empty() ? nullptr : m_pages.front();
    // The access key of a tab.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        if (index < 0 || !this->form().isOnScreen() || this->form().isClosed() || m_pages[index] == m_active)
            return;
        m_tabs->setCurrentWidget(m_active->widget());
        this->form().run([&] { activate(*m_pages[index]); });
    });
}

PageFrame& PageFrame::hideTabs()
{
    static_cast<TabFrame*>(m_tabs)->hideTabs();
    return *this;
}

void PageFrame::placed()
{
    for (Page* page : m_pages) {
        if (page->options().name.isEmpty())
            page->named(page->suggestedName());
        page->setContainer(this);
        buildInto(*page->widget(), form(), page, page->m_content, spacing::margin);
        m_tabs->addTab(page->widget(), page->m_caption);
    }
    if (m_active)
        m_tabs->setCurrentWidget(m_active->widget());
    fitTabs();
}

void PageFrame::fitTabs()
{
    // Every tab stays in sight, as long as the tabs fit on the smallest screen; beyond that they scroll.
    constexpr int widest = 1300;
    int wanted = m_tabs->tabBar()->sizeHint().width() + 2 * spacing::margin;
    // Many pages first give up some of the room around their captions.
    if (wanted > widest && m_tabs->tabBar()->styleSheet().isEmpty()) {
        m_tabs->tabBar()->setStyleSheet(
            "QTabBar::tab { padding: 4px 7px; margin-right: 1px; border: 1px solid palette(mid); border-bottom: none;"
            " border-top-left-radius: 3px; border-top-right-radius: 3px; background: palette(button); }"
            " QTabBar::tab:selected { background: palette(window); }"
            " QTabBar::tab:!selected { margin-top: 2px; }");
        wanted = m_tabs->tabBar()->sizeHint().width() + 2 * spacing::margin;
    }
    if (m_tabs->tabBar()->isVisible() || !m_tabs->documentMode())
        m_tabs->setMinimumWidth(std::min(wanted, widest));
}

QString PageFrame::translationKey(const Page& page) const
{
    return captionKey(page.m_definedCaption, page.path() + ".Caption");
}

void PageFrame::prepare()
{
    for (int index = 0; index < m_tabs->count(); ++index) {
        Page& page = *m_pages[index];
        page.m_caption = translatedCaption(form(), page.m_definedCaption, translationKey(page));
        m_tabs->setTabText(index, page.m_caption);
    }
    fitTabs();
    Control::prepare();
}

QString PageFrame::shownText() const
{
    return m_active ? m_active->shownText() : QString();
}

bool PageFrame::shownByRule() const
{
    return shownByStatus() && (!options().showonlyif || options().showonlyif());
}

void PageFrame::reload()
{
    const auto isUsable = [](const Page* page) { return page->isShownItself() && page->isEditable(); };
    for (Page* page : m_pages)
        page->refresh();
    if (const auto first = std::ranges::find_if(m_pages, isUsable); first != m_pages.end() && !isUsable(m_active))
        turnTo(**first);

    const QSignalBlocker quiet(m_tabs);
    for (int index = 0; index < m_tabs->count(); ++index) {
        if (m_tabs->isTabEnabled(index) != m_pages[index]->isEditable())
            m_tabs->setTabEnabled(index, m_pages[index]->isEditable());
        if (m_tabs->isTabVisible(index) != m_pages[index]->isShownItself())
            m_tabs->setTabVisible(index, m_pages[index]->isShownItself());
    }
}

bool PageFrame::activate(Page& page)
{
    if (&page == m_active)
        return true;
    Control* before = form().focus().current();
    if (!form().focus().leave(FocusCause::Mouse))
        return false;
    turnTo(page);
    // A page that sent the user back gives the cursor back where it was.
    if (m_active != &page && before && pageOf(*before) == m_active && before->canFocus())
        form().focus().moveTo(*before);
    if (form().isOnScreen() && !form().focus().current())
        form().focus().moveFirst(m_active);
    return true;
}

void PageFrame::turnBack()
{
    if (m_previous && m_previous != m_active)
        turnTo(*m_previous);
}

void PageFrame::turnTo(Page& page)
{
    if (&page == m_active)
        return;
    m_active->deactivated();
    m_previous = m_active;
    m_active = &page;
    page.activated();
    form().refreshInside(page);
    m_tabs->setCurrentWidget(m_active->widget());
}

void PageFrame::turn(int direction)
{
    const auto count = std::ssize(m_pages);
    auto index = std::ranges::find(m_pages, m_active) - m_pages.begin();
    for (qsizetype tried = 1; tried < count && !m_tabs->tabBar()->isHidden(); ++tried) {
        index = (index + direction + count) % count;
        if (m_pages[index]->isShownItself() && m_pages[index]->isEditable()) {
            activate(*m_pages[index]);
            return;
        }
    }
}

void PageFrame::bringToFront(const Control& child)
{
    if (const auto page = std::ranges::find(m_pages, &child); page != m_pages.end() && child.isEditable())
        turnTo(**page);
}

bool PageFrame::mousePress(QWidget& widget, QPoint position)
{
    if (&widget != m_tabs->tabBar())
        return false;
    const int index = m_tabs->tabBar()->tabAt(position);
    if (index >= 0 && m_pages[index]->isEditable())
        activate(*m_pages[index]);
    return true;
}

bool PageFrame::rightClick()
{
    if (Control::rightClick())
        return true;
    const auto text = m_active ? editTranslation(translationKey(*m_active), m_active->m_caption) : std::nullopt;
    if (text) {
        m_active->m_caption = *text;
        m_tabs->setTabText(m_tabs->currentIndex(), *text);
    }
    return text.has_value();
}

} // namespace orbelin
