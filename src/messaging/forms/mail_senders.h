#pragma once

#include "ui/button.h"

#include <functional>

/// The mail button that a form can place.
namespace orbelin {

/// A button with a mail picture and no caption that hands its recipients to the desktop's mail program, where the
/// user writes and sends the message.
/// One of the named controls that the program offers; no window in the program places it now.
class KivZendMail : public Button {
public:
    explicit KivZendMail(KivForm& form);

    /// The recipient list, read when the button is pressed.
    std::function<QString()> to;
    /// Set while the mail program is being handed the message.
    bool logsession = false;

    /// False, after telling the user, when the desktop has no mail program.
    bool signon();
};

} // namespace orbelin
