#include "fuzz_input.h"

#include "parties/vat_service.h"

// The body of the VAT service's reply, whatever the service or a party between sends.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orbelin;
    const VatAnswer answer = readVatReply(fuzz::bytesOf(data, size), 200);
    if (answer.result < 0 || answer.result > 3 || (answer.result < 2 && answer.error.isEmpty()))
        fuzz::broken("a reply gives a verdict or a reason", QString::number(answer.result));
    return 0;
}
