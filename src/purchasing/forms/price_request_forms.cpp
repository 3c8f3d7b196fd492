#include "purchasing/forms/price_request_forms.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "dataentry/detail_data.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "pricing/form_names.h"
#include "purchasing/form_names.h"
#include "purchasing/price_requests.h"
#include "purchasing/purchase_orders.h"
#include "schema/f_arpx.h"
#include "schema/f_padpx.h"
#include "schema/f_pahpx.h"
#include "schema/f_papx.h"
#include "schema/lvpx.h"
#include "stock/movement.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin {

namespace {

/// A typed article code shorter than four characters is filled out with zeros in front.
QString fourAtLeast(const QString& code)
{
    return code.isEmpty() || code.size() >= 4 ? code : NullLead(code, 4);
}

/// The group and the article key input of a line dialog or of the list, bound to fields of `line`.
struct ArticleInputs {
    ComboBox& group;
    KeyInput& article;
};

/// Only the list itself offers to create a missing article; the line dialogs look up.
ArticleInputs articleInputs(KivForm& form, db::Row& line, const db::TextField& grc, const db::TextField& art,
                            bool mayCreate = false)
{
    ComboBox& group = form.combo(Binding(line, grc), groupChoices());
    group.allowEmpty();
    KeyInput& article = keyInput(form, Binding(line, art),
                                 {.mainindex = f_arpx::tag::arcod,
                                  .tablegroep = Binding(line, grc),
                                  .retgroep = true,
                                  .opzform = formNames::serart,
                                  .filtform = formNames::filtart,
                                  .creaform = mayCreate ? QString(formNames::artikels) : QString()});
    article.upper();
    return {group, article};
}

/// The list's own article input fills a short code out to four characters before it looks it up.
ArticleInputs listArticleInputs(KivForm& form, db::Row& line)
{
    ArticleInputs inputs = articleInputs(form, line, f_papx::pa_grc, f_papx::pa_art, true);
    KeyInput& article = inputs.article;
    article.CheckOK([&article] {
        if (const QString code = article.code(); code != fourAtLeast(code))
            article.setValue(fourAtLeast(code));
        return true;
    });
    return inputs;
}

KeyInput& supplierInput(KivForm& form, db::Row& line, const db::TextField& supplier)
{
    KeyInput& input = keyInput(form, Binding(line, supplier),
                               {.mainindex = lvpx::tag::lvcod, .opzform = formNames::serlev, .nulllead = true});
    input.upper();
    return input;
}

/// "Voorbereiden prijsaanvraag": fills the list with what is short in the chosen groups.
class PrijsAv : public KivForm {
public:
    explicit PrijsAv(Context& ctx) : KivForm(ctx, {.caption = "Aanmaak van prijsaanvraag"})
    {
        ComboBox& from = combo(Binding(m_groups.from).like(f_arpx::ar_grc), groupChoices());
        ComboBox& to = combo(Binding(m_groups.to).like(f_arpx::ar_grc), groupChoices());
        from.allowEmpty().named("SEL_VANGROEP");
        to.allowEmpty().named("SEL_TOTGROEP");
        setContent(Column{
            Fields{{"Van groep", from}, {"Tot groep", to}},
            label("Alle artikels, die voldoen aan de selecties en waarvan de huidige"),
            label("voorraad onder de minimumvoorraad is, worden in de prijsaanvraag "),
            label("opgenomen."),
            okCancel([this] {
                if (run([this] { prepareRequestList(context(), m_groups); }))
                    release();
            }),
        });
    }

private:
    RequestListGroups m_groups;
};

/// "Artikellijn toevoegen": adds lines until the user is done. An article that is there already closes it, unless it
/// was just chosen with F2; no field is required.
class ArticleLineDialog : public KivForm {
public:
    struct LineFields {
        const db::Table& table;
        const db::TextField& grc;
        const db::TextField& art;
        const db::TextField& oms;
    };

    ArticleLineDialog(Context& ctx, const LineFields& fields)
        : KivForm(ctx, {.caption = "Artikellijn toevoegen", .modal = true}), m_line(fields.table), m_fields(fields),
          m_article(articleInputs(*this, m_line, fields.grc, fields.art))
    {
        m_article.article.onChange([this] { return checkArticle(); });
    }

protected:
    /// The group and the article, on one line.
    Labelled articleLine() { return {"Artikel", m_article.group, m_article.article}; }
    /// Enter moves on from box to box, as everywhere in a line, and presses OK only once it is reached.
    Item buttons()
    {
        return Buttons{button("OK", [this] { add(true); }), button("&Nieuwe Lijn", [this] { add(false); }),
                       button("Annuleren", [this] { release(); }).asCancel()};
    }

    virtual bool holds(const QString& grc, const QString& art) = 0;
    /// Stores the line; false when it has nowhere to go any more, after telling the user.
    virtual bool insert(db::Row& line) = 0;

    db::Row m_line;

private:
    bool checkArticle()
    {
        if (m_line[m_fields.art].isEmpty())
            return true;
        if (focus().lastKey().code != Qt::Key_F2 && holds(m_line[m_fields.grc], m_line[m_fields.art])) {
            ctx.prompt.tell(articleAlreadyAsked);
            release();
            return true;
        }
        m_line.set(m_fields.oms, articleDescription(ctx, m_line[m_fields.grc], m_line[m_fields.art]));
        return true;
    }

    void add(bool close)
    {
        if (!writebuffer())
            return;
        bool stored = false;
        if (!run([&] { stored = insert(m_line); }))
            return;
        if (!stored || close) {
            release();
            return;
        }
        m_line = db::Row(m_fields.table);
        refreshform();
        m_article.group.setFocus();
    }

    LineFields m_fields;
    ArticleInputs m_article;
};

/// The line dialog of the list `f_papx`.
class Prart : public ArticleLineDialog {
public:
    explicit Prart(Context& ctx)
        : ArticleLineDialog(ctx, {f_papx::table, f_papx::pa_grc, f_papx::pa_art, f_papx::pa_oms})
    {
        using namespace f_papx;
        std::vector<Labelled> suppliers;
        for (size_t each = 0; each < pa_lev_n.size(); ++each)
            suppliers.emplace_back(QString::number(each + 1),
                                   supplierInput(*this, m_line, *pa_lev_n[each]).described(lvpx::lv_nam));
        setContent(Column{
            Group("Lijnen toevoegen", Column{Fields{articleLine(),
                                                    {"Omschrijving", text(Binding(m_line, pa_oms))},
                                                    {"Aantal", text(Binding(m_line, pa_aant)).mask("9999999.99")}},
                                             Group("Leverancier", Fields(std::move(suppliers)))}),
            buttons(),
        });
    }

private:
    bool holds(const QString& grc, const QString& art) override { return requestListHolds(ctx, grc, art); }
    bool insert(db::Row& line) override
    {
        addRequestListLine(ctx, line);
        return true;
    }
};

/// The line dialog of the request that `prijsupd` shows, whose number it is opened with.
class Pavart : public ArticleLineDialog {
public:
    explicit Pavart(Context& ctx)
        : ArticleLineDialog(ctx, {f_padpx::table, f_padpx::ad_grc, f_padpx::ad_art, f_padpx::ad_oms})
    {
        using namespace f_padpx;
        setContent(Column{
            Group("Lijnen toevoegen", Fields{articleLine(),
                                             {"Omschrijving", text(Binding(m_line, ad_oms))},
                                             {"Aantal", text(Binding(m_line, ad_aant)).mask("9999999.99")},
                                             {"Aankoopprijs", text(Binding(m_line, ad_prijs)).mask("99999999.99")}}),
            buttons(),
        });
    }

protected:
    bool initvar() override
    {
        m_request = parameters().text(1);
        return true;
    }

private:
    bool holds(const QString& grc, const QString& art) override { return priceRequestHolds(ctx, m_request, grc, art); }
    bool insert(db::Row& line) override
    {
        if (!addPriceRequestLine(ctx, m_request, line).isEmpty())
            return true;
        ctx.prompt.tell(requestGone);
        return false;
    }

    QString m_request;
};

/// "Opmaak prijsaanvragen": the list, one line at a time, and the requests made from it. It holds the list's claim
/// while it is open.
class PrijsOpm : public KivForm, private LineCommands {
public:
    explicit PrijsOpm(Context& ctx)
        : KivForm(ctx, {.caption = "Opmaak prijsaanvragen"}), m_line(f_papx::table),
          m_lines(make<KivBrowse>(f_papx::table, GridColumns{GridColumn("",
                                                                        [](const db::Row& line) {
                                                                            return Value(line[f_papx::pa_grc] + "/" +
                                                                                         line[f_papx::pa_art]);
                                                                        })
                                                                 .width(30)})),
          m_article(listArticleInputs(*this, m_line))
    {
        using namespace f_papx;
        PageControl = this;
        m_lines.named("LINES").hideHeader().height(8).onRowChange([this] { showLine(); });
        const Condition onLine = [this] { return m_line.isStored(); };
        m_article.group.editOnlyIf(onLine).onChange([this] { return store(); });
        m_article.article.editOnlyIf(onLine);
        m_article.article.onChange([this] {
            m_line.set(pa_oms, articleDescription(context(), m_line[pa_grc], m_line[pa_art]));
            return store();
        });
        TextBox& description = text(Binding(m_line, pa_oms));
        TextBox& quantity = text(Binding(m_line, pa_aant));
        for (TextBox* box : {&description, &quantity})
            box->editOnlyIf(onLine).onChange([this] { return store(); });
        std::array<KeyInput*, 5> inputs{};
        for (size_t each = 0; each < pa_lev_n.size(); ++each) {
            inputs[each] = &supplierInput(*this, m_line, *pa_lev_n[each]);
            inputs[each]->editOnlyIf(onLine).onChange([this] { return store(); });
        }
        Button& add = button("", [this] { addLines(); });
        add.icon("list-add").toolTip("Nieuw rubriek toevoegen (CTRL -PgUp)").mouseOnly().always();
        Button& remove = button("", [this] { deleteLine(); });
        remove.icon("list-remove").toolTip("Schrap deze rubriek (CTRL - DEL)").mouseOnly().editOnlyIf(onLine);
        Button& create = button("&Aanmaak prijsaanvragen", [this] { createRequests(); });
        create.always().editOnlyIf([this] { return m_lines.current() != nullptr; });
        setContent(Column{
            Row{m_lines, Column{add, remove, Stretch()}},
            Fields{{"Artikel", m_article.group, m_article.article},
                   {"Oms.", description},
                   {"Aantal", quantity},
                   {"Leverancier 1", inputs[0]->described(lvpx::lv_nam)},
                   {"Leverancier 2", inputs[1]->described(lvpx::lv_nam)},
                   {"Leverancier 3", inputs[2]->described(lvpx::lv_nam)},
                   {"Leverancier 4", inputs[3]->described(lvpx::lv_nam)},
                   {"Leverancier 5", inputs[4]->described(lvpx::lv_nam)}},
            Row{Stretch(), create},
        });
    }

protected:
    bool initvar() override
    {
        m_claim = claimRequestList(ctx);
        if (!m_claim) {
            ctx.prompt.tell(requestListInUse);
            return false;
        }
        m_lines.setfilterkey(f_papx::tag::code);
        showLine();
        return true;
    }

private:
    bool allows(LineCommand command) const override
    {
        return command == LineCommand::New || (command == LineCommand::Delete && m_line.isStored());
    }

    void run(LineCommand command) override
    {
        if (command == LineCommand::New)
            newLine();
        else if (command == LineCommand::Delete)
            deleteLine();
    }

    void showLine()
    {
        const db::Row* current = m_lines.current();
        m_line = current ? *current : db::Row(f_papx::table);
        refreshform();
    }

    bool store()
    {
        if (!m_line.isStored())
            return true;
        if (!KivForm::run([this] { saveRequestListLine(ctx, m_line); }))
            return false;
        m_lines.refreshgrid();
        return true;
    }

    /// The toolbar's new line: an empty line under the highest number plus 20, in the standard group.
    void newLine()
    {
        if (!writebuffer())
            return;
        db::Row line(f_papx::table);
        if (!ctx.appl.geengrc)
            line.set(f_papx::pa_grc, ctx.ms.ms_stgr);
        if (!KivForm::run([&] { addRequestListLine(ctx, line); }))
            return;
        m_lines.refreshgrid();
        m_lines.locate(db::Expr(f_papx::pa_detail) == line[f_papx::pa_detail]);
        showLine();
        (ctx.appl.geengrc ? static_cast<Control&>(m_article.article) : m_article.group).setFocus();
    }

    void addLines()
    {
        if (!writebuffer())
            return;
        forms().run(formNames::prart);
        m_lines.refreshgrid();
        showLine();
    }

    void deleteLine()
    {
        if (!m_line.isStored() || !ctx.prompt.ask("Wilt u zeker deze detaillijn schrappen"))
            return;
        KivForm::run([this] { deleteRequestLine(ctx, m_line); });
        m_lines.refreshgrid();
        showLine();
    }

    void createRequests()
    {
        if (!writebuffer())
            return;
        if (KivForm::run([this] { createPriceRequests(ctx); }))
            release();
    }

    db::EditLock m_claim;
    db::Row m_line;
    KivBrowse& m_lines;
    ArticleInputs m_article;
};

/// "Updating prijsaanvraag": the requests with their lines, the quoted prices, and the order made from one.
class PrijsUpd : public KivForm {
public:
    explicit PrijsUpd(Context& ctx)
        : KivForm(ctx, {.caption = "Updating prijsaanvraag", .sizeable = true}),
          m_requests(make<KivBrowse>(f_pahpx::table,
                                     GridColumns{
                                         GridColumn("Nummer", f_pahpx::ah_nr, f_pahpx::tag::code, 8),
                                         GridColumn("Leverancier", f_pahpx::ah_levnaam, f_pahpx::tag::lev),
                                         GridColumn("P", f_pahpx::ah_afd),
                                     })),
          m_lines(
              make<KivBrowse>(f_padpx::table, GridColumns{
                                                  GridColumn("Groep", f_padpx::ad_grc),
                                                  GridColumn("Artikel", f_padpx::ad_art, f_padpx::tag::link),
                                                  GridColumn("Omschrijving", f_padpx::ad_oms, f_padpx::tag::oms),
                                                  GridColumn("Aantal", f_padpx::ad_aant).allowinput().enterisdown(),
                                                  GridColumn("Ak. Prijs", f_padpx::ad_prijs).allowinput().enterisdown(),
                                              }))
    {
        // The current request in red, wherever the cursor moves.
        m_requests.named("REQUESTS").height(8).setbackcolor().showactive(false).currentRowText(Qt::red);
        m_requests.onRowChange([this] { showLines(); });
        m_lines.named("LINES").height(12).setbackcolor().headerclick_sort();
        for (const int searched : {1, 2})
            m_lines.column(searched).groep([this] { return number(); });
        Button& remove = button("", [this] { deleteRequest(); });
        remove.icon("edit-delete").toolTip("Schrap deze prijsaanvraag").mouseOnly().always();
        Button& add = button("", [this] { addLine(); });
        add.icon("list-add").toolTip("Artikellijn toevoegen").mouseOnly().always().editOnlyIf([this] {
            return m_requests.current() != nullptr;
        });
        Button& print = button("", [this] { forms().open(formNames::prtpav, {number()}); });
        print.icon("document-print").toolTip("Lijst afdrukken").tabStop(false).always().editOnlyIf([this] {
            return m_requests.current() != nullptr && forms().isRegistered(formNames::prtpav);
        });
        Button& removeLine = button("&Artikel schrappen", [this] { deleteLine(); });
        removeLine.toolTip("Schrap deze lijn").mouseOnly().always().editOnlyIf([this] {
            return m_lines.current() != nullptr;
        });
        Button& order = button("&Bestelling", [this] { makeOrder(); });
        order.always().editOnlyIf([this] { return m_requests.current() != nullptr; });
        setContent(Column{
            Row{m_requests, Column{remove, add, print, Stretch()}},
            m_lines,
            Row{removeLine, Stretch(), order, button("&Ok", [this] { release(); })},
        });
    }

protected:
    bool initvar() override
    {
        m_requests.setfilterkey(f_pahpx::tag::code);
        showLines();
        return true;
    }

    void activated() override { showLines(); }

private:
    QString number() const
    {
        const db::Row* current = m_requests.current();
        return current ? (*current)[f_pahpx::ah_nr] : QString();
    }

    /// The lines of the current request; all lines while there is none.
    void showLines()
    {
        const db::Row* current = m_requests.current();
        if (current)
            m_lines.setfilterkey(f_padpx::tag::code, {(*current)[f_pahpx::ah_nr]});
        else
            m_lines.resetfilterkey();
        refreshform();
    }

    void refreshBoth()
    {
        m_requests.refreshgrid();
        showLines();
        m_lines.refreshgrid();
    }

    void deleteRequest()
    {
        if (number().isEmpty() || !ctx.prompt.ask("Wenst u zeker deze prijsaanvraag te schrappen"))
            return;
        const QString request = number();
        run([&] { deletePriceRequest(ctx, request); });
        m_requests.goTop();
        refreshBoth();
    }

    void addLine()
    {
        if (number().isEmpty())
            return;
        forms().run(formNames::pavart, {number()});
        m_lines.refreshgrid();
        refreshform();
    }

    void deleteLine()
    {
        const db::Row* line = m_lines.current();
        if (!line || !ctx.prompt.ask("Wilt u zeker deze artikellijn schrappen?"))
            return;
        const db::Row gone = *line;
        run([&] { deleteRequestLine(ctx, gone); });
        refreshBoth();
    }

    void makeOrder()
    {
        if (!writebuffer() || number().isEmpty())
            return;
        if (!ctx.prompt.ask("Wenst u zeker een bestelbon aan te maken uit deze prijsaanvraag ?"))
            return;
        const QString request = number();
        RequestConversion conversion;
        bool done = false;
        run([&] { done = retryWhileInUse(ctx, {}, {}, [&] { conversion = convertPriceRequest(ctx, request); }); });
        if (!done)
            return;
        switch (conversion.outcome) {
        case RequestConversion::Ordered:
            ctx.prompt.notice("Bestelling " + conversion.order + " aangemaakt");
            release();
            return;
        case RequestConversion::SupplierMissing:
            ctx.prompt.tell(conversion.message);
            release();
            return;
        case RequestConversion::Gone:
            ctx.prompt.tell(requestGone);
            refreshBoth();
            return;
        }
    }

    KivBrowse& m_requests;
    KivBrowse& m_lines;
};

} // namespace

void registerPriceRequestForms(FormRegistry& forms)
{
    forms.add<PrijsAv>(formNames::prijsav);
    forms.add<PrijsOpm>(formNames::prijsopm);
    forms.add<PrijsUpd>(formNames::prijsupd);
    forms.add<Pavart>(formNames::pavart);
    forms.add<Prart>(formNames::prart);
}

} // namespace orbelin
