/*
 * Offers two print dialogs for customers and turns the chosen list into a layout name and the rows
 * to print. The constructors declare the shared print options first and then build one set of
 * selections per list, all bound to the dialog's own members. When printing starts, printData()
 * looks at lijst, sets m_settings.rapport and builds a query from those members. Lists and labels
 * pass a query straight on, while visits are filtered as they are read and the detailed card joins
 * several queries in one stream. An empty result from printData() means that there is nothing to
 * print.
 */
#include "parties/forms/customer_list_prints.h"

#include "core/appl.h"
#include "core/code_lists.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "dataentry/forms/code_choices.h"
#include "dataentry/forms/key_input.h"
#include "dataentry/forms/postcode_input.h"
#include "parties/form_names.h"
#include "parties/forms/interest_forms.h"
#include "parties/forms/party_controls.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "reference/form_names.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/sector.h"
#include "ui/builder.h"
#include "ui/controls.h"
#include "ui/form_registry.h"

namespace orbelin {

namespace {

// The values are the positions, counted from 1, of the lists that PrtKlt2 gives to setLists();
// printData() compares lijst with them. A list that is moved or inserted there needs the same
// change here.
enum CustomerLists { List = 1, Labels, Visits, Card };
// The same numbering for KivPrtKlt, whose fourth list is the mailing file instead of a card.
enum DetailedLists { DetailedList = 1, DetailedLabels, DetailedCard, Mailing };

// The position in this list, counted from 1, is what arrives in volgorde, so the texts cannot
// change places without changing the order of the printed rows.
const QStringList customerOrders = {"Klantnaam", "Code", "Land & postnummer", "Vertegenwoordiger", "type klant"};

/// The rows that pass `keep`, read from the query as they are printed.
report::Rows filteredRows(db::Database& database, const db::Query& query,
                          std::function<bool(const report::Values&)> keep)
{
    // The source is captured by value below, because the returned rows are read after this
    // function has ended.
    const report::Rows all(database, query);
    // The outer function runs once per reading and starts a reading of its own; the inner one
    // hands out the rows. Two readings therefore do not disturb each other's position.
    return report::Rows(all.columns(), [all, keep] {
        return [next = all.read(), keep](report::Values& row) {
            // Rejected rows are skipped within one call, since false means the end of the rows to
            // the reader. If rows 1 and 2 fail and row 3 passes, the first call delivers row 3.
            while (next(row))
                if (keep(row))
                    return true;
            return false;
        };
    });
}

// Gives the position of a column counted from 0. A name that does not occur gives the number of
// columns, which is no valid index, so callers must ask for a column that the query selects.
qsizetype columnOf(const report::Rows& rows, const QString& name)
{
    const std::vector<report::Column>& columns = rows.columns();
    const auto found = std::ranges::find_if(columns, [&](const report::Column& column) { return column.name == name; });
    return found - columns.begin();
}

/// The customers due for a visit by `until`: the engine selects those with a visit and an interval, the date of the
/// next visit decides.
report::Rows visitRows(db::Database& database, const QDate& until, int order)
{
    const db::Query query = visitCandidates(until, order);
    // Only the column positions are taken from this one; the rows that get printed come from
    // filteredRows(), which opens the same query itself.
    const report::Rows probe(database, query);
    const qsizetype visited = columnOf(probe, klpx::kl_bezocht.name);
    const qsizetype days = columnOf(probe, klpx::kl_dagen.name);
    // The positions are looked up once, outside the test, and held by value because the test runs
    // later, for each row that is read.
    return filteredRows(database, query, [visited, days, until](const report::Values& row) {
        return dueForVisit(row[size_t(visited)].date(), int(row[size_t(days)].number().toInt()), until);
    });
}

/// What the card layouts print beside the customer's fields: his VAT kind, language and days in words.
void addCardWords(Context& ctx, report::Data& data, const db::Row& customer)
{
    using namespace klpx;
    // A customer without a closing or visiting day prints nothing there; the empty code is not
    // looked up in the list of days.
    const auto day = [](const QString& code) { return code.isEmpty() ? QString() : lists::tdagen().captionOf(code); };
    data.set("sel_klantsoort", lists::tKlantSoort().captionOf(customer[kl_srt]))
        .set("sel_taal", languageName(ctx, customer[kl_t]))
        .set("sel_sluitingsdag", day(customer[kl_gesloten]))
        .set("sel_bezoekdag", day(customer[kl_bezoek]));
}

// The box writes straight into code, which must therefore live as long as the form. Both dialogs
// pass their member klant, which their card then prints.
Item customerKey(KivForm& form, QString& code, const QString& name)
{
    KeyInput& customer = keyInput(
        form, Binding(code).like(klpx::kl_cod),
        {.mainindex = klpx::tag::code, .opzform = formNames::serklt, .dataform = formNames::klanten, .nulllead = true});
    customer.named(name);
    return customer.described(klpx::kl_nam);
}

/// What the labels print before the customer's name: his title, and a fixed text such as "TAV".
void declareLabelTexts(PrintSelections& declared, bool& title, QString& attention)
{
    // The options are tied to the caller's variables, and declared.line() later finds them by
    // those same variables. This has to run before the selections that place them are built.
    declared.add("sel_titel", title).caption("Afdruk Aanspreektitels").asCheck();
    declared.add("sel_tav", attention)
        .caption("Vaste tekst 'TAV'")
        .edit([](KivForm& form, Binding binding) -> Control& { return form.text(std::move(binding)).width(30); });
}

} // namespace

// "Afdrukken klanten" of the customer form

PrtKlt2::PrtKlt2(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken klanten"})
{
    // The choices are not kept between openings; initvar() clears the filters as well.
    storesChoices = false;
    m_settings.rapport = "klanten";
    m_settings.bestandscode = "LST";
    // The declarations come before setLists(), because selections() is called for its arguments
    // and already asks for the lines of sel_kp, sel_titel and sel_tav.
    declared.add("sel_kp", sel_kp).caption("Afdruk kontakpersonen").asCheck();
    declareLabelTexts(declared, sel_titel, sel_tav);
    declared.add("sel_dat", sel_dat)
        .initially([&ctx] { return Value(ctx.clock.today()); })
        .caption("Tot en met datum:")
        .asDate();
    // The list and the labels each get their own controls from selections(), on the same members;
    // the visits take only a date and the card only a customer.
    setLists({{"Klantenlijst", selections(true)},
              {"Etiketten klanten", selections(false)},
              {"Bezoeklijst", Group("Afdrukselecties", Fields{declared.line(sel_dat)})},
              {"Klantfiche", Group("Afdrukselecties", Fields{{"Code klant", customerKey(*this, klant, "klant")}})}},
             customerOrders);
}

// Builds the filters for the list (true) or the labels (false). Both sets of controls are bound to
// the same members, so a country chosen for the list also holds for the labels. They differ in the
// last field and in the print options.
Item PrtKlt2::selections(bool list)
{
    // Control names have to differ between the two sets: the country is "sland" on the list and
    // "sland2" on the labels.
    const QString suffix = list ? "" : "2";
    ComboBox& country = combo(Binding(sland).like(klpx::kl_lnd), inCapitals(ldpx::ld_oms, ldpx::ld_cod));
    ComboBox& type = combo(Binding(stype).like(klpx::kl_typ), Choices::of(ktpx::kt_oms, ktpx::kt_cod));
    ComboBox& agent = combo(Binding(sagent).like(klpx::kl_agt), agentChoices());
    ComboBox& language = combo(Binding(staal).like(klpx::kl_t), choicesOf(lists::talen(ctx)));
    for (ComboBox* box : {&country, &type, &agent, &language})
        box->allowEmpty().width(24);
    country.named("sland" + suffix);
    type.named("stype" + suffix);
    agent.named("sagent" + suffix);
    language.named("staal" + suffix);
    // Of these two values only spostnr goes to the query; gem just shows the municipality that
    // belongs to it.
    const PostcodeInput postcode = postcodeInput(*this, Binding(spostnr).like(klpx::kl_pnr),
                                                 Binding(gem).like(klpx::kl_wpl), {.AllowInvalidInput = true});
    postcode.post.named("spostnr" + suffix);
    OptionGroup& blocked =
        options(sel_geblokkeerd, {"Enkel niet-geblokkeerde klanten", "Enkel geblokkeerde klanten", "Alle klanten"})
            .named("sel_geblokkeerd" + suffix);

    std::vector<Labelled> fields{{"Code land", country},          {"Type klant", type},
                                 {"Code agent", agent},           {"Code taal", language},
                                 {"Postnummer", postcode.item()}, {"", blocked}};
    Item printOptions;
    if (list) {
        fields.emplace_back("Klant vanaf", date(sel_datum).named("sel_datum"));
        printOptions = Fields{declared.line(sel_kp)};
    } else {
        printOptions = Fields{declared.line(sel_titel), declared.line(sel_tav)};
    }
    return Row{Group("Afdrukselecties", Fields(std::move(fields))),
               Group("Afdrukopties", Column{printOptions, Stretch()})};
}

// Puts the filters back to their start for each opening and takes the customer of the card from
// the parameters. The declared options, such as sel_tav and sel_dat, are not touched here.
bool PrtKlt2::initvar()
{
    sland.clear();
    stype.clear();
    sagent.clear();
    staal.clear();
    spostnr.clear();
    gem.clear();
    sel_geblokkeerd = 1;
    sel_datum = {};
    klant = parameters().text(1);
    return KivMultiPrint::initvar();
}

// Chooses the layout and the rows by lijst. It gives no source only when the customer of the card
// does not exist, after telling the user so.
std::optional<printing::PrintSource> PrtKlt2::printData()
{
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    report::Data& data = source.data;
    // KivPrtKlt sets this value when its list is ordered by search name. That order does not occur
    // among the five of this dialog, so here it is false.
    data.set("appl.buffer1", false);
    switch (lijst) {
    case Card: {
        m_settings.rapport = "Klant";
        data.rows = report::Rows(ctx.db, customerCard(klant));
        // The customer's row is needed beside the card's query, because the words for his codes
        // are worked out from it.
        const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {klant});
        if (!customer) {
            ctx.prompt.tell("Klant niet gevonden : " + klant);
            return std::nullopt;
        }
        addCardWords(ctx, data, *customer);
        return source;
    }
    // The visits look only at the date and the order; the filters of the list and the labels play
    // no part.
    case Visits:
        m_settings.rapport = "Bezoek";
        data.rows = visitRows(ctx.db, sel_dat, volgorde);
        return source;
    // The list and the labels share one query and differ only in their layout.
    default:
        m_settings.rapport = lijst == Labels ? "LBKlant" : "klanten";
        data.rows = report::Rows(ctx.db, customerList({.sland = sland,
                                                       .stype = stype,
                                                       .sagent = sagent,
                                                       .staal = staal,
                                                       .spostnr = spostnr,
                                                       .sel_geblokkeerd = sel_geblokkeerd,
                                                       .sel_datum = sel_datum,
                                                       .sel_kp = sel_kp,
                                                       .order = volgorde}));
        return source;
    }
}

// "Afdrukken klanten" with status, sector and interests

KivPrtKlt::KivPrtKlt(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken klanten"})
{
    m_settings.rapport = "klanten";
    m_settings.bestandscode = "LST";
    // The lists print the contacts' box under the name that the other customer lists give it.
    declared.add("sel_kp", afdkp);
    declareLabelTexts(declared, sel_titel, sel_tav);
    // The first four orders are shared with the other dialog. The fifth is replaced by its
    // capitalised text, and "Opvraagnaam" becomes number 6, the value that printData() tests.
    setLists({{"Klantenlijst", selections(true)},
              {"Etiketten klanten", labelSelections()},
              {"Klantfiche", cardSelections()},
              {"Mailingbestand", mailingSelections()}},
             customerOrders.mid(0, 4) + QStringList{"Type klant", "Opvraagnaam"});
}

// Serves three of the four lists, on the same members, so a choice made for one holds for the
// others. With matchOptions it also offers the way in which interests must match and the print
// options; without it, the caller adds its own options below.
Item KivPrtKlt::selections(bool matchOptions)
{
    CodeList statuses = lists::tklstatus(ctx);
    // An extra choice on top of the statuses in the code list. Its value "2" passes through
    // soortklant into the filter like any other status.
    statuses.push_back({"Gewoon + Prospect", "2"});
    ComboBox& country = combo(Binding(land).like(klpx::kl_lnd), inCapitals(ldpx::ld_oms, ldpx::ld_cod));
    // Types and subtypes share one table: a row with an empty kt_rvc1 is a type, and a subtype
    // holds the code of its type there.
    ComboBox& type = combo(Binding(typeklant).like(klpx::kl_typ), Choices::of(ktpx::kt_oms, ktpx::kt_cod, [] {
                               return db::Query(ktpx::table).where(db::isEmpty(ktpx::kt_rvc1));
                           }));
    ComboBox& subtype = combo(
        Binding(typeklant2).like(klpx::kl_typ2),
        Choices::of(ktpx::kt_oms, ktpx::kt_cod, [this] {
            // Without a chosen type, the first condition alone would match the rows with an empty
            // kt_rvc1, which are the types themselves. The second condition keeps these out, so
            // the list of subtypes is then empty.
            return db::Query(ktpx::table).where(ktpx::kt_rvc1 == typeklant.trimmed() && !db::isEmpty(ktpx::kt_rvc1));
        }).dependingOn([this] { return Value(typeklant); }));
    // Another type empties the subtype, whose list follows the type.
    type.onChange([this] {
        typeklant2.clear();
        refreshform();
        return true;
    });
    ComboBox& status = combo(Binding(soortklant).like(klpx::kl_klstatus), choicesOf(statuses));
    ComboBox& agents = combo(Binding(agent).like(klpx::kl_agt), agentChoices());
    ComboBox& language = combo(Binding(taal).like(klpx::kl_t), choicesOf(lists::talen(ctx)));
    for (ComboBox* box : {&country, &type, &subtype, &status, &agents, &language})
        box->allowEmpty().width(24);
    const PostcodeInput postcode = postcodeInput(*this, Binding(postnr).like(klpx::kl_pnr),
                                                 Binding(gem).like(klpx::kl_wpl), {.AllowInvalidInput = true});
    KeyInput& sectorKey = keyInput(*this, Binding(sector).like(klpx::kl_sector),
                                   {.mainindex = sector::tag::code, .opzform = formNames::sersect});
    sectorKey.upper();
    const bool interests = ctx.sysvar.interesses;
    std::vector<Labelled> fields{{"Land", country},
                                 {"Type klant", type, subtype},
                                 {"Soort klant", status},
                                 {"Agent", agents},
                                 {"Code taal", language},
                                 {"Woonplaats", postcode.item()},
                                 {"Sector", sectorKey.described(sector::se_oms)}};
    if (interests) {
        // The button reads and writes intresses through these two functions, so the flags are in
        // place when the query is built.
        Button& button = interestsButton(
            *this, [this] { return intresses; }, [this](const QString& flags) { intresses = flags; });
        if (matchOptions)
            fields.emplace_back("Interesses", button, label("Selectie"),
                                options(intresses_selectie, {"OF", "EN", "NIET", "EXACTE"}).horizontal());
        else
            fields.emplace_back("Interesses", button);
    }
    if (!matchOptions)
        return Row{Group("Afdrukselecties", Fields(std::move(fields))), Stretch()};
    return Row{Group("Afdrukselecties", Fields(std::move(fields))),
               Group("Afdrukopties", Column{Fields{{"", check("Afdruk kontakpersonen", afdkp)}}, Stretch()})};
}

// The labels use the common filters and add a count, so that the user can learn the size of the
// selection before printing.
Item KivPrtKlt::labelSelections()
{
    return Column{
        selections(false),
        Group("Afdrukopties", Row{Fields{declared.line(sel_titel),
                                         declared.line(sel_tav),
                                         {"", check("Afdruk etiket per kontaktpersoon", afdkp)}},
                                  Stretch(),
                                  button("Tellen",
                                         [this] {
                                             ctx.prompt.tell("Totaal aantal klanten binnen deze selectie : " +
                                                             QString::number(count()));
                                         })
                                      .named("Tellen")}),
    };
}

// The two checks decide in card() between the plain card and the detailed one.
Item KivPrtKlt::cardSelections()
{
    return Group("Afdrukselecties", Fields{{"Klant", customerKey(*this, klant, "klant")},
                                           {"", check("Leveringsadressen afdrukken", sel_klantfiche_leveringsadressen)},
                                           {"", check("Kontaktpersonen afdrukken", sel_klantfiche_kontactpersonen)}});
}

Item KivPrtKlt::mailingSelections()
{
    return Column{selections(false), Group("Afdrukopties", Fields{{"", check("Afdruk kontakpersonen", afdkp)},
                                                                  {"", check("Enkel mailing on", mailingon)}})};
}

bool KivPrtKlt::initvar()
{
    klant = parameters().text(1);
    // A caller may pass a ready-made condition, which then works together with the filters on the
    // screen; without one, makefilter() supplies an empty expression.
    if (const auto* filter = parameters().get<db::Expr>())
        printfilter = *filter;
    soortklant = "G";
    return KivMultiPrint::initvar();
}

// The output for the mailing file is set before the base class handles the choice; mailing() sets
// it again when printing starts.
void KivPrtKlt::chooseList(int list, bool byHand)
{
    // The mailing file is the rows themselves, in a spreadsheet.
    if (list == Mailing) {
        m_settings.sel_outputtype = "STANDAARD";
        chooseOutput(int(printing::Output::File));
    }
    KivMultiPrint::chooseList(list, byHand);
}

// Gathers the filters that the lists, the labels and the mailing file have in common. Interests
// are left to the callers, since listQuery() adds a way of matching and mailing() does not. The
// municipality is not part of it; the postcode is.
CustomerFilter KivPrtKlt::makefilter() const
{
    return {.printfilter = printfilter.value_or(db::Expr()),
            .land = land,
            .typeklant = typeklant,
            .typeklant2 = typeklant2,
            .soortklant = soortklant,
            .agent = agent,
            .taal = taal,
            .postnr = postnr,
            .sector = sector};
}

// Both count() and printData() use this query, so the number told to the user is counted with the
// same conditions as the printed rows.
db::Query KivPrtKlt::listQuery() const
{
    return detailedCustomerList({.filter = makefilter(),
                                 .interests = {.intresses = intresses, .option = intresses_selectie},
                                 .afdkp = afdkp,
                                 .order = volgorde});
}

// Zero means either that no row matches or that writebuffer() did not succeed, in which case no
// query is run.
qint64 KivPrtKlt::count()
{
    if (!writebuffer())
        return 0;
    return ctx.db.count(listQuery());
}

// The card and the mailing file build their own source; what remains is the list and the labels,
// which share listQuery().
std::optional<printing::PrintSource> KivPrtKlt::printData()
{
    if (lijst == DetailedCard)
        return card();
    if (lijst == Mailing)
        return mailing();
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    m_settings.rapport = lijst == DetailedLabels ? "LBKlant" : "klanten";
    source.data.rows = report::Rows(ctx.db, listQuery());
    // The list prints the search name when it is ordered by it.
    source.data.set("appl.buffer1", volgorde == 6);
    return source;
}

// Prints the plain card when neither check is set. Otherwise the customer and his country go into
// the data as fixed values, and the rows are the addresses and contacts.
std::optional<printing::PrintSource> KivPrtKlt::card()
{
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {klant});
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    report::Data& data = source.data;
    if (!sel_klantfiche_leveringsadressen && !sel_klantfiche_kontactpersonen) {
        m_settings.rapport = "Klant";
        data.rows = report::Rows(ctx.db, customerCard(klant));
        if (customer)
            addCardWords(ctx, data, *customer);
        return source;
    }
    m_settings.rapport = "klant_fiche_detail";
    if (!customer) {
        ctx.prompt.tell("Klant niet gevonden : " + klant);
        return std::nullopt;
    }
    addCardWords(ctx, data, *customer);
    data.set(*customer);
    // A country code that is not in the table leaves out the country's values and does not stop
    // the card.
    if (const auto country = ctx.db.find(ldpx::tag::ldcod, {(*customer)[klpx::kl_lnd]}))
        data.set(*country);
    // The order in this vector is the order on paper; a check that is off adds no query.
    std::vector<db::Query> parts;
    if (sel_klantfiche_leveringsadressen)
        parts.push_back(cardAddresses(klant));
    if (sel_klantfiche_kontactpersonen)
        parts.push_back(cardContacts(klant));
    std::vector<report::Column> columns;
    // Only cur_type is numeric. The columns are declared by hand because the rows come from
    // several queries, each of which must deliver its values in the order of cardDetailColumns().
    for (const QString& name : cardDetailColumns())
        columns.emplace_back(name, name == "cur_type" ? ValueType::Number : ValueType::Text,
                             name == "cur_type" ? 0 : -1);
    // The addresses, then the contacts; a card without either still prints its customer.
    db::Database& database = ctx.db;
    // Each reading gets fresh state and begins again at the first query. The state sits behind
    // shared pointers because the inner function changes it from call to call. The database is
    // held by reference and must outlive the rows.
    data.rows = report::Rows(columns, [&database, parts, width = columns.size()] {
        auto next = std::make_shared<size_t>(0);
        auto stream = std::make_shared<std::optional<db::Stream>>();
        auto blank = std::make_shared<bool>(true);
        return [&database, parts, width, next, stream, blank](report::Values& row) {
            // One turn opens a query, delivers a record or closes a finished query. With no
            // addresses and two contacts, the first call opens the addresses, finds none, opens
            // the contacts and returns the first; the second call returns the other, and the third
            // returns false.
            for (;;) {
                if (!*stream) {
                    if (*next == parts.size()) {
                        // Still true only if no query gave a record. The blank row then goes out
                        // once, with number 0 in the first column and empty texts in the rest, and
                        // the next call ends the reading.
                        if (!*blank)
                            return false;
                        *blank = false;
                        row.assign(width, Value(QString()));
                        row[0] = Value(Decimal(0));
                        return true;
                    }
                    stream->emplace(database.stream(parts[(*next)++]));
                }
                if (const db::Record* record = (**stream).next()) {
                    *blank = false;
                    row = record->values();
                    return true;
                }
                // The finished stream is cleared so that the next turn opens the following query
                // or reaches the end.
                stream->reset();
            }
        };
    });
    return source;
}

printing::PrintSource KivPrtKlt::mailing()
{
    // The mailing file goes to a file whatever output was chosen in the dialog after chooseList().
    m_settings.sel_outputtype = "STANDAARD";
    output_type = int(printing::Output::File);
    m_settings.rapport = "klanten";
    // The column names and the query are both made from this one request, which keeps them in step
    // when an option changes the columns.
    const MailingRequest request{
        .filter = makefilter(), .intresses = intresses, .afdkp = afdkp, .mailingon = mailingon, .quorin = quorin};
    std::vector<report::Column> names;
    for (const QString& name : mailingColumns(request))
        names.emplace_back(name);
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows(ctx.db, mailingList(request), names);
    return source;
}

void registerCustomerListPrints(FormRegistry& forms)
{
    forms.add<PrtKlt2>(formNames::prtklt2);
    forms.add<KivPrtKlt>(formNames::kivprtklt);
}

} // namespace orbelin
