#pragma once

#include "platform/report/forms/preview.h"
#include "platform/report/page_painter.h"
#include "platform/report/page_store.h"
#include "platform/report/run.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QTimer;

namespace orbelin::report {

/// The pages of a job on screen. The job runs while the window is open, a few pages at a time, into a scratch file;
/// only the page on screen is drawn.
class PreviewWindow : public QDialog {
public:
    PreviewWindow(Job job, const PreviewOptions& options, QWidget* parent);

    /// Makes the first page; false, with the reason in `outcome`, when it cannot be made.
    bool start(Outcome& outcome);

    int pageCount() const { return m_pages.count(); }
    bool complete() const { return !m_run; }
    int currentPage() const { return m_current; }
    /// Counted from 0; a page that is not made yet is made first.
    void showPage(int index);
    /// A page that has been made, counted from 0.
    Page page(int index) { return m_pages.at(index); }
    /// Makes the rest of the pages at once, as a test or "last page" wants.
    void finishPages();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// The room for the page is known only once the scroll area has been laid out: a fitting zoom follows it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool makePage();
    void makeSome();
    void stop(const QString& error);
    void render();
    double scale() const;
    void updateControls();

    Job m_job;
    PreviewOptions m_options;
    std::unique_ptr<Run> m_run;
    PageStore m_pages;
    PagePainter m_painter;
    int m_current = 0;
    QString m_error;

    QTimer* m_maker;
    QScrollArea* m_scroll;
    QLabel* m_picture;
    QSpinBox* m_pageBox;
    QLabel* m_pageTotal;
    QComboBox* m_zoom;
};

} // namespace orbelin::report
