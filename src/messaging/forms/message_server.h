#pragma once

#include "messaging/forms/clock_timers.h"
#include "platform/db/row_set.h"
#include "ui/form.h"

#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace orbelin {

class KivBrowse;
class Label;
class Page;
class PageFrame;

/// "Berichten beheer": the window that every program with the message server has from start to end. It polls the
/// messages every 30 seconds, carries out the commands of other programs, announces new messages as the user chose
/// (the toolbar's mail picture, the window in front, or a balloon in the tray), and shows the recent, sent and
/// received messages. It is hidden most of the time, and the user cannot close it.
class KivMessageServer : public KivForm {
public:
    static constexpr int pollMilliseconds = 30'000;
    static constexpr int urgentMilliseconds = 20'000;
    static constexpr int closeSeconds = 30;
    static constexpr int balloonMilliseconds = 30'000;

    explicit KivMessageServer(Context& ctx);
    ~KivMessageServer() override;

    /// Turns to "Recent" and brings the window to the front.
    void showmessages();
    /// Carries out a command of another program.
    void systemmessage(const QString& command, const QString& text, const QString& id);
    /// One poll of the message store, and the announcement of what arrived.
    void checkMessage();

    // The tray icon's events.
    void balloonClicked();
    void trayDoubleClicked();
    void trayRightClicked();

    /// Whether a report preview is open: then a window that comes to the front would cover it.
    std::function<bool()> previewIsOpen;

    /// The timers, on the program's clock.
    ClockTimers& timers() { return m_timers; }
    const db::RowSet& recent() const { return m_recent; }
    const db::RowSet& sent() const { return m_sent; }
    const db::RowSet& received() const { return m_received; }
    QString melding() const;
    bool isShownOnScreen() const;

    // As the window keeps them for the tray.
    int closesec = 0;
    int messagecount = 0;
    bool usesystray = false;
    QString messagefrom;
    QString messagesubject;
    QString messagebody;
    /// The icon of the balloon on screen, for as long as it shows.
    QSystemTrayIcon::MessageIcon balloonIcon = QSystemTrayIcon::NoIcon;

protected:
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int kind() const;
    void announce();
    void showBalloon(const QString& title, const QString& body, QSystemTrayIcon::MessageIcon icon);
    void comeForward(Page& page);
    void hideWindow();
    void fitFrame();
    void hideUrgent();
    void countDown();
    void reply(const QString& to, const QString& subject);
    void buildSent();
    void buildReceived();
    void deleteFrom(db::RowSet& rows, KivBrowse& grid, bool received);
    void systempanel();
    void placeTrayIcon();

    db::RowSet m_recent;
    db::RowSet m_sent;
    db::RowSet m_received;
    bool m_sentBuilt = false;
    bool m_receivedBuilt = false;
    bool m_hidden = false;
    /// Brought forward before it had hidden itself after opening.
    bool m_calledForward = false;

    ClockTimers m_timers{ctx, this};
    ClockTimer& m_check;
    ClockTimer& messagetimer;
    ClockTimer& messageclose;
    ClockTimer& m_balloon;
    std::unique_ptr<QSystemTrayIcon> m_tray;

    KivBrowse* m_recentGrid = nullptr;
    KivBrowse* m_sentGrid = nullptr;
    KivBrowse* m_receivedGrid = nullptr;
    Label* m_meldingLabel = nullptr;
    Page* m_recentPage = nullptr;
    Page* m_meldingPage = nullptr;
    PageFrame* m_pages = nullptr;
};

/// Whether a report preview is on screen.
bool reportPreviewIsOpen();

} // namespace orbelin
