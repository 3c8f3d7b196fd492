/*
 * Lets the user enter promotion periods and the articles in them, for customers and for suppliers
 * alike. Both dialogs get a function that names the tables, so one class serves both kinds. The
 * constructor binds the controls to blank rows, initvar then fills these rows from the opening
 * parameters, and save hands them to the functions that store them. registerPromotionForms adds a
 * window with its two dialogs for each kind.
 */
#include "pricing/forms/promotion_forms.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "pricing/form_names.h"
#include "pricing/forms/price_categories.h"
#include "schema/f_arpx.h"
#include "ui/form_registry.h"

// The dialogs of a promotion window: one for a period and one for an article of a period. Each works on the row for
// which it was opened, whatever the window shows meanwhile.

namespace orbelin {

namespace {

/// A period: its description, its days, the price categories for which it holds, and whether it gives prices.
class PeriodDialog : public KivForm {
public:
    // m_tables must be declared before m_period, as the row is made from the table it names.
    PeriodDialog(Context& ctx, const PromotionTables& (*tables)())
        : KivForm(ctx, {.caption = "Toevoegen nieuwe promotie periode"}), m_tables(tables()),
          m_period(m_tables.periods.table)
    {
        const PromotionTables::Periods& periods = m_tables.periods;
        // Three rows of three price categories.
        std::vector<std::vector<Item>> categories;
        // Numbers run from 1 and array positions from 0. A new row begins at 1, 4 and 7; number 5
        // gives (5 - 1) % 3 = 1 and so joins the second row as GROEP5.
        for (std::size_t number = 1; number <= periods.categories.size(); ++number) {
            if ((number - 1) % 3 == 0)
                categories.emplace_back();
            categories.back().push_back(
                check(categoryShortName(ctx, int(number)), Binding(m_period, *periods.categories[number - 1]))
                    .named(QStringLiteral("GROEP%1").arg(number))
                    .showOnlyIf([&ctx, number] { return !categoryShortName(ctx, int(number)).isEmpty(); }));
        }
        // Taken before categories is moved into the cells below, since the order in which function
        // arguments are evaluated is not fixed.
        const bool forCategories = !categories.empty();
        setContent(Column{
            Fields{{"Omschrijving", text(Binding(m_period, periods.description))},
                   {"Van datum", date(Binding(m_period, periods.firstDay))},
                   {"Tot datum", date(Binding(m_period, periods.lastDay))}},
            createOnlyIf(forCategories, Column{"Deze promotie geldt enkel voor volgende klantprijsgroepen:",
                                               Cells(std::move(categories))}),
            check(" Werken met promotieprijzen ipv kortingen", Binding(m_period, periods.withPrices)),
            okCancel([this] { save(); }),
        });
    }

protected:
    bool initvar() override
    {
        // Without a code, or with one that is not found, m_period stays a blank row, as for a new
        // period.
        if (const QString code = parameters().text(1); !code.isEmpty()) {
            if (std::optional<db::Row> stored = ctx.db.find(m_tables.periods.byCode, {code}))
                m_period = *stored;
        }
        return true;
    }

private:
    void save()
    {
        savePeriod(ctx, m_tables, m_period);
        release();
    }

    const PromotionTables& m_tables;
    db::Row m_period;
};

/// An article of a period, with its zones. Its discounts or its prices are entered, as the period says.
class PromotionArticleDialog : public KivForm {
public:
    PromotionArticleDialog(Context& ctx, const PromotionTables& (*tables)(), QString zoneCaption)
        : KivForm(ctx, {.caption = "Artikel toevoegen aan promotie"}), m_tables(tables()),
          m_period(m_tables.periods.table), m_article(m_tables.articles.table)
    {
        const PromotionTables::Periods& periods = m_tables.periods;
        const PromotionTables::Articles& articles = m_tables.articles;
        // These conditions look at the rows each time they are asked. That matters because initvar
        // fills the rows after the constructor has run.
        const Condition adding = [this] { return !m_article.isStored(); };
        const Condition discounts = [this] { return !m_period[m_tables.periods.withPrices]; };
        // The opposite of the condition above, so either discounts or prices can be edited; the
        // minimum quantity can be edited in both cases.
        const Condition prices = [this] { return m_period[m_tables.periods.withPrices]; };

        m_group = &combo(Binding(m_article, articles.group), groupChoices());
        // Group and article are part of the key by which the row is found, so they are fixed once
        // it is stored.
        m_group->allowEmpty().editOnlyIf(adding);
        KeyInput& article = keyInput(*this, Binding(m_article, articles.article),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_article, articles.group),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .filtform = formNames::filtart});
        article.upper();
        article.editOnlyIf(adding);

        std::vector<std::vector<Item>> zones{{"", "Bij min afname van", "Extra kortings %", "Promotieprijs"}};
        // Zone 0 is shown as 1: "Hoeveelheidskorting 1" for customers and a plain 1 for suppliers,
        // whose caption is empty.
        for (int zone = 0; zone < zoneCount; ++zone)
            zones.push_back(
                {zoneCaption + QString::number(zone + 1),
                 text(Binding(m_article, *articles.minimums[zone])).mask("999999.99"),
                 text(Binding(m_article, *articles.discounts[zone])).mask("999.99").editOnlyIf(discounts),
                 text(Binding(m_article, *articles.prices[zone])).mask("999999999.9999").editOnlyIf(prices)});
        setContent(Column{
            Fields{
                {"Promotie", display(Binding(m_period, periods.code)), display(Binding(m_period, periods.description))},
                {"Geldig van datum", display(Binding(m_period, periods.firstDay)), "tot",
                 display(Binding(m_period, periods.lastDay))},
                {"Artikel", *m_group, article,
                 article.description(f_arpx::ar_omn, Binding(m_article, articles.description))}},
            Cells(std::move(zones)),
            Fields{{"Extra kortings %", text(Binding(m_article, articles.baseDiscount)).editOnlyIf(discounts),
                    "Promotieprijs", text(Binding(m_article, articles.basePrice)).editOnlyIf(prices)}},
            okCancel([this] { save(); }),
        });
    }

protected:
    /// Opened with the group and the code of an article of the period, or with neither to add one.
    bool initvar() override
    {
        const QString code = parameters().text(3);
        if (std::optional<db::Row> period = ctx.db.find(m_tables.periods.byCode, {code}))
            m_period = *period;
        // Set before the search, so a new article already belongs to the period. A stored row that
        // is found replaces the blank one whole.
        m_article.set(m_tables.articles.period, code);
        const QString group = parameters().text(1);
        const QString article = parameters().text(2);
        // One of the two is enough: an article without a group is searched for as well.
        if (!group.isEmpty() || !article.isEmpty()) {
            if (std::optional<db::Row> stored = ctx.db.find(m_tables.articles.byKey, {code, group, article}))
                m_article = *stored;
        }
        return true;
    }

private:
    void save()
    {
        // A stored row keeps its key and is written directly. A new one goes through
        // addToPromotion, which can refuse it.
        if (m_article.isStored()) {
            savePromotionArticle(ctx, m_article);
            release();
            return;
        }
        // Yes is the one outcome that closes the dialog; the others give a message and leave the
        // entered values on screen.
        switch (addToPromotion(ctx, m_tables, m_article)) {
        case ArticleAdded::Yes:
            release();
            return;
        case ArticleAdded::NoArticle:
            ctx.prompt.tell("Gelieve een artikel in te geven!");
            break;
        case ArticleAdded::AlreadyThere:
            ctx.prompt.tell("Dit artikel bevindt zich reeds in deze promotie !");
            break;
        case ArticleAdded::NoPeriod:
            ctx.prompt.tell("Deze promotie periode bestaat niet meer!");
            break;
        }
        // Reached after a refusal, so that the user can go on from the first key field.
        m_group->setFocus();
    }

    const PromotionTables& m_tables;
    db::Row m_period;
    db::Row m_article;
    ComboBox* m_group = nullptr;
};

// The values are given by position and must follow the members of PromotionForms. Being at
// namespace scope, both objects outlive the registration that refers to them.
const PromotionForms customerForms{customerPromotions, "Klanten promoties", formNames::tijdnew,
                                   formNames::tijdart, formNames::prttijd,  "Hoeveelheidskorting "};
const PromotionForms supplierForms{supplierPromotions, "Leveranciers promoties", formNames::promnew,
                                   formNames::promart, formNames::prtpromo,      ""};

} // namespace

void registerPromotionForms(FormRegistry& forms)
{
    for (const PromotionForms* kind : {&customerForms, &supplierForms}) {
        // The kinds are told apart by address, so the loop has to walk over the objects themselves
        // and not over copies.
        const QString window = kind == &customerForms ? "tijdkort" : "promlev";
        forms.add<PromotionWindow>(window, *kind);
        // The function is passed, not its result; the dialog calls it when it is constructed.
        forms.add<PeriodDialog>(kind->periodDialog, kind->tables);
        forms.add<PromotionArticleDialog>(kind->articleDialog, kind->tables, kind->zoneCaption);
    }
}

} // namespace orbelin
