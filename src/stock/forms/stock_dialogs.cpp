/*
 * Two dialogs that keep what is typed in members bound to their controls and, on OK, hand it to a
 * stock function that does the work. Each makes that call inside run and goes on only when run
 * gives true: the recalculation then releases its dialog, while the production entry stays open
 * for the next article.
 */
#include "stock/forms/stock_dialogs.h"

#include "core/form_names.h"
#include "core/prompt.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "stock/flex_production.h"
#include "stock/form_names.h"
#include "stock/movement.h"
#include "stock/order_figures.h"
#include "ui/controls.h"

// The two small stock jobs: working out on-order and reserved again, and booking a production by the meter.

namespace orbelin {

namespace {

/// On-order and reserved of the articles of a range of groups, worked out again from the open lines.
class ArtikelsHerbilb : public KivForm {
public:
    explicit ArtikelsHerbilb(Context& ctx)
        : KivForm(ctx, {.caption = "Herberekenen in leveranciersbestelling en klantenorder"})
    {
        // Either end of the range may stay empty and goes to recomputeOrderFigures like that.
        ComboBox& from = combo(Binding(m_range.from).like(f_grpx::gr_cod), groupChoices()).named("VANGROEP");
        ComboBox& to = combo(Binding(m_range.to).like(f_grpx::gr_cod), groupChoices()).named("TOTGROEP");
        from.allowEmpty();
        to.allowEmpty();
        setContent(Column{
            label("Alle leveranciersbestellingen en klantenorders  worden overlopen, zodat het aantal opnieuw wordt "
                  "berekend."),
            Fields{{"Van groep", from}, {"Tot groep", to}},
            okCancel([this] {
                if (run([this] {
                        Context& ctx = context();
                        ctx.prompt.notice("Even geduld. Bezig met herberekenen ..");
                        recomputeOrderFigures(ctx, m_range);
                        ctx.prompt.notice({});
                    }))
                    release();
            }),
        });
    }

private:
    GroupRange m_range;
};

/// The production of an article made by the meter, one entry after the other.
class Flex : public KivForm {
public:
    explicit Flex(Context& ctx) : KivForm(ctx, {.caption = "Ingave produktie flex"})
    {
        m_group = &combo(Binding(m_grc).like(f_arpx::ar_grc), groupChoices()).named("GROEP");
        m_group->allowEmpty();
        // An article is identified by group and code together, so this input also gets m_grc, the
        // variable that the group box edits.
        KeyInput& article = keyInput(*this, Binding(m_art).like(f_arpx::ar_cod),
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = Binding(m_grc).like(f_arpx::ar_grc),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .filtform = formNames::filtart});
        article.named("ARTIKEL").upper();
        setContent(Column{
            Fields{{"Artikel", *m_group, article.described(f_arpx::ar_omn)},
                   {"Aantal meter", text(Binding(m_meters).like(f_arpx::ar_vor)).named("METERS")}},
            okCancel([this] { book(); }),
        });
    }

private:
    void book()
    {
        if (!run([this] {
                // Local copies, so that each attempt made by retryWhileInUse books the same group,
                // article and meters.
                const QString grc = m_grc;
                const QString art = m_art;
                const Decimal meters = m_meters;
                // False ends the job before the fields are emptied, so the entry stays as typed.
                if (!retryWhileInUse(ctx, grc, art, [&] { bookFlexProduction(ctx, grc, art, meters); }))
                    return;
                // The group is kept for the next production; only article and meters start afresh.
                m_art.clear();
                m_meters = 0;
            }))
            return;
        // The members were changed in code, so the controls have to be refreshed to show it.
        refreshform();
        m_group->setFocus();
    }

    QString m_grc;
    QString m_art;
    Decimal m_meters;
    ComboBox* m_group = nullptr;
};

} // namespace

void registerStockDialogs(FormRegistry& forms)
{
    forms.add<ArtikelsHerbilb>(formNames::artikels_herbilb);
    forms.add<Flex>(formNames::flex);
}

} // namespace orbelin
