#pragma once

#include "core/context.h"

#include <QString>

#include <memory>
#include <vector>

namespace orbelin {

enum class MessageKind {
    Warning = 1,
    Information = 2,
    YesNoDefaultNo = 3,
    YesNoCancel = 4, ///< Cancel is the default.
    AbortRetryIgnore = 5,
    Stop = 6,
    YesNoDefaultYes = 7,
    Alert = 8, ///< Looks like a warning.
};

enum class Answer { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct Message {
    QString text;
    MessageKind kind = MessageKind::Information;
    QString caption;

    /// It has more than one button.
    bool isQuestion() const;
    bool operator==(const Message&) const = default;
};

/// How rules reach the user without knowing of windows. Nobody may wait for a user while rows are locked: inside a
/// transaction a question is a programming error (std::logic_error), and messages and notices wait until it ends.
class Prompt {
public:
    virtual ~Prompt() = default;

    /// A box that waits for its answer.
    Answer message(const Message& message);
    /// An information box.
    void tell(const QString& text);
    /// A warning box.
    void warn(const QString& text);
    /// True for Yes. `proposed` is the button that Enter presses.
    bool ask(const QString& question, Answer proposed = Answer::No);
    /// A passing text that needs no answer. The empty text takes the last one away.
    void notice(const QString& text);

protected:
    virtual Answer showMessage(const Message& message) = 0;
    virtual void showNotice(const QString& text) = 0;

    /// Progress may nest; the calls concern the one begun last. `total` is 0 when it is not known.
    virtual void beginProgress(const QString& title, qint64 total) = 0;
    /// Called for every step, so it must be cheap. False when the user asked to stop.
    virtual bool showProgress(qint64 done, const QString& text) = 0;
    virtual void endProgress() = 0;

private:
    friend class Context;
    friend class Progress;

    void watch(db::Database& database);
    void unwatch(db::Database& database);
    db::Database* databaseInTransaction() const;

    void holdBack(db::Database& busy, const Message& message);

    std::vector<db::Database*> m_databases;
    std::vector<std::weak_ptr<Message>> m_heldBack;
};

/// How many rows a long pass over a list reads between two looks at whether the user asked it to stop.
inline constexpr qint64 stepLines = 4096;

/// Shows how far long work is for as long as it lives, and lets the user stop that work.
class Progress {
public:
    Progress(Prompt& prompt, const QString& title, qint64 total = 0);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Counts one step. False from the moment that the user asked to stop.
    bool step(const QString& text = {});
    bool stopped() const { return m_stopped; }

private:
    Prompt& m_prompt;
    qint64 m_done = 0;
    bool m_stopped = false;
};

/// Shows a message and returns the button chosen. Kind 0 is an information box; an unknown kind shows nothing.
Answer Dsp_Message(Context& ctx, const QString& text, MessageKind kind = MessageKind::Information,
                   const QString& caption = {});

} // namespace orbelin
