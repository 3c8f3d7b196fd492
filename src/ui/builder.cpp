/*
 * Turns a tree of items into Qt layouts. The item constructors only record nodes; nothing is laid
 * out until buildInto runs a Builder, which walks the tree depth first, places the controls it
 * meets and returns a Built for each piece, from which the parent decides stretch, alignment and
 * spacing. Placing also names a control and appends it to the focus order, so the order of the
 * walk matters. Two things pass between pieces on the way: the last label name, for controls
 * without a name of their own, and the label grids, whose widths each column evens out.
 */
#include "ui/builder.h"

#include "ui/captions.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

namespace orbelin {

struct Item::Node {
    enum Kind { OneControl, Text, Widget, InRow, InColumn, InFields, InCells, InGroup, InButtons, Spare };

    Kind kind;
    std::vector<Item> items = {};
    /// A plain text, a title, or the label of a line of fields.
    QString text = {};
    /// Of the label of a line of fields whose caption changes.
    std::function<QString()> captionSource = {};
    Control* control = nullptr;
    QWidget* widget = nullptr;
};

namespace {

using Node = Item::Node;

/// An item made straight from its node.
struct Inner : Item {
    explicit Inner(Node node) : Item(std::move(node)) {}
};

std::vector<Item> linesOf(std::vector<Labelled> lines)
{
    std::vector<Item> rows;
    for (Labelled& line : lines)
        rows.push_back(Inner({Node::InRow, std::move(line.items), line.label, std::move(line.captionSource)}));
    return rows;
}

std::vector<Item> rowsOf(std::vector<std::vector<Item>> cells)
{
    std::vector<Item> rows;
    for (std::vector<Item>& row : cells)
        rows.push_back(Row(std::move(row)));
    return rows;
}

/// The frame of a Group. It is shown while something in it is.
class GroupFrame : public Control {
public:
    // A group box reads a single & as the mark of an access key, so each one is doubled to show as
    // itself. m_title keeps the plain text for the name and the translation.
    GroupFrame(KivForm& form, const QString& title, std::vector<Control*> members)
        : Control(form), m_box(new QGroupBox(QString(title).replace("&", "&&"))), m_title(title),
          m_members(std::move(members))
    {
        setWidget(m_box);
    }

    QString shownText() const override { return m_box->title(); }
    QString suggestedName() const override { return "GRP_" + nameFromCaption(m_title); }
    bool takesFocus() const override { return false; }

    void prepare() override
    {
        m_box->setTitle(translatedCaption(form(), m_title, path()).replace("&", "&&"));
        Control::prepare();
    }

protected:
    void showEditable(bool) override {}
    bool shownByRule() const override
    {
        // A group without controls, such as one around a bare widget, has nothing to follow and
        // depends on uservisible alone.
        return options().uservisible && (m_members.empty() || std::ranges::any_of(m_members, &Control::isShownItself));
    }

private:
    QGroupBox* m_box;
    QString m_title;
    std::vector<Control*> m_members;
};

/// The grid of a Fields, and how far inside the column it stands: a group's frame moves its fields right.
struct LabelGrid {
    QGridLayout* grid;
    int inset = 0;
};

/// What an item has become: a widget or a layout, and what its parent must know of it.
struct Built {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    bool wide = false;
    bool tall = false;
    /// Several lines high.
    bool block = false;
    std::vector<Control*> controls = {};
    /// The grids of the Fields at its left edge.
    std::vector<LabelGrid> labelGrids = {};

    void absorb(const Built& part)
    {
        wide = wide || part.wide;
        tall = tall || part.tall;
        block = block || part.block;
        controls.insert(controls.end(), part.controls.begin(), part.controls.end());
    }
};

void addTo(QBoxLayout& box, const Built& part, bool stretches, Qt::Alignment alignment = {})
{
    if (part.widget)
        box.addWidget(part.widget, stretches ? 1 : 0, alignment);
    else if (part.layout)
        box.addLayout(part.layout, stretches ? 1 : 0);
    else
        box.addStretch(1);
}

void addTo(QGridLayout& grid, const Built& part, int row, int column, Qt::Alignment alignment = {})
{
    if (part.widget)
        grid.addWidget(part.widget, row, column, alignment);
    else if (part.layout)
        grid.addLayout(part.layout, row, column);
}

/// The control that a caption before these controls belongs to: the first that can take the focus.
Control* firstToFocus(const std::vector<Control*>& controls)
{
    const auto first = std::ranges::find_if(controls, &Control::takesFocus);
    return first == controls.end() ? nullptr : *first;
}

/// Gives a caption of a row or a line of cells the control that follows it.
class CaptionLinks {
public:
    void caption(Control& label) { m_waiting = static_cast<Label*>(&label); }
    void content(const std::vector<Control*>& controls)
    {
        // The caption keeps waiting past content that cannot take the focus, and is let go once it
        // has a control, so a second field after it does not take it over.
        if (Control* subject = m_waiting ? firstToFocus(controls) : nullptr)
            std::exchange(m_waiting, nullptr)->belongsTo(*subject);
    }

private:
    Label* m_waiting = nullptr;
};

/// The fields of one column start at one line, also those inside a group.
void shareLabelWidth(const std::vector<LabelGrid>& grids)
{
    // Evens out the first columns as measured from the outer left edge. With a label width of 80
    // at inset 0 and one of 90 at inset 12, widest is 102, and the columns become 102 and 90. A
    // grid with width 0 has no labels and stays that way.
    int widest = 0;
    for (const LabelGrid& each : grids) {
        if (each.grid->columnMinimumWidth(0) > 0)
            widest = std::max(widest, each.inset + each.grid->columnMinimumWidth(0));
    }
    for (const LabelGrid& each : grids) {
        if (each.grid->columnMinimumWidth(0) > 0)
            each.grid->setColumnMinimumWidth(0, widest - each.inset);
    }
}

class Builder {
public:
    Builder(KivForm& form, Control* container) : m_form(form), m_container(container) {}

    Built build(const Node& node)
    {
        switch (node.kind) {
        case Node::OneControl:
            return place(*node.control);
        case Node::Text:
            return place(m_form.label(node.text));
        case Node::Widget:
            return plainWidget(*node.widget);
        case Node::InRow:
            return row(node);
        case Node::InColumn:
            return column(node.items);
        case Node::InFields:
            return fields(node);
        case Node::InCells:
            return cells(node);
        case Node::InGroup:
            return group(node);
        case Node::InButtons:
            return buttons(node);
        case Node::Spare:
            break;
        }
        return {};
    }

    Built column(const std::vector<Item>& items)
    {
        auto* box = new QVBoxLayout;
        box->setSpacing(spacing::inRow);
        Built whole{.layout = box, .block = true};
        // Records whether something in the column already takes the spare height; if nothing does,
        // a stretch at the end keeps the lines together at the top.
        bool hasStretch = false;
        for (const Item& item : items) {
            if (!item.node())
                continue;
            // The buttons at the foot stay there when the window grows.
            if (item.node()->kind == Node::InButtons && &item == &items.back() && !hasStretch) {
                box->addStretch(1);
                hasStretch = true;
            }
            const Built part = build(*item.node());
            addTo(*box, part, part.tall, part.wide ? Qt::Alignment() : Qt::AlignLeft);
            hasStretch = hasStretch || part.tall || item.node()->kind == Node::Spare;
            whole.absorb(part);
            whole.labelGrids.insert(whole.labelGrids.end(), part.labelGrids.begin(), part.labelGrids.end());
        }
        if (!hasStretch)
            box->addStretch(1);
        // A nested column has already done this for its own grids. Repeating it here with those
        // passed up can only widen their labels, so the outermost column that receives them
        // settles the common width.
        shareLabelWidth(whole.labelGrids);
        return whole;
    }

private:
    QString freeName(const Control& control) const
    {
        // The name is the field's in capitals, else the control's own suggestion, else the last
        // label. Only placed controls of the same container count as taken, so a name may recur in
        // another container. A second KL_NAM becomes KL_NAM_2 and a third KL_NAM_3, compared
        // without regard to case.
        const db::AnyField* field = control.binding().field();
        QString wanted = field ? QString(field->name).toUpper() : control.suggestedName();
        if (wanted.isEmpty())
            wanted = m_labelName.isEmpty() ? QString("CONTROL") : m_labelName;
        const auto isTaken = [this](const QString& name) {
            return std::ranges::any_of(m_form.controls(), [&](const auto& other) {
                return other->container() == m_container && other->isPlaced() &&
                       other->options().name.compare(name, Qt::CaseInsensitive) == 0;
            });
        };
        QString name = wanted;
        for (int number = 2; isTaken(name); ++number)
            name = wanted + '_' + QString::number(number);
        return name;
    }

    Built place(Control& control)
    {
        // A name that was already given is kept as it is. Appending to the focus order further on
        // is what makes reading order the tab order, as controls are placed in the order in which
        // the items are walked.
        if (control.options().name.isEmpty())
            control.options().name = freeName(control);
        control.setContainer(m_container);
        m_form.focus().append(control);
        control.placed();
        const bool tall = control.stretches(Qt::Vertical);
        // Anything higher than one and a half inputs counts as a block: with an input height of
        // 24, 36 is still one line and 37 is a block.
        const int height = std::max(control.widget()->sizeHint().height(), control.widget()->minimumHeight());
        return {.widget = control.widget(),
                .wide = control.stretches(Qt::Horizontal),
                .tall = tall,
                .block = tall || height > 3 * spacing::inputHeight / 2,
                .controls = {&control}};
    }

    static Built plainWidget(QWidget& widget)
    {
        const Qt::Orientations grows = widget.sizePolicy().expandingDirections();
        const bool tall = grows.testFlag(Qt::Vertical);
        return {.widget = &widget, .wide = grows.testFlag(Qt::Horizontal), .tall = tall, .block = tall};
    }

    Built row(const Node& node)
    {
        // The parts are collected first and added to the box afterwards, because spacing and
        // alignment depend on the whole row: one block in it moves the others to the top.
        std::vector<Built> parts;
        std::vector<Label*> texts;
        std::vector<Control*> subjects;
        auto* box = new QHBoxLayout;
        Built whole{.layout = box};
        bool hasBlockOfLines = false;
        CaptionLinks links;
        for (const Item& item : node.items) {
            if (!item.node())
                continue;
            // Set before the next part is built, so that a control without a field or a caption is
            // named after the text in front of it.
            if (item.node()->kind == Node::Text)
                m_labelName = nameFromCaption(item.node()->text);
            const Built& part = parts.emplace_back(build(*item.node()));
            if (item.node()->kind == Node::Text) {
                texts.push_back(static_cast<Label*>(part.controls.front()));
                links.caption(*part.controls.front());
            } else {
                subjects.insert(subjects.end(), part.controls.begin(), part.controls.end());
                links.content(part.controls);
            }
            whole.absorb(part);
            whole.wide = whole.wide || item.node()->kind == Node::Spare;
            // Only a part with a layout, such as a column beside another, widens the spacing; a
            // group's frame or a high single control does not.
            hasBlockOfLines = hasBlockOfLines || (part.block && part.layout);
        }
        box->setSpacing(hasBlockOfLines ? 2 * spacing::betweenBlocks : spacing::inRow);
        for (const Built& part : parts) {
            // Parts that grow in height and group frames get no alignment, as an alignment would
            // keep them at their own size instead of filling the row.
            const bool atTop = whole.block && !part.tall && !qobject_cast<QGroupBox*>(part.widget);
            addTo(*box, part, part.wide, atTop ? Qt::AlignTop : Qt::Alignment());
        }
        if (!whole.wide)
            box->addStretch(1);
        for (Label* text : texts)
            text->shownWith(subjects);
        // Only the first part stands at the left edge of the row, so only its grids can share a
        // label width with the lines above and below.
        if (!parts.empty())
            whole.labelGrids = parts.front().labelGrids;
        return whole;
    }

    Built fields(const Node& node)
    {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(spacing::betweenLines);
        grid->setHorizontalSpacing(spacing::betweenBlocks);
        grid->setColumnStretch(1, 1);
        Built whole{.layout = grid, .block = true, .labelGrids = {{grid}}};
        int line = 0;
        for (const Item& item : node.items) {
            const Node& labelled = *item.node();
            // A line whose items are all empty, as createOnlyIf can leave them, is dropped with
            // its label and takes no grid row, since line is not advanced.
            if (std::ranges::none_of(labelled.items, &Item::node))
                continue;
            // The label name is there for the nameless controls of this row; a text within the row
            // replaces it for those after it. Clearing it afterwards keeps it off controls
            // elsewhere.
            m_labelName = nameFromCaption(labelled.text);
            const Built content = row(labelled);
            m_labelName.clear();
            addTo(*grid, content, line, 1);
            if (!labelled.text.isEmpty())
                addLabel(*grid, line, labelled, content);
            grid->setRowStretch(line++, content.tall ? 1 : 0);
            whole.absorb(content);
        }
        // line is now one past the last used row; that empty row takes the spare height unless a
        // line does.
        if (!whole.tall)
            grid->setRowStretch(line, 1);
        return whole;
    }

    void addLabel(QGridLayout& grid, int line, const Node& labelled, const Built& content)
    {
        Label& text = m_form.label(labelled.text).shownWith(content.controls);
        if (labelled.captionSource)
            text.captionFrom(labelled.captionSource);
        if (Control* subject = firstToFocus(content.controls))
            text.belongsTo(*subject);
        QWidget* label = place(text).widget;
        label->setMinimumHeight(spacing::inputHeight);
        grid.addWidget(label, line, 0, content.block ? Qt::AlignTop : Qt::Alignment());
        grid.setColumnMinimumWidth(0, std::max(grid.columnMinimumWidth(0), label->sizeHint().width()));
    }

    Built cells(const Node& node)
    {
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(spacing::betweenLines);
        grid->setHorizontalSpacing(spacing::inRow);
        Built whole{.layout = grid, .block = true};
        for (int line = 0; line < std::ssize(node.items); ++line) {
            const std::vector<Item>& items = node.items[line].node()->items;
            CaptionLinks links;
            for (int column = 0; column < std::ssize(items); ++column) {
                // An empty cell is skipped but still counts as a column, so the cells after it
                // stay under their heading.
                if (!items[column].node())
                    continue;
                const Built cell = build(*items[column].node());
                if (items[column].node()->kind == Node::Text)
                    links.caption(*cell.controls.front());
                else
                    links.content(cell.controls);
                // A tick without a caption of its own stands under the heading of its column, and a heading that
                // keeps to the right stands above the right edge of its numbers.
                const auto* tick = qobject_cast<QCheckBox*>(cell.widget);
                const auto* heading = qobject_cast<QLabel*>(cell.widget);
                Qt::Alignment side = Qt::AlignLeft;
                if (tick && tick->text().isEmpty())
                    side = Qt::AlignHCenter;
                else if (heading && heading->alignment().testFlag(Qt::AlignRight))
                    side = Qt::AlignRight;
                addTo(*grid, cell, line, column, cell.wide ? Qt::Alignment() : side);
                if (cell.wide)
                    grid->setColumnStretch(column, 1);
                if (cell.tall)
                    grid->setRowStretch(line, 1);
                whole.absorb(cell);
            }
        }
        if (!whole.wide)
            grid->setColumnStretch(grid->columnCount(), 1);
        if (!whole.tall)
            grid->setRowStretch(grid->rowCount(), 1);
        return whole;
    }

    Built group(const Node& node)
    {
        Built content = column(node.items);
        // The content is built first because the frame needs its controls to know when to show.
        // The frame is therefore placed after its members.
        QWidget* frame = place(m_form.make<GroupFrame>(node.text, content.controls)).widget;
        content.layout->setContentsMargins(spacing::inRow, spacing::betweenLines, spacing::inRow, spacing::inRow);
        // The layout now belongs to the frame. Clearing the pointer leaves the group a mere widget
        // to its parent, which row relies on when it chooses its spacing.
        frame->setLayout(std::exchange(content.layout, nullptr));
        // The fields now stand further right by the frame's margin and the layout's. With 4 and 6
        // the inset grows by 10, and a group within a group adds up both.
        for (LabelGrid& each : content.labelGrids)
            each.inset += frame->contentsMargins().left() + spacing::inRow;
        content.widget = frame;
        content.wide = true;
        return content;
    }

    Built buttons(const Node& node)
    {
        constexpr int leastWidth = 88;
        auto* box = new QHBoxLayout;
        box->setSpacing(spacing::inRow);
        Built whole{.layout = box, .wide = true};
        const auto isSpare = [](const Item& item) { return item.node() && item.node()->kind == Node::Spare; };
        if (std::ranges::none_of(node.items, isSpare))
            box->addStretch(1);
        for (const Item& item : node.items) {
            if (!item.node())
                continue;
            const Built part = build(*item.node());
            if (qobject_cast<QPushButton*>(part.widget))
                part.widget->setMinimumWidth(std::max(leastWidth, part.widget->sizeHint().width()));
            addTo(*box, part, part.wide);
            whole.absorb(part);
        }
        return whole;
    }

    KivForm& m_form;
    Control* m_container;
    /// Names a control that has no field: its label, as a name.
    QString m_labelName;
};

} // namespace

// Copies of an item share one node that cannot change, and the arrangements add no members of
// their own, so a Row or a Group stored as a plain Item loses nothing.
Item::Item(Node node) : m_node(std::make_shared<const Node>(std::move(node))) {}
Item::Item(Control& control) : Item(Node{.kind = Node::OneControl, .control = &control}) {}
Item::Item(const char* text) : Item(QString::fromUtf8(text)) {}
Item::Item(const QString& text) : Item(Node{.kind = Node::Text, .text = text}) {}
Item::Item(QWidget* widget) : Item(Node{.kind = Node::Widget, .widget = widget}) {}
Row::Row(std::vector<Item> items) : Item(Node{Node::InRow, std::move(items)}) {}
Column::Column(std::vector<Item> items) : Item(Node{Node::InColumn, std::move(items)}) {}
Fields::Fields(std::vector<Labelled> lines) : Item(Node{Node::InFields, linesOf(std::move(lines))}) {}
Cells::Cells(std::vector<std::vector<Item>> rows) : Item(Node{Node::InCells, rowsOf(std::move(rows))}) {}
Group::Group(const QString& title, Item content) : Item(Node{Node::InGroup, {std::move(content)}, title}) {}
Buttons::Buttons(std::initializer_list<Item> buttons) : Item(Node{Node::InButtons, buttons}) {}
Stretch::Stretch() : Item(Node{Node::Spare}) {}

Item createOnlyIf(bool condition, Item item)
{
    return condition ? std::move(item) : Item();
}

void buildInto(QWidget& parent, KivForm& form, Control* container, const Item& content, int margin)
{
    const bool isColumn = content.node() && content.node()->kind == Node::InColumn;
    // Anything but a column is wrapped in one, so that the top level too fills its spare height
    // and evens out its labels; an empty content gives just the stretch.
    QLayout* layout = Builder(form, container).column(isColumn ? content.node()->items : std::vector{content}).layout;
    layout->setContentsMargins(margin, margin, margin, margin);
    parent.setLayout(layout);
}

} // namespace orbelin
