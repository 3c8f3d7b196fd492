#pragma once

#include "messaging/forms/clock_timers.h"
#include "ui/form.h"

#include "ui/combo_box.h"

#include <vector>

class QProgressBar;

namespace orbelin {

class KivList;

/// Sends a command to every running program and waits 45 seconds for them to act on it at their next poll: answer
/// who they are, show an urgent text, or count down and close. A command lives only until the next start or until
/// the panel closes; this program's own poll stands still meanwhile.
class KivBerichtenSysteem : public KivForm {
public:
    static constexpr int waitSeconds = 45;

    explicit KivBerichtenSysteem(Context& ctx);
    ~KivBerichtenSysteem() override;

    int seccount() const { return m_seccount; }
    /// The program's clock has moved on.
    ClockTimers& timers() { return m_timers; }

protected:
    bool initvar() override;

private:
    void start();
    void count();
    void finish();

    int m_type = 1;
    int sendtype = 0;
    QString m_bericht;
    QString m_id;
    int m_seccount = 0;
    std::vector<Choice> m_answers;
    QString m_picked;
    KivList& m_users;
    QProgressBar* m_progress;
    ClockTimers m_timers{ctx, this};
    ClockTimer& searchUsers = m_timers.add(1000, [this] { count(); });
};

} // namespace orbelin
