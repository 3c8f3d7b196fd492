/*
 * Provides two look-ups of articles: one bound to a group chosen in a list beside it, and a flat
 * one over the whole table. In the grouped form a row change in the group list leads to
 * showGroup(), which stores the group in m_group and filters the article grid on it. The column
 * searches and the red colouring read m_group through callbacks, so it has to be set before the
 * grids are refreshed. switchMode() swaps the indexes under the same columns and keeps the group.
 */
#include "pricing/forms/article_search.h"

#include "core/form_names.h"
#include "pricing/form_names.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "ui/button.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

using namespace f_arpx;

namespace {

// The values are positions in the columns of groupedLookup(): Description is 0, Code 1 and Maker
// 4. A column moved there has to move here too, or the group and the index land on the wrong
// column.
enum ArticleColumn { Description, Code, Kind, Reel, Maker };

/// The tags of the searching columns, for all articles and for stock articles only.
struct ModeTags {
    const db::Tag& description;
    const db::Tag& code;
    const db::Tag& maker;
};
// This set repeats the tags that groupedLookup() gives its columns, because the form starts with
// m_all true and switchMode() has not run yet.
const ModeTags allArticles{tag::gromn, tag::arcod, tag::grfabcode};
const ModeTags stockArticles{tag::vrgromn, tag::vrarcod, tag::vrgrfabcod};

LookupOptions groupedLookup()
{
    return {.caption = "Opzoeken artikels",
            .table = table,
            .returnkey = ar_cod,
            .regfrm = "SRART",
            .columns = {{"Omschrijving", ar_omn, tag::gromn},
                        {"Artikelcode", ar_cod, tag::arcod},
                        {"T*", ar_type},
                        {"Bob", ar_bobijn},
                        {"Fabr. code", ar_fabcode, tag::grfabcode}}};
}

LookupOptions flatLookup()
{
    return {.caption = "Opzoeken artikels",
            .table = table,
            .returnkey = ar_cod,
            .regfrm = "SRART2",
            .columns = {{"GRC", ar_grc, tag::arcod},
                        {"Artikelcode", ar_cod, tag::arart},
                        {"Omschrijving", ar_omn, tag::aromn},
                        {"T", ar_type},
                        {"Fabr. code", ar_fabcode, tag::fabcode},
                        {"Merk", ar_merk}}};
}

/// What both look-ups show of the article under the cursor.
Item stockFigures(KivForm& form, KivBrowse& articles)
{
    const auto figure = [&](const db::NumberField& field) -> TextBox& {
        return form.display(articles.field(field)).mask("99999999");
    };
    return Row{Fields{{"Voorraad", figure(ar_vor)}}, Fields{{"Lev bestelling", figure(ar_ilb)}},
               Fields{{"Klant orders", figure(ar_ibo)}}, Stretch()};
}

/// The flat look-up: every article of every group in one list. A group passed by the caller restricts nothing.
class FlatArticleSearch : public KivBrowseSearch {
public:
    explicit FlatArticleSearch(Context& ctx) : KivBrowseSearch(ctx, flatLookup()) { grid().search().groep = ar_grc; }

protected:
    Item body() override { return Column{grid(), stockFigures(*this, grid())}; }
};

} // namespace

ArticleSearch::ArticleSearch(Context& ctx)
    : KivBrowseSearch(ctx, groupedLookup()),
      m_groups(make<KivBrowse>(f_grpx::table, GridColumns{{"Code", f_grpx::gr_cod, f_grpx::tag::grcod},
                                                          {"Groep", f_grpx::gr_oms, f_grpx::tag::groms}})),
      m_mode(button("&Toon voorraadartikels", [this] { switchMode(); }))
{
    grid().search().groep = ar_grc;
    // The callback reads m_group at the time of use, so a change of group needs no new set-up.
    // Kind and Reel are left out: they carry no index.
    for (const int column : {Description, Code, Maker})
        grid().column(column).groep([this] { return m_group; });

    // The group in force is drawn in red.
    const auto current = [this](const db::Row& group) {
        return group[f_grpx::gr_cod] == m_group ? CellColors{.fore = Qt::red} : CellColors{};
    };
    m_groups.column(0).colors(current);
    // With "KA" typed as search text the caption reads "Groep <KA>".
    m_groups.column(1).colors(current).captionFrom([this] {
        return m_groups.zoekstr().isEmpty() ? QStringLiteral("Groep") : "Groep <" + m_groups.zoekstr() + ">";
    });
    m_groups.named("GROEPEN").height(18).tabLeaves().onRowChange([this] { showGroup(); });
    m_groups.onUpdate([this] { m_groups.refreshgrid(); });
}

Item ArticleSearch::body()
{
    return Column{Row{m_groups, grid()}, Row{"* Type : (C)ourant, (U)itlopend of (G)eannuleerd, ", Stretch(), m_mode},
                  stockFigures(*this, grid()), Fields{{"Info", display(grid().field(ar_info))}}};
}

/// Opens on the caller's group, or the nearest one after it.
void ArticleSearch::setgroep(const QString& group)
{
    // An empty group leaves the list where it stands, and the call below then takes that row. If
    // the seek has already reached showGroup() through the row change, the second call ends at
    // once.
    if (!group.isEmpty())
        m_groups.seek({group});
    showGroup();
}

void ArticleSearch::showGroup()
{
    const QString group = m_groups.row()[f_grpx::gr_cod];
    // While m_group is still empty the method goes on, so the first call sets a filter even if the
    // row has no group code.
    if (group == m_group && !m_group.isEmpty())
        return;
    m_group = group;
    grid().setfilterkey(m_all ? allArticles.description : stockArticles.description, {m_group});
    // The redraw moves the red colour from the row of the old group to the new one.
    m_groups.refreshgrid();
}

void ArticleSearch::switchMode()
{
    m_all = !m_all;
    const ModeTags& tags = m_all ? allArticles : stockArticles;
    grid().column(Description).order(&tags.description);
    grid().column(Code).order(&tags.code);
    grid().column(Maker).order(&tags.maker);
    // The caption names what the next press will show, not what is shown now.
    m_mode.setCaption(m_all ? "&Toon voorraadartikels" : "&Toon alle artikels");
    // The filter uses the description index, which belongs to the column made active on the next
    // line. Both have to come from the set chosen above.
    grid().setfilterkey(tags.description, {m_group});
    grid().activateColumn(Description);
    grid().setFocus();
}

void registerArticleSearches(FormRegistry& forms)
{
    forms.add<ArticleSearch>(formNames::serart);
    forms.add<FlatArticleSearch>(formNames::serart2);
}

} // namespace orbelin
