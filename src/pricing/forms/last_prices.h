#pragma once

#include "ui/controls.h"
#include "ui/grid/grid.h"

#include <QHash>

namespace orbelin {

class FormRegistry;

/// `KlPrz`, "Laatste klantprijzen": a customer's price records one article at a time, which the user may delete.
class KlPrz : public KivForm {
public:
    /// `threeDeep` shows the three last prices side by side, as the older form did.
    KlPrz(Context& ctx, bool threeDeep = false);

    KivBrowse& records() const { return *m_records; }
    /// Deletes the current record when the user confirms it, and goes on to the next one, or else the last.
    void deleteRecord();

protected:
    bool initvar() override;

private:
    QString articleName(const db::Row& record);

    KivBrowse* m_records = nullptr;
    QHash<QString, QString> m_names;
};

/// `KlPrz`, `klprz_old` and `UpdKlPrz`, which raises or lowers the recorded customer prices.
void registerLastPriceForms(FormRegistry& forms);

} // namespace orbelin
