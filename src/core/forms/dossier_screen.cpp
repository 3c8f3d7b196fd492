/*
 * Builds the start dialog and settles which dossier name it leaves in m_result. The constructor
 * fills the list, proposes an entry, starts a one-shot idle timer and installs an event filter on
 * the whole application. From then on the filter handles keys, and the buttons and the timer close
 * the dialog. OK, cancel and the time-out all end in accept(), so a caller has to read result()
 * rather than the dialog code.
 */
#include "core/forms/dossier_screen.h"

#include "ui/look.h"
#include "ui/window_prompt.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace orbelin {

namespace {

constexpr char modelDossier[] = "BASE.DOS";

/// The product's own picture: its name on a band in the house colours.
class Splash : public QWidget {
public:
    Splash() { setFixedSize(420, 130); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient band(0, 0, width(), height());
        band.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
        band.setColorAt(1, QColor(0x2e, 0x75, 0xb6));
        painter.fillRect(rect(), band);
        painter.setPen(Qt::white);
        QFont name = font();
        name.setPixelSize(40);
        name.setBold(true);
        painter.setFont(name);
        // Both texts are centred vertically in shifted rectangles. At a height of 130 the name's
        // runs from 0 to 110, with its middle at 55, and the line's from 50 to 130, with its
        // middle at 90, so they stay clear of each other.
        painter.drawText(rect().adjusted(24, 0, 0, -20), Qt::AlignLeft | Qt::AlignVCenter, "Orbelin");
        QFont line = font();
        line.setPixelSize(13);
        painter.setFont(line);
        painter.drawText(rect().adjusted(26, 50, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         "Facturatie, voorraad en boekhouding");
    }
};

} // namespace

DossierScreen::DossierScreen(const QStringList& dossiers, std::function<void(const QString&)> repair, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_list(new QComboBox),
      m_repair(new QPushButton), m_onRepair(std::move(repair))
{
    setObjectName("licentie");
    setWindowTitle("Orbelin");
    setFrameStyle();

    m_list->setObjectName("dossier");
    m_list->addItems(dossiers);
    m_list->setEditable(false);
    m_list->setMinimumContentsLength(20);
    m_list->setCurrentIndex(proposed(dossiers));

    m_repair->setObjectName("herstel");
    m_repair->setIcon(themeIcon("database-index"));
    m_repair->setToolTip("Database herstellen");
    m_repair->setEnabled(false);
    // A push button in a QDialog is auto-default unless told otherwise, and would take Enter from
    // OK while it has the focus.
    m_repair->setAutoDefault(false);
    connect(m_repair, &QPushButton::clicked, this, [this] {
        // The callback may be empty, and calling an empty std::function throws. The dossier is
        // read at the click, so it is the one selected then.
        if (m_onRepair)
            m_onRepair(shown());
    });

    auto* ok = new QPushButton("OK");
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Annuleren");
    cancel->setObjectName("cancel");
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_result = shown();
        accept();
    });

    auto* choice = new QFormLayout;
    choice->setHorizontalSpacing(spacing::margin * 2);
    choice->addRow("Dossier", m_list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_repair);
    buttons->addStretch();
    buttons->setSpacing(spacing::inRow);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* below = new QVBoxLayout;
    below->setContentsMargins(spacing::margin * 2, spacing::margin * 2, spacing::margin * 2, spacing::margin * 2);
    below->addLayout(choice);
    below->addSpacing(spacing::betweenBlocks);
    below->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(new Splash);
    layout->addLayout(below);
    // Comes after the layouts are filled, as the size hint is computed from their contents.
    setFixedSize(sizeHint());

    // Gives result() a value from the start, for a close that passes none of the handlers, such as
    // Escape.
    m_result = shown();
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMilliseconds);
    connect(&m_idle, &QTimer::timeout, this, [this] { timedOut(); });
    m_idle.start();
    // Keys go to the child with the focus; a filter on the application sees them whichever child
    // that is.
    qApp->installEventFilter(this);
}

void DossierScreen::setFrameStyle()
{
    setStyleSheet("DossierScreen { border: 1px solid #1f4e79; }");
}

QString DossierScreen::shown() const
{
    return m_list->currentText();
}

int DossierScreen::proposed(const QStringList& dossiers)
{
    if (dossiers.isEmpty())
        return -1;
    // For example, "base.dos" followed by another dossier gives 1, while "base.dos" alone gives 0.
    // The -1 above is the combo box's index for no selection.
    return dossiers.size() >= 2 && dossiers.first().compare(modelDossier, Qt::CaseInsensitive) == 0 ? 1 : 0;
}

bool DossierScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed in another window, such as a message box above this one, neither unlock the
    // repair nor extend the minute.
    if (event->type() == QEvent::KeyPress && isVisible() && isActiveWindow()) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
            m_repair->setEnabled(true);
            m_idle.stop();
            // After F9 the time-out is off for as long as the dialog lives, so a long repair
            // cannot be followed by an unexpected exit.
            disconnect(&m_idle, nullptr, this, nullptr);
            return true;
        }
        // Starting a running timer begins its minute anew. The test keeps a key after F9 from
        // reviving the stopped timer.
        if (m_idle.isActive())
            m_idle.start();
    }
    return QDialog::eventFilter(watched, event);
}

void DossierScreen::confirm()
{
    // The message informs and does not block: the model dossier is still returned after it.
    if (shown().toLower() == "base.dos")
        showMessageBox(this, {.text = "Opgelet ! U werkt nu in de basisdossier. Deze dossier wordt enkel gebruikt voor "
                                      "creatievan nieuwe dossiers, en mag niet gebruikt worden om in te werken.",
                              .kind = MessageKind::Information,
                              .caption = "Orbelin"});
    m_result = shown();
    accept();
}

void DossierScreen::timedOut()
{
    m_result = "Exit";
    accept();
}

} // namespace orbelin
