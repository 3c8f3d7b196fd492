#pragma once

#include "platform/values/value.h"

#include <QHash>
#include <QList>

#include <any>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;

namespace orbelin {

class Context;
class KivForm;

/// What a form is opened with: plain values (`{"000042", true}`), and for anything richer one struct.
struct FormArguments {
    FormArguments() = default;
    FormArguments(std::initializer_list<Value> values) : values(values) {}
    static FormArguments with(std::any request, QList<Value> values = {});

    /// Counted from 1; a missing argument is false.
    Value at(int position) const { return values.value(position - 1, Value(false)); }
    /// "" when the argument is missing or of another type.
    QString text(int position) const;
    bool flag(int position) const { return at(position) == Value(true); }
    /// Null when the form was not given a T.
    template <class T>
    const T* get() const
    {
        return std::any_cast<T>(&request);
    }

    QList<Value> values;
    std::any request;
};

/// What a modal form hands back. A form that was cancelled, refused or is not registered gives an empty text.
struct FormResult {
    Value value = {};
    std::any data = {};
    /// The form was closed by `accept`.
    bool accepted = false;

    QString text() const { return value.type() == ValueType::Text ? value.text() : QString(); }
    template <class T>
    const T* get() const
    {
        return std::any_cast<T>(&data);
    }
};

class FormHost;

/// Opens forms by name, whatever its letter case, and owns them while they are open. There is one for each Context.
class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<KivForm>(Context&)>;
    /// For a form whose make-up depends on what it is opened with.
    using ArgumentFactory = std::function<std::unique_ptr<KivForm>(Context&, const FormArguments&)>;

    /// Holds the framework's own forms from the start.
    explicit FormRegistry(Context& ctx);
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    ~FormRegistry();

    Context& context() const { return m_ctx; }
    /// Null while there is no main window.
    FormHost* host() const { return m_host; }
    void setHost(FormHost* host) { m_host = host; }

    void add(const QString& name, Factory factory);
    /// The factory sees the arguments; the form still reads them in `initvar` as every form does.
    void addWithArguments(const QString& name, ArgumentFactory factory);
    /// `forms.add<Transp>("transp")`; further arguments go to the constructor, after the context.
    template <class Form, class... Extra>
    void add(const QString& name, Extra... extra)
    {
        add(name, [=](Context& ctx) { return std::unique_ptr<KivForm>(new Form(ctx, extra...)); });
    }
    /// What another part of the program adds to each new form of that name, such as menu entries or hooks. It runs
    /// after the factory, whichever of the two was registered first, and the extensions of a name in their order.
    using Extension = std::function<void(KivForm&)>;
    void extend(const QString& name, Extension extension);
    bool isRegistered(const QString& name) const;
    QStringList names() const;

    /// Opens the form in the main window and returns it. A form that is modal by itself is run to its end. Null then,
    /// and when the form refused to open.
    KivForm* open(const QString& name, FormArguments arguments = {});
    /// Brings the form to the front when it is open, and opens it otherwise.
    KivForm* show(const QString& name, FormArguments arguments = {});
    /// Opens the form modally and waits for it.
    FormResult run(const QString& name, FormArguments arguments = {});
    /// The same for a dialog that the caller made and reads afterwards; `name` starts its object paths.
    FormResult run(KivForm& form, const QString& name, FormArguments arguments = {});
    /// Runs a form as a step of the program's own course, such as its start-up, which no user chose: a form declared
    /// without a right check then opens for every group. One declared with it is checked as always.
    FormResult runAsStep(const QString& name, FormArguments arguments = {});

    KivForm* find(const QString& name) const;
    bool isOpen(const QString& name) const { return find(name) != nullptr; }
    /// In the order of opening.
    const std::vector<KivForm*>& openForms() const { return m_open; }
    /// The modal form on top, or else the one in front in the main window.
    KivForm* activeForm() const;
    void activate(KivForm& form);
    /// Asks every form to close, the last opened first; false when one stays.
    bool closeAll();

    /// Tells the host that the active form or its state changed.
    void refreshToolbar() const;
    /// The window over which a box or a dialog belongs.
    QWidget* topWindow() const;

    // Called by the forms and the host.
    /// Destroys every form without its closing steps.
    void destroyForms();
    void formActivated(KivForm& form);
    void formClosed(KivForm& form);
    /// After an operation of the form: when it has committed changes, the other open forms show what is stored now.
    void operationEnded(KivForm& form);

private:
    std::unique_ptr<KivForm> create(const QString& name, const FormArguments& arguments, bool byName = true);
    bool start(KivForm& form, const QString& name, FormArguments arguments);
    void enlist(KivForm& form);
    FormResult waitFor(KivForm& form);
    void deleteClosedForms();

    Context& m_ctx;
    FormHost* m_host = nullptr;
    QHash<QString, ArgumentFactory> m_factories;
    QHash<QString, QList<Extension>> m_extensions;
    std::vector<std::unique_ptr<KivForm>> m_owned;
    std::vector<KivForm*> m_open;
    /// The open forms, the one activated last at the back.
    std::vector<KivForm*> m_stacking;
    std::unique_ptr<QTimer> m_cleaner;
    /// The session's commits when the open forms last learnt of them.
    qint64 m_commitsSeen = 0;
};

/// The registry of this user; it must have been made.
FormRegistry& formsOf(Context& ctx);

} // namespace orbelin
