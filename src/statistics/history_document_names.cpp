/*
 * Gives the lines of the invoice history the name of their document without a query while they are
 * being read. The headers of the period go in first, through bind() and then keep() for each row.
 * After that of() answers from memory and queues what it does not find, and finish() looks up the
 * queue one by one. Until then a queued document has an empty name, so hold on to the reference
 * rather than copy the name early.
 */
#include "statistics/history_document_names.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/f_fhhpx.h"

namespace orbelin {

using namespace f_fhhpx;

namespace {

std::string keyOf(std::string_view kind, std::string_view number)
{
    // The zero byte keeps "A1" with "2" apart from "A" with "12". The key that of() builds in
    // m_key must have the same form.
    std::string key(kind);
    key.push_back('\0');
    key.append(number);
    return key;
}

} // namespace

HistoryDocumentNames::HistoryDocumentNames(Context& ctx, QDate from, QDate to) : m_ctx(ctx), m_from(from), m_to(to) {}

HistoryQuery HistoryDocumentNames::headers() const
{
    return {db::Query(f_fhhpx::table).where(between(fhh_dat, m_from, m_to)), {fhh_doc, fhh_nr, fhh_naam}};
}

void HistoryDocumentNames::bind(const db::Cells& headers)
{
    at_doc = headers.indexOf(fhh_doc);
    at_nr = headers.indexOf(fhh_nr);
    at_naam = headers.indexOf(fhh_naam);
}

void HistoryDocumentNames::keep(const db::Cells& headers)
{
    m_documents.emplace(keyOf(headers.utf8(at_doc), headers.utf8(at_nr)),
                        Document{headers.text(at_nr), headers.text(at_naam)});
}

const HistoryDocumentNames::Document& HistoryDocumentNames::of(std::string_view kind, std::string_view number)
{
    // The lines of one document come together.
    if (m_last && kind == m_lastKind && number == m_lastNumber)
        return *m_last;
    m_key.assign(kind).push_back('\0');
    m_key.append(number);
    auto found = m_documents.find(m_key);
    if (found == m_documents.end()) {
        // Looked up later: a result that is being read may not be interrupted by another on every engine.
        found = m_documents.emplace(m_key, Document{db::Cells::textOf(number), {}}).first;
        // The nameless entry is in the map already, so a document that returns later is queued
        // only once.
        m_missing.push_back({db::Cells::textOf(kind), &found->second});
    }
    m_last = &found->second;
    m_lastKind.assign(kind);
    m_lastNumber.assign(number);
    return found->second;
}

void HistoryDocumentNames::finish()
{
    for (const auto& [kind, document] : m_missing)
        document->name = m_ctx.db.lookup(f_fhhpx::tag::faktuur, {kind, document->number}, fhh_naam);
    m_missing.clear();
}

} // namespace orbelin
