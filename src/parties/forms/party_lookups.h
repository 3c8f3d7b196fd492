#pragma once

#include "ui/lookup/lookup_form.h"

namespace orbelin {

class ComboBox;
struct Choices;

/// A search whose records a status limits, chosen beside the grid: "G" until another is chosen.
class KivStatusSearch : public KivBrowseSearch {
public:
    using KivBrowseSearch::KivBrowseSearch;

    virtual void chooseStatus(const QString& status) = 0;

protected:
    /// The choice of status, which limits the grid as soon as it changes.
    ComboBox& statusChoice(Choices choices, int width);

    QString m_status = "G";
    ComboBox* m_choice = nullptr;
};

/// `serklt`: the customers, limited by status. The ordinary customers and the prospects each have tags of their own,
/// so that a choice of status also decides by what one can search.
class KivZoekKlant : public KivStatusSearch {
public:
    explicit KivZoekKlant(Context& ctx);

    /// "G", "P", "B", "R", "N", "T", "1" (ordinary and prospects) or "A" (all).
    void chooseStatus(const QString& status) override;

protected:
    Item body() override;
    bool initvar() override;
};

/// `serlev`: the suppliers, by default those in use.
class KivZoekLeverancier : public KivStatusSearch {
public:
    explicit KivZoekLeverancier(Context& ctx);

    void chooseStatus(const QString& status) override;

protected:
    Item body() override;
    bool initvar() override;
};

} // namespace orbelin
