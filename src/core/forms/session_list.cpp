/*
 * Lists the running sessions and lets an administrator send one of them a message or an order to
 * close. The list window reads the sessions once on opening; a double click runs the second
 * window, which returns the order as one string. That string starts with a two-character mark,
 * "*M" or "*Q", which confirm() writes and sendTo() reads, so both must keep to the same form.
 */
#include "core/forms/session_list.h"

#include "core/appl.h"
#include "core/form_names.h"
#include "core/permissions.h"
#include "core/prompt.h"
#include "core/session_files.h"
#include "ui/controls.h"
#include "ui/list_box.h"

namespace orbelin {

namespace {

class KivUserLog : public KivForm {
public:
    explicit KivUserLog(Context& ctx)
        : KivForm(ctx, {.caption = "Overzicht gebruikers die ingelogd zijn",
                        .modal = true,
                        .permissions = false,
                        .loadproperties = false})
    {
        setContent(Column{m_list, Buttons{button("Sluiten", [this] { release(); }).asCancel()}});
    }

private:
    /// Every user may see who works; only an administrator sends to a session.
    bool initvar() override
    {
        // Read before the list is filled, as rows() builds the choices from this vector. It is not
        // read again while the window is open, which keeps list positions and vector in step.
        m_sessions = sessions::runningSessions(ctx.appl.exedir);
        m_list.requerylist();
        return true;
    }

    std::vector<Choice> rows() const
    {
        std::vector<Choice> shown;
        for (const sessions::Session& session : m_sessions)
            shown.push_back({session.text, "*" + session.idFile});
        return shown;
    }

    void sendTo()
    {
        // Positions count from 1, so anything below 1 means that no row is chosen. The
        // administrator check comes last and is made only for a valid row.
        const int chosen = m_list.ListIndex();
        if (chosen < 1 || chosen > static_cast<int>(m_sessions.size()) || !requireAdministrator(ctx))
            return;
        const QString order = forms().run(formNames::kivuserlog_message).text();
        // An empty answer sends nothing; confirm() gives one when the kind is neither M nor Q.
        if (order.isEmpty())
            return;
        const QString idFile = m_sessions[static_cast<std::size_t>(chosen - 1)].idFile;
        // "*Q" becomes a close order without text, while "*MHallo" loses its first two characters
        // and is sent as the message "Hallo".
        sessions::send(idFile, order.startsWith("*Q") ? sessions::Order{sessions::Order::Kind::Close, {}}
                                                      : sessions::Order{sessions::Order::Kind::Message, order.mid(2)});
    }

    std::vector<sessions::Session> m_sessions;
    Value m_chosen;
    KivList& m_list = make<KivList>(m_chosen, Choices([this](Context&) { return rows(); }))
                          .named("lstUsers")
                          .size(90, 12)
                          .onDoubleClick([this] { sendTo(); });
};

class KivUserLogMessage : public KivForm {
public:
    explicit KivUserLogMessage(Context& ctx)
        : KivForm(ctx, {.caption = "Bericht sturen", .modal = true, .closeBox = false, .loadproperties = false})
    {
        setContent(Column{
            Fields{
                {"Soort",
                 combo(m_kind, {{"Bericht Sturen", "M"}, {"Programma afsluiten", "Q"}}).named("cboBericht").width(24)},
                {"Bericht", memo(m_text).named("edMessage").lines(5)}},
            okCancel([this] { confirm(); })});
    }

private:
    void confirm()
    {
        // The mark is added even to an empty text, so the answer is then "*M" and not the empty
        // string that stops sendTo().
        if (m_kind == "M")
            return accept("*M" + m_text);
        accept(m_kind == "Q" ? QString("*Q") : QString());
    }

    QString m_kind = "M";
    QString m_text;
};

} // namespace

void registerSessionForms(FormRegistry& forms)
{
    forms.add<KivUserLog>(formNames::kivuserlog);
    forms.add<KivUserLogMessage>(formNames::kivuserlog_message);
}

void showusers(Context& ctx)
{
    // The list takes part in no form rights, so it is not opened by name.
    KivUserLog sessions(ctx);
    formsOf(ctx).run(sessions, formNames::kivuserlog);
}

} // namespace orbelin
