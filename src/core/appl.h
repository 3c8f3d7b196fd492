#pragma once

#include "core/clipboard.h"
#include "core/context.h"
#include "core/named_settings.h"
#include "platform/values/date_text.h"
#include "platform/values/number_text.h"

#include <functional>
#include <memory>
#include <vector>

namespace orbelin {

class FileLock;

/// The state of the running session: folders, dossier, user, language, and the switches of the installation.
/// The drop-down lists that go with it are in core/code_lists.h.
struct KivApplicatie : NamedSettings {
#define SETTING(type, name, initial) type name = initial;
#include "core/appl.def"
#undef SETTING

    /// A party's interests are a text of "0" and "1", with one position for each of these.
    static constexpr int interestCount = 128;
    QStringList tIntresses = QStringList(interestCount, QString());
    /// The same as last read or written.
    QStringList tIntressesCopy = tIntresses;

    /// The named expressions of the dossier, once VR has read them.
    std::optional<QHash<QString, QString>> tvar;

    /// How the session writes numbers and dates as text, as `setDateFormat` (core/date_format.h) last set it: the
    /// forms' signs, or the print runs' with the decimal comma.
    NumberStyle numberStyle = {u'.', u'.'};
    DateStyle dateStyle = {u'.', false};

    /// The lines that the user copied under a name in this run, to paste into another document of the same kind.
    KivCollection clipboard;

    /// Takes the settings of `kiv.ini` in the program folder, then those of the user's own copy.
    void readini();
    /// Makes this session's private temporary folder, `tempdir`, and removes those of sessions that have ended.
    QString maketempdir();
    /// Makes the dossier's folder the working folder again. True when it had moved.
    bool restoredefault() const;

    /// Adds a step to the ending of the session: stopping a timer, closing a session file, leaving the event loop.
    void atDestroy(std::function<void()> step);
    /// Ends the session by running those steps once, the last added first. Refuses, with a message, while a form
    /// forbids it.
    bool destroy(Prompt& prompt);

private:
    const Table& table() const override;

    std::vector<std::function<void()>> m_endingSteps;
    std::shared_ptr<FileLock> m_tempdirInUse;
};

/// Whether this session holds the database alone, as some maintenance needs. When not, the user is told so.
bool requireExclusiveMode(Context& ctx);

} // namespace orbelin
