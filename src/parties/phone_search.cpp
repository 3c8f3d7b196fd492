/*
 * Finds customers or suppliers by telephone number or by the name of a contact. The kind selects a
 * set of tables and fields, so each search is written once for both. Each search builds a single
 * query, and partiesOf runs it and keeps the order of its rows.
 */
#include "parties/phone_search.h"

#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

namespace orbelin {

namespace {

/// The fields that a search reads, of customers or of suppliers.
struct PartyTables {
    // tablesOf fills these members by position, so their order must match the lists there; a swap
    // between text fields would still compile.
    const db::Table& parties;
    const db::TextField& code;
    const db::TextField& name;
    const db::TextField& phone;
    const db::TextField& mobile;
    const db::Table& contacts;
    // Holds the code of the party that the contact belongs to; both searches join on it.
    const db::TextField& contactParty;
    const db::TextField& contactName;
    const db::TextField& contactPhone;
    const db::TextField& contactMobile;
    const db::TextField& contactCode;
};

const PartyTables& tablesOf(PartyKind kind)
{
    // Built at the first call and kept, so the returned reference stays valid after the call.
    static const PartyTables customers{klpx::table,    klpx::kl_cod,   klpx::kl_nam,   klpx::kl_tel,
                                       klpx::kl_gsm,   f_kppx::table,  f_kppx::kp_ref, f_kppx::kp_nam,
                                       f_kppx::kp_tel, f_kppx::kp_gsm, f_kppx::kp_cod};
    static const PartyTables suppliers{lvpx::table,      lvpx::lv_cod,     lvpx::lv_nam,     lvpx::lv_tel,
                                       lvpx::lv_gsm,     f_kplvpx::table,  f_kplvpx::kp_ref, f_kplvpx::kp_nam,
                                       f_kplvpx::kp_tel, f_kplvpx::kp_gsm, f_kplvpx::kp_cod};
    return kind == PartyKind::Customers ? customers : suppliers;
}

// The query must select both the name and the code, since those are read from each row.
std::vector<FoundParty> partiesOf(Context& ctx, const PartyTables& tables, const db::Query& query)
{
    std::vector<FoundParty> found;
    ctx.db.each(query, [&](const db::Record& party) { found.push_back({party[tables.name], party[tables.code]}); });
    return found;
}

} // namespace

std::vector<FoundParty> partiesByPhone(Context& ctx, PartyKind kind, const QString& number)
{
    const PartyTables& t = tablesOf(kind);
    // The number is reduced here and the stored fields within the query, so both reductions must
    // drop the same characters for numbers to match.
    const QString sought = db::significantDigitsOf(number);
    const auto matches = [&](const db::TextField& field) { return significantDigits(field) == sought; };
    db::Query query(t.parties);
    // The left join keeps parties without contacts, whose own numbers can still match. It also
    // repeats a party for each contact, and the grouping folds that back: three contacts give one
    // result.
    query.leftJoin(t.contacts, t.contactParty == t.code)
        .where(matches(t.phone) || matches(t.mobile) || matches(t.contactPhone) || matches(t.contactMobile))
        .groupBy({t.name, t.code})
        .select({t.name, t.code})
        .orderBy({t.name, t.code});
    return partiesOf(ctx, t, query);
}

std::vector<FoundParty> partiesByContact(Context& ctx, PartyKind kind, const QString& name)
{
    const PartyTables& t = tablesOf(kind);
    db::Query query(t.contacts);
    // An inner join, so a contact whose party does not exist is left out.
    query.join(t.parties, t.code == t.contactParty);
    // A blank name adds no condition, and every contact with a party then gives a row. Both sides
    // are put in capitals to ignore case.
    if (const QString text = capitals(name.trimmed()); !text.isEmpty())
        query.where(like(upper(t.contactName), '*' + text + '*'));
    query.select({t.name, t.code}).orderBy({t.name, t.code, t.contactCode});
    return partiesOf(ctx, t, query);
}

} // namespace orbelin
