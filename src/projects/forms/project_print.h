#pragma once

#include "printing/forms/print_dialog.h"

namespace orbelin {

class ComboBox;

/// "Afdrukken projecten": the hour lists per project, employee, fixed service and coordinator, the overview of the
/// post-calculation and the post-calculation of a period. Opened from the project form with the project's number.
class ProjectPrint : public KivMultiPrint {
public:
    explicit ProjectPrint(Context& ctx);

    void chooseList(int list, bool byHand) override;

    QString project;
    QString mod;
    QDate datum_van;
    QDate datum_tot;
    QString sel_wkn;
    QString sel_dienst;
    QString sel_coordinator;
    int sel_status = 1;
    int sel_winst = 1;

protected:
    bool initvar() override;
    std::optional<printing::PrintSource> printData() override;

private:
    Item period();
    ComboBox& serviceBox(Binding service);
    ComboBox& employeeBox(Binding employee);
    std::optional<printing::PrintSource> postCalculationData();

    ComboBox* m_modules = nullptr;
};

} // namespace orbelin
