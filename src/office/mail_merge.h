#pragma once

#include "office/odf_text.h"
#include "platform/system/desktop.h"

#include <QDateTime>
#include <QHash>
#include <functional>

namespace orbelin {
class Context;
struct DesktopMail;
} // namespace orbelin

/// The mail-merge component of a letters form: merges a main document with its data and puts the result out as the
/// action asks. It keeps the documents it has read, so that a run of many letters parses each template once.
namespace orbelin::office {

struct EmailData {
    QString to, cc, bcc, subject, body;
};

/// What the component does with a letter.
enum MergeAction {
    OpenMain = -1, ///< opens the main document for editing, unmerged
    Edit = 0,      ///< opens the merged letter, or else the main document, for editing
    Print = 1,     ///< prints the merged letter; with a dossier letter it is also saved there
    Keep = 2,      ///< keeps the merged letter to go before the next one
    Mail = 3,      ///< saves the merged letter and hands it to the desktop's mail program
    Send = 4,      ///< saves the merged letter and sends it at once
};

struct MergeRequest {
    int action = Edit;
    QString mainDocument;
    MergeKind kind = MergeKind::FormLetter;
    int printCopies = 1;
    /// The dossier letter to save the merged result as; empty for none.
    QString mergeDoc;
    /// A file that already has the name of `mergeDoc` stays: the letter gets the name with "_2", "_3".
    bool keepOthers = false;
    /// A folder that also keeps the produced document; empty for none.
    QString logPath;
    QString title;
    /// The component keeps its documents parsed in any case; an unattended run asks for it by name.
    bool leaveWordOpen = false;
    EmailData email;
};

class MailMerge {
public:
    explicit MailMerge(Context& ctx);

    /// True when the action was carried out. What failed has been told to the user.
    bool run(const MergeRequest& request, const MergeData& data);

    /// The merged letter of the last run, for checks and for the mail's text.
    const std::optional<OdfText>& lastLetter() const { return m_last; }
    /// Where the last run saved the merged letter: `mergeDoc`, numbered where its name was taken; empty for none.
    const QString& savedLetter() const { return m_saved; }
    /// The letters kept by `Keep`, waiting for the next document.
    std::size_t keptLetters() const { return m_kept.size(); }
    /// Forgets the kept letters, when the letter they were kept for was not made.
    void dropKept() { m_kept.clear(); }
    /// How many documents were read from disk so far.
    int documentsRead() const { return m_reads; }

    /// The printer; empty for the program's default printer.
    QString printer;
    std::function<OpenResult(const QString&)> open = openDocument;
    std::function<bool(Context&, const DesktopMail&)> mail;
    /// Sends the message with its attachment through the program's SMTP settings.
    std::function<bool(Context&, const EmailData&, const QString& attachment)> send;

private:
    const OdfText* document(const QString& path);
    /// The path written, under a name of its folder that no file had when `numbered`; empty after telling why not.
    QString save(const OdfText& letter, const QString& path, bool numbered);
    bool print(const OdfText& letter, const MergeRequest& request);

    Context& m_ctx;
    struct Parsed {
        QDateTime modified;
        qint64 size = 0;
        std::shared_ptr<OdfText> text;
    };
    QHash<QString, Parsed> m_documents;
    std::vector<OdfText> m_kept;
    std::optional<OdfText> m_last;
    QString m_saved;
    int m_reads = 0;
};

} // namespace orbelin::office
