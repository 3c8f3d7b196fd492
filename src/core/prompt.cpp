#include "core/prompt.h"

#include "platform/db/database.h"

namespace orbelin {

bool Message::isQuestion() const
{
    return kind == MessageKind::YesNoDefaultNo || kind == MessageKind::YesNoCancel ||
           kind == MessageKind::AbortRetryIgnore || kind == MessageKind::YesNoDefaultYes;
}

Answer Prompt::message(const Message& message)
{
    Message complete = message;
    if (complete.kind == MessageKind{})
        complete.kind = MessageKind::Information;
    if (complete.kind < MessageKind::Warning || complete.kind > MessageKind::Alert)
        return Answer::None;
    if (complete.caption.isEmpty())
        complete.caption = "KIV";

    db::Database* busy = databaseInTransaction();
    if (!busy)
        return showMessage(complete);
    if (complete.isQuestion())
        throw std::logic_error("A question was asked inside a transaction: " + complete.text.toStdString());
    holdBack(*busy, complete);
    return Answer::Ok;
}

/// A run that meets the same trouble on every line tells it once.
void Prompt::holdBack(db::Database& busy, const Message& message)
{
    std::erase_if(m_heldBack, [](const auto& held) { return held.expired(); });
    if (std::ranges::any_of(m_heldBack, [&](const auto& held) { return *held.lock() == message; }))
        return;
    const auto held = std::make_shared<Message>(message);
    m_heldBack.push_back(held);
    busy.afterTransaction([this, held] { this->message(*held); });
}

void Prompt::tell(const QString& text)
{
    message({text, MessageKind::Information, {}});
}

void Prompt::warn(const QString& text)
{
    message({text, MessageKind::Warning, {}});
}

bool Prompt::ask(const QString& question, Answer proposed)
{
    const MessageKind kind = proposed == Answer::Yes ? MessageKind::YesNoDefaultYes : MessageKind::YesNoDefaultNo;
    return message({question, kind, {}}) == Answer::Yes;
}

void Prompt::notice(const QString& text)
{
    if (db::Database* busy = databaseInTransaction())
        busy->afterTransaction([this, text] { notice(text); });
    else
        showNotice(text);
}

void Prompt::watch(db::Database& database)
{
    m_databases.push_back(&database);
}

void Prompt::unwatch(db::Database& database)
{
    m_databases.erase(std::ranges::find(m_databases, &database));
}

db::Database* Prompt::databaseInTransaction() const
{
    const auto busy = std::ranges::find_if(m_databases, [](db::Database* each) { return each->inTransaction(); });
    return busy == m_databases.end() ? nullptr : *busy;
}

Progress::Progress(Prompt& prompt, const QString& title, qint64 total) : m_prompt(prompt)
{
    m_prompt.beginProgress(title, total);
}

Progress::~Progress()
{
    m_prompt.endProgress();
}

bool Progress::step(const QString& text)
{
    m_stopped = m_stopped || !m_prompt.showProgress(++m_done, text);
    return !m_stopped;
}

Answer Dsp_Message(Context& ctx, const QString& text, MessageKind kind, const QString& caption)
{
    return ctx.prompt.message({text, kind, caption});
}

} // namespace orbelin
