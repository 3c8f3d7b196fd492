#pragma once

#include "dataentry/forms/data_form.h"

namespace orbelin {

class ComboBox;
class TextBox;
class KivDataDetail;
class PageFrame;

/// The article catalogue: an article's key in the header and its data on pages. The purchase pages, with the
/// suppliers' prices and the means that follow from them, exist only for users who may see purchase prices.
class Artikels : public KivDataForm {
public:
    explicit Artikels(Context& ctx);

    bool nvNew() override;
    bool nvEdit() override;
    bool nvSave() override;
    /// Articles leave the catalogue by being cancelled and cleaned up, not one by one.
    bool nvDelete() override;
    /// Gives the article its price in every price category.
    void berekenprijzen();
    /// The form's own menu, on a right click on its background or that of a page.
    bool rightClick() override;

    /// Whether the pages of purchase prices are there.
    bool showsPurchase() const { return m_purchase; }
    KivDataDetail* offers() const { return m_offers; }
    KivDataDetail& reels() const { return *m_reels; }

protected:
    void InitValues() override;
    SaveCheck controledata() override;
    void record_selected() override;
    void refreshform() override;

private:
    // The header and the form's own rules: article_form.cpp
    Item header();
    void buildActions();
    void proposeCode();
    void refreshPriceInfo();

    // The pages, each in its own file
    Page& articlePage(const QString& caption, Item content);
    Page& generalPage();
    Page& moreDataPage();
    Page& purchasePage();
    Page& stockPage();
    Page& reelsPage();
    Page& priceInfoPage();

    // What the pages share
    bool reelArticleSwitched();
    void takeCoefficient(bool copper);
    bool checkReelNumber();
    void showOfferSupplier();

    const bool m_purchase;
    ComboBox* m_group = nullptr;
    PageFrame* m_pages = nullptr;
    Page* m_general = nullptr;
    Page* m_priceInfo = nullptr;
    KivDataDetail* m_offers = nullptr;
    KivDataDetail* m_reels = nullptr;
    /// The supplier's discount, in red when the price is computed on the net price.
    TextBox* m_discount = nullptr;
    bool m_refreshingPrices = false;
    /// A new reel is being entered.
    bool m_creatie = false;
};

} // namespace orbelin
