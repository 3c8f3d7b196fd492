#pragma once

#include "devices/device_link.h"
#include "ui/form.h"

namespace orbelin {

/// "Print Barcode": sends a test label to a barcode label printer on a serial port. Its arguments are the port
/// ("COM1" unless given) and the line settings ("9600,n,8,1" unless given).
class KivPrintBarForm : public KivForm {
public:
    explicit KivPrintBarForm(Context& ctx, std::unique_ptr<DeviceLink> link = {});

    void printtest();

protected:
    bool initvar() override;

private:
    std::unique_ptr<DeviceLink> m_link;
    QString m_error;
};

} // namespace orbelin
