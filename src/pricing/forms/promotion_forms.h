#pragma once

#include "pricing/promotions.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

class FormRegistry;

/// What tells the customers' promotions from the suppliers' in their windows.
struct PromotionForms {
    const PromotionTables& (*tables)();
    QString caption;
    QString periodDialog;
    QString articleDialog;
    QString print;
    /// The caption of a zone of the article dialog before its number.
    QString zoneCaption;
};

/// The promotion periods with, beside them, the articles of the period under the cursor. The dialogs that it opens
/// write at once; the window shows their work when it comes to the front again.
class PromotionWindow : public KivForm {
public:
    PromotionWindow(Context& ctx, PromotionForms kind);

    KivBrowse& periods() const { return m_periods; }
    KivBrowse& articles() const { return m_articles; }
    /// The code of the period under the cursor; empty without periods.
    QString period() const;

protected:
    void opened() override;
    void activated() override;

private:
    void showPeriod();
    void deletePeriod();
    void openArticle(bool adding);
    void deleteArticle();

    PromotionForms m_forms;
    const PromotionTables& m_tables;
    KivBrowse& m_periods;
    KivBrowse& m_articles;
    Button* m_addArticle = nullptr;
    QString m_code;
};

/// The two promotion windows with their dialogs.
void registerPromotionForms(FormRegistry& forms);
/// The lists of both kinds of promotion, and the look-up of customer promotions.
void registerPromotionLists(FormRegistry& forms);

} // namespace orbelin
