#pragma once

#include "office/events.h"
#include "office/letters.h"

/// The dialogs of the unattended letter runs: the confirmation of an event run, the choice per due reminder, and the
/// merge settings of a list.
namespace orbelin {
class FormRegistry;
}

namespace orbelin::office {

/// "Samenvoeginstellingen", which nothing in the program opens yet.
void registerEventDialogs(FormRegistry& forms);

/// Shows the letters of an event run; "Annuleren" unticks them all, so that none is made.
void confirmEventLetters(Context& ctx, EventLetters& proposed);

/// Lets the user tick per reminder whether its letter is printed, mailed, or the reminder just dropped. "Annuleren"
/// unticks them all.
void chooseReminders(Context& ctx, DueReminders& due);

/// The answer of "Samenvoeginstellingen", in the numbers of the mail-merge component: destination 0 a new document;
/// type 0 form letters, 3 a list.
struct MergeSettings {
    int destination = 0;
    int documentType = 0;
};

/// What "Samenvoeginstellingen" is opened with: the form whose events it offers.
struct MergeSettingsRequest {
    const KivBrievenWord* printForm = nullptr;
};

} // namespace orbelin::office
