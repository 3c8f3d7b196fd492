#pragma once

#include "core/prompt.h"

namespace orbelin::bench {

/// Whoever runs a benchmarked rule reads its messages and goes on, giving the same answer to every question.
class ReadingClerk : public Prompt {
public:
    explicit ReadingClerk(Answer answer = Answer::Ok) : m_answer(answer) {}

protected:
    Answer showMessage(const Message&) override { return m_answer; }
    void showNotice(const QString&) override {}
    void beginProgress(const QString&, qint64) override {}
    bool showProgress(qint64, const QString&) override { return true; }
    void endProgress() override {}

private:
    Answer m_answer;
};

} // namespace orbelin::bench
