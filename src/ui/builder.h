#pragma once

#include "ui/control.h"

#include <memory>

namespace orbelin {

/// A piece of a form's layout: a control, a plain text, a widget, or one of the arrangements below. Reading order is
/// tab order.
class Item {
public:
    /// Nothing: it takes no room.
    Item() = default;
    Item(Control& control);
    Item(const char* text);
    Item(const QString& text);
    /// The form takes ownership.
    Item(QWidget* widget);

    struct Node;
    const Node* node() const { return m_node.get(); }

protected:
    explicit Item(Node node);

private:
    std::shared_ptr<const Node> m_node;
};

/// Side by side, from the left.
struct Row : Item {
    Row(std::initializer_list<Item> items) : Row(std::vector(items)) {}
    explicit Row(std::vector<Item> items);
};

/// One below the other. The labels of all the Fields in it share one width.
struct Column : Item {
    Column(std::initializer_list<Item> items) : Column(std::vector(items)) {}
    explicit Column(std::vector<Item> items);
};

/// A line of Fields: a label and what stands beside it.
struct Labelled {
    template <class... Items>
    Labelled(QString label, Item first, Items&&... more)
        : label(std::move(label)), items{std::move(first), Item(std::forward<Items>(more))...}
    {
    }
    /// A label whose caption is taken again on every refresh.
    template <class... Items>
    Labelled(std::function<QString()> caption, Item first, Items&&... more)
        : label(caption()),
          captionSource(std::move(caption)), items{std::move(first), Item(std::forward<Items>(more))...}
    {
    }

    QString label;
    std::function<QString()> captionSource;
    std::vector<Item> items;
};

/// Lines with aligned labels: `Fields{{"Naam", text(kl_nam)}, {"Periode", date(m_from), "tot", date(m_to)}}`.
struct Fields : Item {
    Fields(std::initializer_list<Labelled> lines) : Fields(std::vector(lines)) {}
    explicit Fields(std::vector<Labelled> lines);
};

/// Rows of cells that line up in columns, for a matrix of prices or opening hours.
struct Cells : Item {
    Cells(std::initializer_list<std::vector<Item>> rows) : Cells(std::vector<std::vector<Item>>(rows)) {}
    explicit Cells(std::vector<std::vector<Item>> rows);
};

/// A frame with a title.
struct Group : Item {
    Group(const QString& title, Item content);
};

/// Buttons of one width, at the right.
struct Buttons : Item {
    Buttons(std::initializer_list<Item> buttons);
};

/// Takes the spare room of a Row or a Column.
struct Stretch : Item {
    Stretch();
};

/// The item only when the form is to have it; its controls are otherwise never shown.
Item createOnlyIf(bool condition, Item item);

/// Makes the widgets of `content` and lays them out in `parent`; their object paths go on from `container`. Only
/// containers need this.
void buildInto(QWidget& parent, KivForm& form, Control* container, const Item& content, int margin);

} // namespace orbelin
