#include "core/forms/translation_forms.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "core/translation_editing.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid/grid.h"
#include "ui/pages.h"

#include <QClipboard>
#include <QGuiApplication>

namespace orbelin {

namespace {

/// "Vertaling": the texts of one key. Ok and Escape store the changed ones; the close box forgets them.
class KivVertaal : public KivForm {
public:
    explicit KivVertaal(Context& ctx)
        : KivForm(ctx, {.caption = "Vertaling", .modal = true, .sizeable = true, .uservertaal = false})
    {
        m_grid.height(8).named("grdVertaal");
        setContent(Column{m_grid, Buttons{m_ok, button("Paste", [this] { paste(); }).named("cmdPaste")}});
    }

protected:
    bool initvar() override
    {
        m_key = translationKey(parameters().text(1));
        m_texts = translationTexts(ctx, m_key, parameters().text(2));
        for (const TranslationText& text : m_texts)
            m_rows.append()
                .setValue(m_taal, text.taal)
                .setValue(m_oms, text.text)
                .setValue(m_code, m_key)
                .setValue(m_def, text.shown);
        setCaption(caption() + " (" + m_key + ")");
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        if (!key.is(Qt::Key_Escape))
            return KivForm::keyPress(key);
        m_ok.press();
        return true;
    }

    /// Nothing on the editor itself, its grid's headers and its buttons included, is translated from here.
    bool rightClick() override { return true; }
    bool editsTranslations() const override { return false; }

private:
    void paste()
    {
        if (db::Row* row = m_grid.current()) {
            row->setValue(m_oms, QGuiApplication::clipboard()->text());
            m_grid.refreshgrid();
        }
    }

    void store()
    {
        for (std::size_t i = 0; i < m_texts.size(); ++i)
            m_texts[i].text = m_rows[int(i)].value(m_oms).text();
        storeChangedTexts(ctx, m_key, m_texts);
        accept();
    }

    QString m_key;
    std::vector<TranslationText> m_texts;
    db::WorkTable m_table{"curVertaal"};
    const db::AnyField& m_taal = m_table.add("vt_taal", ValueType::Text, 1);
    const db::AnyField& m_oms = m_table.add("vt_oms", ValueType::Text, 200);
    const db::AnyField& m_code = m_table.add("vt_code", ValueType::Text, 200);
    const db::AnyField& m_def = m_table.add("vt_def", ValueType::Text, 200);
    db::RowSet m_rows{m_table.table()};
    KivBrowse& m_grid =
        make<KivBrowse>(m_rows, GridColumns{GridColumn("Taal", m_taal), GridColumn("Vertaling", m_oms).allowinput()});
    Button& m_ok = button("Ok", [this] { store(); }).named("ok").always().asDefault();
};

/// "Vertaalings Database": the keys of both tables with their text in the user's language.
class KivVertaalDb : public KivForm {
public:
    explicit KivVertaalDb(Context& ctx)
        : KivForm(ctx, {.caption = "Vertaalings Database", .sizeable = true, .size = {760, 480}})
    {
        m_all.named("grdVertalingen");
        m_recent.onRowChange([this] { showRecentText(); }).named("grdRecent");
        m_items.onRowChange([this] { fillCodes(); }).hideHeader().named("lstItems");
        m_codes.named("lstCodes");
        // The codes follow the language at once, as it is chosen.
        m_language.named("cboTaal").onInput([this] {
            m_selTaal = m_language.value().text();
            fillCodes();
        });
        Page& items = page("Items", Row{Column{label("Item"), m_items},
                                        Column{label("Vertaalcode"), m_codes, Fields{{"Taal", m_language}}}});
        items.onActivate([this] { buildItems(); });
        setContent(pages({
            page("Vertalingen",
                 Column{m_all,
                        Row{button("Filter", [this] { askFilter(); }).named("cmdFilter"),
                            label("").captionFrom([this] { return filterCaption(); }).named("lblFilter"), Stretch{}}}),
            page("Meest recente vertalingen",
                 Column{m_recent, label("").captionFrom([this] { return m_recentText; }).named("lblVertaling")}),
            items,
        }));
        m_all.onChoose([this] { editListed(); });
        m_recent.onChoose([this] { editRecent(); });
        m_codes.onChoose([this] { editCode(); });
    }

protected:
    bool initvar() override
    {
        m_selTaal = ctx.appl.taal;
        setTaal(ctx.appl.taal);
        for (const RecentTranslation& recent : recentTranslations(ctx))
            m_recentRows.append()
                .setValue(m_recentKey, recent.key)
                .setValue(m_recentOms, recent.text)
                .setValue(m_recentNr, Decimal(recent.number));
        for (const QString& key : translationKeys(ctx))
            m_allRows.append().setValue(m_key, key).setValue(m_text, translated(ctx, key));
        applyFilter();
        showRecentText();
        return true;
    }

private:
    Choices languages()
    {
        return Choices([](Context& user) {
            std::vector<Choice> rows;
            for (const CodeEntry& language : lists::talen(user))
                rows.push_back({language.caption, language.code, language.code});
            return rows;
        });
    }

    // Page 1

    QString filterCaption() const { return "Filter : " + (m_filter.isEmpty() ? QString("No") : m_filter); }

    void askFilter()
    {
        m_filter = kivInputBox(ctx, caption(), "Filter").trimmed().toLower();
        applyFilter();
        refreshform();
    }

    void applyFilter()
    {
        m_filtered.clear();
        for (const db::Row& row : m_allRows)
            if (passesTranslationFilter(m_filter, row.value(m_key).text(), row.value(m_text).text()))
                m_filtered.append(row);
        m_all.refreshgrid();
    }

    void editListed()
    {
        const db::Row* row = m_all.current();
        if (!row)
            return;
        const QString key = row->value(m_key).text();
        edit(key);
        const QString text = translated(ctx, key);
        for (db::RowSet* rows : {&m_allRows, &m_filtered})
            for (db::Row& listed : *rows)
                if (listed.value(m_key).text() == key)
                    listed.setValue(m_text, text);
        m_all.refreshgrid();
    }

    // Page 2

    void showRecentText()
    {
        const db::Row* row = m_recent.current();
        m_recentText = row ? translated(ctx, row->value(m_recentKey).text()) : QString();
    }

    void editRecent()
    {
        if (const db::Row* row = m_recent.current()) {
            edit(row->value(m_recentKey).text());
            showRecentText();
            refreshform();
        }
    }

    // Page 3: built once per opening, the first time the page is shown.

    void buildItems()
    {
        if (m_itemsBuilt)
            return;
        m_itemsBuilt = true;
        {
            Progress wait(ctx.prompt, "Selecting items, please wait ...");
            m_itemKeys = translationItemKeys(ctx);
        }
        for (const TranslationItemKey& key : m_itemKeys)
            if (m_itemRows.isEmpty() || m_itemRows[m_itemRows.size() - 1].value(m_item).text() != key.item)
                m_itemRows.append().setValue(m_item, key.item);
        m_items.refreshgrid();
        fillCodes();
    }

    void fillCodes()
    {
        m_codeRows.clear();
        const db::Row* chosen = m_items.current();
        const QString item = chosen ? chosen->value(m_item).text() : QString();
        for (const TranslationItemKey& key : m_itemKeys)
            if (!item.isEmpty() && key.item == item)
                m_codeRows.append()
                    .setValue(m_itemCode, key.itemCode)
                    .setValue(m_codeText, KiesTaal(ctx, m_selTaal, key.key))
                    .setValue(m_codeKey, key.key);
        m_codes.refreshgrid();
    }

    void editCode()
    {
        if (const db::Row* row = m_codes.current()) {
            edit(row->value(m_codeKey).text());
            fillCodes();
        }
    }

    void edit(const QString& key) { forms().run(formNames::vertaal, {key}); }

    QString m_filter;
    QString m_recentText;
    QString m_selTaal;
    bool m_itemsBuilt = false;
    std::vector<TranslationItemKey> m_itemKeys;

    db::WorkTable m_vertaling{"sqlVertaling"};
    const db::AnyField& m_key = m_vertaling.add("vt_code", ValueType::Text, 200);
    const db::AnyField& m_text = m_vertaling.add("vertaling", ValueType::Text, 200);
    db::RowSet m_allRows{m_vertaling.table()};
    db::RowSet m_filtered{m_vertaling.table()};
    KivBrowse& m_all =
        make<KivBrowse>(m_filtered, GridColumns{GridColumn("Code", m_key).width(40), GridColumn("Vertaling", m_text)});

    db::WorkTable m_recentTable{"curVertaalLst"};
    const db::AnyField& m_recentKey = m_recentTable.add("vt_code", ValueType::Text, 200);
    const db::AnyField& m_recentOms = m_recentTable.add("vt_oms", ValueType::Text, 200);
    const db::AnyField& m_recentNr = m_recentTable.add("recno", ValueType::Number, 10);
    db::RowSet m_recentRows{m_recentTable.table()};
    KivBrowse& m_recent = make<KivBrowse>(
        m_recentRows, GridColumns{GridColumn("Code", m_recentKey).width(40), GridColumn("Vertaling", m_recentOms)});

    db::WorkTable m_itemTable{"sqlVertaalItems"};
    const db::AnyField& m_item = m_itemTable.add("item", ValueType::Text, 40);
    db::RowSet m_itemRows{m_itemTable.table()};
    KivBrowse& m_items = make<KivBrowse>(m_itemRows, GridColumns{GridColumn("Item", m_item).width(20)});

    db::WorkTable m_codeTable{"sqlVertaalCodesSelected"};
    const db::AnyField& m_itemCode = m_codeTable.add("itemcode", ValueType::Text, 200);
    const db::AnyField& m_codeText = m_codeTable.add("vertaling", ValueType::Text, 200);
    const db::AnyField& m_codeKey = m_codeTable.add("vt_code", ValueType::Text, 200);
    db::RowSet m_codeRows{m_codeTable.table()};
    KivBrowse& m_codes = make<KivBrowse>(
        m_codeRows, GridColumns{GridColumn("Vertaalcode", m_itemCode).width(30), GridColumn("Vertaling", m_codeText)});
    ComboBox& m_language = combo(m_selTaal, languages());
};

} // namespace

void registerTranslationForms(FormRegistry& forms)
{
    forms.add<KivVertaal>(formNames::vertaal);
    forms.add<KivVertaalDb>(formNames::vertaaldb);
}

} // namespace orbelin
