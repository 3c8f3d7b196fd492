#pragma once

#include "ui/lookup/lookup_form.h"

namespace orbelin {

class ComboBox;

/// `serklt`: the customers, limited by status. The ordinary customers and the prospects each have tags of their own,
/// so that a choice of status also decides by what one can search.
class KivZoekKlant : public KivBrowseSearch {
public:
    explicit KivZoekKlant(Context& ctx);

    /// "G", "P", "B", "R", "N", "T", "1" (ordinary and prospects) or "A" (all).
    void chooseStatus(const QString& status);

protected:
    Item body() override;
    bool initvar() override;

private:
    QString m_status = "G";
    ComboBox* m_choice = nullptr;
};

/// `serlev`: the suppliers, by default those in use.
class KivZoekLeverancier : public KivBrowseSearch {
public:
    explicit KivZoekLeverancier(Context& ctx);

    void chooseStatus(const QString& status);

protected:
    Item body() override;
    bool initvar() override;

private:
    QString m_status = "G";
    ComboBox* m_choice = nullptr;
};

} // namespace orbelin
