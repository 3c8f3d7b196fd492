/*
 * Defines which fields are carried over when one document becomes another, from quote to order,
 * order to note or invoice, and return slip to credit note, and applies such a list to a pair of
 * rows. Each pair names the target field first and the source field second. The arrays are private
 * to this file and are exported under the FieldCopies names, which callers pass to copyFields().
 * Whatever a list leaves out, such as document numbers and dates, is for the caller to set. Lists
 * that share a base are joined at compile time, so a pair added to the base reaches each list
 * built on it.
 */
#include "docflow/field_copies.h"

#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_dopx.h"
#include "schema/f_drpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "schema/f_hrpx.h"
#include "schema/f_ofdpx.h"

#include <array>
#include <utility>

namespace orbelin {

namespace {

template <std::size_t N, std::size_t M, std::size_t... I>
constexpr std::array<FieldCopy, N + M> joinedAt(const FieldCopy (&first)[N], const FieldCopy (&then)[M],
                                                std::index_sequence<I...>)
{
    // Just the chosen side of the conditional is evaluated, so the index that would lie outside
    // the other array is not read.
    return {(I < N ? first[I] : then[I - N])...};
}

/// The copies of `first` followed by those of `then`, for a conversion that takes what another one takes, and more.
template <std::size_t N, std::size_t M>
constexpr std::array<FieldCopy, N + M> joined(const FieldCopy (&first)[N], const FieldCopy (&then)[M])
{
    // Duplicate targets are not detected. If both arrays named the same target, the pair from
    // `then` would win, because copyFields() works from front to back.
    return joinedAt(first, then, std::make_index_sequence<N + M>());
}

// noteHeaderOf() applies this list to each note header. `ho_ref` and the `ho_la...` address fields
// are absent, so a note that does not come from a slip does not receive them through this list.
constexpr FieldCopy noteFromOrderFields[] = {
    {f_hlpx::hl_klt, f_hopx::ho_klt},
    {f_hlpx::hl_naam, f_hopx::ho_naam},
    {f_hlpx::hl_mnt, f_hopx::ho_mnt},
    {f_hlpx::hl_omr, f_hopx::ho_omr},
    {f_hlpx::hl_bvw, f_hopx::ho_bvw},
    {f_hlpx::hl_lvw, f_hopx::ho_lvw},
    {f_hlpx::hl_kkon, f_hopx::ho_kkon},
    {f_hlpx::hl_glkort, f_hopx::ho_glkort},
    {f_hlpx::hl_agent, f_hopx::ho_agent},
    {f_hlpx::hl_agcom, f_hopx::ho_agcom},
    {f_hlpx::hl_srt, f_hopx::ho_srt},
    {f_hlpx::hl_imp, f_hopx::ho_imp},
    {f_hlpx::hl_taal, f_hopx::ho_taal},
    {f_hlpx::hl_bh, f_hopx::ho_bh},
    {f_hlpx::hl_stbtw, f_hopx::ho_stbtw},
    {f_hlpx::hl_stimp, f_hopx::ho_stimp},
    {f_hlpx::hl_stkom, f_hopx::ho_stkom},
    {f_hlpx::hl_fisk, f_hopx::ho_fisk},
    {f_hlpx::hl_fiskbtw, f_hopx::ho_fiskbtw},
    {f_hlpx::hl_pj, f_hopx::ho_pj},
    {f_hlpx::hl_levad, f_hopx::ho_levad},
    {f_hlpx::hl_trans, f_hopx::ho_trans},
    {f_hlpx::hl_transkost, f_hopx::ho_transkost},
    {f_hlpx::hl_oorspr, f_hopx::ho_oorspr},
    {f_hlpx::hl_geen_programmatie, f_hopx::ho_geen_programmatie},
};
// Comes on top of noteFromOrderFields when the note is made from a slip. The two share no target,
// so neither undoes the other.
constexpr FieldCopy noteFromSlipOrderFields[] = {
    {f_hlpx::hl_ref, f_hopx::ho_ref},       {f_hlpx::hl_mntafk, f_hopx::ho_mntafk},
    {f_hlpx::hl_lanaam, f_hopx::ho_lanaam}, {f_hlpx::hl_lastraat, f_hopx::ho_lastraat},
    {f_hlpx::hl_lapnr, f_hopx::ho_lapnr},   {f_hlpx::hl_lawpl, f_hopx::ho_lawpl},
    {f_hlpx::hl_opmaak, f_hopx::ho_opmaak}, {f_hlpx::hl_totord, f_hopx::ho_totord},
};
// The quantity is left out on purpose of the split in fillNoteLine(): `do_aant` is the outstanding
// balance, while the note needs what goes now. The link back to the order line is set separately
// too, by linkToOrderLine().
constexpr FieldCopy noteLineFromOrderLineFields[] = {
    {f_dlpx::dl_grc, f_dopx::do_grc},
    {f_dlpx::dl_art, f_dopx::do_art},
    {f_dlpx::dl_oms, f_dopx::do_oms},
    {f_dlpx::dl_vke, f_dopx::do_vke},
    {f_dlpx::dl_vkp, f_dopx::do_vkp},
    {f_dlpx::dl_kort, f_dopx::do_kort},
    {f_dlpx::dl_btw, f_dopx::do_btw},
    {f_dlpx::dl_imp, f_dopx::do_imp},
    {f_dlpx::dl_kom, f_dopx::do_kom},
    {f_dlpx::dl_akp, f_dopx::do_akp},
    {f_dlpx::dl_gak, f_dopx::do_gak},
    {f_dlpx::dl_afddet, f_dopx::do_afddet},
    {f_dlpx::dl_recupel, f_dopx::do_recupel},
    {f_dlpx::dl_bijdrage2, f_dopx::do_bijdrage2},
    {f_dlpx::dl_bijdrage3, f_dopx::do_bijdrage3},
    {f_dlpx::dl_progeenh, f_dopx::do_progeenh},
    {f_dlpx::dl_prog_tarief, f_dopx::do_prog_tarief},
};
// fillNoteLine() adds these two for a slip; on other notes they keep the value the new row started
// with.
constexpr FieldCopy noteLineFromSlipLineFields[] = {
    {f_dlpx::dl_promotie, f_dopx::do_promotie},
    {f_dlpx::dl_promo, f_dopx::do_promo},
};
// A subset of noteLineFromOrderLineFields, without article, description or price. A caller using
// this list must supply those itself.
constexpr FieldCopy reelLineFromOrderLineFields[] = {
    {f_dlpx::dl_btw, f_dopx::do_btw},
    {f_dlpx::dl_imp, f_dopx::do_imp},
    {f_dlpx::dl_kom, f_dopx::do_kom},
    {f_dlpx::dl_afddet, f_dopx::do_afddet},
};
// Neither the quantity nor the key fields `do_nr`, `do_rnr` and `do_det` are carried over, so the
// new order line has to get them from the caller. `do_btw`, `do_imp` and `do_kom` are absent as
// well, unlike in the lists that start from an order line.
constexpr FieldCopy orderLineFromQuoteLineFields[] = {
    {f_dopx::do_grc, f_ofdpx::od_grc},
    {f_dopx::do_art, f_ofdpx::od_art},
    {f_dopx::do_oms, f_ofdpx::od_oms},
    {f_dopx::do_vke, f_ofdpx::od_vke},
    {f_dopx::do_vkp, f_ofdpx::od_vkp},
    {f_dopx::do_kort, f_ofdpx::od_kort},
    {f_dopx::do_systeem, f_ofdpx::od_systeem},
    {f_dopx::do_akp, f_ofdpx::od_akp},
    {f_dopx::do_gak, f_ofdpx::od_gak},
    {f_dopx::do_afddet, f_ofdpx::od_afddet},
    {f_dopx::do_promotie, f_ofdpx::od_promotie},
    {f_dopx::do_promo, f_ofdpx::od_promo},
    {f_dopx::do_recupel, f_ofdpx::od_recupel},
    {f_dopx::do_bijdrage2, f_ofdpx::od_bijdrage2},
    {f_dopx::do_bijdrage3, f_ofdpx::od_bijdrage3},
    {f_dopx::do_progeenh, f_ofdpx::od_progeenh},
    {f_dopx::do_prog_tarief, f_ofdpx::od_prog_tarief},
};
// Includes `hf_ref` and `hf_imp`, which the shared list for invoices from notes does not. Do not
// assume that an invoice made directly from an order carries the same fields as one made from a
// note.
constexpr FieldCopy invoiceFromOrderFields[] = {
    {f_hfpx::hf_klt, f_hopx::ho_klt},         {f_hfpx::hf_naam, f_hopx::ho_naam},
    {f_hfpx::hf_ref, f_hopx::ho_ref},         {f_hfpx::hf_bvw, f_hopx::ho_bvw},
    {f_hfpx::hf_lvw, f_hopx::ho_lvw},         {f_hfpx::hf_mnt, f_hopx::ho_mnt},
    {f_hfpx::hf_omr, f_hopx::ho_omr},         {f_hfpx::hf_imp, f_hopx::ho_imp},
    {f_hfpx::hf_kkon, f_hopx::ho_kkon},       {f_hfpx::hf_glkort, f_hopx::ho_glkort},
    {f_hfpx::hf_agent, f_hopx::ho_agent},     {f_hfpx::hf_agcom, f_hopx::ho_agcom},
    {f_hfpx::hf_taal, f_hopx::ho_taal},       {f_hfpx::hf_bh, f_hopx::ho_bh},
    {f_hfpx::hf_stbtw, f_hopx::ho_stbtw},     {f_hfpx::hf_stimp, f_hopx::ho_stimp},
    {f_hfpx::hf_stkom, f_hopx::ho_stkom},     {f_hfpx::hf_fisk, f_hopx::ho_fisk},
    {f_hfpx::hf_fiskbtw, f_hopx::ho_fiskbtw}, {f_hfpx::hf_pj, f_hopx::ho_pj},
    {f_hfpx::hf_trans, f_hopx::ho_trans},     {f_hfpx::hf_transkost, f_hopx::ho_transkost},
};
// There is no `df_aant` here: an order line holds a balance that falls with each delivery, so the
// caller decides which quantity is invoiced.
constexpr FieldCopy invoiceLineFromOrderLineFields[] = {
    {f_dfpx::df_grc, f_dopx::do_grc}, {f_dfpx::df_art, f_dopx::do_art}, {f_dfpx::df_oms, f_dopx::do_oms},
    {f_dfpx::df_vke, f_dopx::do_vke}, {f_dfpx::df_vkp, f_dopx::do_vkp}, {f_dfpx::df_kort, f_dopx::do_kort},
    {f_dfpx::df_btw, f_dopx::do_btw}, {f_dfpx::df_imp, f_dopx::do_imp}, {f_dfpx::df_kom, f_dopx::do_kom},
    {f_dfpx::df_akp, f_dopx::do_akp}, {f_dfpx::df_gak, f_dopx::do_gak}, {f_dfpx::df_afddet, f_dopx::do_afddet},
};
// Here `df_aant` is copied, since a note line already states the quantity delivered. `df_afddet`
// is not in the list, although the list for order lines has it.
constexpr FieldCopy invoiceLineFromNoteLineFields[] = {
    {f_dfpx::df_grc, f_dlpx::dl_grc},
    {f_dfpx::df_art, f_dlpx::dl_art},
    {f_dfpx::df_vke, f_dlpx::dl_vke},
    {f_dfpx::df_kort, f_dlpx::dl_kort},
    {f_dfpx::df_oms, f_dlpx::dl_oms},
    {f_dfpx::df_aant, f_dlpx::dl_aant},
    {f_dfpx::df_imp, f_dlpx::dl_imp},
    {f_dfpx::df_kom, f_dlpx::dl_kom},
    {f_dfpx::df_btw, f_dlpx::dl_btw},
    {f_dfpx::df_vkp, f_dlpx::dl_vkp},
    {f_dfpx::df_akp, f_dlpx::dl_akp},
    {f_dfpx::df_gak, f_dlpx::dl_gak},
    {f_dfpx::df_promotie, f_dlpx::dl_promotie},
    {f_dfpx::df_promo, f_dlpx::dl_promo},
    {f_dfpx::df_mag2, f_dlpx::dl_mag2},
    {f_dfpx::df_magnr, f_dlpx::dl_magnr},
    {f_dfpx::df_recupel, f_dlpx::dl_recupel},
    {f_dfpx::df_bijdrage2, f_dlpx::dl_bijdrage2},
    {f_dfpx::df_bijdrage3, f_dlpx::dl_bijdrage3},
    {f_dfpx::df_progeenh, f_dlpx::dl_progeenh},
    {f_dfpx::df_prog_tarief, f_dlpx::dl_prog_tarief},
};
// What the invoice of a note takes from it, alone or with other notes.
constexpr FieldCopy invoiceFromAnyNoteFields[] = {
    {f_hfpx::hf_klt, f_hlpx::hl_klt},
    {f_hfpx::hf_naam, f_hlpx::hl_naam},
    {f_hfpx::hf_bvw, f_hlpx::hl_bvw},
    {f_hfpx::hf_lvw, f_hlpx::hl_lvw},
    {f_hfpx::hf_mnt, f_hlpx::hl_mnt},
    {f_hfpx::hf_omr, f_hlpx::hl_omr},
    {f_hfpx::hf_kkon, f_hlpx::hl_kkon},
    {f_hfpx::hf_glkort, f_hlpx::hl_glkort},
    {f_hfpx::hf_agent, f_hlpx::hl_agent},
    {f_hfpx::hf_agcom, f_hlpx::hl_agcom},
    {f_hfpx::hf_taal, f_hlpx::hl_taal},
    {f_hfpx::hf_bh, f_hlpx::hl_bh},
    {f_hfpx::hf_stbtw, f_hlpx::hl_stbtw},
    {f_hfpx::hf_stimp, f_hlpx::hl_stimp},
    {f_hfpx::hf_stkom, f_hlpx::hl_stkom},
    {f_hfpx::hf_fisk, f_hlpx::hl_fisk},
    {f_hfpx::hf_fiskbtw, f_hlpx::hl_fiskbtw},
    {f_hfpx::hf_pj, f_hlpx::hl_pj},
    {f_hfpx::hf_trans, f_hlpx::hl_trans},
    {f_hfpx::hf_transkost, f_hlpx::hl_transkost},
    {f_hfpx::hf_opmaak, f_hlpx::hl_opmaak},
    {f_hfpx::hf_srt, f_hlpx::hl_srt},
    {f_hfpx::hf_geen_programmatie, f_hlpx::hl_geen_programmatie},
};
// And what the invoice of a run takes from the first of its notes, or the invoice of one note from that note.
constexpr FieldCopy invoiceFromFirstNoteFields[] = {
    {f_hfpx::hf_mntafk, f_hlpx::hl_mntafk},
    {f_hfpx::hf_totord, f_hlpx::hl_totord},
};
// These three reach the invoice when a single note is invoiced. A run's invoice does not take them
// from its notes through its list.
constexpr FieldCopy invoiceFromOneNoteFields[] = {
    {f_hfpx::hf_imp, f_hlpx::hl_imp},
    {f_hfpx::hf_oorspr, f_hlpx::hl_oorspr},
    {f_hfpx::hf_port, f_hlpx::hl_port},
};
// 23 shared pairs and 2 more make 25. `hf_imp`, `hf_oorspr` and `hf_port` are not among them.
constexpr auto invoiceFromNotesFields = joined(invoiceFromAnyNoteFields, invoiceFromFirstNoteFields);
// 23 shared pairs and 3 more make 26. `hf_mntafk` and `hf_totord` are not among them, so this list
// is no superset of the previous one.
constexpr auto invoiceFromNoteFields = joined(invoiceFromAnyNoteFields, invoiceFromOneNoteFields);
// Covers header fields alone. Number, date and description of the credit note are not taken from
// the slip here, nor are `hf_ref`, `hf_imp` and `hf_transkost`.
constexpr FieldCopy creditNoteFromSlipFields[] = {
    {f_hfpx::hf_klt, f_hrpx::hr_klt},     {f_hfpx::hf_bvw, f_hrpx::hr_bvw},
    {f_hfpx::hf_mnt, f_hrpx::hr_mnt},     {f_hfpx::hf_omr, f_hrpx::hr_omr},
    {f_hfpx::hf_naam, f_hrpx::hr_naam},   {f_hfpx::hf_lvw, f_hrpx::hr_lvw},
    {f_hfpx::hf_kkon, f_hrpx::hr_kkon},   {f_hfpx::hf_agent, f_hrpx::hr_agent},
    {f_hfpx::hf_agcom, f_hrpx::hr_agcom}, {f_hfpx::hf_taal, f_hrpx::hr_taal},
    {f_hfpx::hf_bh, f_hrpx::hr_bh},       {f_hfpx::hf_stbtw, f_hrpx::hr_stbtw},
    {f_hfpx::hf_stimp, f_hrpx::hr_stimp}, {f_hfpx::hf_stkom, f_hrpx::hr_stkom},
    {f_hfpx::hf_fisk, f_hrpx::hr_fisk},   {f_hfpx::hf_fiskbtw, f_hrpx::hr_fiskbtw},
    {f_hfpx::hf_pj, f_hrpx::hr_pj},       {f_hfpx::hf_glkort, f_hrpx::hr_glkort},
    {f_hfpx::hf_trans, f_hrpx::hr_trans},
};
// What a credit-note line takes from its return-slip line in every way of crediting.
constexpr FieldCopy creditLineFromAnySlipLineFields[] = {
    {f_dfpx::df_grc, f_drpx::dr_grc},
    {f_dfpx::df_art, f_drpx::dr_art},
    {f_dfpx::df_vke, f_drpx::dr_vke},
    {f_dfpx::df_kort, f_drpx::dr_kort},
    {f_dfpx::df_oms, f_drpx::dr_oms},
    {f_dfpx::df_aant, f_drpx::dr_aant},
    {f_dfpx::df_imp, f_drpx::dr_imp},
    {f_dfpx::df_kom, f_drpx::dr_kom},
    {f_dfpx::df_btw, f_drpx::dr_btw},
    {f_dfpx::df_vkp, f_drpx::dr_vkp},
    {f_dfpx::df_akp, f_drpx::dr_akp},
    {f_dfpx::df_recupel, f_drpx::dr_recupel},
    {f_dfpx::df_bijdrage2, f_drpx::dr_bijdrage2},
    {f_dfpx::df_bijdrage3, f_drpx::dr_bijdrage3},
};
// And what each way takes besides: a slip credited whole, a slip taken into a credit note, the run.
constexpr FieldCopy creditLineFromWholeSlipFields[] = {
    {f_dfpx::df_afddet, f_drpx::dr_afddet},
    {f_dfpx::df_gak, f_drpx::dr_gak},
};
// Without `df_afddet`: a line taken into an existing credit note keeps whatever the caller put
// there.
constexpr FieldCopy creditLineFromTakenSlipFields[] = {
    {f_dfpx::df_gak, f_drpx::dr_gak},
};
// Carries `df_link`, which the other two ways of crediting leave alone, but not `df_gak`.
constexpr FieldCopy creditLineFromRunSlipFields[] = {
    {f_dfpx::df_afddet, f_drpx::dr_afddet},
    {f_dfpx::df_link, f_drpx::dr_link},
};
// The base of 14 pairs includes `df_aant`, copied as it stands on the slip line without a change
// of sign. With the 2 extra pairs this list has 16.
constexpr auto creditLineFromSlipLineFields = joined(creditLineFromAnySlipLineFields, creditLineFromWholeSlipFields);
constexpr auto creditLineFromTakenLineFields = joined(creditLineFromAnySlipLineFields, creditLineFromTakenSlipFields);
constexpr auto creditLineFromRunLineFields = joined(creditLineFromAnySlipLineFields, creditLineFromRunSlipFields);

} // namespace

// A const at namespace scope is local to its file unless it was declared extern first, so a new
// list needs a declaration in the header besides its definition here, and an entry in
// fieldCopyCatalogue() to be listed there.
const FieldCopies noteFromOrder = noteFromOrderFields;
const FieldCopies noteFromSlipOrder = noteFromSlipOrderFields;
const FieldCopies noteLineFromOrderLine = noteLineFromOrderLineFields;
const FieldCopies noteLineFromSlipLine = noteLineFromSlipLineFields;
const FieldCopies reelLineFromOrderLine = reelLineFromOrderLineFields;
const FieldCopies orderLineFromQuoteLine = orderLineFromQuoteLineFields;
const FieldCopies invoiceFromOrder = invoiceFromOrderFields;
const FieldCopies invoiceLineFromOrderLine = invoiceLineFromOrderLineFields;
const FieldCopies invoiceLineFromNoteLine = invoiceLineFromNoteLineFields;
// For an invoice in a run. The next name differs by one letter and has the same type, so a mix-up
// compiles and shows up merely as fields that stay unfilled or are filled unexpectedly.
const FieldCopies invoiceFromNotes = invoiceFromNotesFields;
const FieldCopies invoiceFromNote = invoiceFromNoteFields;
const FieldCopies creditNoteFromSlip = creditNoteFromSlipFields;
// Three lists for three ways of crediting: a whole slip, a slip taken into an open credit note,
// and the run. They differ just in `df_afddet`, `df_gak` and `df_link`.
const FieldCopies creditLineFromSlipLine = creditLineFromSlipLineFields;
const FieldCopies creditLineFromTakenLine = creditLineFromTakenLineFields;
const FieldCopies creditLineFromRunLine = creditLineFromRunLineFields;

// Overwrites each listed target without testing whether the source is blank, and leaves other
// fields alone. Values that must differ from the source belong after the call, as fillNoteLine()
// does with its quantities. `to` and `from` must be rows of the tables that the pairs name.
void copyFields(db::Row& to, const db::Row& from, FieldCopies fields)
{
    for (const FieldCopy& field : fields)
        to.setValue(*field.to, from.value(*field.from));
}

// Pairs each exported list with its name, so that code can walk through all of them. The names are
// typed by hand and must be kept equal to the variables. A list left out still works in
// copyFields().
std::span<const std::pair<const char*, FieldCopies>> fieldCopyCatalogue()
{
    // Static because the returned span does not own its elements: a plain local array would be
    // gone once the function returns.
    static const std::pair<const char*, FieldCopies> catalogue[] = {
        {"noteFromOrder", noteFromOrder},
        {"noteFromSlipOrder", noteFromSlipOrder},
        {"noteLineFromOrderLine", noteLineFromOrderLine},
        {"noteLineFromSlipLine", noteLineFromSlipLine},
        {"reelLineFromOrderLine", reelLineFromOrderLine},
        {"orderLineFromQuoteLine", orderLineFromQuoteLine},
        {"invoiceFromOrder", invoiceFromOrder},
        {"invoiceLineFromOrderLine", invoiceLineFromOrderLine},
        {"invoiceLineFromNoteLine", invoiceLineFromNoteLine},
        {"invoiceFromNotes", invoiceFromNotes},
        {"invoiceFromNote", invoiceFromNote},
        {"creditNoteFromSlip", creditNoteFromSlip},
        {"creditLineFromSlipLine", creditLineFromSlipLine},
        {"creditLineFromTakenLine", creditLineFromTakenLine},
        {"creditLineFromRunLine", creditLineFromRunLine},
    };
    return catalogue;
}

} // namespace orbelin
