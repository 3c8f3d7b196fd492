#include "documents/document_editor.h"

#include "core/amounts.h"
#include "core/appl.h"
#include "core/currency.h"
#include "core/document_numbers.h"
#include "core/form_names.h"
#include "core/global_settings.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "documents/document_header.h"
#include "documents/quote_password.h"
#include "finance/document_totals.h"
#include "finance/sales_document.h"
#include "platform/db/database.h"
#include "pricing/levies.h"
#include "pricing/price_history.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_ofrpx.h"
#include "schema/mntpx.h"
#include "schema/ordhist.h"
#include "stock/reels.h"

namespace orbelin {

namespace {

constexpr char firstSectionCode[] = "000020";
constexpr char sectionHasLines[] = "Er zijn nog detaillijnen voor deze rubriek, gelieve die eerst te schrappen!";

} // namespace

DataFormOptions documentFormOptions(Context& ctx, DocumentKind kind)
{
    const DocumentHeaderFields& h = headerOf(kind);
    DataFormOptions options{.table = *h.table, .mainindex = h.mainindex, .navindex = h.navindex};
    options.keyfield = h.nr;
    options.bestandscode = rulesOf(kind).counter;
    options.nulllead = true;
    options.nullleadpos = 8;
    options.allowkeyinput = kind == DocumentKind::Quote;
    options.direct_search_enable = true;
    // Undoing an edit gives back what it posted, and shows the document as stored.
    options.undoedits = true;
    options.allowadd = kind != DocumentKind::DeliveryNote;
    options.afdcrea = ctx.ms.ms_afdcrea;
    switch (kind) {
    case DocumentKind::Quote:
        options.afdform = formNames::offerte_print;
        options.opzform = formNames::offerte_search;
        options.autoprint = true;
        break;
    case DocumentKind::Order:
        options.afdform = formNames::prtord;
        options.opzform = formNames::serord;
        break;
    case DocumentKind::DeliveryNote:
        options.afdform = formNames::prtlvb;
        options.opzform = formNames::levbon_search;
        break;
    case DocumentKind::Invoice:
    case DocumentKind::CreditNote:
        options.afdform = formNames::prtfak;
        options.opzform = formNames::factuur_search;
        options.autoprint = true;
        break;
    case DocumentKind::ReturnSlip:
        options.afdform = formNames::retour_print;
        options.opzform = formNames::retour_search;
        options.autoprint = true;
        break;
    }
    options.printdoc = true;
    return options;
}

namespace {

FieldList masterFields(const db::TextField* doc, const db::TextField& number)
{
    FieldList fields;
    if (doc)
        fields.emplace_back(*doc);
    fields.emplace_back(number);
    return fields;
}

/// The delivery address typed by hand: name, street, postcode, town.
const std::array<const db::AnyField*, 4>* freeAddress(DocumentKind kind)
{
    static const std::array<const db::AnyField*, 4> order{&f_hopx::ho_lanaam, &f_hopx::ho_lastraat, &f_hopx::ho_lapnr,
                                                          &f_hopx::ho_lawpl};
    static const std::array<const db::AnyField*, 4> note{&f_hlpx::hl_lanaam, &f_hlpx::hl_lastraat, &f_hlpx::hl_lapnr,
                                                         &f_hlpx::hl_lawpl};
    if (kind == DocumentKind::Order)
        return &order;
    if (kind == DocumentKind::DeliveryNote)
        return &note;
    return nullptr;
}

/// A line at the end with no article, no text and no quantity was opened, by leaving the last field of the line before
/// it, but never filled in: it is not kept when the document is saved. A quote keeps it until its window closes.
db::Expr blankLastLine(DocumentKind kind)
{
    if (kind == DocumentKind::Order)
        return f_dopx::do_oms == "" && f_dopx::do_vkp == 0 && f_dopx::do_aant == 0;
    if (kind == DocumentKind::Quote)
        return {};
    const DocumentLineFields& l = linesOf(kind);
    return db::Expr(*l.art) == "" && db::Expr(*l.oms) == "" && db::Expr(*l.aant) == 0;
}

QString kindLetter(DocumentKind kind)
{
    return kind == DocumentKind::CreditNote ? "K" : "F";
}

} // namespace

DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind)
    : DocumentEditor(ctx, kind, std::make_unique<RecordEditor>(ctx, documentFormOptions(ctx, kind)), nullptr)
{
}

DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind, RecordEditor& form)
    : DocumentEditor(ctx, kind, nullptr, &form)
{
}

DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind, std::unique_ptr<RecordEditor> own, RecordEditor* other)
    : m_ctx(ctx), m_kind(kind), m_ownForm(std::move(own)), m_form(other ? *other : *m_ownForm),
      m_sections(ctx,
                 {.basefile = *sectionsOf(kind).table,
                  .hoofd = masterFields(sectionsOf(kind).doc, *sectionsOf(kind).nr),
                  .masterfield = [this] { return masterKey(); },
                  .detail = sectionsOf(kind).rnr,
                  .storage = LineStorage::Live},
                 &m_form),
      m_lines(ctx,
              {.basefile = *linesOf(kind).table,
               .hoofd = masterFields(linesOf(kind).doc, *linesOf(kind).nr),
               .masterfield = [this] { return masterKey(); },
               .detail = linesOf(kind).det,
               .storage = rulesOf(kind).liveLines ? LineStorage::Live : LineStorage::Offline,
               .rubriekcode = kind == DocumentKind::Order ? nullptr : linesOf(kind).rub,
               .rubriek = kind == DocumentKind::Order ? std::function<QString()>() : [this] { return m_section; },
               .sqlupdate = true,
               .sqlupdatenewfields = true,
               .lastlinefilter = blankLastLine(kind),
               .holdnewline = rulesOf(kind).liveLines},
              &m_form)
{
    m_form.addHooks(*this);
    m_form.addDetail(m_sections, OnDelete::Keep);
    m_form.addDetail(m_lines, OnDelete::Keep);

    m_sections.hooks.setkey = [this](db::Row& section) {
        if (s().doc)
            section.set(*s().doc, header()[*h().doc]);
    };
    m_sections.hooks.afterrequery = [this] {
        if (m_sections.isEmpty())
            m_section.clear();
        else if (m_sections.indexOf(db::Expr(*s().rnr) == m_section) < 0)
            m_section = m_sections.at(0)[*s().rnr];
        m_lines.requeryrubriek();
    };

    // Lines of a section that is gone would still be totalled and booked, but never shown or printed.
    m_sections.hooks.delete_before = [this](const db::Row& section) {
        if (!sectionHasItsLines(section[*s().rnr]))
            return true;
        m_ctx.prompt.tell(sectionHasLines);
        return false;
    };
    m_lines.hooks.setkey = [this](db::Row& line) { fillNewLine(line); };
    m_lines.hooks.new_before = [this](LineCommand command) { return canAddLines(command); };
    m_lines.hooks.hoofddetail = [this] { setDetailFlag(true); };
    m_lines.hooks.delete_before = [this](const db::Row& line) { return askRestock(line); };
    m_lines.hooks.upddel = [this](const db::Row& line) { removeLine(line); };
    if (kind == DocumentKind::Order) {
        // The reel reservation of a line is stored and undone with the line.
        m_lines.settings.updaterecalways = true;
        m_lines.hooks.updaterecproc = [this](db::Row& line, const db::Row& loaded) {
            postReelReservation(m_ctx, loaded[f_dopx::do_nr].isEmpty() ? nullptr : &loaded,
                                line[f_dopx::do_nr].isEmpty() ? nullptr : &line);
            return false;
        };
    }

    m_total = m_lines.runningTotal([this](const db::Row& line) { return lineAmount(m_ctx, m_kind, line); });
    m_cost = m_lines.runningTotal([this](const db::Row& line) { return lineCost(m_ctx, m_kind, line); });
    m_services = m_lines.runningTotal([this](const db::Row& line) {
        const bool noProgramming = h().geenProgrammatie && header()[*h().geenProgrammatie];
        return lineServices(m_ctx, m_kind, line, noProgramming);
    });
    m_kilometres = m_lines.runningTotal([this](const db::Row& line) { return lineKilometres(m_ctx, m_kind, line); });
}

db::Key DocumentEditor::masterKey() const
{
    const db::Row& record = m_form.record();
    if (h().doc)
        return {record[*h().doc], record[*h().nr]};
    return {record[*h().nr]};
}

db::Expr DocumentEditor::ofDocument(const db::TextField& number, const db::TextField* doc) const
{
    db::Expr condition = db::Expr(number) == m_form.record()[*h().nr];
    if (doc)
        condition = condition && db::Expr(*doc) == m_form.record()[*h().doc];
    return condition;
}

bool DocumentEditor::usesSections() const
{
    return rules().sectionsAlways || (m_kind != DocumentKind::Order && m_ctx.ms.ms_rub);
}

bool DocumentEditor::postsQuantities() const
{
    if (!rules().movement)
        return false;
    if (h().spoed && m_form.record()[*h().spoed])
        return false;
    return m_kind != DocumentKind::CreditNote || m_form.record()[f_hfpx::hf_stock];
}

void DocumentEditor::tell(const QStringList& messages)
{
    for (const QString& message : messages) {
        if (message == "Opgelet! Aantal is 0!")
            m_ctx.prompt.notice(message);
        else
            m_ctx.prompt.tell(message);
    }
}

// Header

void DocumentEditor::SetKey()
{
    if (h().doc)
        header().set(*h().doc, kindLetter(m_kind));
}

void DocumentEditor::InitValues()
{
    initialValues(m_ctx, m_kind, header());
}

void DocumentEditor::createdetail()
{
    if (!m_sections.isEmpty())
        return;
    db::Row section(*s().table);
    section.set(*s().oms, rules().firstSection);
    if (m_kind != DocumentKind::Quote)
        section.set(*s().afdpr, true).set(*s().afddet, true);
    if (m_sections.append(std::move(section)))
        showSection(m_sections.line()[*s().rnr]);
}

void DocumentEditor::requerydetail(bool /*force*/)
{
    m_enteredPrice = m_lines.index() < 0 ? Decimal() : m_lines.line()[*l().vkp];
}

bool DocumentEditor::chooseCustomer(const QString& code)
{
    if (!mayChange(*h().klt))
        return false;
    const CustomerCheck check = checkCustomer(m_ctx, m_kind, code);
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    if (!check.accepted)
        return false;
    QString padded = code.trimmed();
    if (!padded.isEmpty())
        padded = padded.rightJustified(6, '0');
    if (padded == header()[*h().klt])
        return true;
    header().set(*h().klt, padded);
    customerDefaults(m_ctx, m_kind, header(), m_lines.hasAnyLine());
    m_lines.recountTotals();
    return true;
}

void DocumentEditor::nameLineLeft()
{
    if (m_kind == DocumentKind::Quote && header()[f_ofhpx::oh_klt].isEmpty())
        header().set(f_ofhpx::oh_opv, header()[f_ofhpx::oh_naam1]);
}

void DocumentEditor::copyDeliveryTerm()
{
    using namespace f_dopx;
    if (m_kind != DocumentKind::Order || !isEditing())
        return;
    const db::Row& head = header();
    m_lines.changeAll([&](db::Row& line) {
        line.set(do_levdd, head[f_hopx::ho_levdd])
            .set(do_levww, head[f_hopx::ho_levww])
            .set(do_levjj, head[f_hopx::ho_levjj]);
        return true;
    });
}

void DocumentEditor::closing()
{
    using namespace f_ofdpx;
    if (m_kind != DocumentKind::Quote || m_lines.isEmpty() || isEditing())
        return;
    const db::Row& last = m_lines.at(m_lines.count() - 1);
    if (!last[od_art].isEmpty() || !last[od_oms].isEmpty() || !last[od_aant].isZero() || !last[od_akp].isZero())
        return;
    m_ctx.db.transaction([&] { m_ctx.db.remove(last); });
    m_lines.requery(true);
}

void DocumentEditor::chooseCurrency(const QString& code)
{
    if (!mayChange(*h().mnt))
        return;
    header().set(*h().mnt, code);
    currencyChosen(m_ctx, m_kind, header());
}

void DocumentEditor::chooseOrigin(const QString& code)
{
    if (!h().oorspr)
        return;
    header().set(*h().oorspr, code);
    originChosen(m_ctx, m_kind, header());
}

bool DocumentEditor::mayChange(const db::AnyField& field) const
{
    if (!isEditing())
        return false;
    const db::Row& head = m_form.record();
    if (m_kind == DocumentKind::Quote) {
        using namespace f_ofhpx;
        // The addressee of a quote to a customer is the customer.
        for (const db::AnyField* addressee : std::initializer_list<const db::AnyField*>{
                 &oh_naam1, &oh_naam2, &oh_straat, &oh_pnr, &oh_wpl, &oh_tel, &oh_fax, &oh_gsm, &oh_email}) {
            if (&field == addressee)
                return head[oh_klt].isEmpty();
        }
    }
    if (const auto* address = freeAddress(m_kind)) {
        if (std::ranges::find(*address, &field) != address->end())
            return head[*h().levad].isEmpty();
        if (&field == h().levad && m_kind == DocumentKind::DeliveryNote)
            return std::ranges::all_of(std::span(*address).first(3),
                                       [&](const db::AnyField* free) { return head.value(*free).isEmpty(); });
    }
    if (!m_lines.hasAnyLine())
        return true;
    if (&field == h().klt)
        return m_kind == DocumentKind::Quote || m_kind == DocumentKind::Invoice || m_kind == DocumentKind::CreditNote;
    if (m_kind == DocumentKind::CreditNote && &field == &f_hfpx::hf_stock)
        return false;
    return &field != h().mnt && &field != h().stbtw && &field != h().stimp;
}

void DocumentEditor::recalculateProgramming()
{
    if (!l().progeenh || !rules().programmingFromHeader)
        return;
    const Decimal tariff = programmingTariff(m_ctx, header()[*h().progTarief]);
    m_lines.changeAll([&](db::Row& line) {
        if (!line[*l().progeenh].isZero())
            line.set(*l().progTarief, tariff);
        return true;
    });
    m_ctx.prompt.tell("Programmatie tarief is aangepast");
}

void DocumentEditor::afteredit()
{
    // Lines stored as they are typed are put back as this edit found them when it is undone.
    if (rules().liveLines) {
        m_sections.keepStored();
        m_lines.keepStored();
        m_storedDetail = header()[*h().detail];
    }
    m_undoesLive = rules().liveLines;
    if (m_kind == DocumentKind::Quote || m_kind == DocumentKind::ReturnSlip)
        return;
    header().set(*h().opmaak, m_ctx.appl.user);
    if (m_kind != DocumentKind::DeliveryNote)
        header().set(*h().afd, "");
}

QString DocumentEditor::controledata()
{
    m_refusedField = nullptr;
    if (m_form.undo)
        return {};
    if (rules().needsCustomerAndCurrency) {
        if (header()[*h().klt].isEmpty()) {
            m_refusedField = h().klt;
            return "Er dient een klant te worden ingevuld";
        }
        if (header()[*h().mnt].isEmpty()) {
            m_refusedField = h().mnt;
            return "Er dient een muntcode te worden ingevuld";
        }
    }
    if (rules().needsProject && header()[*h().pj].isEmpty()) {
        m_refusedField = h().pj;
        return "Project ontbreekt";
    }
    return {};
}

bool DocumentEditor::save()
{
    if (m_form.status() != RecordStatus::Edit || !m_lines.Save())
        return false;
    // The lines, and what goes with them, are stored also when the checks refuse the header.
    try {
        m_ctx.db.transaction([&] {
            writeViews();
            if (rules().writesHistory)
                writeHistory();
            if (m_kind == DocumentKind::Quote || m_kind == DocumentKind::Order)
                recordLastPrices();
        });
    } catch (const WriteRefused& refusal) {
        m_ctx.prompt.tell(refusal.message());
        return false;
    }
    // A return slip keeps the exchange rate of its currency on its date; the window holds the slip's lock.
    if (m_kind == DocumentKind::ReturnSlip && !m_form.undo)
        header().set(f_hrpx::hr_omr, PrMuntCoef(m_ctx, header()[f_hrpx::hr_dat], header()[f_hrpx::hr_mnt]));
    return m_form.nvSave();
}

void DocumentEditor::writeViews()
{
    if (m_kind == DocumentKind::Order)
        header().set(f_hopx::ho_totord, m_total());
    if (h().omr && (m_kind == DocumentKind::DeliveryNote || m_kind == DocumentKind::ReturnSlip))
        header().set(*h().omr, PrMuntCoef(m_ctx, header()[*h().dat], header()[*h().mnt]));
    m_sections.storeview();
    m_lines.storeview();
    // What is stored now is what an undo comes back to.
    m_ctx.db.afterCommit([this] {
        m_posted.clear();
        m_sections.keepStored();
        m_lines.keepStored();
        m_storedDetail = header()[*h().detail];
    });
}

void DocumentEditor::aftersave()
{
    if (m_kind == DocumentKind::Order && header()[f_hopx::ho_magnr].isEmpty() && offerWarehouseSlip)
        offerWarehouseSlip(*this);
}

void DocumentEditor::aftercreate()
{
    aftersave();
}

bool DocumentEditor::undo()
{
    try {
        return m_form.nvUndo();
    } catch (const WriteRefused& refusal) {
        if (!refusal.message().isEmpty())
            m_ctx.prompt.tell(refusal.message());
        return false;
    }
}

void DocumentEditor::beforeundo()
{
    const bool putsBackLines = std::exchange(m_undoesLive, false) && !m_form.creatie;
    if (m_posted.empty() && !putsBackLines)
        return;
    std::vector<StockMovement> reversal = m_posted;
    for (StockMovement& movement : reversal)
        movement.aantal = -movement.aantal;
    const auto putBack = [&] {
        m_ctx.db.transaction([&] {
            moveStock(m_ctx, reversal);
            if (!putsBackLines)
                return;
            m_lines.putBackStored();
            m_sections.putBackStored();
            m_ctx.db.update(*h().table, rowId(*h().table) == header().id(), {assign(*h().detail, m_storedDetail)});
        });
    };
    // When the user gives up, the edit stays, with all that it posted, so that stock and lines keep agreeing.
    const bool done = reversal.empty() ? (putBack(), true)
                                       : retryWhileInUse(m_ctx, reversal.front().grc, reversal.front().art, putBack);
    if (!done) {
        m_undoesLive = putsBackLines;
        throw WriteRefused(QString());
    }
    m_posted.clear();
}

bool DocumentEditor::remove()
{
    return m_form.nvDelete();
}

QString DocumentEditor::deleteRefusal()
{
    if (m_kind != DocumentKind::Order)
        return {};
    const bool onSlip =
        !header()[f_hopx::ho_magnr].isEmpty() ||
        m_ctx.db.exists(
            db::Query(f_dopx::table).where(f_dopx::do_nr == header()[f_hopx::ho_nr] && f_dopx::do_magnr != ""));
    return onSlip ? "Order kan niet verwijderd worden, er is een magazijnbon van dit order!" : QString();
}

bool DocumentEditor::beforedelete()
{
    m_restockDocument = rules().asksRestock && m_ctx.prompt.ask(rules().restockQuestion);
    return true;
}

void DocumentEditor::nvUpdDel(bool nomessage)
{
    const bool restock = m_kind == DocumentKind::Order || nomessage || m_restockDocument;
    if (restock && postsQuantities()) {
        std::vector<StockMovement> movements;
        for (const db::Row& line : m_ctx.db.rows(db::Query(*l().table).where(ofDocument(*l().nr, l().doc)))) {
            const Decimal posted = line[*l().aant] - takenOverQuantity(line);
            if (!line[*l().art].isEmpty() && !posted.isZero() && !isClosedOrderLine(line))
                movements.push_back(movementOf(line, -posted, true));
            if (m_kind == DocumentKind::Order)
                postReelReservation(m_ctx, &line, nullptr);
        }
        moveStock(m_ctx, std::move(movements));
    }
    if (giveBackTakenOver)
        giveBackTakenOver(*this);
    removeHistory();
    removeSectionsAndLines();
}

void DocumentEditor::removeSectionsAndLines()
{
    if (m_kind != DocumentKind::Quote) {
        CleanDoc(m_ctx, cleanDocKind(m_kind), header()[*h().nr]);
        return;
    }
    m_ctx.db.remove(f_ofdpx::table, f_ofdpx::od_nr == header()[*h().nr]);
    m_ctx.db.remove(f_ofrpx::table, f_ofrpx::or_nr == header()[*h().nr]);
}

// History

void DocumentEditor::removeHistory()
{
    using namespace ordhist;
    if (m_kind == DocumentKind::DeliveryNote)
        m_ctx.db.remove(ordhist::table, or_levbon == header()[*h().nr] && or_dok != "K");
    else if (m_kind == DocumentKind::Invoice || m_kind == DocumentKind::CreditNote)
        m_ctx.db.remove(ordhist::table, or_dok == kindLetter(m_kind) && or_factuur == header()[*h().nr]);
}

void DocumentEditor::writeHistory()
{
    using namespace ordhist;
    removeHistory();
    const db::Row& head = header();
    const bool invoice = m_kind != DocumentKind::DeliveryNote;
    std::vector<db::Row> rows;
    for (const db::Row& line : m_lines.allLines()) {
        db::Row row(ordhist::table);
        row.set(or_klant, head[*h().klt])
            .set(or_naam, head[*h().naam])
            .set(or_ref, head[*h().ref])
            .set(or_grc, line[*l().grc])
            .set(or_art, line[*l().art])
            .set(or_oms, line[*l().oms])
            .set(or_aantal, line[*l().aant])
            .set(or_datum, head[*h().dat]);
        if (invoice) {
            using namespace f_dfpx;
            row.set(or_order, line[df_ordernr])
                .set(or_levbon, line[df_bonnr])
                .set(or_magbon, line[df_magnr])
                .set(or_factuur, head[*h().nr])
                .set(or_dok, kindLetter(m_kind));
        } else {
            using namespace f_dlpx;
            row.set(or_order, line[dl_bonnr]).set(or_levbon, head[*h().nr]).set(or_magbon, line[dl_magnr]);
        }
        rows.push_back(std::move(row));
    }
    m_ctx.db.insertAll(rows);
}

void DocumentEditor::recordLastPrices()
{
    if (m_form.undo)
        return;
    const db::Row& head = header();
    for (const db::Row& line : m_lines.allLines()) {
        if (line[*l().art].isEmpty())
            continue;
        UpdKlLtPrijs(m_ctx, {.customer = head[*h().klt],
                             .article = {line[*l().grc], line[*l().art]},
                             .price = MinPercent(line[*l().vkp], line[*l().kort]),
                             .quantity = line[*l().aant],
                             .currency = head[*h().mnt],
                             .date = head[*h().dat],
                             .quote = m_kind == DocumentKind::Quote,
                             .promotion = line[*l().promotie]});
    }
}

// Sections

bool DocumentEditor::newSection()
{
    return isEditing() && usesSections() && m_sections.New();
}

bool DocumentEditor::insertSection()
{
    return isEditing() && usesSections() && m_sections.Insert();
}

bool DocumentEditor::deleteSection()
{
    if (!isEditing() || !usesSections() || m_sections.isEmpty())
        return false;
    const QString code = m_sections.line()[*s().rnr];
    if (sectionHasItsLines(code)) {
        m_ctx.prompt.tell(sectionHasLines);
        return false;
    }
    if (!m_sections.Delete())
        return false;
    if (code == m_section)
        showSection(m_sections.isEmpty() ? QString() : m_sections.line()[*s().rnr]);
    return true;
}

bool DocumentEditor::sectionHasItsLines(const QString& code) const
{
    for (const db::Row& line : m_lines.allLines()) {
        if (line[*l().rub] == code)
            return true;
    }
    return false;
}

void DocumentEditor::showSection(const QString& code)
{
    if (m_kind == DocumentKind::Order || (!usesSections() && !m_section.isEmpty() && !code.isEmpty()))
        return;
    m_section = code;
    m_lines.requeryrubriek();
}

// Lines

bool DocumentEditor::canAddLines(LineCommand command)
{
    const db::Row& head = header();
    const bool noCustomer = head[*h().klt].isEmpty();
    const bool noCurrency = head[*h().mnt].isEmpty();
    QString refusal;
    if (m_kind == DocumentKind::Quote) {
        if (command == LineCommand::New && m_section.isEmpty())
            refusal = "Er dient eerst een rubriek te worden aangemaakt voor u detaillijnen kan toevoegen !";
        else if (command == LineCommand::New && noCurrency)
            refusal = "Er dient een muntcode ingevuld te zijn voor u lijnen kan toevoegen";
        else if (command == LineCommand::Insert && (noCustomer || noCurrency))
            refusal = "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen";
    } else if (!rules().linesNeedOriginAndAgent) {
        if (noCustomer || noCurrency)
            refusal = "Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen";
    } else if (noCustomer || noCurrency || head[*h().oorspr].isEmpty() || head[*h().agent].isEmpty()) {
        refusal = "Er dient een klant,muntcode,oorsprong en agent ingevuld te zijn voor u lijnen kan toevoegen";
    }
    if (refusal.isEmpty())
        return isEditing();
    m_ctx.prompt.tell(refusal);
    return false;
}

void DocumentEditor::fillNewLine(db::Row& line)
{
    if (line[*l().rub].isEmpty())
        line.set(*l().rub, firstSectionCode);
    const QString lastGroup = m_lines.isEmpty() ? QString() : m_lines.at(m_lines.count() - 1)[*l().grc];
    newLineDefaults(m_ctx, m_kind, header(), line, lastGroup);
}

bool DocumentEditor::newLine()
{
    return isEditing() && m_lines.New();
}

bool DocumentEditor::insertLine()
{
    return isEditing() && m_lines.Insert();
}

void DocumentEditor::setDetailFlag(bool on)
{
    header().set(*h().detail, on);
    // The flag goes with the line that set it, so that an undo of the header finds it as the lines are.
    if (rules().liveLines && header().isStored())
        m_ctx.db.update(*h().table, rowId(*h().table) == header().id(), {assign(*h().detail, on)});
}

StockMovement DocumentEditor::movementOf(const db::Row& line, const Decimal& quantity, bool withPrices) const
{
    const db::Row& head = m_form.record();
    const bool orderRelease = m_kind == DocumentKind::Order && withPrices;
    StockMovement movement{.grc = line[*l().grc],
                           .art = line[*l().art],
                           .aantal = quantity,
                           .vtype = *rules().movement,
                           .document = head[*h().nr],
                           .pj = orderRelease ? QString() : head[*h().pj],
                           .klcod = orderRelease ? QString() : head[*h().klt]};
    if (withPrices) {
        movement.vkp = line[*l().vkp];
        if (!orderRelease)
            movement.akp = line[*l().akp];
    }
    if (l().link)
        movement.vlink = line[*l().link];
    if (l().mag2)
        movement.mag2 = line[*l().mag2];
    return movement;
}

bool DocumentEditor::isWeightLine(const db::Row& line) const
{
    return l().hoev && m_ctx.ms.ms_hoev && line[*l().hoev];
}

Decimal DocumentEditor::takenOverQuantity(const db::Row& line) const
{
    if (m_kind == DocumentKind::Invoice) {
        using namespace f_dlpx;
        if (line[f_dfpx::df_bonnr].isEmpty() || line[f_dfpx::df_art].isEmpty())
            return {};
        const std::optional<db::Row> source =
            m_ctx.db.first(db::Query(f_dlpx::table)
                               .where(dl_nrl == line[f_dfpx::df_bonnr] && dl_rub == line[f_dfpx::df_bonrub] &&
                                      dl_det == line[f_dfpx::df_bondet] && dl_grc == line[f_dfpx::df_grc] &&
                                      dl_art == line[f_dfpx::df_art]));
        return source ? (*source)[dl_aant] : Decimal();
    }
    if (m_kind == DocumentKind::CreditNote) {
        using namespace f_drpx;
        if (line[f_dfpx::df_bonnr].isEmpty() || line[f_dfpx::df_art].isEmpty())
            return {};
        const std::optional<db::Row> source =
            m_ctx.db.first(db::Query(f_drpx::table)
                               .where(dr_nr == line[f_dfpx::df_bonnr] && dr_rub == line[f_dfpx::df_bonrub] &&
                                      dr_det == line[f_dfpx::df_bondet] && dr_grc == line[f_dfpx::df_grc] &&
                                      dr_art == line[f_dfpx::df_art]));
        return source ? (*source)[dr_aant] : Decimal();
    }
    return {};
}

bool DocumentEditor::isClosedOrderLine(const db::Row& line) const
{
    return m_kind == DocumentKind::Order && line[f_dopx::do_afboekcode] == "J";
}

void DocumentEditor::post(const db::Row& line, const Decimal& quantity, bool withPrices)
{
    if (quantity.isZero() || line[*l().art].isEmpty() || isWeightLine(line) || isClosedOrderLine(line))
        return;
    const StockMovement movement = movementOf(line, quantity, withPrices);
    moveStock(m_ctx, movement);
    // A new document's undo takes its stored lines back as its delete does; that of an edit takes back what it posted.
    if (!rules().liveLines || (m_undoesLive && !m_form.creatie))
        m_ctx.db.afterCommit([this, movement] { m_posted.push_back(movement); });
}

bool DocumentEditor::changeLine(const std::function<LineChange(db::Row& line)>& rules)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    db::Row next = m_lines.line();
    const LineChange change = rules(next);
    bool changed = false;
    const bool done = retryWhileInUse(m_ctx, next[*l().grc], next[*l().art], [&] {
        changed = m_lines.change([&](db::Row& line) {
            line = next;
            post(line, change.posted, false);
            return true;
        });
    });
    if (done && changed)
        tell(change.messages);
    return done && changed;
}

bool DocumentEditor::chooseArticle(const QString& group, const QString& code)
{
    if (!isEditing() || m_lines.index() < 0)
        return false;
    const db::Row& current = m_lines.line();
    if (!current[*l().art].isEmpty() && current[*l().grc] == group && current[*l().art] == code)
        return true;
    // Once an article has a quantity, its stock has moved: the line must be deleted instead.
    if (!current[*l().art].isEmpty() && !current[*l().aant].isZero())
        return false;
    db::Row chosen = current;
    chosen.set(*l().grc, group).set(*l().art, code);
    const std::optional<db::Row> article = lineArticle(m_ctx, m_kind, chosen);
    if (const QString refusal = articleRefusal(m_kind, code, article); !refusal.isEmpty()) {
        m_ctx.prompt.tell(refusal);
        return false;
    }
    const bool posts = rules().movement && (m_kind != DocumentKind::CreditNote || header()[f_hfpx::hf_stock]);
    return changeLine([&](db::Row& line) {
        line.set(*l().grc, group).set(*l().art, code);
        LineChange change = orbelin::chooseArticle(m_ctx, m_kind, header(), line, article);
        if (!posts)
            change.posted = 0;
        m_enteredPrice = line[*l().vkp];
        return change;
    });
}

bool DocumentEditor::enterQuantity(const Decimal& quantity)
{
    const Decimal entered = m_lines.index() < 0 ? Decimal() : m_lines.line()[*l().aant];
    return changeLine([&](db::Row& line) {
        line.set(*l().aant, quantity);
        LineChange change = leaveQuantity(m_ctx, m_kind, header(), line, entered, m_form.undo);
        if (!postsQuantities())
            change.posted = 0;
        m_enteredPrice = line[*l().vkp];
        return change;
    });
}

bool DocumentEditor::enterPrice(const Decimal& price)
{
    if (m_lines.index() < 0 || priceIsLocked(m_ctx, m_kind, m_lines.line()))
        return false;
    const Decimal entered = m_lines.line()[*l().vkp];
    PriceCheck check;
    const bool changed = changeLine([&](db::Row& line) {
        line.set(*l().vkp, price);
        check = leavePrice(m_ctx, m_kind, line, entered);
        if (!check.accepted)
            line.set(*l().vkp, entered);
        return LineChange{};
    });
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    if (changed && check.accepted && m_kind == DocumentKind::DeliveryNote)
        recordLinePrice();
    return changed && check.accepted;
}

bool DocumentEditor::enterDiscount(const Decimal& discount)
{
    if (m_lines.index() < 0 || priceIsLocked(m_ctx, m_kind, m_lines.line()))
        return false;
    const Decimal entered = m_lines.line()[*l().kort];
    PriceCheck check;
    const bool changed = changeLine([&](db::Row& line) {
        line.set(*l().kort, discount);
        check = leaveDiscount(m_ctx, m_kind, line, entered);
        return LineChange{};
    });
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    const db::Row& line = m_lines.line();
    const bool moved = discount != entered || line[*l().vkp] != m_enteredPrice;
    if (changed && check.accepted &&
        (m_kind == DocumentKind::DeliveryNote || (m_kind == DocumentKind::Invoice && moved)))
        recordLinePrice();
    m_enteredPrice = line[*l().vkp];
    return changed && check.accepted;
}

void DocumentEditor::recordLinePrice()
{
    const db::Row& line = m_lines.line();
    if (line[*l().art].isEmpty())
        return;
    UpdKlLtPrijs(m_ctx, {.customer = header()[*h().klt],
                         .article = {line[*l().grc], line[*l().art]},
                         .price = MinPercent(line[*l().vkp], line[*l().kort]),
                         .quantity = line[*l().aant],
                         .currency = header()[*h().mnt],
                         .date = header()[*h().dat],
                         .promotion = line[*l().promotie]});
}

bool DocumentEditor::askRestock(const db::Row& line)
{
    m_restockLine = false;
    if (!rules().asksRestock || !postsQuantities() || line[*l().art].isEmpty() || line[*l().aant].isZero() ||
        isWeightLine(line))
        return true;
    m_restockLine = m_ctx.prompt.ask(rules().lineRestockQuestion);
    return true;
}

void DocumentEditor::removeLine(const db::Row& line)
{
    if (m_kind == DocumentKind::Order ? postsQuantities() : m_restockLine)
        post(line, -line[*l().aant], true);
    if (m_lines.allLines().size() == 1)
        setDetailFlag(false);
}

bool DocumentEditor::deleteLine()
{
    return isEditing() && m_lines.Delete();
}

LineInformation DocumentEditor::information()
{
    if (m_lines.index() < 0)
        return {};
    return lineInformation(m_ctx, m_kind, header(), m_lines.line());
}

PageTotals DocumentEditor::totals() const
{
    PageTotals totals{.total = m_total(), .cost = m_cost(), .services = m_services(), .kilometres = m_kilometres()};
    if (m_kind == DocumentKind::Quote && !isEditing()) {
        totals = {};
        const bool noProgramming = m_form.record()[*h().geenProgrammatie];
        for (const db::Row& line : m_lines.allLines()) {
            totals.total += lineAmount(m_ctx, m_kind, line);
            totals.cost += lineCost(m_ctx, m_kind, line);
            totals.services += lineServices(m_ctx, m_kind, line, noProgramming);
            totals.kilometres += lineKilometres(m_ctx, m_kind, line);
        }
    }
    if (rules().hasMargin)
        totals.margin = pageAmounts::marginPercent(totals.total, totals.cost);
    return totals;
}

// Closing page

ClosingPage DocumentEditor::closingPage()
{
    using namespace f_hfpx;
    if ((m_kind != DocumentKind::Invoice && m_kind != DocumentKind::CreditNote) || !isEditing())
        return {};
    m_lines.Save();

    // The customer pays what the invoice will say: the print's own totals, with levies, programming, postage and the
    // price reduction, so that the cash taken, the stored header, the print and the booking agree to the cent.
    db::Row& head = header();
    const DocumentTotals totals = documentTotals(m_ctx, loadInvoice(m_ctx, head).figures);
    ClosingPage page{.summary = totals.tFakBTW};
    page.vat = page.summary.total.vat;
    page.includingVat = page.summary.toPay;
    page.excludingVat = page.includingVat - page.vat;
    head.set(hf_totex, page.excludingVat).set(hf_totbtw, page.vat).set(hf_totin, page.includingVat);
    // Cash taken before the lines changed: the change follows the new total.
    if (!head[hf_kas].isZero())
        head.set(hf_terug, std::max(Decimal(), head[hf_kas] - page.includingVat));
    return page;
}

bool DocumentEditor::enterCash(const Decimal& amount)
{
    using namespace f_hfpx;
    if (!isEditing() || !h().doc)
        return false;
    if (amount < 0) {
        m_ctx.prompt.tell("Bedrag wordt altijd positief gestockeerd, ook voor kredietnota's !");
        return false;
    }
    db::Row& head = header();
    if (amount == head[hf_kas])
        return true;
    head.set(hf_kas, amount);
    if (amount.isZero()) {
        head.set(hf_terug, 0);
    } else {
        head.set(hf_terug, std::max(Decimal(), amount - head[hf_totin])).set(hf_voldaan, true);
    }
    return true;
}

QString servicesText(const PageTotals& totals)
{
    return totals.services.isZero() ? QString() : "Totaal diensten: " + totals.services.toString(2);
}

QString kilometresText(const PageTotals& totals)
{
    return totals.kilometres.isZero() ? QString() : "Totaal km vergoeding: " + totals.kilometres.toString(2);
}

// The quote's note

bool DocumentEditor::passwordOpens(const QString& entry)
{
    return quotePasswordOpens(m_ctx, entry);
}

void DocumentEditor::setPassword(const QString& password)
{
    setQuotePassword(m_ctx, password);
}

} // namespace orbelin
