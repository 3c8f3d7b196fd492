#pragma once

#include "ui/form.h"
#include "ui/form_host.h"

#include <memory>

namespace orbelin {

/// Works the forms of one user as that user would, in a host window, with the real message boxes.
///
/// A step that opens a box, a menu or a modal form returns while that window waits, and the next steps act on it:
///
///     ui.open("transp");
///     ui.type("<F5>DHL<Enter>");
///     EXPECT_EQ(ui.answer("Ja"), "Code bestaat niet, wenst u ze aan te maken");
///
/// A box that is still unanswered when the test ends fails the test.
class FormDriver {
public:
    using HostFactory = std::function<std::unique_ptr<FormHost>(FormRegistry&)>;

    explicit FormDriver(Context& ctx, const HostFactory& makeHost = {});
    /// Works the windows that a whole program shows: those before its main window, then, once `attach` is called,
    /// the forms of its session.
    FormDriver();
    ~FormDriver();

    /// Runs code that may show modal windows, such as a program's start, as one step.
    void start(Action action);
    /// The session of the program that has logged in, and its main window.
    void attach(Context& ctx, FormHost& host);

    /// That of the constructor, with the real message boxes in place of its prompt.
    Context& context() const;
    FormRegistry& forms() const;
    FormHost& host() const;

    /// As a menu entry does.
    void open(const QString& name, FormArguments arguments = {});
    /// Its answer is in `result()` once it has closed.
    void openModal(const QString& name, FormArguments arguments = {});
    const FormResult& result() const;
    /// Runs code that may open a box or a modal form. What it captures must live until that window is closed.
    void run(Action action);

    /// Types text. Other keys stand between angle brackets: "12,5<Enter><Ctrl+F2><Shift+Tab><Esc><PgDown><Num+5>".
    void type(const QString& keys);
    /// One key, without the brackets.
    void press(const QString& key);
    /// Moves to the control, types over what it holds and presses Tab.
    void fill(const QString& path, const QString& keys);
    /// Clicks a control with the mouse; for a page, its tab.
    void click(const QString& path);
    /// In the middle of the control, or at `position` of its viewport, such as a grid's first row.
    void doubleClick(const QString& path, QPoint position = {});
    void rightClick(const QString& path);
    /// Clicks any widget, in its middle unless `position` is given.
    void click(QWidget& widget, QPoint position = {});
    /// Chooses an entry of the open pop-up menu.
    void choose(const QString& entry);
    /// The entries of the open pop-up menu that can be chosen.
    QStringList menu() const;

    /// The text of the message box that is waiting; empty when there is none.
    QString box() const;
    /// Presses a button of that box, and returns the box's text.
    QString answer(const QString& button = "OK");
    /// The passing notice in the status line.
    QString notice() const;

    /// The name of the active form, in lower case; empty when there is none.
    QString activeName() const;
    /// The active form. This and the next throw when there is no such thing, which fails the test.
    KivForm& form() const;
    template <class Form>
    Form& form() const
    {
        return dynamic_cast<Form&>(form());
    }
    /// A control of the active form, by its object path or the last parts of it: "kl_nam", "gegevens.kl_nam", "ok".
    Control& control(const QString& path) const;
    template <class T>
    T& control(const QString& path) const
    {
        return dynamic_cast<T&>(control(path));
    }
    /// What the control shows; its page must be in front.
    QString text(const QString& path) const;
    Value value(const QString& path) const { return control(path).value(); }
    bool isEditable(const QString& path) const { return control(path).isEditable(); }
    bool isShown(const QString& path) const { return control(path).isShown(); }
    /// The name of the control with the focus, in lower case.
    QString focused() const;

    /// Saves a picture of the window on top as `name`.png in the folder $ORBELIN_SHOTS, when that is set.
    void screenshot(const QString& name) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orbelin
