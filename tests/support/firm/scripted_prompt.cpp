/*
 * Stands in for the user wherever code asks or tells something: each message is recorded first,
 * and a question then takes the oldest queued answer.
 */
#include "support/firm/scripted_prompt.h"

#include <gtest/gtest.h>

namespace orbelin::test {

ScriptedPrompt::~ScriptedPrompt()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " expected question(s) were never asked";
}

QStringList ScriptedPrompt::texts() const
{
    QStringList all;
    for (const Message& message : messages)
        all.append(message.text);
    return all;
}

QStringList ScriptedPrompt::takeTexts()
{
    const QStringList all = texts();
    messages.clear();
    return all;
}

Answer ScriptedPrompt::showMessage(const Message& message)
{
    messages.push_back(message);
    // Runs before the queue is looked at, so the callback can still queue the answer to this very
    // question.
    if (whileShown)
        whileShown(message);
    if (!message.isQuestion())
        return Answer::Ok;
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << message.text.toStdString();
        // The failure is recorded without throwing, so the code that asked still needs an answer:
        // the one that declines.
        return message.kind == MessageKind::AbortRetryIgnore ? Answer::Abort : Answer::No;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedPrompt::showNotice(const QString& text)
{
    if (!text.isEmpty())
        notices.append(text);
    if (whileNoticed)
        whileNoticed(text);
}

} // namespace orbelin::test
