#pragma once

#include "platform/db/row.h"
#include "setup/large_firm.h"
#include "setup/setup_session.h"

#include <QTemporaryDir>

namespace orbelin::bench {

/// The day on which the large firm was made, and at which the clock of its contexts stands.
inline const QDate largeFirmDay(2026, 6, 15);

/// The large embedded dossier. It is made on first use, in "large-firm" beside the program or in the folder that
/// ORBELIN_LARGE_FIRM names, and made again when the catalogue has changed.
const Dossier& largeFirmDossier();

/// For benchmarks that only read. Later runs use the same file, so never write through it.
Context& largeFirm();

/// For benchmarks that write: a copy of the large firm, on the same disk, that goes with this object.
class LargeFirmCopy {
public:
    LargeFirmCopy();

    const Dossier& dossier() const { return m_dossier; }
    Context& context() { return m_session.context(); }

private:
    QTemporaryDir m_folder;
    Dossier m_dossier;
    SetupSession m_session;
};

/// One such copy for the whole run, for benchmarks that do not mind what the others wrote.
LargeFirmCopy& writableLargeFirm();

/// Gives the history of a copy of the large firm, on either engine, what the large firm's own invoices never give it:
/// every line of the last year of an article in the promotion is sold at the promotion, and one group in ten carries
/// points, so that the promotion lists have lines to read.
void givePromotions(Context& ctx);

/// A copy of the large firm with those promotions, made once for the whole run.
Context& promotingLargeFirm();

/// Article keys from all over the large firm's catalogue, the same on every run.
const std::vector<LargeFirmArticle>& scatteredArticles();

/// Line `line` (1 to 10) of a benchmark invoice: two of an article at 12 + `line`, every fourth line at the low VAT
/// rate, every fifth with a levy.
db::Row benchInvoiceLine(const QString& number, int line, const LargeFirmArticle& article);

} // namespace orbelin::bench
