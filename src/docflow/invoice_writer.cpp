#include "docflow/invoice_writer.h"

#include "core/texts.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "schema/codes.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

namespace orbelin {

using namespace f_dfpx;

db::Row newInvoiceHeader(const QString& kind, const QString& number, QDate date, const QString& source)
{
    using namespace f_hfpx;
    db::Row header(f_hfpx::table);
    header.set(hf_doc, kind).set(hf_nr, number).set(hf_dat, date).set(hf_bonnr, source).set(hf_detail, true);
    return header;
}

InvoiceWriter::InvoiceWriter(QString kind, QString number, int lastCode)
    : m_kind(std::move(kind)), m_number(std::move(number)), m_codes(lastCode)
{
}

db::Row& InvoiceWriter::add(const QString& text)
{
    const QString code = m_codes.next();
    return m_lines.emplace_back(f_dfpx::table)
        .set(df_doc, m_kind)
        .set(df_nr, m_number)
        .set(df_rnr, codes::standardSection)
        .set(df_det, code)
        .set(df_key, m_kind + m_number + codes::standardSection + code)
        .set(df_oms, text);
}

void writeTakenHeading(Context& ctx, const QString& language, const TakenDocument& taken,
                       const std::function<void(const QString&)>& text)
{
    text(KiesTaal(ctx, language, taken.kind).toUpper() + " : " + nullTrim(taken.number) + " - " +
         shortDate(taken.date));
    if (!taken.town.isEmpty())
        text(taken.town);
    if (!taken.reference.isEmpty())
        text(KiesTaal(ctx, language, "UREF") + " : " + taken.reference);
    text(headingRule);
}

void InvoiceWriter::write(Context& ctx)
{
    ctx.db.insertAll(m_lines);
    ctx.db.insertAll(m_history);
    m_written += m_lines.size();
    m_lines.clear();
    m_history.clear();
}

int lastLineCode(Context& ctx, const QString& kind, const QString& number)
{
    const std::optional<db::Row> last =
        ctx.db.first(db::Query(f_dfpx::table)
                         .where(df_doc == kind && df_nr == number && df_rnr == codes::standardSection)
                         .orderBy({db::descending(df_det)}));
    return last ? (*last)[df_det].toInt() : 0;
}

} // namespace orbelin
