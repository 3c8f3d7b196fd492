/*
 * Drives one system command at a time from start to result. start() gives the command to the
 * message store and switches on a timer of one second; count() moves the bar at each tick and, at
 * the 45th, lists the answers or reports that the message was sent. The timer's state also locks
 * the start button, and old commands are removed on opening, before a new one and on leaving.
 */
#include "messaging/forms/system_panel.h"

#include "core/prompt.h"
#include "messaging/form_names.h"
#include "messaging/forms/message_forms.h"
#include "messaging/message_store.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "schema/berichten.h"
#include "ui/controls.h"
#include "ui/list_box.h"

#include <QProgressBar>

namespace orbelin {

namespace {
/// The actions of the drop-down.
const std::vector<Choice> tTypeBerichten = {
    {"Gebruikers zoeken", 1}, {"Systeembericht versturen", 2}, {"Alle programma's afsluiten", 3}};
} // namespace

KivBerichtenSysteem::KivBerichtenSysteem(Context& ctx)
    : KivForm(ctx, {.caption = "Systeemberichten",
                    .modal = true,
                    .permissions = false,
                    .closeBox = false,
                    .uservertaal = false}),
      m_users(make<KivList>(m_picked, Choices(std::vector<Choice>{})).size(40, 8).named("gebruikers")),
      m_progress(new QProgressBar)
{
    m_progress->setRange(0, waitSeconds);
    m_progress->setTextVisible(false);
    setContent(Column{
        Fields{{"Type bericht", combo(m_type, Choices(tTypeBerichten)).named("type").width(28),
                button("&Starten", [this] { start(); }).named("starten").editOnlyIf([this] {
                    return !searchUsers.isEnabled();
                })},
               {"Systeembericht", memo(m_bericht).maxLength(250).lines(3).named("bericht")},
               {"Gebruikers", m_users}},
        m_progress,
        Row{Stretch(), button("&Afsluiten", [this] { finish(); }).named("afsluiten")},
    });
}

KivBerichtenSysteem::~KivBerichtenSysteem() = default;

bool KivBerichtenSysteem::initvar()
{
    berichtenOf(ctx).removesystemmessages();
    return true;
}

void KivBerichtenSysteem::start()
{
    KivBerichten& messages = berichtenOf(ctx);
    messages.removesystemmessages();
    m_seccount = 0;
    m_progress->setValue(0);
    switch (m_type) {
    // The old answers go before the new question is asked, so the list never mixes two rounds. The
    // id is kept because count() needs it to find the answers.
    case 1:
        m_answers.clear();
        m_users.setChoices(Choices(m_answers));
        m_id = messages.askid();
        // An empty id counts as not sent: the timer stays off and the user can start again.
        if (m_id.isEmpty())
            return;
        break;
    case 2:
        if (messages.sendsystemmessage(m_bericht).isEmpty())
            return;
        break;
    case 3:
        if (messages.sendclose().isEmpty())
            return;
        break;
    default:
        return;
    }
    searchUsers.enable();
    // Kept apart from m_type, which the drop-down can change during the wait; count() must act on
    // the command that was sent.
    sendtype = m_type;
}

void KivBerichtenSysteem::count()
{
    m_progress->setValue(++m_seccount);
    if (m_seccount < waitSeconds)
        return;
    // Stopped before refreshform(), since the condition on the start button reads this timer, and
    // before tell(), so that no tick counts past 45 meanwhile.
    searchUsers.disable();
    refreshform();
    if (sendtype == 1) {
        db::Database& database = berichtenOf(ctx).openfile();
        for (const db::Row& answer : database.rows(db::Query(berichten::tag::id, {m_id}))) {
            // Rows under this id that come from the system sender are not answers and are left
            // out.
            if (answer[berichten::br_van] != KivBerichten::systemSender)
                m_answers.push_back({answer[berichten::br_bericht], answer[berichten::br_bericht]});
        }
        m_users.setChoices(Choices(m_answers));
    } else {
        ctx.prompt.tell("bericht verstuurd");
    }
}

void KivBerichtenSysteem::finish()
{
    berichtenOf(ctx).removesystemmessages();
    release();
}

void registerSystemPanel(FormRegistry& forms)
{
    forms.add<KivBerichtenSysteem>(formNames::kivberichtensysteem);
}

} // namespace orbelin
