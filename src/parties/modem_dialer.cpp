/*
 * Turns a telephone number into a modem command and sends it over a serial link after a pause.
 * `dial` opens the link, keeps the command in `m_pending` and starts the timer; `send` then runs
 * from the timer, or sooner from `hurry`, and takes the command out so that it goes out once.
 */
#include "parties/modem_dialer.h"

#include "core/appl.h"
#include "core/global_settings.h"
#include "core/prompt.h"

namespace orbelin {

QByteArray dialCommand(const QString& phone, const QString& zone, const QString& outside)
{
    QString digits;
    for (const QChar character : phone) {
        if (character >= '0' && character <= '9')
            digits += character;
    }
    const QString ownZone = zone.trimmed();
    // With zone "09", the digits "0912345" become "12345". The number has lost its other
    // characters by now, so a zone written as "09/" would not match.
    if (!ownZone.isEmpty() && digits.startsWith(ownZone))
        digits = digits.mid(ownZone.size());
    if (digits.isEmpty())
        return {};
    return "ATD" + outside.trimmed().toLatin1() + "W" + digits.toLatin1() + ";\r";
}

ModemDialer::ModemDialer(Context& ctx, LinkFactory makeLink) : m_ctx(ctx), m_makeLink(std::move(makeLink))
{
    if (!m_makeLink)
        m_makeLink = [](const QString& device) { return std::make_unique<SerialLink>(device); };
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMilliseconds);
    QObject::connect(&m_settle, &QTimer::timeout, [this] { send(); });
}

ModemDialer::~ModemDialer()
{
    hangUp();
}

bool ModemDialer::dial(const QString& phone)
{
    const QByteArray command = dialCommand(phone, m_ctx.ms.ms_zone, m_ctx.ms.ms_buiten);
    if (command.isEmpty())
        return false;
    const QString device = serialDevice(m_ctx.ms.ms_comm, m_ctx.appl.serialports);
    if (!m_link || m_link->name() != device)
        m_link = m_makeLink(device);
    if (!m_link->open()) {
        m_ctx.prompt.warn(QString("De modem op poort %1 (%2) kan niet worden geopend: %3")
                              .arg(m_ctx.ms.ms_comm)
                              .arg(device.isEmpty() ? QString("geen") : device, m_link->errorString()));
        return false;
    }
    m_pending = command;
    m_settle.start();
    return true;
}

void ModemDialer::hurry()
{
    if (m_settle.isActive())
        send();
}

void ModemDialer::send()
{
    m_settle.stop();
    const QByteArray command = std::exchange(m_pending, {});
    if (!m_link || command.isEmpty() || m_link->write(command))
        return;
    // The error text is taken before the link is closed, as closing may change it, and `m_dropped`
    // runs before the message is shown.
    const QString error = m_link->errorString();
    m_link->close();
    if (m_dropped)
        m_dropped();
    m_ctx.prompt.warn(QString("Het nummer kon niet naar de modem worden gestuurd: %1").arg(error));
}

void ModemDialer::hangUp()
{
    m_settle.stop();
    m_pending.clear();
    if (m_link)
        m_link->close();
}

} // namespace orbelin
