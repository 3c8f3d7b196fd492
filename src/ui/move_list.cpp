#include "ui/move_list.h"

#include "ui/button.h"
#include "ui/form.h"

namespace orbelin {

KivMoveList::KivMoveList(KivForm& form, const QStringList& source, const QStringList& selected)
    : Fluent<KivMoveList>(form), m_source{source}, m_selected{selected}
{
    setWidget(new QWidget);
}

KivList& KivMoveList::makeList(Side& side, Side& other, const QString& name)
{
    side.list = &form().make<KivList>(Binding(), Choices::texts(side.texts));
    return side.list->multiSelect().named(name).onDoubleClick([&, this] { move(side, other, false); });
}

void KivMoveList::placed()
{
    const auto button = [this](const QString& caption, const QString& name, Side& from, Side& to, bool all) -> Item {
        return form().button(caption, [&from, &to, all, this] { move(from, to, all); }).named(name);
    };
    const Row content{
        makeList(m_source, m_selected, "Lst_Source"),
        Column{Stretch(), button(">", "add", m_source, m_selected, false),
               button(">>", "addAll", m_source, m_selected, true), button("<", "remove", m_selected, m_source, false),
               button("<<", "removeAll", m_selected, m_source, true), Stretch()},
        makeList(m_selected, m_source, "lst_Selected"),
    };
    buildInto(*widget(), form(), this, content, 0);
}

void KivMoveList::move(Side& from, Side& to, bool all)
{
    QStringList staying;
    for (int index = 0; index < from.texts.size(); ++index)
        (all || from.list->Selected(index + 1) ? to.texts : staying).append(from.texts[index]);
    from.texts = staying;
    from.list->setChoices(Choices::texts(from.texts));
    to.list->setChoices(Choices::texts(to.texts));
}

} // namespace orbelin
