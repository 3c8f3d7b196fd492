/*
 * Takes a typed code through padding, hooks and a table look-up until it is accepted or refused.
 * `validate` hands the text to `acceptCode`, which may search or pad it and then calls
 * `checkCode`; `leave` and `change` run the hooks that follow. Look-ups, the data button and the
 * identity card all end in `enterCode`, which puts a code in the box and presses Enter, so that it
 * passes the same checks as a typed one. `isKnown` keeps the last row read, which validation,
 * description and tooltip share; after a change to the table `forgetLookups` must come first.
 */
#include "dataentry/forms/key_input.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/numbering.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/identity_card.h"
#include "dataentry/key_codes.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_arpx.h"
#include "ui/form.h"
#include "ui/lookup/lookup_contract.h"
#include "ui/modal.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace orbelin {

namespace {

const char* const invalidInput = "Ongeldige invoer !";
constexpr int longestToolTip = 127;

bool isLookupKey(const KeyStroke& key)
{
    return key.is(Qt::Key_F2) || key.isCtrl(Qt::Key_F2);
}

// Null when the form is not a data form.
KivDataForm* dataFormOf(KivForm& form)
{
    return dynamic_cast<KivDataForm*>(&form);
}

} // namespace

KeyInput& keyInput(KivForm& form, Binding binding, KeyOptions options)
{
    return form.make<KeyInput>(std::move(binding), std::move(options));
}

// `m_key` is declared before `m_row`, so it is filled first and can give `m_row` its table after
// `options` was moved from.
KeyInput::KeyInput(KivForm& form, Binding binding, KeyOptions options)
    : Fluent(form, std::move(binding)), m_key(std::move(options)), m_row(*m_key.mainindex.table)
{
    if (m_key.mainindex.table == &f_arpx::table && form.context().ms.ms_artupper)
        mask(QString(25, u'!'));
    if (!m_key.dataform.isEmpty())
        m_dataButton = addButton("document-properties", "Gegevens", [this] { openDataForm(); });
    if (m_key.eid)
        m_cardButton = addInputButton("contact-new", "eID: identiteitskaart lezen", [this] {
            readIdentityCard(context(), [this](const CardHolder& holder) { VerwerkID(holder); });
        });
    if (m_cardButton)
        m_cardButton->setObjectName("kiveid1");
}

// A second call replaces the hook of the first, here and in the setters below.
KeyInput& KeyInput::CheckOK(Hook hook)
{
    m_checkOk = std::move(hook);
    return *this;
}

KeyInput& KeyInput::EndCheck(Hook hook)
{
    m_endCheck = std::move(hook);
    return *this;
}

KeyInput& KeyInput::ExitField(Hook hook)
{
    m_exitField = std::move(hook);
    return *this;
}

KeyInput& KeyInput::KeyOk(Hook hook)
{
    m_keyOk = std::move(hook);
    return *this;
}

KeyInput& KeyInput::onCreate(Hook hook)
{
    m_onCreate = std::move(hook);
    return *this;
}

KeyInput& KeyInput::onEdit(Hook hook)
{
    m_onEdit = std::move(hook);
    return *this;
}

KeyInput& KeyInput::lostfocus_after(Hook hook)
{
    m_lostfocusAfter = std::move(hook);
    return *this;
}

KeyInput& KeyInput::selectedrecord(std::function<void(const db::Row&)> hook)
{
    m_selectedRecord = std::move(hook);
    return *this;
}

KeyInput& KeyInput::nulllead_searchform_value_modify(std::function<QString(const QString&)> hook)
{
    m_modifySearchText = std::move(hook);
    return *this;
}

KeyInput& KeyInput::nulllead_searchform_decodeResult(std::function<bool(const FormResult&)> hook)
{
    m_decodeSearchResult = std::move(hook);
    return *this;
}

Item KeyInput::described(const db::AnyField& updatefield)
{
    return Row{*this, description(updatefield)};
}

// The describing function keeps a reference to `updatefield`, so the field must outlive this
// input. Without a target the box has no field to take its form from, and is made like
// `updatefield` instead.
DescriptionBox& KeyInput::description(const db::AnyField& updatefield, std::optional<Binding> target)
{
    const bool ownValue = !target;
    DescriptionBox& box =
        description([&updatefield](const db::Row& row) { return row.value(updatefield); }, std::move(target));
    if (ownValue)
        box.bind(Binding().like(updatefield));
    return box;
}

// The input follows one description box: a later call puts its own box in place of the earlier
// one. Whether there is a target is remembered, because a stored description may only be
// overwritten when the code changes.
DescriptionBox& KeyInput::description(Describe updatefield, std::optional<Binding> target)
{
    m_descriptionIsStored = target.has_value();
    m_description = &form().make<DescriptionBox>(target.value_or(Binding()));
    m_describe = std::move(updatefield);
    if (m_key.AllowEditName)
        m_description->status(editStatus());
    return *m_description;
}

// The code and its row

QString KeyInput::code() const
{
    return db::withoutTrailingBlanks(value().text());
}

QString KeyInput::group() const
{
    if (m_key.tablegroep)
        return m_key.tablegroep->get(form()).text();
    return {};
}

// The group is padded to the width of the tag's first field, so that the code starts where the
// index expects it: group "A" in a field of width 3 with code "12" gives "A  12". When the first
// key part is not a plain field there is no width, and the group is put in front as it is.
QString KeyInput::fullKey() const
{
    if (!m_key.tablegroep)
        return code();
    const db::AnyField* groupField = m_key.mainindex.keys.front().expr.field();
    return groupField ? padRight(group(), groupField->width) + code() : group() + code();
}

// Reads the table only when the full key differs from the one read last. A miss is remembered as
// well, so a code that is created meanwhile stays unknown until `forgetLookups`. An empty code is
// not sought and gives a blank row that is not stored.
bool KeyInput::isKnown()
{
    const QString key = fullKey();
    if (m_rowKey == key)
        return m_row.isStored();
    m_rowKey = key;
    std::optional<db::Row> found;
    if (!code().isEmpty())
        found = context().db.find(m_key.mainindex, m_key.mainindex.keyFromText(key));
    m_row = std::move(found).value_or(db::Row(*m_key.mainindex.table));
    return m_row.isStored();
}

const db::Row& KeyInput::record()
{
    isKnown();
    return m_row;
}

// Validation

bool KeyInput::validate()
{
    if (!TextBox::validate())
        return false;
    const bool lookupKey = isLookupKey(form().focus().lastKey());
    // F2 and Ctrl+F2 are pressed to find a code, so what is in the box need not be right yet.
    if (lookupKey)
        return true;
    // Reset on each check, so that `InvalidInput` tells about the last code checked only.
    m_invalid = false;
    if (acceptCode())
        return true;
    // The refusal becomes a mark that the form can ask for, and the box can be left.
    if (m_key.AllowInvalidInput) {
        m_invalid = true;
        return true;
    }
    if (context().ms.ms_browse && !m_key.opzform.isEmpty())
        runLookup(false);
    return false;
}

// The order matters: a permitted blank skips all checks but still runs `ExitField`; `CheckOK` sees
// the code as typed, before padding; `checkCode` sees the final one. Any refusal ends it before
// `ExitField`.
bool KeyInput::acceptCode()
{
    const bool lookupKey = isLookupKey(form().focus().lastKey());
    if (code().isEmpty() && m_key.allowblank) {
        if (!lookupKey)
            m_exitField.run();
        return true;
    }
    if (!m_checkOk.run())
        return false;
    // A search form takes the place of padding: where it applies, `nulllead` is not looked at,
    // even if the search finds the typed code at once.
    const bool searches = !m_key.nulllead_searchform.isEmpty() && !code().isEmpty() &&
                          (!m_key.nullLead_condition || m_key.nullLead_condition());
    if (searches) {
        if (!searchUnknownCode())
            return false;
    } else if (m_key.nulllead && !code().isEmpty()) {
        // `nullleadpos` goes before the width of the bound field. With 6, the code 42 becomes
        // 000042. With neither, the length is that of the code itself and nothing is added.
        const int length = m_key.nullleadpos > 0          ? m_key.nullleadpos
                           : binding().field() != nullptr ? binding().field()->width
                                                          : static_cast<int>(code().size());
        const QString padded = paddedCode(code(), length);
        if (padded != code())
            setValue(padded);
    }
    if (!checkCode())
        return false;
    if (!lookupKey)
        m_exitField.run();
    return true;
}

// An empty code that is not allowed is refused without a message. An unknown one can still be
// saved by creating it, and then has to pass `EndCheck` like a code that was found.
bool KeyInput::checkCode()
{
    if (code().isEmpty())
        return m_key.allowblank;
    if (!isKnown()) {
        if (createMissingCode())
            return m_endCheck.run();
        // Where an unknown code is let through, it is no error.
        if (!m_key.AllowInvalidInput)
            context().prompt.tell(invalidInput);
        return false;
    }
    return m_endCheck.run();
}

// True only when the code exists after the creation form has closed; saying yes and then leaving
// that form without a record is still a refusal.
bool KeyInput::createMissingCode()
{
    if (m_key.creaform.isEmpty() || !context().prompt.ask("Code bestaat niet, wenst u ze aan te maken"))
        return false;
    const QString typed = code();
    form().forms().run(m_key.creaform, {typed});
    // `isKnown` has just remembered this key as missing; without this it would give the same
    // answer again.
    forgetLookups();
    if (!isKnown())
        return false;
    // Only a code from which a series number can be read moves the series on, and only once its
    // record is known to exist.
    if (const std::optional<qint64> number = seriesNumber(typed); number && !m_key.bestandscode.isEmpty())
        RegisterKey(context(), m_key.bestandscode, *number);
    return true;
}

// True means that the code in the box can go on to `checkCode`, either as typed or as replaced by
// the search form's answer.
bool KeyInput::searchUnknownCode()
{
    QString searchText = code();
    if (m_key.nulllead_searchform_value) {
        const QString alternative = m_key.nulllead_searchform_value().trimmed();
        // The alternative is sought as a whole key, without the group in front. When it exists the
        // typed code stays in the box; when it does not, the search form opens with an empty text.
        if (context().db.exists(m_key.mainindex, m_key.mainindex.keyFromText(alternative)))
            return true;
        searchText.clear();
    } else if (isKnown()) {
        return true;
    } else if (m_modifySearchText) {
        if (const QString modified = m_modifySearchText(code()); !modified.isEmpty())
            searchText = modified;
    }
    LookupRequest request{.start = searchText};
    if (m_key.nulllead_searchform_filter)
        request.fixedFilter = m_key.nulllead_searchform_filter();
    const FormResult answer = form().forms().run(m_key.nulllead_searchform, request.arguments());
    // A hook that deals with the answer has to fill the box itself: nothing is written here, and
    // `checkCode` then judges what the box holds.
    if (m_decodeSearchResult && m_decodeSearchResult(answer))
        return true;
    const Chosen chosen = chosenIn(answer);
    // Leaving the search form without a choice empties the box and refuses the input.
    if (chosen.code.isEmpty()) {
        setValue(QString());
        return false;
    }
    // The group goes first, so that `CheckOK` meets the group and the code of the same row.
    takeGroup(chosen);
    setValue(chosen.code);
    // The code is no longer the one that `CheckOK` approved before the search, so it is asked
    // again.
    if (!m_checkOk.run()) {
        setValue(QString());
        return false;
    }
    return true;
}

// Leaving

bool KeyInput::leave()
{
    // Reading the flag also clears it: a refusal left by `setvalue` holds back one leave, not the
    // next.
    if (std::exchange(m_noLostFocus, false))
        return false;
    m_keyOk.run();
    // The box belongs to key entry while the form is already in edit: the accepted key has just
    // opened the record. `creatie` tells whether that record is new.
    if (editStatus() == FormStatus::KeyEntry && form().status() == FormStatus::Edit)
        (form().creatie() ? m_onCreate : m_onEdit).run();
    if (!TextBox::leave())
        return false;
    // Not reached when the base class refuses the leave, which is also where a refusing change
    // hook can stop it.
    m_lostfocusAfter.run();
    return true;
}

// The description is brought up to date first, so that the change hook finds the one of the new
// code. While a filter is set or records are browsed the change hook is not run and the change
// counts as accepted.
bool KeyInput::change()
{
    UpdateChild(true);
    if (form().setfilter())
        return true;
    if (form().status() == FormStatus::Browse)
        return true;
    return TextBox::change();
}

// Look-ups and the data button

KeyInput::Chosen KeyInput::chosenIn(const FormResult& result)
{
    // Only a `LookupChoice` carries a group; a form that answers with plain text gives a code
    // alone.
    Chosen chosen{result.text().trimmed(), std::nullopt};
    if (const auto* choice = result.get<LookupChoice>())
        chosen.group = choice->Groep;
    return chosen;
}

// No result means that no look-up was run: the filter form gave no filter, or there is no look-up
// form. A look-up closed without a choice does give a result, with an empty code.
std::optional<KeyInput::Chosen> KeyInput::runLookup(bool withFilter)
{
    std::optional<db::Expr> userFilter;
    if (withFilter && !m_key.filtform.isEmpty()) {
        const FormResult filtered = form().forms().run(m_key.filtform);
        userFilter = filterOf(filtered);
        if (!userFilter)
            return std::nullopt;
    }
    LookupRequest request{.start = code()};
    request.groep = m_key.tablegroep ? group() : m_key.tableGroepOpzForm ? m_key.tableGroepOpzForm() : QString();
    if (m_key.filter)
        request.fixedFilter = m_key.filter();
    if (m_key.first)
        request.first = m_key.first();
    if (userFilter)
        request.userFilter = *userFilter;
    QString lookupForm = m_key.opzform;
    // `opzfilt` serves a look-up with a user filter, or a plain F2 without a group. Ctrl+F2
    // without a filter form has neither, and so opens `opzform`.
    if (!m_key.opzfilt.isEmpty() && (userFilter || (!withFilter && request.groep.isEmpty())))
        lookupForm = m_key.opzfilt;
    if (lookupForm.isEmpty())
        return std::nullopt;
    const FormResult answer = form().forms().run(lookupForm, request.arguments());
    context().appl.searchorder.clear();
    Chosen chosen = chosenIn(answer);
    // The code then comes from the chosen row alone; an answer without a row leaves it empty, and
    // `enterChosen` does nothing with it.
    if (m_key.opzreturn) {
        const auto* choice = answer.get<LookupChoice>();
        chosen.code = choice ? choice->row.value(*m_key.opzreturn).text().trimmed() : QString();
        if (choice && m_selectedRecord)
            m_selectedRecord(choice->row);
    }
    forceChange();
    return chosen;
}

void KeyInput::takeGroup(const Chosen& chosen)
{
    if (m_key.retgroep && m_key.tablegroep && chosen.group)
        m_key.tablegroep->set(form(), *chosen.group);
}

void KeyInput::enterChosen(const Chosen& chosen)
{
    if (chosen.code.isEmpty())
        return;
    takeGroup(chosen);
    // The same code again needs no new entry, so the focus stays here. With `retgroep` it may
    // belong to another group, and must be checked again.
    if (chosen.code == code() && !m_key.retgroep) {
        refresh();
        return;
    }
    enterCode(chosen.code);
}

void KeyInput::enterCode(const QString& code)
{
    // When the box cannot get the focus, the code is dropped and the old one stays.
    if (!setFocus())
        return;
    setInput(code);
    form().pressKey({Qt::Key_Return});
}

// Skips validation: the code is not padded, looked for in a search form or refused when unknown.
// The change hook runs only for a value that really differs; if it refuses, the new code stays in
// the box and the next `leave` is held back.
void KeyInput::setvalue(const QString& code)
{
    const Value before = value();
    setValue(code);
    forgetLookups();
    UpdateChild(true);
    if (before != value() && form().status() != FormStatus::Browse && !form().setfilter())
        m_noLostFocus = !TextBox::change();
}

bool KeyInput::keyPress(const KeyStroke& key)
{
    if (takeCompareKey(key))
        return true;
    // Without a filter form, Ctrl+F2 on a data form in record mode searches by example in the
    // `dataform` instead. On other forms it falls through to the ordinary look-up.
    if (key.isCtrl(Qt::Key_F2) && m_key.filtform.isEmpty() && !m_key.dataform.isEmpty()) {
        auto* dataForm = dataFormOf(form());
        if (dataForm && dataForm->editor().options().recordMode()) {
            const QString chosen = form().forms().run(m_key.dataform, {KivDataForm::searchByExample, true}).text();
            if (!chosen.isEmpty())
                enterCode(chosen.trimmed());
            return true;
        }
    }
    // The key is used up even when the box cannot be edited, so it goes no further.
    if (isLookupKey(key)) {
        if (isEditable()) {
            if (const std::optional<Chosen> chosen = runLookup(key.modifiers == Qt::ControlModifier))
                enterChosen(*chosen);
        }
        return true;
    }
    // False leaves the key to the caller, as the code is judged when the box is left.
    if (key.isEnter() || key.isTab()) {
        pressEnter();
        return false;
    }
    return TextBox::keyPress(key);
}

void KeyInput::pressEnter() {}

// Works as F2 in edit and on a plain form; in browsing and key entry the click is not handled.
bool KeyInput::doubleClick()
{
    const FormStatus status = form().status();
    if (status == FormStatus::Edit || status == FormStatus::Plain)
        return keyPress({Qt::Key_F2});
    return false;
}

// Tells whether the data form may be opened anew. One that is being edited is saved first; if it
// is still in edit afterwards the save did not go through, and it stays open with its changes. The
// form on which this input stands is never closed.
bool KeyInput::closeOpenDataForm()
{
    KivForm* open = form().forms().find(m_key.dataform);
    if (open == nullptr || open == &form())
        return true;
    if (auto* dataForm = dataFormOf(*open); dataForm && dataForm->status() == FormStatus::Edit) {
        dataForm->nvSave();
        if (dataForm->status() == FormStatus::Edit)
            return false;
    }
    open->release();
    return true;
}

// An empty box may open the form only when it can be edited, since the form is then used to choose
// a code. A filled box needs a known code.
void KeyInput::openDataForm()
{
    if (!isEditable() && code().isEmpty())
        return;
    if (!closeOpenDataForm())
        return;
    if (!code().isEmpty() && !isKnown()) {
        context().prompt.tell("Niet gevonden");
        return;
    }
    const FormResult answer = form().forms().run(m_key.dataform, {fullKey(), true});
    // A code that was already in the box wins over the answer of the form.
    const QString returned = code().isEmpty() ? answer.text().trimmed() : code();
    if (!isEditable() || returned.isEmpty())
        return;
    if (const auto* choice = answer.get<LookupChoice>())
        takeGroup({returned, choice->Groep});
    enterCode(returned);
}

void KeyInput::VerwerkID(const CardHolder& holder)
{
    // Without a national number the card is not read well enough to find or make anyone.
    if (holder.NationalIdNumber.trimmed().isEmpty()) {
        context().prompt.tell(cardReadingMessage(IdentityCardReader::Outcome::Unreadable));
        return;
    }
    QString key = customerOfCard(context(), holder);
    if (key.isEmpty()) {
        // Making a customer from a card is making a customer: it needs the same right.
        const std::optional<FormRights> rights = rightsOf(context(), m_key.dataform);
        // A form for which no rights are recorded counts as permitted; it must still be
        // registered, and `facturatie_net` rules out adding altogether.
        const bool mayAdd =
            !context().sysvar.facturatie_net && form().forms().isRegistered(m_key.dataform) && (!rights || rights->add);
        if (!mayAdd || m_key.bestandscode.isEmpty()) {
            context().prompt.tell(translated(context(), "_SYSTEEM.Geen rechten"));
            return;
        }
        key = createCustomerOfCard(context(), holder, m_key.bestandscode);
        form().forms().run(m_key.dataform, {key, true, false, false, true});
    }
    // A customer can have been created although the box is read-only; then only the entry of the
    // code is left out.
    if (isEditable() && !key.isEmpty())
        enterCode(key);
}

// Showing

QStringList KeyInput::namedForms() const
{
    QStringList names{m_key.opzform,  m_key.opzfilt,  m_key.filtform,
                      m_key.dataform, m_key.creaform, m_key.nulllead_searchform};
    names.removeAll(QString());
    return TextBox::namedForms() + names;
}

void KeyInput::prepare()
{
    TextBox::prepare();
    if (m_cardButton)
        m_cardButton->setVisible(m_key.eid);
}

void KeyInput::reload()
{
    TextBox::reload();
    if (m_dataButton) {
        m_dataButton->setVisible(isShown());
        // A data form that the program lacks leaves its button dimmed.
        m_dataButton->setEnabled(form().forms().isRegistered(m_key.dataform));
    }
    if (m_cardButton)
        m_cardButton->setEnabled(form().status() == FormStatus::Edit);
    if (m_description) {
        m_description->options().uservisible = isShown();
        if (m_key.AllowEditName)
            m_description->setactive(isEditable() && code().isEmpty());
    }
    // Passing false keeps a stored description as it was saved, instead of overwriting it with the
    // present text of the code's row.
    UpdateChild(false);
}

void KeyInput::UpdateChild(bool codeChanged)
{
    // While a filter is set, the box does not stand for one record. A stored description is left
    // alone, because its box is bound to a target.
    if (form().setfilter()) {
        if (m_description && !m_descriptionIsStored)
            m_description->setValue(QString());
        lineEdit()->setToolTip({});
        return;
    }
    // Only what is shown of the code's row is worth a read: paging through records costs a statement each.
    const bool tips = editStatus() != FormStatus::KeyEntry && m_key.tooltipexpr;
    // A description without a target is filled on every reload, a stored one only after a change
    // of code.
    const bool describes = m_description && m_describe && (!m_descriptionIsStored || codeChanged);
    if (!tips && !describes)
        return;
    const bool known = isKnown();
    if (tips)
        lineEdit()->setToolTip(known ? m_key.tooltipexpr(m_row).left(longestToolTip) : QString());
    if (!describes)
        return;
    if (known) {
        if (m_key.AllowEditName)
            m_description->setactive(false);
        m_description->setValue(m_describe(m_row));
    } else if (m_key.AllowEditName) {
        // The code is empty or unknown, so the name may be typed. It is not emptied here, which
        // would wipe out a free name at each reload.
        const bool editable = editStatus() == FormStatus::Plain || editStatus() == form().status();
        m_description->setactive(editable);
    } else if (m_key.updateobjectblank) {
        m_description->setValue(Value::empty(m_description->value().type()));
    }
}

} // namespace orbelin
