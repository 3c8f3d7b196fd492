/*
 * Shows the pages of a job in a dialog while the job is still running. `start` makes the first
 * page, after which a timer with no interval keeps calling `makeSome`, so that `makePage` adds
 * pages to the store between the user's actions. A null `m_run` means that the job is over,
 * whether it ended or failed, and the loops that make pages stop on it. Turning pages goes through
 * `showPage`, which makes what is lacking, sets `m_current` and has `render` draw that one page.
 */
#include "platform/report/forms/preview_window.h"

#include "platform/report/error.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelin::report {
namespace {

/// How long the window may make pages in one go before it answers the user again.
constexpr int sliceMilliseconds = 40;

// The values are positions in the zoom list, whose first two entries must stay these; the
// percentages follow from position 2.
enum Zoom { PageWidth = 0, WholePage = 1 };

// An icon theme may lack the icon, and the button would then be blank, so it shows the fallback
// text instead.
QToolButton* toolButton(QWidget* parent, const QString& icon, const QString& fallback, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon::fromTheme(icon));
    if (button->icon().isNull())
        button->setText(fallback);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

} // namespace

PreviewWindow::PreviewWindow(Job job, const PreviewOptions& options, QWidget* parent)
    : QDialog(parent), m_job(std::move(job)), m_options(options), m_maker(new QTimer(this)),
      m_scroll(new QScrollArea(this)), m_picture(new QLabel), m_pageBox(new QSpinBox(this)),
      m_pageTotal(new QLabel(this)), m_zoom(new QComboBox(this))
{
    setWindowTitle("Afdrukvoorbeeld - " + m_job.displayTitle());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(options.modal);
    resize(900, 700);

    auto* first = toolButton(this, "go-first", "|<", "Eerste pagina");
    auto* previous = toolButton(this, "go-previous", "<", "Vorige pagina");
    auto* next = toolButton(this, "go-next", ">", "Volgende pagina");
    auto* last = toolButton(this, "go-last", ">|", "Laatste pagina");
    // `scale` reads the choice by position, so a change in this order needs the same change in
    // `Zoom` and `percents`.
    m_zoom->addItems({"Paginabreedte", "Volledige pagina", "50 %", "75 %", "100 %", "150 %", "200 %"});
    m_zoom->setToolTip("Zoom");
    m_pageBox->setMinimum(1);
    // Typing 12 then reports 12 once, when the entry is finished, and does not turn to page 1 on
    // the way.
    m_pageBox->setKeyboardTracking(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(first);
    bar->addWidget(previous);
    bar->addWidget(new QLabel("Pagina", this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageTotal);
    bar->addWidget(next);
    bar->addWidget(last);
    bar->addSpacing(16);
    bar->addWidget(m_zoom);
    bar->addStretch();
    if (m_options.print) {
        auto* print = new QPushButton(QIcon::fromTheme("document-print"), "Afdrukken", this);
        // Calls the window's own copy of the options, since a window that is not modal outlives
        // the call that opened it.
        connect(print, &QPushButton::clicked, this, [this] { m_options.print(); });
        bar->addWidget(print);
    }
    auto* close = new QPushButton("Sluiten", this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);

    m_picture->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_picture);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // The viewport is watched and not the window, because a scroll bar that comes or goes also
    // changes the room for the page.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(previous, &QToolButton::clicked, this, [this] { showPage(m_current - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(m_current + 1); });
    connect(last, &QToolButton::clicked, this, [this] {
        // The number of the last page is known only when the job is over, so the rest is made
        // first; the window does not answer meanwhile.
        finishPages();
        showPage(m_pages.count() - 1);
    });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != m_current)
            showPage(page - 1);
    });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { render(); });
    connect(m_maker, &QTimer::timeout, this, [this] { makeSome(); });
}

// To be called once, before the window is shown, so that a failure can still go to `outcome`. When
// `makePage` gives false without an error text, the job simply had no pages.
bool PreviewWindow::start(Outcome& outcome)
{
    try {
        m_run = std::make_unique<Run>(m_job);
        if (!makePage()) {
            outcome.error = m_error.isEmpty() ? QString("Er is niets af te drukken.") : m_error;
            return false;
        }
    } catch (const std::exception& error) {
        outcome.error = QString::fromUtf8(error.what());
        return false;
    }
    render();
    // With interval 0 the timer fires whenever the event loop has nothing else to do.
    m_maker->start(0);
    return true;
}

// True only when a page was added. The end of the job and a failure both drop `m_run`, without
// which `finishPages` would never leave its loop. Pages made before a failure stay in the store
// and can still be viewed.
bool PreviewWindow::makePage()
{
    if (!m_run)
        return false;
    try {
        const std::optional<Page> page = m_run->nextPage();
        if (!page) {
            m_run.reset();
            m_maker->stop();
            updateControls();
            return false;
        }
        m_pages.add(*page);
        return true;
    } catch (const std::exception& error) {
        stop(QString::fromUtf8(error.what()));
        return false;
    }
}

void PreviewWindow::makeSome()
{
    QElapsedTimer clock;
    clock.start();
    // The clock is read between pages, so one slow page can overrun the slice. At 15 ms a page,
    // pages start at 0, 15 and 30 ms and the next must wait for the following call.
    while (m_run && clock.elapsed() < sliceMilliseconds)
        makePage();
    updateControls();
}

void PreviewWindow::finishPages()
{
    while (m_run)
        makePage();
    updateControls();
}

void PreviewWindow::stop(const QString& error)
{
    m_run.reset();
    m_maker->stop();
    // While this is not empty, `updateControls` leaves the label alone, so the error stays
    // readable as the user turns pages.
    m_error = error;
    m_pageTotal->setText("- " + error);
}

void PreviewWindow::showPage(int index)
{
    // With 5 pages made, index 7 asks for three more. If the job ends at 6 pages, the clamp below
    // settles on index 5, the last one; an index of -1 becomes 0.
    while (index >= m_pages.count() && makePage()) {
    }
    const int page = std::clamp(index, 0, std::max(m_pages.count() - 1, 0));
    const bool turned = page != m_current;
    m_current = page;
    render();
    // Only a turned page starts at its top; asking for the page already shown keeps the scroll
    // position.
    if (turned)
        m_scroll->verticalScrollBar()->setValue(0);
}

double PreviewWindow::scale() const
{
    // Pixels per millimetre.
    const double screen = logicalDpiX() / 25.4;
    const int choice = m_zoom->currentIndex();
    if (m_pages.count() == 0)
        return screen;
    // The store's `at` is not const, while this method only needs the paper size, in millimetres.
    const QSizeF paper = const_cast<PageStore&>(m_pages).at(m_current).size;
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    // The lower bounds here and below keep the scale positive when the viewport is smaller than
    // the margin of 24 pixels. A room of 840 pixels for paper 210 mm wide gives 4 pixels per
    // millimetre.
    if (choice == PageWidth)
        return std::max(room.width() / paper.width(), 1.0);
    if (choice == WholePage)
        return std::max(std::min(room.width() / paper.width(), room.height() / paper.height()), 0.5);
    static const double percents[] = {50, 75, 100, 150, 200};
    // "100 %" is position 4 in the list, thus `percents[2]`, which gives the plain screen scale.
    return screen * percents[std::clamp(choice - 2, 0, 4)] / 100;
}

void PreviewWindow::render()
{
    if (m_pages.count() == 0)
        return;
    try {
        const Page page = m_pages.at(m_current);
        const double pixels = scale();
        const qreal ratio = devicePixelRatioF();
        // The image is sized in device pixels: 210 mm at 4 pixels per millimetre and a ratio of 2
        // makes it 1680 wide, shown as 840. Setting the ratio on the image lets the painter go on
        // counting in the 840.
        QImage image((page.size * pixels * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, m_options.smoothed);
        // The page is laid out in units, `unitsPerMillimetre` to the millimetre, whereas `pixels`
        // counts per millimetre.
        painter.scale(pixels / unitsPerMillimetre, pixels / unitsPerMillimetre);
        m_painter.paint(painter, page);
        painter.end();
        m_picture->setPixmap(QPixmap::fromImage(image));
    } catch (const std::exception& error) {
        m_picture->setText(QString::fromUtf8(error.what()));
    }
    updateControls();
}

void PreviewWindow::updateControls()
{
    // Without the blocker, setting the box would report a new value and start another `showPage`.
    // The maximum goes first, as a value above it would be cut off.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setMaximum(std::max(m_pages.count(), 1));
    m_pageBox->setValue(m_current + 1);
    if (m_error.isEmpty())
        m_pageTotal->setText(QString("van %1%2").arg(m_pages.count()).arg(m_run ? "+" : ""));
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        showPage(m_current + 1);
        return;
    case Qt::Key_PageUp:
        showPage(m_current - 1);
        return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            showPage(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            finishPages();
            showPage(m_pages.count() - 1);
            return;
        }
        break;
    case Qt::Key_Plus:
        // Steps through the list by position, fitting entries included: from the whole page, plus
        // goes to 50 %.
        m_zoom->setCurrentIndex(std::min(m_zoom->currentIndex() + 1, m_zoom->count() - 1));
        return;
    case Qt::Key_Minus:
        m_zoom->setCurrentIndex(std::max(m_zoom->currentIndex() - 1, 0));
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two fitting zooms depend on the room; a percentage needs no new drawing.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_zoom->currentIndex() <= WholePage)
        render();
    return QDialog::eventFilter(watched, event);
}

Outcome showPreview(const Job& job, QWidget* parent, const PreviewOptions& options)
{
    Outcome outcome;
    auto* window = new PreviewWindow(job, options, parent);
    // The window deletes itself on closing, so one that is not modal can live on after this
    // returns. One that fails to start is never closed and has to be deleted by hand.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->start(outcome)) {
        delete window;
        return outcome;
    }
    if (options.modal && options.runModal) {
        options.runModal(*window);
        window->close();
    } else if (options.modal) {
        window->exec();
    } else {
        window->show();
    }
    return outcome;
}

} // namespace orbelin::report
