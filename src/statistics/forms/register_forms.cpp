#include "statistics/forms/register_forms.h"

#include "statistics/form_names.h"
#include "statistics/forms/agent_turnover_print.h"
#include "statistics/forms/article_list_print.h"
#include "statistics/forms/customer_turnover_print.h"
#include "statistics/forms/epo_print.h"
#include "statistics/forms/epo_workbook_form.h"
#include "statistics/forms/group_turnover_print.h"
#include "statistics/forms/invoice_history_print.h"
#include "statistics/forms/margin_prints.h"
#include "statistics/forms/master_list_prints.h"
#include "statistics/forms/open_document_prints.h"
#include "statistics/forms/order_margin_prints.h"
#include "statistics/forms/promotion_prints.h"
#include "statistics/forms/sales_statistics_print.h"
#include "ui/form_registry.h"

namespace orbelin {

void registerStatisticsForms(FormRegistry& forms)
{
    forms.add<KivPrtStat>(formNames::prtstat2);
    forms.add<KivPrtHist>(formNames::prthist);
    forms.add<KivPrtGrOmz>(formNames::prtgromz);
    forms.add<KivPrtAgOmz>(formNames::prtagomz);
    registerSalesChainPrints(forms);
    forms.add<ArticleListPrint>(formNames::artikels_print);
    forms.add<KivPrtKlOmz>(formNames::prtklomz);
    forms.add<KivPrtEpo>(formNames::prtepo);
    forms.add<KivEpoExcel>(formNames::epo_excel);
    registerPromotionPrints(forms);
    registerMasterListPrints(forms);
    registerMarginPrints(forms);
    registerOrderMarginPrints(forms);
}

} // namespace orbelin
