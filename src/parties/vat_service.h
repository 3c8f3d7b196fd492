#pragma once

#include "core/context.h"

#include <QString>

#include <chrono>
#include <memory>

namespace orbelin {

/// The verdict of a check of a VAT number: "Niet Gecontroleerd", "Geldig" or "Ongeldig".
enum class VatStatus { NeverChecked = 0, NotChecked = 1, Valid = 2, Invalid = 3 };

/// One answer of the outside service.
struct VatAnswer {
    /// 2 valid, above 2 invalid, 1 a failure for good, 0 a failure worth another try.
    int result = 0;
    /// What the service knows of the firm after a valid answer; null when it says nothing.
    QString name;
    QString address;
    /// The reason of a failure.
    QString error;
};

/// The answer in the body of the service's reply; a reply that holds no answer is a failure worth another try.
VatAnswer readVatReply(const QByteArray& body, long status);

/// Asks an outside service whether a VAT number exists.
class VatService {
public:
    virtual ~VatService() = default;
    virtual VatAnswer controleondernemingsnr(const QString& country, const QString& number) = 0;
};

/// The EU's service, in its REST form, at the address of `sysvar.vatservice_adres`; null when no address is set.
std::unique_ptr<VatService> viesService(Context& ctx);

struct VatCheckOptions {
    /// The service to ask; by default viesService().
    VatService* service = nullptr;
    /// Between two attempts.
    std::chrono::milliseconds pause = std::chrono::seconds(1);
};

struct VatCheck {
    VatStatus status = VatStatus::NotChecked;
    /// To show to the user; empty after a recent valid check.
    QString message;
};

/// Checks a VAT number with the service, trying five times while it answers with a failure worth another try; after
/// those five the status is "Niet Gecontroleerd" with the service's reason. With a customer, a number found valid
/// since yesterday is taken as valid unless `force`, and each check is logged when `sysvar.optie_vatservice_log` is on.
VatCheck CheckVatService(Context& ctx, const QString& country, const QString& number, const QString& customer = {},
                         bool force = false, VatCheckOptions options = {});

/// "Controle ondernemingsnummer": the verdict as a message box, of the kind that fits it.
void showVatCheck(Context& ctx, const VatCheck& check);

} // namespace orbelin
