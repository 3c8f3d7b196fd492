/*
 * Lets a user in and lets a password be changed. runLogin settles the proposed name and first
 * tries to log in without a password; if that fails it runs the login dialog, whose outcome is its
 * answer. The dialog leaves the judgement to LoginCheck and closes itself after three failures or
 * a minute without a key. The password dialog can be opened from it or by another caller, and
 * reports through its result value.
 */
#include "core/forms/login.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/printer_list.h"
#include "core/prompt.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "schema/users.h"
#include "setup/login_rules.h"
#include "ui/controls.h"
#include "ui/form_timer.h"

namespace orbelin {

namespace {

constexpr int idleMilliseconds = 60'000;
constexpr int passwordWidth = 20;
// Returned by the password dialog in place of a new password when nothing was changed.
constexpr char unchanged[] = "\\verkeerd";

// The login and the password change share these settings, so a password is typed under the same
// limit of 20 characters and the same case rule in both.
TextBox& passwordBox(TextBox& box)
{
    return box.password().upper().maxLength(passwordWidth).width(passwordWidth);
}

/// Closes the dialog after a minute without a key.
class IdleClose {
public:
    IdleClose(KivForm& form, Action close) : m_timer(form.context(), idleMilliseconds, std::move(close), &form) {}
    void restart() { m_timer.enable(); }

private:
    KivTimer m_timer;
};

class KivLogin : public KivForm {
public:
    explicit KivLogin(Context& ctx)
        : KivForm(ctx, {.caption = "Login", .modal = true, .permissions = false, .loadproperties = false}),
          m_codes(ctx.db)
    {
        m_modes.showOnlyIf([this] { return m_expanded; });
        setContent(Column{
            Fields{{"Login Naam ", m_name}, {"Paswoord", m_password}},
            Row{button("&Aanpassen", [this] { changePassword(); }).named("cmdAanpassen"),
                button("", [this] { choosePrinters(); })
                    .icon("document-print")
                    .toolTip("Printers")
                    .named("cmdPrinter")
                    .editOnlyIf([this] { return forms().isRegistered(formNames::kivloadprinters); }),
                Stretch(), okButton([this] { confirm(); }).asDefault(), cancelButton(), m_expand},
            m_modes,
        });
    }

private:
    bool initvar() override
    {
        const QString proposed = parameters().text(1);
        // A known name is filled in and the focus moves on to the password; an unknown one is
        // dropped and the name stays empty.
        if (!proposed.isEmpty() && ctx.db.exists(users::tag::user, {proposed})) {
            m_user = proposed;
            m_password.setFocus();
        }
        // The minute counts from the opening, and keyPress below starts it again.
        m_idle.restart();
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        m_idle.restart();
        return KivForm::keyPress(key);
    }

    void confirm()
    {
        LoginCheck login(ctx, m_codes);
        const LoginOutcome outcome = login.check(m_user, m_typed);
        switch (outcome) {
        case LoginOutcome::Accepted:
            // The chosen mode reaches the application after a successful login only; it is 1
            // unless the user picked another.
            ctx.appl.logtype = m_mode;
            return accept(true);
        // Without a user the dialog stays open as it is, and no try is used up.
        case LoginOutcome::NoUser:
            return;
        case LoginOutcome::WrongPassword:
        case LoginOutcome::Refused: // the server's answer was told
            break;
        }
        // Wrong and refused passwords both count. The counter goes from 3 to 2 to 1, and the third
        // failure makes it 0 and closes the dialog without a further message.
        if (--m_triesLeft == 0)
            return release();
        if (outcome == LoginOutcome::WrongPassword)
            ctx.prompt.tell(translated(ctx, "_SYSTEEM.Login1"));
        // The name stays, so that just the password has to be typed again; the refresh empties its
        // box.
        m_typed.clear();
        refreshform();
        m_password.setFocus();
    }

    void changePassword()
    {
        const auto user = ctx.db.find(users::tag::naam, {m_user});
        if (m_user.isEmpty() || !user)
            return;
        // The result is not needed here: given a user name, the password dialog stores the change
        // itself.
        forms().run(formNames::chpw, {QString((*user)[users::us_paswoord]), m_user});
    }

    /// A new scan takes effect at once.
    void choosePrinters()
    {
        forms().run(formNames::kivloadprinters);
        loadPrinters(ctx);
    }

    void toggleModes()
    {
        m_expanded = !m_expanded;
        m_expand.setCaption(m_expanded ? ">>" : "<<");
        refreshform();
        // Showing or hiding the modes changes the height that the content needs. There may be no
        // window yet, hence the test.
        if (QWidget* frame = window())
            frame->adjustSize();
    }

    AccessCodes m_codes;
    // Members are initialised in the order of their declaration, so the values have to stay above
    // the controls bound to them. The timer comes last and is therefore destroyed first, before
    // anything that its action touches.
    QString m_user;
    QString m_typed;
    int m_mode = 1;
    int m_triesLeft = 3;
    bool m_expanded = false;
    ComboBox& m_name =
        combo(m_user, Choices::of(users::us_naam, users::us_naam, [] { return db::Query(users::table); }))
            .named("cboUser")
            .width(20);
    TextBox& m_password = passwordBox(text(m_typed).named("txtPaswoord"));
    Button& m_expand = button("<<", [this] { toggleModes(); }).named("cmdMeer");
    OptionGroup& m_modes = options(m_mode, {"Standaard inloggen", "Inloggen met herstelling bestanden",
                                            "Inloggen en laatste update inlezen", "Inloggen en database optimaliseren",
                                            "Exclusief inloggen"})
                               .named("optLogtype");
    IdleClose m_idle{*this, [this] { release(); }};
};

// Works in two ways. With a user name as second parameter it checks the old password in the
// database and stores the new one. Without a name it compares with the stored password from the
// first parameter and returns the new one for the caller to store.
class KivChangePassword : public KivForm {
public:
    explicit KivChangePassword(Context& ctx)
        : KivForm(ctx, {.caption = "Verander paswoord", .modal = true, .permissions = false})
    {
        setContent(Column{Fields{{"Oud paswoord", passwordBox(text(m_old).named("txtOud"))},
                                 {"Nieuw paswoord", passwordBox(text(m_new).named("txtNieuw"))},
                                 {"Bevestig paswoord", passwordBox(text(m_again).named("txtBevestig"))}},
                          Buttons{okButton([this] { confirm(); }).asDefault(), cancelButton()}});
    }

private:
    bool initvar() override
    {
        m_stored = parameters().text(1);
        m_userName = parameters().text(2);
        return true;
    }

    void closing() override
    {
        // Covers cancelling and other closes without an accept, so the caller finds a text in the
        // result in these cases too.
        if (!result().accepted)
            result().value = QString(unchanged);
    }

    void confirm()
    {
        // Every path from here ends in accept(): a refusal also closes the dialog, and the user
        // has to open it again for another try. The caller must therefore look at the value, not
        // at the accepted flag.
        hide();
        // A user's own password is compared by the database, which on a server never hands out its hash.
        const bool oldMatches =
            m_userName.isEmpty() ? passwordMatches(m_stored, m_old) : checkPassword(ctx.db, m_userName, m_old).matches;
        const QString refusal = passwordChangeRefusal(oldMatches, m_new, m_again);
        if (!refusal.isEmpty()) {
            ctx.prompt.tell(refusal);
            return accept(QString(unchanged));
        }
        ctx.prompt.tell("Paswoord wordt gewijzigd !");
        // With a name, the change can still fail at this point, and then it is reported as
        // unchanged.
        if (!m_userName.isEmpty() && !changeOwnPassword(ctx, m_userName, m_old, m_new))
            return accept(QString(unchanged));
        accept(m_new.trimmed());
    }

    QString m_stored;
    QString m_userName; ///< whose password changes here; empty when the caller stores it
    QString m_old;
    QString m_new;
    QString m_again;
};

} // namespace

void registerLoginForms(FormRegistry& forms)
{
    forms.add<KivLogin>(formNames::login);
    forms.add<KivChangePassword>(formNames::chpw);
}

bool runLogin(Context& ctx, const QString& proposed, bool nameWasGiven)
{
    const AccessCodes codes(ctx.db);
    const QString name = proposedLogin(ctx, proposed);
    if (LoginCheck(ctx, codes).loginWithoutPassword(name, nameWasGiven))
        return true;
    // The dialog sets accepted through accept(true), after a successful check.
    return formsOf(ctx).run(formNames::login, {name}).accepted;
}

} // namespace orbelin
