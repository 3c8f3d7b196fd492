/*
 * Edits two linked lists in one form: the group under the cursor on the left decides which
 * variants stand on the right. Moving to another group, or opening the form, goes through
 * showVariantsOf, which stores the variant being edited before it reads those of the new group.
 * Closing the form stores it as well. The group list takes no new, inserted or deleted lines.
 */
#include "core/appl.h"
#include "core/form_names.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/data_detail.h"
#include "dataentry/forms/key_input.h"
#include "pricing/form_names.h"
#include "pricing/forms/article_tools.h"
#include "pricing/price_makeup.h"
#include "schema/f_arpx.h"
#include "schema/f_propdpx.h"
#include "schema/f_proppx.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

// "Definitie artikels prijsopmaak": the article variants of each price make-up group of the base parameters.

namespace orbelin {

namespace {

using namespace f_propdpx;

class PropDef : public KivForm {
public:
    // m_groups is made before m_variants because the master key of the variants comes from
    // shownGroup(), which reads the group list.
    explicit PropDef(Context& ctx)
        : KivForm(ctx, {.caption = "Definitie artikels prijsopmaak", .sizeable = true}),
          m_groups(make<KivDataDetail>(LineSettings{.basefile = f_proppx::table,
                                                    .detail = &f_proppx::pr_cod,
                                                    .allownew = false,
                                                    .allowinsert = false,
                                                    .allowdelete = false},
                                       GridColumns{GridColumn("", f_proppx::pr_oms).width(30)})),
          m_variants(make<KivDataDetail>(LineSettings{.basefile = table,
                                                      .hoofd = {wk_groep},
                                                      .masterfield = [this] { return db::Key{shownGroup()}; },
                                                      .detail = &wk_code,
                                                      .allowinsert = false},
                                         GridColumns{GridColumn("", wk_oms).width(30)}))
    {
        m_groups.named("GROEPEN").withoutButtons().offToolbar();
        // The variant on screen is stored before another group's are shown.
        m_groups.hooks().changeline = [this] { showVariantsOf(shownGroup()); };

        m_variants.named("VARIANTEN").offToolbar();
        m_variants.btDtNew().toolTip("Nieuwe variant toevoegen").mouseOnly();
        m_variants.btDtDel().toolTip("Schrap deze variant").mouseOnly();
        // Gives a new variant the group under the cursor; without it the line would fall outside
        // the master key by which the list is read.
        m_variants.hooks().setkey = [this](db::Row& variant) { variant.set(wk_groep, shownGroup()); };

        // Group and code name the article whose description the variant takes; none empties it.
        const auto describe = [this] {
            db::Row& variant = m_variants.line();
            // This also replaces a description typed by hand, as it runs after each change of
            // group or article.
            variant.set(wk_oms, variantDescription(context(), variant[wk_grc], variant[wk_art]));
            refreshform();
        };
        ComboBox& group = combo(wk_grc, groupChoices());
        group.allowEmpty().onChange(describe);
        m_variants.groupInput(group);
        KeyInput& article = keyInput(*this, wk_art,
                                     {.mainindex = f_arpx::tag::arcod,
                                      .tablegroep = m_variants.field(wk_grc),
                                      .retgroep = true,
                                      .opzform = formNames::serart,
                                      .filtform = formNames::filtart});
        article.upper().onChange(describe);
        TextBox& description = text(wk_oms);
        // The list shows the same description, so it is drawn again once the typing is done.
        description.onLeave([this] { m_variants.grid().refresh(); });
        DisplayBox& standard = display(m_groups.field(f_proppx::pr_artoms));
        standard.named("STANDAARDARTIKEL");

        setContent(Row{Column{"Prijsopmaak groepen", m_groups}, Column{"Artikelvarianten voor deze groep", m_variants},
                       Column{Fields{{"Groep", group},
                                     {"Artikel", article},
                                     {"Omschrijving", description},
                                     {"standaardartikel", standard}},
                              Stretch()}});
    }

protected:
    bool initvar() override
    {
        m_opening = parameters().text(1);
        return true;
    }

    void opened() override
    {
        // A code that no group has gives a negative index, and the cursor then stays where it is.
        if (const int index = m_groups.engine().indexOf(db::Expr(f_proppx::pr_cod) == m_opening); index >= 0)
            m_groups.engine().goTo(index);
        // Needed when the cursor did not move. If the changeline hook has already loaded this
        // group, the call returns at once.
        showVariantsOf(shownGroup());
    }

    void closing() override
    {
        storeVariant();
        KivForm::closing();
    }

private:
    QString shownGroup() const { return m_groups.engine().isEmpty() ? QString() : m_groups.line()[f_proppx::pr_cod]; }

    void storeVariant()
    {
        if (writebuffer())
            m_variants.engine().commit();
    }

    // The edited variant is stored first because the requery reads the list anew. The key for that
    // requery comes from the cursor through masterfield; m_shown merely remembers which group was
    // loaded. A call for the same group does nothing, so an edit under way is left alone.
    void showVariantsOf(const QString& code)
    {
        if (code == m_shown)
            return;
        storeVariant();
        m_shown = code;
        m_variants.engine().requery();
        refreshform();
    }

    KivDataDetail& m_groups;
    KivDataDetail& m_variants;
    QString m_opening;
    // Empty until the first group is loaded, so with an empty group list showVariantsOf queries
    // nothing.
    QString m_shown;
};

} // namespace

void registerPriceMakeUpForm(FormRegistry& forms)
{
    forms.add<PropDef>(formNames::propdef);
}

} // namespace orbelin
