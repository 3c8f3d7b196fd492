/*
 * Runs a look-up with a search line, a list and a choice of sort order. `opening` takes over the
 * caller's request, `initvar` arranges the rows and seeks the start text, and typing in the search
 * line calls `seek` again. `seek` depends on the tag that `showRows` last set, so the rows must be
 * arranged before a text is sought. `ok` and `cancel` record the outcome in members, from which
 * `closing` makes the result.
 */
#include "ui/lookup/list_lookup.h"

#include "platform/values/fixed_text.h"
#include "platform/values/letter_case.h"
#include "ui/controls.h"
#include "ui/modal.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>

namespace orbelin {
namespace {

constexpr int rowsShown = 15;
constexpr int searchWidth = 30;

const char* const filterEntry = "Filter Instellen";

KivBrowse& makeList(KivForm& form, const ListLookupOptions& options, bool asList)
{
    if (!asList)
        return form.make<KivBrowse>(options.table, options.columns);
    GridColumns columns = options.columns;
    // Noted before the fallback column goes in, since the header is hidden only for that column
    // with its empty caption.
    const bool plain = columns.empty();
    if (plain)
        columns.emplace_back(QString(), options.zoekveld);
    auto& list = form.make<KivBrowseList>(options.table, std::move(columns));
    if (plain)
        list.hideHeader();
    return list;
}

} // namespace

// The base class reads the caption before `options` is moved from. `m_list` and `m_chosen` are
// built from `m_options`, which must therefore stay declared ahead of them.
KivListLookup::KivListLookup(Context& ctx, ListLookupOptions options, Behaviour behaviour)
    : KivForm(ctx, {.caption = options.caption, .modal = true, .permissions = false, .loadproperties = false}),
      m_options(std::move(options)), m_behaviour(behaviour), m_list(makeList(*this, m_options, behaviour.ownButtons)),
      m_zoekstring(text(m_search)), m_volgorde(KivForm::options(m_order, m_options.volgorde))
{
    m_list.named("OpzList").height(rowsShown).onChoose([this] { ok(); });
    m_zoekstring.named("Zoekstring").width(searchWidth);
    m_zoekstring.onInput([this] { seek(m_zoekstring.value().text()); });
    m_zoekstring.onKey([this](const KeyStroke& key) { return searchKey(key); });
    if (m_behaviour.searchesOnFocus)
        m_zoekstring.onEnter([this] {
            // Typing goes on after the start value.
            m_zoekstring.lineEdit()->deselect();
            m_zoekstring.lineEdit()->end(false);
            seek(m_zoekstring.value().text());
        });
    // Another order can mean another tag, so the text is sought again: directly, or by the focus
    // handler above once the search line gets the focus.
    m_volgorde.named("Volgorde").onChange([this] {
        Volgorde_click();
        if (m_behaviour.searchesOnFocus)
            m_zoekstring.setFocus();
        else
            seek(m_search);
    });

    Button* ok = nullptr;
    Button* cancel = nullptr;
    if (m_behaviour.ownButtons) {
        ok = &button("&Ok", [this] { this->ok(); }).named("btok").always();
        cancel = &button("&Cancel", [this] { this->cancel(); }).named("btcancel").always().asCancel();
    } else {
        ok = &okButton([this] { this->ok(); }).asDefault();
        cancel = &cancelButton().onClick([this] { this->cancel(); });
    }
    m_okButton = ok;
    setContent(Column{
        Fields{{"Opzoekstring", m_zoekstring}, {"Opzoekvolgorde", m_volgorde}},
        m_list,
        Buttons{ok->tabStop(false), cancel->tabStop(false)},
    });
}

KivOpzForm::KivOpzForm(Context& ctx, ListLookupOptions options)
    : KivListLookup(ctx, std::move(options), {.cancelKeepsStart = true, .ownButtons = true})
{
}

KivOpzBrowse::KivOpzBrowse(Context& ctx, ListLookupOptions options)
    : KivListLookup(ctx, std::move(options), {.upperGroup = true, .searchesOnFocus = true})
{
}

bool KivListLookup::opening()
{
    const LookupRequest request = LookupRequest::of(parameters());
    m_orgKey = request.start;
    m_filt = request.groep;
    m_chgfilter = request.changeGroup;
    m_filter = request.fixedFilter;
    m_userfilter = request.userFilter;
    return KivForm::opening();
}

bool KivListLookup::initvar()
{
    // The caller's filters hold also where no sort option arranges the rows.
    showRows(nullptr);
    // Starts empty, so OK without a current row hands back an empty key that still counts as
    // accepted.
    m_sleutel = QString();
    m_search = m_orgKey;
    Volgorde_click();
    seek(m_search);
    return true;
}

void KivListLookup::showRows(const db::Tag* order)
{
    // A row must meet both filters. The tag set here is also the one that `seek` reads afterwards.
    m_list.rows().arrange({.tag = order, .filter = m_filter && m_userfilter});
    m_list.refreshgrid();
}

/// With a tag, the group and the text are sought in it; without one, the first row whose search field begins with the
/// text.
void KivListLookup::seek(const QString& text)
{
    const db::Tag* tag = m_list.rows().arrangement().tag;
    if (tag == nullptr) {
        if (!m_options.zoekveld.isNone())
            m_list.locate(db::startsWith(m_options.zoekveld, text));
        return;
    }
    QString group = m_options.tablegroep ? m_options.tablegroep() : QString();
    if (m_behaviour.upperGroup)
        group = capitals(group);
    // A group shorter than its field is filled with blanks, so that the search text lines up with
    // the next key of the tag. With a field width of 4, group AB and text JAN are sought as "AB
    // JAN". A tag with one key, or one that starts with something other than a plain field, gets
    // the group unpadded.
    const db::AnyField* groupField = tag->keys.front().expr.field();
    if (!group.isEmpty() && tag->keys.size() > 1 && groupField != nullptr)
        group = padRight(group, groupField->width);
    m_list.seek(tag->keyFromText(group + text));
}

// Returns true for the keys dealt with here. Other keys are left to the search line, whose
// `onInput` then calls `seek`.
bool KivListLookup::searchKey(const KeyStroke& key)
{
    if (key.is(Qt::Key_Up) || key.is(Qt::Key_Down)) {
        // The list moves one row, and stops at either end.
        m_list.keyPress(key);
        return true;
    }
    if (key.isEnter()) {
        m_okButton->press();
        return true;
    }
    return false;
}

void KivListLookup::ok()
{
    if (const db::Row* row = m_list.current()) {
        m_sleutel = m_options.returnkey.evaluate(*row);
        m_chosen = *row;
    }
    m_accepted = true;
    release();
}

void KivListLookup::cancel()
{
    // With start text JAN, a cancelled `KivOpzForm` hands back JAN and a cancelled `KivOpzBrowse`
    // an empty text, neither of them accepted.
    m_sleutel = m_behaviour.cancelKeepsStart ? Value(m_orgKey) : Value(QString());
    m_accepted = false;
    release();
}

bool KivListLookup::rightClick()
{
    if (KivForm::rightClick())
        return true;
    QMenu menu;
    const QAction* filter = menu.addAction(filterEntry);
    if (runMenu(menu, QCursor::pos()) != filter || m_options.filtform.isEmpty())
        return true;
    // No value means that the filter form was cancelled, and the filter in force stays. Accepting
    // it without criteria gives an empty condition, which lifts the earlier user filter.
    const std::optional<db::Expr> chosen = filterOf(forms().run(m_options.filtform));
    if (!chosen)
        return true;
    // Stored before `Volgorde_click`, because an override that calls `showRows` arranges the rows
    // with this member.
    m_userfilter = *chosen;
    Volgorde_click();
    seek(m_search);
    refreshform();
    return true;
}

QStringList KivListLookup::namedForms() const
{
    QStringList names = KivForm::namedForms();
    if (!m_options.filtform.isEmpty())
        names.append(m_options.filtform);
    return names;
}

void KivListLookup::closing()
{
    // The group that the caller gave comes back, whatever row was chosen.
    result() = {m_sleutel, LookupChoice{m_chosen, m_filt}, m_accepted};
}

} // namespace orbelin
