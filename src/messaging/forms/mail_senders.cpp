/*
 * Offers two ways to send mail from the screen: a button that opens a message to an address, and a
 * question box that mails error data after consent. The button first makes sure that the desktop
 * has a mail program, and stops when it has none. The question box prepares its sender at opening
 * and uses it only on OK.
 */
#include "messaging/forms/mail_senders.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "messaging/form_names.h"
#include "messaging/forms/register_forms.h"
#include "messaging/mail_senders.h"
#include "ui/controls.h"
#include "ui/label.h"

namespace orbelin {

KivZendMail::KivZendMail(KivForm& form)
    : Button(form, "", [this] {
          // The form is reached through the button, as the constructor's parameter is not
          // captured. The address is asked for at the click, so it follows the current record;
          // without a source it is empty.
          if (!signon()) {
              Dsp_Message(this->form().context(), "Fout bij verzenden e-mail");
              return;
          }
          (void)zendMail(this->form().context(), to ? to() : QString());
          logsession = false;
      })
{
    named("cmdMail");
    icon("mail-message-new");
    toolTip("E-mail");
}

// The session flag stays set only on success, and the click handler clears it after mailing.
bool KivZendMail::signon()
{
    logsession = true;
    if (desktopMailInstalled())
        return true;
    logsession = false;
    Dsp_Message(form().context(),
                "It does not appear that you have a mail program (xdg-email) installed. Mail could not be run.");
    return false;
}

namespace {

/// "Email errorgegevens": asks whether the error data may be mailed to the maker, and mails them.
class KivEmailErrorForm : public KivForm {
public:
    explicit KivEmailErrorForm(Context& ctx)
        : KivForm(ctx, {.caption = "Email errorgegevens",
                        .modal = true,
                        .size = {420, 90},
                        .closeBox = false,
                        .loadproperties = false})
    {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setContent(Column{
            label("Wenst u de errorgegevens door te sturen naar KIV ?"),
            Stretch(),
            okCancel([this] {
                m_sender->send();
                release();
            }),
        });
    }

private:
    bool initvar() override
    {
        // When no sender can be made from the three parameters the form refuses to start, so OK
        // can rely on having one.
        m_sender = KivEmailError::create(ctx, parameters().text(1), parameters().text(2), parameters().text(3));
        return m_sender != nullptr;
    }

    std::unique_ptr<KivEmailError> m_sender;
};

} // namespace

void registerMailSenders(FormRegistry& forms)
{
    forms.add<KivEmailErrorForm>(formNames::kivemailerror);
}

} // namespace orbelin
