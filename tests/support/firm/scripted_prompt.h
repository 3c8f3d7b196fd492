#pragma once

#include "core/prompt.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace orbelin::test {

/// A user who gives the answers queued beforehand and remembers all that was shown. A question without a queued
/// answer fails the test, and so does an answer that no question used.
class ScriptedPrompt : public Prompt {
public:
    ~ScriptedPrompt() override;

    void willAnswer(std::initializer_list<Answer> answers) { m_answers.insert(m_answers.end(), answers); }
    void willAnswer(Answer answer) { m_answers.push_back(answer); }
    /// The user stops long work at this step.
    void willStopAt(qint64 step) { m_stopAt = step; }

    /// The texts of the messages and questions so far.
    QStringList texts() const;
    /// The same, and forgets them.
    QStringList takeTexts();
    /// Empty when there was none.
    QString lastText() const { return messages.empty() ? QString() : messages.back().text; }

    std::vector<Message> messages;
    /// Runs while a message is shown, as the user would look around before closing it.
    std::function<void(const Message&)> whileShown;
    QStringList notices;
    /// Runs as a notice is shown, to look at what stands at that moment.
    std::function<void(const QString&)> whileNoticed;
    QStringList progressTitles;
    /// The steps that long work counted so far, under every progress.
    qint64 progressSteps = 0;

protected:
    Answer showMessage(const Message& message) override;
    void showNotice(const QString& text) override;
    void beginProgress(const QString& title, qint64) override { progressTitles.append(title); }
    bool showProgress(qint64 done, const QString&) override
    {
        ++progressSteps;
        return done != m_stopAt;
    }
    void endProgress() override {}

private:
    std::deque<Answer> m_answers;
    qint64 m_stopAt = -1;
};

} // namespace orbelin::test
