#pragma once

#include "platform/report/forms/designer.h"

#include <QDialog>

class QFormLayout;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QWidget;

namespace orbelin::report {

class BandShape;
class ItemShape;

/// The layout editor: the bands of a layout one under the other over the page's width, with their items, which the
/// user moves and sizes with the mouse or the arrow keys and changes in the panel beside them.
class DesignerWindow : public QDialog {
public:
    DesignerWindow(const Library& library, const QString& name, Library::Shelf shelf, Layout layout,
                   std::optional<Data> sample, QWidget* parent, std::function<void(QWidget&)> runModal = {});

    const Layout& layout() const { return m_layout; }
    bool isChanged() const { return m_changed; }
    /// Stores the layout on its shelf; false after telling why not.
    bool save();
    void preview();
    /// Adds an item of that kind to the selected band, or the first detail band.
    void addItem(ItemKind kind);
    void addBand(BandKind kind);
    void removeSelected();
    /// Counted from 0, as `layout().bands`; -1 for the item selects the band itself.
    void select(int band, int item);
    /// Moves or sizes the selected item by so many millimetres.
    void nudge(double dx, double dy, bool resize);

    /// For the shapes: an item was moved or sized on the page.
    void itemMoved(int band, int item, const QRectF& rect);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void rebuild();
    /// The properties of what is selected: the page, a band or an item.
    void showProperties();
    void pageProperties(const std::function<void()>& redo);
    void bandProperties(Band& band, const std::function<void()>& redo);
    void itemProperties(Item& item, const std::function<void()>& redo);
    /// The font, alignment and stretch of a text or a field.
    void styleProperties(Item& item, const std::function<void()>& redo);
    void changed();
    Item* selectedItem();
    Band* selectedBand();

    Library m_library;
    QString m_name;
    Library::Shelf m_shelf;
    Layout m_layout;
    std::optional<Data> m_sample;
    std::function<void(QWidget&)> m_runModal;
    bool m_changed = false;
    int m_band = -1;
    int m_item = -1;

    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    QWidget* m_panel;
    QFormLayout* m_form;
    QLabel* m_status;
};

} // namespace orbelin::report
