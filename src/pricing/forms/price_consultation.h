#pragma once

#include "pricing/consultation.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

class KeyInput;

/// The price consultation: the catalogue beside what the article under the cursor costs a customer today, its stock,
/// its quantity prices and what the customer last paid. It writes nothing.
class ConPrz : public KivForm {
public:
    explicit ConPrz(Context& ctx);

    const Consultation& shown() const { return m_shown; }
    KivBrowse& articles() const { return m_articles; }
    bool showsAll() const { return m_all; }

protected:
    void activated() override;
    /// Esc closes the consultation, and so does End outside a field being typed in.
    bool keyPress(const KeyStroke& key) override;

private:
    Page& salesPage();
    Page& purchasePage();
    Page& quantityPage();
    Item lastSale();
    void consult();
    void switchMode();
    void openArticle();
    void showSearchText();

    KivBrowse& m_articles;
    Button& m_mode;
    KeyInput* m_customer = nullptr;
    PageFrame* m_pages = nullptr;
    Page* m_sales = nullptr;
    QString m_klant;
    Consultation m_shown;
    bool m_all = true;
};

} // namespace orbelin
