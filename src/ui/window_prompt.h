#pragma once

#include "core/prompt.h"

#include <memory>

class QWidget;

namespace orbelin {

class FormRegistry;

/// The Prompt of a user at a screen: message boxes, notices in the status line, and a progress window that appears
/// when work takes long.
class WindowPrompt : public Prompt {
public:
    WindowPrompt();
    ~WindowPrompt() override;

    /// Until it has a context, it shows standard boxes that belong to no window. Null detaches it.
    void attach(Context* ctx) { m_ctx = ctx; }

protected:
    Answer showMessage(const Message& message) override;
    void showNotice(const QString& text) override;
    void beginProgress(const QString& title, qint64 total) override;
    bool showProgress(qint64 done, const QString& text) override;
    void endProgress() override;

private:
    class ProgressWindow;

    FormRegistry* forms() const;

    Context* m_ctx = nullptr;
    std::vector<std::unique_ptr<ProgressWindow>> m_progress;
};

/// Shows a standard message box. After `seconds`, when given, it answers with its default button by itself.
Answer showMessageBox(QWidget* parent, const Message& message, int seconds = 0);
/// A box with OK and Annuleren that answers OK by itself after `seconds`.
Answer showTimedOkCancel(QWidget* parent, const Message& message, int seconds);

} // namespace orbelin
