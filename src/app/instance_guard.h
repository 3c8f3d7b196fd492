#pragma once

#include "platform/files/file_lock.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;

namespace orbelin {

/// Lets a firm's dossier be open once on a PC, for one user of the system: the first program holds a lock named after
/// its window's caption, and listens beside it so that a second one can bring it forward before it quits.
class InstanceGuard {
public:
    /// Called in the first program when a second one was refused.
    explicit InstanceGuard(std::function<void()> raise);
    ~InstanceGuard();

    /// The caption without its blanks, so that "ACME BV" and "ACMEBV" are one name.
    static QString nameOf(const QString& caption);
    /// True when this program is the first with that caption; otherwise the first is asked to come forward.
    bool claim(const QString& caption);

private:
    std::function<void()> m_raise;
    std::optional<FileLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace orbelin
