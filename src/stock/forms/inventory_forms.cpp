#include "stock/forms/inventory_forms.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "printing/forms/print_dialog.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "stock/form_names.h"
#include "stock/inventory.h"
#include "ui/controls.h"
#include "ui/date_boxes.h"
#include "ui/grid/grid.h"
#include "ui/list_box.h"

#include <QListWidget>

// The inventories: taking one, its lines in either set, adding an article, deleting and printing one.

namespace orbelin {

namespace {

using namespace f_ivdpx;

QString shownDate(const QDate& date)
{
    return date.toString("dd/MM/yyyy");
}

/// The inventories in the order of their taking, each shown by its date, or by its date and time.
Choices inventoryChoices(bool withTime)
{
    return Choices([withTime](Context& ctx) {
        std::vector<Choice> rows;
        for (const db::Row& header : ctx.db.rows(db::Query(f_ivhpx::tag::code))) {
            QString text = shownDate(header[f_ivhpx::ivh_dat]);
            if (withTime)
                text += " om " + header[f_ivhpx::ivh_tijd];
            rows.push_back({text, header[f_ivhpx::ivh_link]});
        }
        return rows;
    });
}

class Inventaris : public KivForm {
public:
    explicit Inventaris(Context& ctx) : KivForm(ctx, {.caption = "Inventaris (B)", .sizeable = true})
    {
        m_list = &make<KivList>(Binding(m_link).like(f_ivhpx::ivh_link), inventoryChoices(false));
        m_list->named("LIST").size(12, 20).onInput([this] { showLines(); });
        // A date is all it shows; the lines take the room.
        m_list->listWidget()->setMaximumWidth(m_list->listWidget()->fontMetrics().averageCharWidth() * 18);
        const auto inSet = [this](InventorySet set) { return [this, set] { return m_set == set; }; };
        m_lines = &make<KivBrowse>(
            table,
            GridColumns{
                GridColumn("Groep", ivd_grc),
                GridColumn("Artikel", ivd_art),
                GridColumn("Omschrijving", ivd_oms, tag::oms),
                GridColumn("Aantal", ivd_aant).mask("9999999.99").allowinput().showOnlyIf(inSet(InventorySet::B)),
                GridColumn("Ak. Prijs", ivd_akp).mask("99999999.99").allowinput().showOnlyIf(inSet(InventorySet::B)),
                GridColumn("Aantal", ivd_waant).mask("9999999.99").allowinput().showOnlyIf(inSet(InventorySet::W)),
                GridColumn("Ak. Prijs", ivd_wakp).mask("99999999.99").allowinput().showOnlyIf(inSet(InventorySet::W)),
            });
        m_lines->named("OPZ").height(20);
        // A click on the header of the article or of the description orders the lines by it.
        m_lines->onHeaderClick([this](int column) {
            if (column == articleColumn)
                orderLines({ivd_grc, ivd_art});
            else if (column == descriptionColumn)
                orderLines({upper(ivd_oms)});
        });
        // The type-ahead seeks within the inventory shown.
        m_lines->search().masterkey = [this] { return db::Key{m_link}; };
        DisplayBox& search = display(Binding([this] { return Value(m_lines->zoekstr()); }));
        search.named("ZOEK");

        const auto picture = [this](const QString& name, const QString& icon, const QString& tip,
                                    Action action) -> Button& {
            return button("", std::move(action)).icon(icon).toolTip(tip).mouseOnly().named(name);
        };
        setContent(Row{
            *m_list,
            Column{Row{picture("NIEUW", "document-new", "Nieuwe inventaris toevoegen", [this] { take(); }),
                       picture("SCHRAPPEN", "edit-delete", "Inventaris schrappen", [this] { remove(); }),
                       picture("TOEVOEGEN", "list-add", "Nieuw artikel aan  inventaris toevoegen",
                               [this] { addArticle(); }),
                       picture("AFDRUKKEN", "document-print", "Lijst afdrukken", [this] { print(); }), Stretch(),
                       Fields{{"Zoek", search}}},
                   *m_lines},
        });
    }

protected:
    bool initvar() override
    {
        showInventory({});
        return true;
    }

    /// Typing searches the lines at once.
    void opened() override { m_lines->setFocus(); }

    /// Ctrl+F switches the sets, wherever the focus is.
    bool keyPress(const KeyStroke& key) override
    {
        if (!key.isCtrl(Qt::Key_F))
            return KivForm::keyPress(key);
        if (!writebuffer())
            return true;
        m_set = m_set == InventorySet::B ? InventorySet::W : InventorySet::B;
        setCaption(m_set == InventorySet::B ? "Inventaris (B)" : "Inventaris (W)");
        refreshform();
        m_lines->refreshgrid();
        return true;
    }

private:
    static constexpr int articleColumn = 1;
    static constexpr int descriptionColumn = 2;

    void orderLines(db::Order order)
    {
        if (!writebuffer())
            return;
        m_lines->sortBy(std::move(order));
        m_lines->goTop();
        m_lines->refreshgrid();
    }

    void showLines()
    {
        m_lines->setTableFilter(ivd_link == m_link);
        m_lines->goTop();
        m_lines->refreshgrid();
    }

    /// Reads the list again and shows the inventory of that key, or else the first.
    void showInventory(const QString& link)
    {
        m_list->requerylist();
        m_link = link;
        if (m_list->rows().empty())
            m_link.clear();
        else if (std::ranges::none_of(m_list->rows(), [&](const Choice& row) { return row.value == Value(link); }))
            m_link = m_list->rows().front().value.text();
        refreshform();
        showLines();
    }

    void take()
    {
        if (!ctx.prompt.ask("Wenst u zeker een nieuwe inventaris aan te maken"))
            return;
        ctx.prompt.notice("Even geduld. Bezig met overboeken ..");
        const db::Row header = takeInventory(ctx);
        ctx.prompt.notice({});
        showInventory(header[f_ivhpx::ivh_link]);
        m_lines->setFocus();
    }

    void remove()
    {
        if (m_link.isEmpty() || !ctx.prompt.ask("Wenst u zeker deze inventaris te schrappen"))
            return;
        deleteInventory(ctx, m_link);
        showInventory({});
    }

    void addArticle()
    {
        if (m_link.isEmpty())
            return;
        forms().run(formNames::invart, {m_link});
        m_lines->refreshgrid();
    }

    void print()
    {
        if (!m_link.isEmpty())
            forms().open(formNames::inventaris_print, {m_link});
    }

    QString m_link;
    InventorySet m_set = InventorySet::B;
    KivList* m_list = nullptr;
    KivBrowse* m_lines = nullptr;
};

/// Adds articles to an inventory, one after the other.
class InvArt : public KivForm {
public:
    explicit InvArt(Context& ctx) : KivForm(ctx, {.caption = "Artikel toevoegen aan iventaris", .modal = true})
    {
        m_group = &combo(Binding(m_line.grc).like(f_arpx::ar_grc), groupChoices()).named("GROEP");
        m_group->allowEmpty();
        KeyInput& article = keyInput(*this, Binding(m_line.art).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_line.grc).like(f_arpx::ar_grc),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .filtform = formNames::filtart});
        article.named("ARTIKEL").upper();
        // A code typed or picked in the look-up alike: an article comes into an inventory once.
        article.ExitField([this] { return articleChosen(); });
        setContent(Column{
            label("Lijnen toevoegen").bold(),
            Fields{
                {"Groep", *m_group},
                {"Artikel", article},
                {"Aantal", text(Binding(m_line.quantity).like(ivd_aant)).mask("9999999.99").named("VOORZIEN")},
                {"Omschrijving", text(Binding(m_line.description).like(ivd_oms)).named("OMS")},
                {"Aankoopprijs", text(Binding(m_line.price).like(ivd_akp)).mask("99999999.99").named("AKP")},
                {"Merk", text(Binding(m_line.brand).like(ivd_mer)).named("MERK")},
            },
            Row{button("&Nieuwe Lijn", [this] { addAndGoOn(); }), Stretch(), okCancel([this] { addAndClose(); })},
        });
    }

protected:
    bool initvar() override
    {
        m_link = parameters().text(1);
        return !m_link.isEmpty();
    }

private:
    bool articleChosen()
    {
        // Only a changed article is looked up again, so that what was typed over its proposal stays.
        const QString chosen = m_line.grc.leftJustified(f_arpx::ar_grc.width) + m_line.art;
        if (chosen == m_checked)
            return true;
        m_checked = chosen;
        if (inventoryHasArticle(ctx, m_link, m_line.grc, m_line.art)) {
            ctx.prompt.tell("Dit artikel komt reeds voor in de inventaris !");
            release();
            return true;
        }
        const InventoryArticle proposed = inventoryArticle(ctx, m_line.grc, m_line.art);
        m_line.description = proposed.description;
        m_line.brand = proposed.brand;
        m_line.price = proposed.price;
        refreshform();
        return true;
    }

    bool add()
    {
        if (!writebuffer())
            return false;
        if (!addInventoryLine(ctx, m_link, m_line)) {
            ctx.prompt.tell("Dit artikel komt reeds voor in de inventaris !");
            return false;
        }
        return true;
    }

    void addAndClose()
    {
        // A value that is refused keeps the dialog open with what was typed.
        if (!writebuffer())
            return;
        add();
        release();
    }

    void addAndGoOn()
    {
        if (!add())
            return;
        m_line = {};
        m_checked.clear();
        refreshform();
        m_group->setFocus();
    }

    QString m_link;
    InventoryLine m_line;
    QString m_checked;
    ComboBox* m_group = nullptr;
};

/// Prints one inventory, by article or by description, without the lines of no quantity when asked.
class InventarisPrint : public KivPrintForm {
public:
    explicit InventarisPrint(Context& ctx) : KivPrintForm(ctx, {.caption = "Afdruk inventaris", .modal = true})
    {
        m_settings.rapport = "invent";
        m_settings.bestandscode = "LST";
        declared.add("sel_invdat", sel_invdat)
            .initially(ctx.clock.today())
            .caption("Afdrukdatum")
            .controlName("SEL_INVDAT")
            .asDate();
        ComboBox& inventory =
            combo(Binding(pv_invent).like(f_ivhpx::ivh_link), inventoryChoices(true)).named("INVENTARIS");
        setSelections(Fields{
            {"Inventaris", inventory},
            {"Volgorde", combo(m_order, Choices({{"Artikel", 1}, {"Omschrijving", 2}})).named("VOLGORDE")},
            declared.line(sel_invdat),
            {"", check("Nul-lijnen niet afdrukken", m_withoutZero).named("NULLIJNEN")},
        });
    }

protected:
    bool initvar() override
    {
        pv_invent = parameters().text(1);
        return KivPrintForm::initvar();
    }

    std::optional<printing::PrintSource> printData() override
    {
        const InventoryPrintOrder order =
            m_order == 2 ? InventoryPrintOrder::Description : InventoryPrintOrder::Article;
        printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
        source.data.rows = report::Rows(ctx.db, inventoryPrintQuery(pv_invent, order, m_withoutZero), {"oms"});
        source.data.set("pv_invent", pv_invent);
        return source;
    }

private:
    QString pv_invent;
    QDate sel_invdat;
    int m_order = 1;
    bool m_withoutZero = false;
};

} // namespace

void registerInventoryForms(FormRegistry& forms)
{
    forms.add<Inventaris>(formNames::inventaris);
    forms.add<InvArt>(formNames::invart);
    forms.add<InventarisPrint>(formNames::inventaris_print);
}

} // namespace orbelin
