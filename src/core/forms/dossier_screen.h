#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QComboBox;
class QPushButton;

namespace orbelin {

/// The first window of a start: the user picks the dossier in which to work. F9 unlocks the repair of a dossier.
/// Without a key for a minute it ends the program. It writes nothing.
class DossierScreen : public QDialog {
public:
    /// `dossiers` in the order in which they are shown; `repair` checks and repairs the dossier of that name.
    DossierScreen(const QStringList& dossiers, std::function<void(const QString&)> repair, QWidget* parent = nullptr);

    /// The dossier chosen, or "Exit" after the time-out.
    QString result() const { return m_result; }
    QString shown() const;

    /// The first dossier, or the second when the first is the model dossier.
    static int proposed(const QStringList& dossiers);

    static constexpr int idleMilliseconds = 60'000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFrameStyle();
    void confirm();
    void timedOut();

    QComboBox* m_list;
    QPushButton* m_repair;
    QTimer m_idle;
    std::function<void(const QString&)> m_onRepair;
    QString m_result;
};

} // namespace orbelin
