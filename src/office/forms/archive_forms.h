#pragma once

#include "platform/system/desktop.h"
#include "ui/form.h"

#include <functional>

// The dialogs of the document archive: its options, and the change of an index value of a stored document.

namespace orbelin {
class FormRegistry;
}

namespace orbelin::office {

/// "Digitaal archief opties": the archive's folders, its logging, and what its search offers. The controls work on
/// the settings themselves, so that a change is in force at once; OK also makes the missing folders and saves them.
class KivDigitaalArchiefOpties : public KivForm {
public:
    explicit KivDigitaalArchiefOpties(Context& ctx);

    /// The folder dialog of the "..." buttons, from the folder in the box; empty when cancelled.
    std::function<QString(const QString& start)> chooseFolder;

protected:
    bool initvar() override;

private:
    Item folderBox(QString& setting, const QString& name);
};

/// What a search of the archive shows a found document with: the desktop's opener unless a test puts its own.
class ArchiveDocumentOpener {
public:
    std::function<OpenResult(const QString&)> open = openDocument;

protected:
    ~ArchiveDocumentOpener() = default;
};

void registerArchiveForms(FormRegistry& forms);
/// The check list of the archive and its numbering lists.
void registerArchiveLists(FormRegistry& forms);
/// "Digitaal archief", the search of the archive.
void registerArchiveSearch(FormRegistry& forms);

} // namespace orbelin::office
