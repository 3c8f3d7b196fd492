/*
 * Lets the user edit a layout on a drawn page, with the properties of the selected band or item in
 * a panel beside it. `m_layout` holds the truth: an edit changes it, calls `changed`, and has
 * `rebuild` throw away the shapes and draw new ones. The selection is kept as two indexes,
 * `m_band` and `m_item`, so it outlives the shapes. The panel's handlers hold references into
 * `m_layout`, so `showProperties` must follow whenever bands or items are added or removed. Saving
 * and previewing start from `m_layout` too.
 */
#include "platform/report/forms/designer_window.h"

#include "platform/expr/scope.h"
#include "platform/files/paths.h"
#include "platform/report/forms/preview.h"
#include "platform/report/layout_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelin::report {

namespace {

/// Pixels per millimetre on the editor's page.
constexpr double pixelsPerMm = 4;
/// The strip above each band that names it.
constexpr double captionHeight = 5;
// Side of the corner square in millimetres. The mouse catches it from one and a half times as far,
// 2.4 mm or 9.6 pixels.
constexpr double handle = 1.6;

// A name's place is the number of its `ItemKind`: the menu casts the index to the kind and the
// panel looks the name up by it, so both must keep the same order.
const QStringList kindNames = {"Tekst", "Veld", "Lijn", "Kader", "Afbeelding", "Barcode"};
// In the order of `BandKind`, for the same reason.
const QStringList bandNames = {"Paginahoofding", "Titel",      "Kolomhoofding", "Groepshoofding",
                               "Detail",         "Groepsvoet", "Samenvatting",  "Paginavoet"};

QString itemText(const Item& item)
{
    // Lines and boxes have no text and come out empty; an image shows the name of its file between
    // brackets.
    switch (item.kind) {
    case ItemKind::Label:
        return item.text.in("N");
    case ItemKind::Field:
        return '[' + item.value + ']';
    case ItemKind::Barcode:
        return "||| " + item.value;
    case ItemKind::Image:
        return "[" + item.text.in("N") + "]";
    default:
        return {};
    }
}

QLineEdit* lineEdit(QWidget* parent, const QString& text, const std::function<void(const QString&)>& take)
{
    auto* edit = new QLineEdit(text, parent);
    QObject::connect(edit, &QLineEdit::editingFinished, parent, [edit, take] {
        // Editing also finishes when the field merely loses focus. Without this test, walking
        // through the panel would mark the layout as changed. The mark is cleared before `take`,
        // so that Enter followed by a loss of focus reports the text once.
        if (edit->isModified()) {
            edit->setModified(false);
            take(edit->text());
        }
    });
    return edit;
}

QDoubleSpinBox* length(QWidget* parent, double value, const std::function<void(double)>& take, double least = 0)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(least, 2000);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(" mm");
    box->setLocale(QLocale(QLocale::Dutch, QLocale::Belgium));
    box->setValue(value);
    // Reports a typed number when it is complete: typing 120 would otherwise pass on 1, 12 and
    // 120, with a rebuild of the page for each.
    box->setKeyboardTracking(false);
    // Connected after the value is set, so that filling the box does not count as an edit.
    QObject::connect(box, &QDoubleSpinBox::valueChanged, parent, take);
    return box;
}

QCheckBox* tick(QWidget* parent, const QString& caption, bool value, const std::function<void(bool)>& take)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(value);
    QObject::connect(box, &QCheckBox::toggled, parent, take);
    return box;
}

} // namespace

/// A band on the editor's page: its caption strip and its room.
class BandShape : public QGraphicsRectItem {
public:
    BandShape(const Band& band, double width, double top)
        : QGraphicsRectItem(0, 0, width * pixelsPerMm, band.height * pixelsPerMm)
    {
        // The shape's origin is the corner of the band's room, not of its caption, which lies
        // above it at a negative height. Items are children of this shape, so their layout
        // coordinates need only be scaled.
        setPos(0, top * pixelsPerMm);
        setPen(QPen(QColor("#9aa7b8"), 0, Qt::DashLine));
        setBrush(QColor("#fbfcfe"));
        auto* caption = new QGraphicsRectItem(0, -captionHeight * pixelsPerMm, width * pixelsPerMm,
                                              captionHeight * pixelsPerMm, this);
        caption->setBrush(QColor("#dde4ee"));
        caption->setPen(Qt::NoPen);
        QString title = bandNames.value(int(band.kind));
        if (band.group > 0)
            title += QString(" %1").arg(band.group);
        if (!band.name.isEmpty())
            title += " (" + band.name + ")";
        auto* text = new QGraphicsSimpleTextItem(
            title + "  " + QString::number(band.height, 'f', 1).replace('.', ',') + " mm", caption);
        text->setPos(4, -captionHeight * pixelsPerMm + 2);
        text->setFont(QFont("Liberation Sans", 8));
    }
};

/// An item that the user can move by its body and size by its lower right corner.
class ItemShape : public QGraphicsRectItem {
public:
    ItemShape(DesignerWindow& window, int band, int index, const Item& item, QGraphicsItem* parent)
        : QGraphicsRectItem(QRectF(QPointF(), item.rect.size() * pixelsPerMm), parent), m_window(window), m_band(band),
          m_index(index), m_item(item)
    {
        setPos(item.rect.topLeft() * pixelsPerMm);
        setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable);
        setAcceptHoverEvents(true);
        // A flat line would leave almost nothing to click on. Its shape becomes a strip of 4
        // pixels with the line through the middle, while `m_item` keeps the real height.
        if (item.kind == ItemKind::Line && item.rect.height() < 0.5)
            setRect(QRectF(0, -2, item.rect.width() * pixelsPerMm, 4));
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF area = rect();
        painter->setPen(
            QPen(isSelected() ? QColor("#1f6feb") : QColor("#c0c8d4"), 0, isSelected() ? Qt::SolidLine : Qt::DotLine));
        painter->setBrush(m_item.style.fill.isValid() ? QBrush(m_item.style.fill) : QBrush(Qt::NoBrush));
        if (m_item.kind == ItemKind::Line) {
            painter->setPen(QPen(m_item.style.color, std::max(m_item.style.pen * pixelsPerMm, 1.0)));
            // Drawn from the item's own measures and not from `rect()`, which for a flat line is
            // the wider strip.
            painter->drawLine(QPointF(0, 0),
                              QPointF(m_item.rect.width() * pixelsPerMm, m_item.rect.height() * pixelsPerMm));
        } else if (m_item.kind == ItemKind::Box) {
            painter->setPen(QPen(m_item.style.color, std::max(m_item.style.pen * pixelsPerMm, 1.0)));
            painter->drawRect(area);
        } else {
            painter->drawRect(area);
        }
        QFont font(m_item.style.font);
        // Points become millimetres and then the editor's pixels, so text keeps its proportion to
        // the page. The floor of 6 also keeps out zero, which Qt does not take as a pixel size.
        font.setPixelSize(std::max(int(m_item.style.size * millimetresPerPoint * pixelsPerMm), 6));
        font.setBold(m_item.style.bold);
        font.setItalic(m_item.style.italic);
        painter->setFont(font);
        painter->setPen(m_item.kind == ItemKind::Field ? QColor("#0b5394") : m_item.style.color);
        // The automatic alignment has no case of its own here and is drawn to the left.
        const Qt::Alignment align = m_item.style.align == Align::Right    ? Qt::AlignRight
                                    : m_item.style.align == Align::Centre ? Qt::AlignHCenter
                                                                          : Qt::AlignLeft;
        painter->drawText(area.adjusted(2, 0, -2, 0), int(align | Qt::AlignVCenter), itemText(m_item));
        if (isSelected()) {
            painter->setBrush(QColor("#1f6feb"));
            painter->drawRect(QRectF(area.bottomRight() - QPointF(handle, handle) * pixelsPerMm, area.bottomRight()));
        }
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override
    {
        // This may refresh the panel but must not rebuild the scene, which would delete this shape
        // while it is still handling the press.
        m_window.select(m_band, m_index);
        // Distance from the pointer to the lower right corner, positive inside the shape. On a
        // shape of 160 by 18 pixels, a press at 155, 12 gives 5 and 6, both under 9.6, and starts
        // a resize.
        const QPointF corner = rect().bottomRight() - event->pos();
        m_resizing = corner.x() >= 0 && corner.y() >= 0 && corner.x() < handle * pixelsPerMm * 1.5 &&
                     corner.y() < handle * pixelsPerMm * 1.5;
        if (m_resizing) {
            // Accepted without the base class, so that the moves that follow come here and Qt does
            // not start dragging the whole item.
            event->accept();
            return;
        }
        QGraphicsRectItem::mousePressEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override
    {
        if (!m_resizing) {
            QGraphicsRectItem::mouseMoveEvent(event);
            return;
        }
        const QPointF to = event->pos();
        // At least 1 mm each way, so that the corner stays within reach; only a line may become
        // flat.
        setRect(QRectF(QPointF(), QSizeF(std::max(to.x(), pixelsPerMm),
                                         std::max(to.y(), m_item.kind == ItemKind::Line ? 0.0 : pixelsPerMm))));
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override
    {
        QGraphicsRectItem::mouseReleaseEvent(event);
        // Rounds to half millimetres: 41 pixels are 10.25 mm, doubled 20.5, rounded 21, halved
        // 10.5 mm.
        const auto snap = [](double pixels) { return std::round(pixels / pixelsPerMm * 2) / 2; };
        // The place is measured from the band's corner, as in the layout. An item that is dragged
        // over another band still belongs to its own.
        QRectF moved(QPointF(snap(pos().x()), snap(pos().y())), m_item.rect.size());
        // A flat line keeps its height: the 4 pixels of its strip would otherwise be read as 1 mm
        // and set it aslant.
        if (m_resizing)
            moved.setSize(QSizeF(snap(rect().width()), m_item.kind == ItemKind::Line && m_item.rect.height() < 0.5
                                                           ? m_item.rect.height()
                                                           : snap(rect().height())));
        m_resizing = false;
        // An unchanged rectangle is not reported, so a plain click on an item that lies on the
        // grid does not mark the layout as changed. The call must stay last: it rebuilds the scene
        // and so deletes this shape.
        if (moved != m_item.rect)
            m_window.itemMoved(m_band, m_index, moved);
    }

private:
    DesignerWindow& m_window;
    int m_band;
    int m_index;
    // A copy from the moment the shape was made. A change to the layout therefore shows only after
    // `rebuild`, and the shape holds no pointer into the layout's lists.
    Item m_item;
    bool m_resizing = false;
};

DesignerWindow::DesignerWindow(const Library& library, const QString& name, Library::Shelf shelf, Layout layout,
                               std::optional<Data> sample, QWidget* parent, std::function<void(QWidget&)> runModal)
    : QDialog(parent), m_library(library), m_name(name), m_shelf(shelf), m_layout(std::move(layout)),
      m_sample(std::move(sample)), m_runModal(std::move(runModal)), m_scene(new QGraphicsScene(this)),
      m_view(new QGraphicsView(m_scene, this)), m_panel(new QWidget(this)), m_form(new QFormLayout(m_panel)),
      m_status(new QLabel(this))
{
    // The layout is saved and previewed under the name that was asked for, whatever name it was
    // loaded with.
    m_layout.name = name;
    setWindowTitle(QString("Rapport %1%2").arg(name, shelf == Library::Shelf::User ? " (user)" : ""));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1180, 720);

    auto* add = new QToolButton(this);
    add->setText("Object toevoegen");
    add->setPopupMode(QToolButton::InstantPopup);
    auto* addMenu = new QMenu(add);
    for (int kind = 0; kind < kindNames.size(); ++kind)
        addMenu->addAction(kindNames[kind], this, [this, kind] { addItem(ItemKind(kind)); });
    add->setMenu(addMenu);
    auto* bands = new QToolButton(this);
    bands->setText("Band toevoegen");
    bands->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(bands);
    for (int kind = 0; kind < bandNames.size(); ++kind)
        bandMenu->addAction(bandNames[kind], this, [this, kind] { addBand(BandKind(kind)); });
    bands->setMenu(bandMenu);
    auto* remove = new QPushButton(QIcon::fromTheme("edit-delete"), "Verwijderen", this);
    auto* show = new QPushButton(QIcon::fromTheme("document-print-preview"), "Voorbeeld", this);
    auto* store = new QPushButton(QIcon::fromTheme("document-save"), "Bewaren", this);
    auto* close = new QPushButton("Sluiten", this);
    connect(remove, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(show, &QPushButton::clicked, this, [this] { preview(); });
    connect(store, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &DesignerWindow::reject);

    auto* bar = new QHBoxLayout;
    for (QWidget* widget : std::initializer_list<QWidget*>{add, bands, remove, show, store})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(close);

    m_view->setBackgroundBrush(QColor("#8a929c"));
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->setDragMode(QGraphicsView::NoDrag);
    m_panel->setMinimumWidth(330);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_view);
    splitter->addWidget(m_panel);
    splitter->setStretchFactor(0, 1);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(splitter, 1);
    layoutBox->addWidget(m_status);
    m_status->setText("Sleep een object om het te verplaatsen, of zijn hoek om de maat te wijzigen. "
                      "Pijltjes verplaatsen per 0,5 mm, met Shift wijzigen ze de maat.");
    rebuild();
    showProperties();
}

// Null when nothing is selected or the index has run out of range. The pointer leads into
// `m_layout.bands` and is void once a band is added or removed.
Band* DesignerWindow::selectedBand()
{
    return m_band >= 0 && m_band < int(m_layout.bands.size()) ? &m_layout.bands[size_t(m_band)] : nullptr;
}

// Null as well when only a band is selected. Adding or removing an item in the band makes the
// pointer void.
Item* DesignerWindow::selectedItem()
{
    Band* band = selectedBand();
    return band && m_item >= 0 && m_item < int(band->items.size()) ? &band->items[size_t(m_item)] : nullptr;
}

void DesignerWindow::rebuild()
{
    // Deletes every shape, so nobody may keep a pointer to one across this call.
    m_scene->clear();
    const double width = m_layout.bandWidth();
    // Starts one caption down, so that the strip of the first band begins at the top of the scene.
    double top = captionHeight;
    for (int b = 0; b < int(m_layout.bands.size()); ++b) {
        const Band& band = m_layout.bands[size_t(b)];
        auto* shape = new BandShape(band, width, top);
        m_scene->addItem(shape);
        shape->setData(0, b);
        for (int i = 0; i < int(band.items.size()); ++i) {
            auto* item = new ItemShape(*this, b, i, band.items[size_t(i)], shape);
            // The new shapes know nothing of the old selection; Qt's own mark, which `paint` looks
            // at, is set again from the indexes.
            item->setSelected(b == m_band && i == m_item);
        }
        // Leaves room for the next caption and a gap of 1 mm: after a band of 10 mm at 5, the next
        // lies at 21 with its caption from 16.
        top += band.height + captionHeight + 1;
    }
    m_scene->setSceneRect(QRectF(-10, 0, width * pixelsPerMm + 20, top * pixelsPerMm + 10));
}

void DesignerWindow::select(int band, int item)
{
    // A second press on the same item leaves the panel alone, with the field that the user may be
    // working in.
    if (band == m_band && item == m_item)
        return;
    m_band = band;
    m_item = item;
    // Repaints the shapes instead of rebuilding them, since the call comes from a shape that is
    // handling a mouse press.
    for (QGraphicsItem* shape : m_scene->items())
        if (auto* itemShape = dynamic_cast<ItemShape*>(shape))
            itemShape->update();
    showProperties();
}

void DesignerWindow::changed()
{
    m_changed = true;
    // The old star goes first, so that repeated edits leave one.
    setWindowTitle(windowTitle().remove(" *") + " *");
}

void DesignerWindow::itemMoved(int band, int item, const QRectF& rect)
{
    // The selection is set first because `selectedItem` finds the item through it.
    m_band = band;
    m_item = item;
    if (Item* moved = selectedItem()) {
        moved->rect = rect;
        changed();
    }
    rebuild();
    showProperties();
}

void DesignerWindow::nudge(double dx, double dy, bool resize)
{
    Item* item = selectedItem();
    if (!item)
        return;
    // The width stops at 0.5 mm, but the height may reach 0, as a horizontal line needs. Moving
    // has no such limits.
    if (resize)
        item->rect.setSize(QSizeF(std::max(item->rect.width() + dx, 0.5), std::max(item->rect.height() + dy, 0.0)));
    else
        item->rect.translate(dx, dy);
    changed();
    rebuild();
    showProperties();
}

void DesignerWindow::addItem(ItemKind kind)
{
    // Without a selected band the item goes to the first detail band, which is made when the
    // layout has none.
    if (!selectedBand()) {
        const auto detail = std::ranges::find(m_layout.bands, BandKind::Detail, &Band::kind);
        if (detail == m_layout.bands.end())
            addBand(BandKind::Detail);
        // Searched for again, since `addBand` may have put a band into the list and made `detail`
        // void.
        m_band = int(std::ranges::find(m_layout.bands, BandKind::Detail, &Band::kind) - m_layout.bands.begin());
    }
    // Taken only now, because a band added above may have moved the whole list in memory.
    Band& band = *selectedBand();
    Item item{.kind = kind, .rect = QRectF(0, 0, 40, 4.5), .style = m_layout.style};
    if (kind == ItemKind::Label)
        item.text = Text::dutch("Tekst");
    if (kind == ItemKind::Field || kind == ItemKind::Barcode)
        item.value = kind == ItemKind::Barcode ? "'12345'" : "_pageno";
    if (kind == ItemKind::Line)
        item.rect.setHeight(0);
    if (kind == ItemKind::Barcode)
        item.rect.setHeight(10);
    if (kind == ItemKind::Image)
        item.rect = QRectF(0, 0, 30, 15);
    // A new item comes under those that are there, and the band grows to hold it.
    double free = 0;
    for (const Item& other : band.items)
        free = std::max(free, other.rect.bottom());
    // With items that end at 4.5 and 10 mm, a new label starts at 10 and ends at 14.5; a band of
    // 12 mm then grows to 14.5, while one of 20 keeps its height.
    item.rect.moveTop(free);
    band.height = std::max(band.height, item.rect.bottom());
    band.items.push_back(item);
    m_item = int(band.items.size()) - 1;
    changed();
    rebuild();
    showProperties();
}

void DesignerWindow::addBand(BandKind kind)
{
    Band band{.kind = kind, .height = 6};
    // Groups are numbered from 1; 0 stands for a band without a group, which gets no number in its
    // caption.
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        band.group = 1;
    // A band comes after the last of its kind, so that the page keeps its order.
    auto at = std::ranges::find_if(m_layout.bands, [kind](const Band& other) { return int(other.kind) > int(kind); });
    // Worked out before the insertion, which makes `at` void. In a layout with a title, a detail
    // band and a page footer, a new summary comes at 2 and pushes the footer to 3; without a later
    // kind it goes to the end.
    const auto position = at - m_layout.bands.begin();
    m_layout.bands.insert(at, band);
    m_band = int(position);
    m_item = -1;
    changed();
    rebuild();
    showProperties();
}

void DesignerWindow::removeSelected()
{
    Band* band = selectedBand();
    if (!band)
        return;
    // The item goes first and its band stays selected, so a second Delete takes away the band with
    // all that is left on it.
    if (selectedItem()) {
        band->items.erase(band->items.begin() + m_item);
        m_item = -1;
    } else {
        m_layout.bands.erase(m_layout.bands.begin() + m_band);
        m_band = -1;
    }
    changed();
    rebuild();
    showProperties();
}

void DesignerWindow::showProperties()
{
    // The panel's widgets are shown at once, not when the event loop comes round to it.
    const auto showAll = qScopeGuard([this] {
        for (QWidget* widget : m_panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            widget->show();
    });
    // Removing a row also deletes its widgets, and with them the handlers that refer to the band
    // or item shown before.
    while (m_form->rowCount() > 0)
        m_form->removeRow(0);
    // Leaves the panel as it is, because it runs inside a signal from one of the panel's own
    // widgets: `showProperties` would delete that widget in the midst of its signal.
    const auto redo = [this] {
        changed();
        rebuild();
    };
    Item* item = selectedItem();
    Band* band = selectedBand();
    if (!band)
        pageProperties(redo);
    else if (!item)
        bandProperties(*band, redo);
    else
        itemProperties(*item, redo);
}

void DesignerWindow::pageProperties(const std::function<void()>& redo)
{
    m_form->addRow(new QLabel("<b>Pagina</b>"));
    // Paper is at least 10 mm each way, whereas a margin may be 0.
    m_form->addRow("Breedte", length(
                                  m_panel, m_layout.paper.width(),
                                  [this, redo](double v) {
                                      m_layout.paper.setWidth(v);
                                      redo();
                                  },
                                  10));
    m_form->addRow("Hoogte", length(
                                 m_panel, m_layout.paper.height(),
                                 [this, redo](double v) {
                                     m_layout.paper.setHeight(v);
                                     redo();
                                 },
                                 10));
    m_form->addRow("Linkermarge", length(m_panel, m_layout.margins.left(), [this, redo](double v) {
                       m_layout.margins.setLeft(v);
                       redo();
                   }));
    m_form->addRow("Rechtermarge", length(m_panel, m_layout.margins.right(), [this, redo](double v) {
                       m_layout.margins.setRight(v);
                       redo();
                   }));
    m_form->addRow(new QLabel("Kies een band of een object op de pagina."));
}

// The handlers keep `band` by reference, which holds as long as the list of bands stays as it is;
// `redo` changes only values and draws again.
void DesignerWindow::bandProperties(Band& band, const std::function<void()>& redo)
{
    m_form->addRow(new QLabel("<b>Band: " + bandNames.value(int(band.kind)) + "</b>"));
    m_form->addRow("Naam", lineEdit(m_panel, band.name, [&band, redo](const QString& v) {
                       band.name = v.trimmed();
                       redo();
                   }));
    m_form->addRow("Hoogte", length(m_panel, band.height, [&band, redo](double v) {
                       band.height = v;
                       redo();
                   }));
    m_form->addRow("Afdrukken als", lineEdit(m_panel, band.when, [&band, redo](const QString& v) {
                       band.when = v.trimmed();
                       redo();
                   }));
    m_form->addRow("", tick(m_panel, "Nieuwe pagina", band.newPage, [&band, redo](bool v) {
                       band.newPage = v;
                       redo();
                   }));
    // Only the header of a group offers these two; for its footer they are not shown.
    if (band.kind == BandKind::GroupHeader) {
        m_form->addRow("", tick(m_panel, "Op elke pagina herhalen", band.repeat, [&band, redo](bool v) {
                           band.repeat = v;
                           redo();
                       }));
        m_form->addRow("", tick(m_panel, "Groep bijeenhouden", band.together, [&band, redo](bool v) {
                           band.together = v;
                           redo();
                       }));
    }
}

void DesignerWindow::itemProperties(Item& item, const std::function<void()>& redo)
{
    m_form->addRow(new QLabel("<b>" + kindNames.value(int(item.kind)) + "</b>"));
    // An image keeps its file name in the same text that a label prints, so one field serves both.
    if (item.kind == ItemKind::Label || item.kind == ItemKind::Image)
        m_form->addRow(item.kind == ItemKind::Image ? "Bestand" : "Tekst",
                       lineEdit(m_panel, item.text.in("N"), [&item, redo](const QString& v) {
                           // Replaces the text for "N" alone; those for the other languages stay
                           // as they were.
                           item.text.byLanguage["N"] = v;
                           redo();
                       }));
    if (item.kind == ItemKind::Field || item.kind == ItemKind::Barcode)
        m_form->addRow("Expressie", lineEdit(m_panel, item.value, [&item, redo](const QString& v) {
                           item.value = v.trimmed();
                           redo();
                       }));
    if (item.kind == ItemKind::Field) {
        m_form->addRow("Masker", lineEdit(m_panel, item.picture, [&item, redo](const QString& v) {
                           // Kept exactly as typed, spaces included, unlike the expressions around
                           // it.
                           item.picture = v;
                           redo();
                       }));
        m_form->addRow("Decimalen", lineEdit(m_panel, item.decimals, [&item, redo](const QString& v) {
                           item.decimals = v.trimmed();
                           redo();
                       }));
        m_form->addRow("", tick(m_panel, "Nul niet afdrukken", item.blankZero, [&item, redo](bool v) {
                           item.blankZero = v;
                           redo();
                       }));
    }
    const auto rectBox = [&](const QString& caption, double value, const std::function<void(double)>& take) {
        // `take` is captured by value: the handler lives on in the panel after this function has
        // returned.
        m_form->addRow(caption, length(m_panel, value, [take, redo](double v) {
                           take(v);
                           redo();
                       }));
    };
    // Moving keeps the size. `setLeft` and `setTop` would hold the opposite edge in place and
    // change the width or height instead.
    rectBox("Links", item.rect.left(), [&item](double v) { item.rect.moveLeft(v); });
    rectBox("Boven", item.rect.top(), [&item](double v) { item.rect.moveTop(v); });
    rectBox("Breedte", item.rect.width(), [&item](double v) { item.rect.setWidth(v); });
    rectBox("Hoogte", item.rect.height(), [&item](double v) { item.rect.setHeight(v); });
    if (item.kind == ItemKind::Label || item.kind == ItemKind::Field)
        styleProperties(item, redo);
    m_form->addRow("Afdrukken als", lineEdit(m_panel, item.when, [&item, redo](const QString& v) {
                       item.when = v.trimmed();
                       redo();
                   }));
}

void DesignerWindow::styleProperties(Item& item, const std::function<void()>& redo)
{
    auto* size = new QDoubleSpinBox(m_panel);
    size->setRange(4, 72);
    size->setValue(item.style.size);
    size->setSuffix(" pt");
    size->setLocale(QLocale(QLocale::Dutch, QLocale::Belgium));
    size->setKeyboardTracking(false);
    connect(size, &QDoubleSpinBox::valueChanged, this, [&item, redo](double v) {
        item.style.size = v;
        redo();
    });
    m_form->addRow("Grootte", size);
    auto* align = new QComboBox(m_panel);
    align->addItems({"Automatisch", "Links", "Midden", "Rechts"});
    // The entries stand in the order of `Align`, as the index is cast to and from it. It is set
    // before the signal is connected, so showing the item is no edit.
    align->setCurrentIndex(int(item.style.align));
    connect(align, &QComboBox::currentIndexChanged, this, [&item, redo](int v) {
        item.style.align = Align(v);
        redo();
    });
    m_form->addRow("Uitlijning", align);
    m_form->addRow("", tick(m_panel, "Vet", item.style.bold, [&item, redo](bool v) {
                       item.style.bold = v;
                       redo();
                   }));
    m_form->addRow("", tick(m_panel, "Cursief", item.style.italic, [&item, redo](bool v) {
                       item.style.italic = v;
                       redo();
                   }));
    m_form->addRow("", tick(m_panel, "Rekt uit (meerdere lijnen)", item.stretch, [&item, redo](bool v) {
                       item.stretch = v;
                       redo();
                   }));
}

void DesignerWindow::keyPressEvent(QKeyEvent* event)
{
    const bool resize = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        // Steps of half a millimetre fit the grid that a drag rounds to. With Shift the same keys
        // move the lower right corner, so left makes an item narrower.
        return nudge(-0.5, 0, resize);
    case Qt::Key_Right:
        return nudge(0.5, 0, resize);
    case Qt::Key_Up:
        return nudge(0, -0.5, resize);
    case Qt::Key_Down:
        return nudge(0, 0.5, resize);
    case Qt::Key_Delete:
        return removeSelected();
    default:
        break;
    }
    if (event->matches(QKeySequence::Save)) {
        save();
        return;
    }
    // Passes on the other keys; Escape becomes `reject` there, which asks about unsaved changes.
    QDialog::keyPressEvent(event);
}

bool DesignerWindow::save()
{
    try {
        // What the file would hold is read back first, so that nothing is stored that the next print cannot read.
        const QByteArray text = layoutText(m_layout);
        (void)readLayout(m_name, [&](const QString& wanted) {
            // The reader gets the new text for this layout's name, in any case, and nothing for
            // any other name.
            return wanted.compare(m_name, Qt::CaseInsensitive) == 0 ? text : QByteArray();
        });
        // Reached only when the text could be read back. An exception from either step skips the
        // lines that clear the mark, so the changes still count as unsaved.
        m_library.save(m_layout, m_shelf);
    } catch (const std::exception& error) {
        QMessageBox::warning(this, "Rapport", QString::fromUtf8(error.what()));
        return false;
    }
    m_changed = false;
    setWindowTitle(windowTitle().remove(" *"));
    m_status->setText("Bewaard.");
    return true;
}

namespace {

/// For a preview without data: a name that nothing knows shows itself.
class NamesScope : public expr::Scope {
public:
    // `known` may be null, and then every name stands for itself.
    explicit NamesScope(std::shared_ptr<const expr::Scope> known) : m_known(std::move(known)) {}
    std::optional<Value> value(const QString& name) const override
    {
        // What is really known comes first, so that only the remaining names are shown as text.
        if (m_known)
            if (auto found = m_known->value(name))
                return found;
        return Value(name);
    }
    std::optional<Value> member(const QString& owner, const QString& name) const override
    {
        if (m_known)
            if (auto found = m_known->member(owner, name))
                return found;
        // A field that reads `klpx.kl_nam` prints just that when its owner is unknown.
        return Value(owner + '.' + name);
    }

private:
    std::shared_ptr<const expr::Scope> m_known;
};

} // namespace

void DesignerWindow::preview()
{
    Job job{.layout = m_name, .library = m_library, .title = m_name};
    // A copy, so the job holds the layout as it is now, with edits that are not saved yet.
    job.draft = std::make_shared<Layout>(m_layout);
    if (m_sample)
        job.data = *m_sample;
    // A sample whose rows have no columns counts as no data; its other values stay in the job.
    const bool namesOnly = job.data.rows.columns().empty();
    if (namesOnly) {
        job.data.outer = std::make_shared<NamesScope>(job.data.outer);
        // Without sample data each field shows its own name, on one row; so does each table that items run over.
        std::map<QString, std::pair<std::vector<Column>, Values>> tables = {{QString(), {}}};
        // The rows of the detail band are gathered under the empty name, which is also what `over`
        // holds for an item that is not repeated.
        for (const Band& band : m_layout.bands)
            for (const Item& item : band.items)
                if (item.kind == ItemKind::Field && !item.value.contains('(') && !item.value.contains('.') &&
                    !item.value.startsWith('_')) {
                    // Column and value are added in pairs, so that they keep the same place.
                    // Fields `kl_nam` and `kl_adr` without `over` give two columns and one row
                    // with "kl_nam" and "kl_adr". Calls, dotted names and names with a leading
                    // underscore are no columns of a row.
                    auto& [columns, row] = tables[item.over];
                    columns.emplace_back(item.value);
                    row.emplace_back(item.value);
                } else if (!item.over.isEmpty()) {
                    // The table must exist even when this item gives it no column; one that is
                    // there already stays as it is.
                    tables.try_emplace(item.over);
                }
        for (auto& [name, table] : tables) {
            // One row for each table, so that every repeated item appears once.
            Rows rows(std::move(table.first), {std::move(table.second)});
            if (name.isEmpty())
                job.data.rows = std::move(rows);
            else if (!job.data.tables.contains(name))
                job.data.setTable(name, std::move(rows));
        }
    }
    const Outcome outcome = showPreview(job, this, {.runModal = m_runModal});
    // A layout that works with real data may fail on names alone, for instance where it calculates
    // with a value, so the message says that data is lacking.
    if (!outcome.ok() && namesOnly)
        QMessageBox::information(this, "Voorbeeld",
                                 "Zonder gegevens kan dit rapport niet getoond worden:\n" + outcome.error);
    else if (!outcome.ok())
        QMessageBox::information(this, "Voorbeeld", outcome.error);
}

// Also reached by the close button and Escape. The window stays open on Cancel, and when saving
// fails, so that no work is lost; No closes it and drops the changes.
void DesignerWindow::reject()
{
    if (m_changed) {
        const auto answer = QMessageBox::question(this, "Rapport", "Wenst u de wijzigingen te bewaren ?",
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save()))
            return;
    }
    QDialog::reject();
}

void editLayout(const Library& library, const QString& name, Library::Shelf shelf, QWidget* parent,
                const std::optional<Data>& sample, const std::function<void(QWidget&)>& runModal)
{
    if (!isBareFileName(name.trimmed()))
        throw Error(QString("%1 is geen bestandsnaam zonder map.").arg(name));
    Layout layout;
    // A layout for the user's shelf may start from the system's when the user has none yet. Saving
    // goes to `shelf`, the one asked for here.
    if (library.has(name, shelf) || (shelf == Library::Shelf::User && library.has(name, Library::Shelf::System)))
        layout = library.load(name, shelf);
    else
        layout.bands = {Band{.kind = BandKind::Title, .height = 10}, Band{.kind = BandKind::Detail, .height = 5},
                        Band{.kind = BandKind::PageFooter, .height = 6}};
    // Lives on the stack, so `runModal` must not return before the window has closed.
    DesignerWindow window(library, name.trimmed(), shelf, layout, sample, parent, runModal);
    if (runModal)
        runModal(window);
    else
        window.exec();
}

} // namespace orbelin::report
