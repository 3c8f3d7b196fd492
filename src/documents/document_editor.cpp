/*
 * Drives the editing of one document: its header record, its sections and its lines, with the
 * fields of the kind taken from headerOf, sectionsOf and linesOf and its behaviour from rulesOf.
 * The constructor ties both line sets to the form and hangs hooks on them, so that pasting, bulk
 * updates and deletions keep stock and reel reservations in step with the lines. Saving stores the
 * lines first, then their views, history and prices in one transaction, and the header last.
 * Movements posted during an edit collect in m_posted, and undoing the edit books them back
 * together with the stored lines.
 */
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
#include "schema/codes.h"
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

constexpr char sectionHasLines[] = "Er zijn nog detaillijnen voor deze rubriek, gelieve die eerst te schrappen!";

} // namespace

namespace {

/// Where two kinds share a table, the look-up lists only the kind of the window.
db::Expr kindFilter(DocumentKind kind)
{
    const QString& letter = rulesOf(kind).docLetter;
    // An empty expression means no condition: a kind without a letter has nothing to be told apart
    // by.
    if (letter.isEmpty())
        return {};
    db::Expr filter;
    headerOf(kind).doc.with([&](const db::TextField& field) { filter = field == letter; });
    return filter;
}

} // namespace

// The options hold pointers into the result of headerOf (navindex, mainindex, nr), so those field
// descriptions must live at least as long as the form that is built from them.
DataFormOptions documentFormOptions(Context& ctx, DocumentKind kind)
{
    const DocumentHeaderFields& h = headerOf(kind);
    const DocumentKindRules& rules = rulesOf(kind);
    return {.table = h.table,
            // Undoing an edit gives back what it posted, and shows the document as stored.
            .undoedits = true,
            .navindex = &h.navindex,
            .keys = {.mainindex = &h.mainindex,
                     .keyfield = &h.nr,
                     .bestandscode = rules.counter,
                     .nulllead = true,
                     .nullleadpos = 8,
                     .allowkeyinput = rules.keyEntry},
            .lookup = {.opzform = rules.searchForm,
                       .filter = kindFilter(kind),
                       .groep = rules.docLetter,
                       .direct_search_enable = true},
            .print = {.afdform = rules.printForm,
                      .printdoc = true,
                      .autoprint = rules.printsAfterSave,
                      .afdcrea = ctx.ms.ms_afdcrea},
            .rights = {.allowadd = rules.addsByHand}};
}

namespace {

// The letter, where the kind has one, comes before the number. DocumentEditor::masterKey builds
// its values in the same order, and the two must stay aligned, or sections and lines would be
// looked up under the wrong fields.
FieldList masterFields(const OptionalText& doc, const db::TextField& number)
{
    FieldList fields;
    doc.with([&](const db::TextField& letter) { fields.emplace_back(letter); });
    fields.emplace_back(number);
    return fields;
}

/// A line at the end with no article, no text and no quantity was opened, by leaving the last field of the line before
/// it, but never filled in: it is not kept when the document is saved. A quote keeps it until its window closes.
db::Expr blankLastLine(DocumentKind kind)
{
    const DocumentLineFields& l = linesOf(kind);
    switch (rulesOf(kind).blankLastLine) {
    case BlankLastLine::KeptUntilClosed:
        return {};
    case BlankLastLine::NoTextOrPrice:
        // The article is not looked at here: a line with an article code but an empty oms, vkp 0
        // and aant 0 still counts as blank and is dropped.
        return db::Expr(l.oms) == "" && db::Expr(l.vkp) == 0 && db::Expr(l.aant) == 0;
    case BlankLastLine::NoArticleOrText:
        break;
    }
    // The price is not looked at here: a line with no article, no text and quantity 0 is blank
    // even when its vkp is filled in.
    return db::Expr(l.art) == "" && db::Expr(l.oms) == "" && db::Expr(l.aant) == 0;
}

} // namespace

// Builds a form of its own from the options of the kind and hands over its ownership; the other
// public constructor borrows a form that the caller must keep alive.
DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind)
    : DocumentEditor(ctx, kind, std::make_unique<RecordEditor>(ctx, documentFormOptions(ctx, kind)), nullptr)
{
}

DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind, RecordEditor& form)
    : DocumentEditor(ctx, kind, nullptr, &form)
{
}

// Exactly one of `own` and `other` must be given. m_form refers to the borrowed form or to the one
// in m_ownForm, so m_ownForm has to be initialised before it, which follows the order of
// declaration in the class. The callbacks set here capture `this` and read the header and the
// current section when they are called, so the editor must stay at its address while the form and
// the line sets can call them.
DocumentEditor::DocumentEditor(Context& ctx, DocumentKind kind, std::unique_ptr<RecordEditor> own, RecordEditor* other)
    : m_ctx(ctx), m_kind(kind), m_ownForm(std::move(own)), m_form(other ? *other : *m_ownForm),
      m_sections(ctx,
                 {.basefile = sectionsOf(kind).table,
                  .hoofd = masterFields(sectionsOf(kind).doc, sectionsOf(kind).nr),
                  .masterfield = [this] { return masterKey(); },
                  .detail = &sectionsOf(kind).rnr,
                  .storage = LineStorage::Live},
                 &m_form),
      m_lines(ctx,
              {.basefile = linesOf(kind).table,
               .hoofd = masterFields(linesOf(kind).doc, linesOf(kind).nr),
               .masterfield = [this] { return masterKey(); },
               .detail = &linesOf(kind).det,
               .storage = rulesOf(kind).liveLines ? LineStorage::Live : LineStorage::Offline,
               .rubriekcode = rulesOf(kind).linesInSections ? &linesOf(kind).rub : nullptr,
               .rubriek = rulesOf(kind).linesInSections ? [this] { return m_section; } : std::function<QString()>(),
               .sqlupdate = true,
               .sqlupdatenewfields = true,
               .lastlinefilter = blankLastLine(kind),
               .holdnewline = rulesOf(kind).liveLines},
              &m_form)
{
    m_form.addHooks(*this);
    // With OnDelete::Keep the rows of both details are left to this class: nvUpdDel needs to read
    // the stored lines for the stock before removeSectionsAndLines deletes them.
    m_form.addDetail(m_sections, OnDelete::Keep);
    m_form.addDetail(m_lines, OnDelete::Keep);

    m_sections.hooks.setkey = [this](db::Row& section) { s().doc.set(section, h().doc.in(header())); };
    // The section in view is remembered by code, not by position. If that code is no longer among
    // the sections after a requery, the first section takes over; without sections the code
    // becomes empty. The lines are then fetched again for whichever section came out.
    m_sections.hooks.afterrequery = [this] {
        if (m_sections.isEmpty())
            m_section.clear();
        else if (m_sections.indexOf(db::Expr(s().rnr) == m_section) < 0)
            m_section = m_sections.at(0)[s().rnr];
        m_lines.requeryrubriek();
    };

    // Lines of a section that is gone would still be totalled and booked, but never shown or printed.
    m_sections.hooks.delete_before = [this](const db::Row& section) {
        if (!sectionHasItsLines(section[s().rnr]))
            return true;
        m_ctx.prompt.tell(sectionHasLines);
        return false;
    };
    // A new line must not land in the section that was just deleted, where it would be booked but never shown.
    m_sections.hooks.afterdelete = [this](const QString& code) {
        if (code == m_section)
            showSection(m_sections.isEmpty() ? QString() : m_sections.line()[s().rnr]);
    };
    m_lines.hooks.setkey = [this](db::Row& line) { fillNewLine(line); };
    m_lines.hooks.new_before = [this](LineCommand command) { return canAddLines(command); };
    m_lines.hooks.hoofddetail = [this] { setDetailFlag(true); };
    m_lines.hooks.delete_before = [this](const db::Row& line) { return askRestock(line); };
    m_lines.hooks.upddel = [this](const db::Row& line) { removeLine(line); };
    // A pasted line is a new line of this document: what the line it was copied from went through (delivered so far,
    // its warehouse slip and closing code, the line it was taken over from) stays with that line; all of it is open.
    m_lines.hooks.pasted = [this](db::Row& line) {
        // A copied line with quantity 10 of which 4 were delivered starts here with gelev 0 and
        // nulev 10.
        l().gelev.set(line, Decimal(0));
        l().nulev.set(line, line[l().aant]);
        for (const OptionalText& followed : {l().afboekcode, l().magnr, l().bonnr, l().bonrub, l().bondet})
            followed.set(line, QString());
    };
    // A pasted line moves its stock as a line typed with that quantity does, and so does a line whose quantity a bulk
    // update changed. Such an update cannot give lines another article: their stock moved for the one they have.
    m_lines.hooks.updpaste = [this](const db::Row& line) {
        if (postsQuantities())
            post(line, line[l().aant], false);
    };
    // Posts only the difference: a quantity that goes from 5 to 8 posts 3, and from 8 to 5 posts
    // -3. A change of grc or art is refused by an exception before anything is posted for that
    // line.
    m_lines.hooks.updatecalc = [this](db::Row& line, const db::Row& before) {
        if (line[l().grc] != before[l().grc] || line[l().art] != before[l().art])
            throw WriteRefused("Het artikel van een lijn kan niet voor meerdere lijnen tegelijk gewijzigd worden");
        if (postsQuantities())
            post(line, line[l().aant] - before[l().aant], false);
    };
    if (rulesOf(kind).reservesReels) {
        // The reel reservation of a line is stored and undone with the line.
        m_lines.settings.updaterecalways = true;
        // A row without a document number stands for no row at all. A new line thus passes no old
        // row and a line that is gone passes no new one, which is also how nvUpdDel gives up a
        // reservation.
        m_lines.hooks.updaterecproc = [this](db::Row& line, const db::Row& loaded) {
            postReelReservation(m_ctx, loaded[f_dopx::do_nr].isEmpty() ? nullptr : &loaded,
                                line[f_dopx::do_nr].isEmpty() ? nullptr : &line);
            return false;
        };
    }

    m_total = m_lines.runningTotal([this](const db::Row& line) { return lineAmount(m_ctx, m_kind, line); });
    m_cost = m_lines.runningTotal([this](const db::Row& line) { return lineCost(m_ctx, m_kind, line); });
    // This total depends on a header field as well as on the lines, so a change of that field
    // needs a recount to show; customerChosen asks for one after it has filled in the defaults.
    m_services = m_lines.runningTotal([this](const db::Row& line) {
        const bool noProgramming = h().geenProgrammatie.in(header());
        return lineServices(m_ctx, m_kind, line, noProgramming);
    });
    m_kilometres = m_lines.runningTotal([this](const db::Row& line) { return lineKilometres(m_ctx, m_kind, line); });
}

db::Key DocumentEditor::masterKey() const
{
    const db::Row& record = m_form.record();
    db::Key key;
    h().doc.with([&](const db::TextField& letter) { key.push_back(record[letter]); });
    key.push_back(record[h().nr]);
    return key;
}

// Selects the rows of this document in a section or line table. The letter is part of the
// condition where the kind has one, because in a shared table another kind may use the same
// number, and the deletions built on this would take its rows too.
db::Expr DocumentEditor::ofDocument(const db::TextField& number, const OptionalText& doc) const
{
    db::Expr condition = db::Expr(number) == m_form.record()[h().nr];
    doc.with(
        [&](const db::TextField& letter) { condition = condition && db::Expr(letter) == h().doc.in(m_form.record()); });
    return condition;
}

bool DocumentEditor::usesSections() const
{
    return rules().sectionsAlways || (rules().linesInSections && m_ctx.ms.ms_rub);
}

// The one test for whether quantities of this document move stock. The kind must have a movement,
// the header must not be marked spoed, and the stock switch must be on if the kind has one.
// Pasting, bulk updates and deletion all ask it, so that what was posted and what is given back
// follow the same answer.
bool DocumentEditor::postsQuantities() const
{
    if (!rules().movement)
        return false;
    if (h().spoed.in(m_form.record()))
        return false;
    return !rules().stockSwitch || rules().stockSwitch.in(m_form.record());
}

void DocumentEditor::tell(const QStringList& messages)
{
    for (const QString& message : messages) {
        // Matched on the exact text: if the wording of this message changes where it is made, it
        // must change here too, or it falls back to an ordinary message.
        if (message == "Opgelet! Aantal is 0!")
            m_ctx.prompt.notice(message);
        else
            m_ctx.prompt.tell(message);
    }
}

// Header

void DocumentEditor::SetKey()
{
    h().doc.set(header(), rules().docLetter);
}

void DocumentEditor::InitValues()
{
    initialValues(m_ctx, m_kind, header());
}

// Gives a document without sections its first one, so that lines have a section to go into. It
// does nothing when a section exists, and shows the new one only if it could be appended.
void DocumentEditor::createdetail()
{
    if (!m_sections.isEmpty())
        return;
    db::Row section(s().table);
    section.set(s().oms, rules().firstSection);
    if (rules().firstSectionPrinted)
        section.set(s().afdpr, true).set(s().afddet, true);
    if (m_sections.append(std::move(section)))
        showSection(m_sections.line()[s().rnr]);
}

void DocumentEditor::requerydetail(bool /*force*/)
{
    m_enteredPrice = m_lines.index() < 0 ? Decimal() : m_lines.line()[l().vkp];
}

// Returns whether the code was taken. A message from the check does not by itself mean refusal: it
// is shown first, and only `accepted` decides.
bool DocumentEditor::chooseCustomer(const QString& code)
{
    if (!mayChange(h().klt))
        return false;
    const CustomerCheck check = checkCustomer(m_ctx, m_kind, code);
    if (!check.message.isEmpty())
        m_ctx.prompt.tell(check.message);
    if (!check.accepted)
        return false;
    // Codes are stored with leading zeros to six characters: " 42 " becomes "000042". A longer
    // code is not cut, and an empty one stays empty, which clears the customer.
    QString padded = code.trimmed();
    if (!padded.isEmpty())
        padded = padded.rightJustified(6, '0');
    // Entering the same customer again succeeds without running customerChosen, so the defaults do
    // not overwrite what was since changed in the header.
    if (padded == header()[h().klt])
        return true;
    header().set(h().klt, padded);
    customerChosen();
    return true;
}

void DocumentEditor::customerChosen()
{
    customerDefaults(m_ctx, m_kind, header(), m_lines.hasAnyLine());
    m_lines.recountTotals();
}

void DocumentEditor::nameLineLeft()
{
    if (header()[h().klt].isEmpty())
        rules().searchName.set(header(), header()[h().naam]);
}

// Overwrites the three delivery term fields of the lines with those of the header, also where a
// line had a term of its own. It does nothing outside an edit or for kinds without these fields.
void DocumentEditor::copyDeliveryTerm()
{
    if (!l().levdd || !h().levdd || !isEditing())
        return;
    const db::Row& head = header();
    m_lines.changeAll([&](db::Row& line) {
        l().levdd.set(line, h().levdd.in(head));
        l().levww.set(line, h().levww.in(head));
        l().levjj.set(line, h().levjj.in(head));
        return true;
    });
}

// Removes the unfilled last line of kinds that keep it until the window closes. The line set
// filter is empty for these kinds, so this is where the line goes. During an edit nothing is
// removed.
void DocumentEditor::closing()
{
    if (rules().blankLastLine != BlankLastLine::KeptUntilClosed || m_lines.isEmpty() || isEditing())
        return;
    // `last` refers to a row held by m_lines, so the removal has to come before the requery. A
    // line with a non-zero akp stays, even if article, text and quantity are empty.
    const db::Row& last = m_lines.at(m_lines.count() - 1);
    if (!last[l().art].isEmpty() || !last[l().oms].isEmpty() || !last[l().aant].isZero() || !last[l().akp].isZero())
        return;
    m_ctx.db.transaction([&] { m_ctx.db.remove(last); });
    m_lines.requery(true);
}

void DocumentEditor::chooseCurrency(const QString& code)
{
    if (!mayChange(h().mnt))
        return;
    header().set(h().mnt, code);
    currencyChosen(m_ctx, m_kind, header());
}

void DocumentEditor::chooseOrigin(const QString& code)
{
    if (!h().oorspr)
        return;
    h().oorspr.set(header(), code);
    originChosen(m_ctx, m_kind, header());
}

// Tells whether a header field may be changed now. The order of the tests matters: addressee and
// address fields are decided by the customer or the chosen delivery address, whether or not there
// are lines, and only the remaining fields come to the rules for documents with lines. Fields are
// compared by address, so the caller must pass the field object of the header description itself,
// not a copy.
bool DocumentEditor::mayChange(const db::AnyField& field) const
{
    if (!isEditing())
        return false;
    const db::Row& head = m_form.record();
    // The addressee is typed by hand only while no customer is chosen.
    if (std::ranges::find(rules().customerAddressee, &field) != rules().customerAddressee.end())
        return head[h().klt].isEmpty();
    if (const auto* address = rules().freeAddress) {
        if (std::ranges::find(*address, &field) != address->end())
            return h().levad.in(head).isEmpty();
        // The reverse of the rule above: once one of the first three free address fields is filled
        // in, no stored delivery address can be chosen, so a document does not get both.
        if (h().levad.is(field) && rules().freeAddressBlocksChoice)
            return std::ranges::all_of(std::span(*address).first(3),
                                       [&](const db::AnyField* free) { return head.value(*free).isEmpty(); });
    }
    if (!m_lines.hasAnyLine())
        return true;
    if (&field == &h().klt)
        return rules().customerChangesWithLines;
    // postsQuantities reads this switch. If it changed once lines had moved stock, deleting the
    // document would no longer give back what those lines had posted.
    if (rules().stockSwitch.is(field))
        return false;
    return &field != &h().mnt && !h().stbtw.is(field) && !h().stimp.is(field);
}

// Puts the current tariff on the lines that have programming units; lines with progeenh zero keep
// their tariff. The message follows even when no line had any.
void DocumentEditor::recalculateProgramming()
{
    if (!l().progeenh || !rules().programmingFromHeader)
        return;
    const Decimal tariff = programmingTariff(m_ctx, h().progTarief.in(header()));
    m_lines.changeAll([&](db::Row& line) {
        if (!l().progeenh.in(line).isZero())
            l().progTarief.set(line, tariff);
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
        m_storedDetail = header()[h().detail];
    }
    // Tells beforeundo that this edit has stored lines to put back. It is set on every edit, so a
    // value left by an earlier one cannot linger.
    m_undoesLive = rules().liveLines;
    // Returning here also skips the clearing of afd, so editClearsPrinted has effect only for
    // kinds that stamp the editor.
    if (!rules().stampsEditor)
        return;
    h().opmaak.set(header(), m_ctx.appl.user);
    if (rules().editClearsPrinted)
        header().set(h().afd, "");
}

// Checks the header in a fixed order (customer, currency, project) and stops at the first gap,
// with m_refusedField pointing to the field concerned. While undoing, everything is accepted,
// since an undo must not be held up by an incomplete header.
SaveCheck DocumentEditor::controledata()
{
    m_refusedField = nullptr;
    if (m_form.undo)
        return SaveCheck::accept();
    if (rules().needsCustomerAndCurrency) {
        if (header()[h().klt].isEmpty()) {
            m_refusedField = &h().klt;
            return SaveCheck::refuse("Er dient een klant te worden ingevuld");
        }
        if (header()[h().mnt].isEmpty()) {
            m_refusedField = &h().mnt;
            return SaveCheck::refuse("Er dient een muntcode te worden ingevuld");
        }
    }
    if (rules().needsProject && header()[h().pj].isEmpty()) {
        m_refusedField = &h().pj;
        return SaveCheck::refuse("Project ontbreekt");
    }
    return SaveCheck::accept();
}

// Returns false when there is no edit, when the lines cannot be saved, when a write is refused or
// when the form refuses the header. In that last case the lines, history and prices are already
// committed, and writeViews has moved the undo point along with them.
bool DocumentEditor::save()
{
    if (m_form.status() != RecordStatus::Edit || !m_lines.Save())
        return false;
    // The lines, and what goes with them, are stored also when the checks refuse the header.
    try {
        m_ctx.db.transaction([&] {
            writeViews();
            if (rules().history != History::None)
                writeHistory();
            if (rules().priceKept == PriceKept::AtSave)
                recordLastPrices();
        });
    } catch (const WriteRefused& refusal) {
        m_ctx.prompt.tell(refusal.message());
        return false;
    }
    // A return slip keeps the exchange rate of its currency on its date; the window holds the slip's lock.
    if (rules().storesRateAtSave && !m_form.undo)
        header().set(h().omr, PrMuntCoef(m_ctx, header()[h().dat], header()[h().mnt]));
    return m_form.nvSave();
}

void DocumentEditor::writeViews()
{
    if (rules().storedTotal)
        rules().storedTotal.set(header(), m_total());
    if (rules().storesRate)
        header().set(h().omr, PrMuntCoef(m_ctx, header()[h().dat], header()[h().mnt]));
    m_sections.storeview();
    // The undo point moves only after the commit. Should the transaction roll back, m_posted and
    // the kept lines still describe the state before it, and an undo can reverse the whole edit.
    m_lines.storeview();
    // What is stored now is what an undo comes back to.
    m_ctx.db.afterCommit([this] {
        m_posted.clear();
        m_sections.keepStored();
        m_lines.keepStored();
        m_storedDetail = header()[h().detail];
    });
}

void DocumentEditor::aftersave()
{
    // The offer is made only while the header names no slip, so saving again after a slip was made
    // does not offer another.
    if (rules().warehouseSlip && rules().warehouseSlip.in(header()).isEmpty() && offerWarehouseSlip)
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
        // An empty message is what beforeundo throws when the user gave up waiting, and needs no
        // further notice.
        if (!refusal.message().isEmpty())
            m_ctx.prompt.tell(refusal.message());
        return false;
    }
}

// Reverses the stock posted since the last commit and, for lines stored as they are typed, puts
// back the kept lines, sections and detail flag. All of it is one transaction, so stock and lines
// cannot come apart. A document still being created has no earlier lines to return to.
void DocumentEditor::beforeundo()
{
    const bool putsBackLines = std::exchange(m_undoesLive, false) && !m_form.creatie;
    if (m_posted.empty() && !putsBackLines)
        return;
    // Works on a copy with the signs turned: a movement of 5 is booked back as -5. m_posted itself
    // stays intact until the put-back has succeeded, so that a later undo can try again.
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
            m_ctx.db.update(h().table, rowId(h().table) == header().id(), {assign(h().detail, m_storedDetail)});
        });
    };
    // When the user gives up, the edit stays, with all that it posted, so that stock and lines keep agreeing.
    const bool done = reversal.empty() ? (putBack(), true)
                                       : retryWhileInUse(m_ctx, reversal.front().grc, reversal.front().art, putBack);
    if (!done) {
        // The flag was cleared by the exchange above; it is set again because the edit goes on and
        // its next undo must still put the lines back.
        m_undoesLive = putsBackLines;
        throw WriteRefused(QString());
    }
    m_posted.clear();
}

bool DocumentEditor::remove()
{
    return m_form.nvDelete();
}

// Returns the reason why the document may not be deleted, or an empty string. Either a slip in the
// header or a slip number on one stored line is enough.
QString DocumentEditor::deleteRefusal()
{
    if (!rules().warehouseSlip)
        return {};
    bool onSlip = false;
    l().magnr.with([&](const db::TextField& lineSlip) {
        onSlip = !rules().warehouseSlip.in(header()).isEmpty() ||
                 m_ctx.db.exists(db::Query(l().table).where(ofDocument(l().nr, l().doc) && db::Expr(lineSlip) != ""));
    });
    return onSlip ? "Order kan niet verwijderd worden, er is een magazijnbon van dit order!" : QString();
}

// The answer does not stop the deletion: it only decides whether nvUpdDel puts the goods back in
// stock. Kinds that do not ask get false, and rely on alwaysRestocks or `nomessage` there.
bool DocumentEditor::beforedelete()
{
    m_restockDocument = rules().asksRestock && m_ctx.prompt.ask(rules().restockQuestion);
    return true;
}

// Cleans up what hangs on a deleted document. Stock comes first and taken-over lines next, because
// both work from this document, and its sections and lines are removed last. The stock part reads
// the lines from the database, not from the window.
void DocumentEditor::nvUpdDel(bool nomessage)
{
    const bool restock = rules().alwaysRestocks || nomessage || m_restockDocument;
    if (restock && postsQuantities()) {
        std::vector<StockMovement> movements;
        for (const db::Row& line : m_ctx.db.rows(db::Query(l().table).where(ofDocument(l().nr, l().doc)))) {
            // Only what this document itself posted goes back: a line of 10 of which 4 were taken
            // over gives a movement of -6. Lines without an article, lines with nothing left and
            // closed order lines give none.
            const Decimal posted = line[l().aant] - takenOverQuantity(line);
            if (!line[l().art].isEmpty() && !posted.isZero() && !isClosedOrderLine(line))
                movements.push_back(movementOf(line, -posted, true));
            if (rules().reservesReels)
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
    if (rules().removesThroughCleanDoc) {
        CleanDoc(m_ctx, cleanDocKind(m_kind), header()[h().nr]);
        return;
    }
    m_ctx.db.remove(l().table, ofDocument(l().nr, l().doc));
    m_ctx.db.remove(s().table, ofDocument(s().nr, s().doc));
}

// History

void DocumentEditor::removeHistory()
{
    using namespace ordhist;
    // Delivery notes are found by or_levbon and invoices by letter and or_factuur. Credit note
    // rows that mention the delivery note are left in place.
    if (rules().history == History::AsDeliveryNote)
        m_ctx.db.remove(ordhist::table, or_levbon == header()[h().nr] && or_dok != codes::creditNoteLetter);
    else if (rules().history == History::AsInvoice)
        m_ctx.db.remove(ordhist::table, or_dok == rules().docLetter && or_factuur == header()[h().nr]);
}

// Rewrites the history of the document from its current lines. The old rows are removed first, so
// saving twice does not double them and deleted lines disappear. It runs inside the transaction of
// save, which keeps the old rows if the insert fails.
void DocumentEditor::writeHistory()
{
    using namespace ordhist;
    removeHistory();
    const db::Row& head = header();
    const bool invoice = rules().history == History::AsInvoice;
    std::vector<db::Row> rows;
    for (const db::Row& line : m_lines.allLines()) {
        db::Row row(ordhist::table);
        row.set(or_klant, head[h().klt])
            .set(or_naam, head[h().naam])
            .set(or_ref, head[h().ref])
            .set(or_grc, line[l().grc])
            .set(or_art, line[l().art])
            .set(or_oms, line[l().oms])
            .set(or_aantal, line[l().aant])
            .set(or_datum, head[h().dat]);
        if (invoice) {
            using namespace f_dfpx;
            row.set(or_order, line[df_ordernr])
                .set(or_levbon, line[df_bonnr])
                .set(or_magbon, line[df_magnr])
                .set(or_factuur, head[h().nr])
                .set(or_dok, rules().docLetter);
        } else {
            using namespace f_dlpx;
            row.set(or_order, line[dl_bonnr]).set(or_levbon, head[h().nr]).set(or_magbon, line[dl_magnr]);
        }
        rows.push_back(std::move(row));
    }
    m_ctx.db.insertAll(rows);
}

// Records per article what this customer last paid or was quoted, with kort already taken into the
// price by MinPercent. Text lines are skipped, and an undo records nothing, as it makes no new
// price.
void DocumentEditor::recordLastPrices()
{
    if (m_form.undo)
        return;
    const db::Row& head = header();
    for (const db::Row& line : m_lines.allLines()) {
        if (line[l().art].isEmpty())
            continue;
        UpdKlLtPrijs(m_ctx, {.customer = head[h().klt],
                             .article = {line[l().grc], line[l().art]},
                             .price = MinPercent(line[l().vkp], line[l().kort]),
                             .quantity = line[l().aant],
                             .currency = head[h().mnt],
                             .date = head[h().dat],
                             .quote = rules().keepsQuotedPrice,
                             .promotion = line[l().promotie]});
    }
}

// Sections

bool DocumentEditor::sectionHasItsLines(const QString& code) const
{
    // Looks at the lines of the whole document, not just those of the section in view, since the
    // section to delete need not be the one shown.
    for (const db::Row& line : m_lines.allLines()) {
        if (line[l().rub] == code)
            return true;
    }
    return false;
}

void DocumentEditor::showSection(const QString& code)
{
    // Where sections are not in use, the first section may still be set and may be cleared, but
    // there is no switching from one to another: new lines keep going to the same section.
    if (!rules().linesInSections || (!usesSections() && !m_section.isEmpty() && !code.isEmpty()))
        return;
    m_section = code;
    m_lines.requeryrubriek();
}

} // namespace orbelin
