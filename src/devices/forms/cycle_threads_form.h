#pragma once

#include "devices/cycle_steps.h"

#include <QWidget>

class QListWidget;
class QTabWidget;

namespace orbelin {

/// The page frame `threadsData` on which a weighing cycle writes its history: page n holds the `History` list of the
/// lines written at step n.
class CycleThreadsForm : public QWidget, public CycleHistory {
public:
    explicit CycleThreadsForm(QWidget* parent = nullptr);

    void addHistory(int page, const QString& line) override;
    /// The `History` list of page n (from 1), made when it is first written.
    QListWidget* history(int page);

private:
    QTabWidget* m_pages;
};

} // namespace orbelin
