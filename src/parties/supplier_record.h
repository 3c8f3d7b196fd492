#pragma once

#include "dataentry/record_editor.h"

namespace orbelin {

/// The rules of the supplier record: what a new supplier starts with, the stamps of a save, why a supplier must stay
/// and what goes with it.
class SupplierRules : public RecordHooks {
public:
    explicit SupplierRules(RecordEditor& editor);

    void InitValues() override;
    bool beforesave() override;
    QString deleteGuard() override;
    void nvUpdDel(bool nomessage) override;

private:
    Context& m_ctx;
    RecordEditor& m_editor;
};

DataFormOptions supplierOptions();

} // namespace orbelin
