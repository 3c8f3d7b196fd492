#pragma once

#include "printing/forms/print_dialog.h"
#include "statistics/sales_statistics.h"

namespace orbelin {

/// "Afdrukken verkoopsstatistiek": twelve months or twelve weeks of sales per article, or per customer under his
/// agent, in amounts or quantities. It stays open, so that one statistic can follow another.
class KivPrtStat : public KivMultiPrint {
public:
    explicit KivPrtStat(Context& ctx);

    /// The selection values, shared by the four pages.
    QDate sel_dat;
    int sel_week = 0;
    QString sel_grc;
    QString sel_art;
    QString sel_klt;
    QString sel_agent;
    int sel_type = 1;
    bool sel_aant = false;
    bool sel_detail = false;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item selections(bool weeks, bool customers);
};

/// The rows of a statistic as a report reads them, with the column headings `kop1` ... `kop12`.
printing::PrintSource statisticsSource(const SalesStatistics& statistic, const StatisticsSelection& selection);

} // namespace orbelin
