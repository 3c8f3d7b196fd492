#pragma once

#include "ui/builder.h"

class QTabWidget;

namespace orbelin {

/// One page of a page frame. `editOnlyIf` dims its tab and `showOnlyIf` takes it away.
class Page : public Fluent<Page> {
public:
    Page(KivForm& form, const QString& caption, Item content);

    /// Adds an action that runs each time the page comes to the front, before it is refreshed.
    Page& onActivate(Action action);
    Page& onDeactivate(Action action);
    /// False leaves the page out of its frame. One of the named conditions that the program offers; nothing in the
    /// program sets it now.
    Page& createOnlyIf(bool condition);

    QString shownText() const override { return m_caption; }
    QString suggestedName() const override;
    bool takesFocus() const override { return false; }

protected:
    void reload() override {}
    bool editableByRule() const override;
    bool shownByRule() const override;
    void showEditable(bool) override {}
    void showVisible(bool) override {}
    virtual void activated();
    virtual void deactivated();

private:
    friend class PageFrame;

    QString m_definedCaption;
    QString m_caption;
    Item m_content;
    std::vector<Action> m_activate;
    std::vector<Action> m_deactivate;
    bool m_exists = true;
};

/// Pages behind tabs. Only the page in front is refreshed with the form. Ctrl+Tab and Ctrl+PgDn turn to the next page,
/// with Shift and Ctrl+PgUp to the one before.
class PageFrame : public Fluent<PageFrame> {
public:
    PageFrame(KivForm& form, const std::vector<std::reference_wrapper<Page>>& pages);

    PageFrame& hideTabs();

    QTabWidget* tabs() const { return m_tabs; }
    const std::vector<Page*>& pages() const { return m_pages; }
    Page* activePage() const { return m_active; }
    /// Leaves the current control when it stands on the page in front, and turns to `page`; false when that control
    /// holds the focus.
    bool activate(Page& page);
    /// To the next or previous page that can be shown.
    void turn(int direction);
    /// Back to the page that was in front before this one, as a page does that cannot be worked on yet.
    void turnBack();

    QString shownText() const override;
    QString suggestedName() const override { return QStringLiteral("PAGES"); }
    bool stretches(Qt::Orientation) const override { return true; }
    void placed() override;
    void prepare() override;
    bool takesFocus() const override { return false; }
    bool mousePress(QWidget& widget, QPoint position) override;
    bool rightClick() override;
    bool showsInFront(const Control& child) const override { return &child == m_active; }
    void bringToFront(const Control& child) override;

protected:
    void reload() override;
    void showEditable(bool) override {}
    /// The pages hold the form's fields, so a user's switch does not hide them.
    bool shownByRule() const override;

private:
    void fitTabs();
    void turnTo(Page& page);
    QString translationKey(const Page& page) const;

    QTabWidget* m_tabs;
    std::vector<Page*> m_pages;
    Page* m_active = nullptr;
    Page* m_previous = nullptr;
};

} // namespace orbelin
