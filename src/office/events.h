#pragma once

#include "dataentry/document_events.h"
#include "platform/db/row_set.h"

#include <functional>
#include <memory>
#include <optional>

namespace orbelin {
class Context;
}

/// Letters made without the user choosing them one by one: those linked to document events that other parts of the
/// program record, and the reminder letters of the dossier log that are due.
///
/// A raiser of events fills a `KivAutoCollection` and opens the letters form with it:
///
///     KivAutoCollection events;
///     events.addevent("XOD", dossier, record);
///     forms.open("wrdDossierAuto", FormArguments::with(LetterEvents{&events, &exchange}, {QString()}));
///
/// The form shows the proposed letters for confirmation, makes them dossier by dossier and closes. Opened with
/// `{dossier, false, true}` it runs the due reminders instead. Both runs are also here as plain functions, with the
/// dialogs passed in, for callers that bring dialogs of their own.
namespace orbelin::office {

class KivBrievenWord;

using orbelin::KivAutoCollection;
using orbelin::KivAutoEvent;

/// What the event run uses of the claims exchange: the lists it received, per dossier, and their print.
class ReceivedLists {
public:
    virtual ~ReceivedLists() = default;

    struct Received {
        QString dossier;
        /// The list's text.
        QString data;
    };
    /// Counted from 1; nothing past the end.
    virtual std::optional<Received> getRecord(int position) = 0;
    /// With `add`, adds the text to the lists to print; without, prints those collected (at once with `direct`)
    /// and starts anew.
    virtual void PrintList(const QString& text, bool add, bool direct) = 0;
    virtual bool removeRecord(int position) = 0;
};

/// How a letters form is opened for an event run: the events and, from the claims exchange, its lists.
struct LetterEvents {
    const KivAutoCollection* events = nullptr;
    ReceivedLists* exchange = nullptr;
};

/// The letters that an event run proposes, one row each, in the order they will be made.
class EventLetters {
public:
    EventLetters() = default;
    EventLetters(const EventLetters&) = delete;
    EventLetters& operator=(const EventLetters&) = delete;

    db::WorkTable table{"wrdEvents"};
    const db::AnyField& cur_print = table.add("cur_print", ValueType::Logical, 1);
    const db::AnyField& cur_event = table.add("cur_event", ValueType::Text, 30);
    const db::AnyField& cur_info = table.add("cur_info", ValueType::Text, 30);
    const db::AnyField& cur_doc = table.add("cur_doc", ValueType::Text, 30);
    const db::AnyField& cur_dossier = table.add("cur_dossier", ValueType::Text, 6);
    const db::AnyField& cur_listnaam = table.add("cur_listnaam", ValueType::Text, 30);
    const db::AnyField& cur_oms = table.add("cur_oms", ValueType::Text, 200);
    const db::AnyField& cur_eventIndex = table.add("cur_eventIndex", ValueType::Number, 4);
    const db::AnyField& cur_doccode = table.add("cur_doccode", ValueType::Text, 20);
    db::RowSet rows{table.table()};
};

/// The reminders of the dossier log that are due, with what the user chose for each.
class DueReminders {
public:
    DueReminders() = default;
    DueReminders(const DueReminders&) = delete;
    DueReminders& operator=(const DueReminders&) = delete;

    db::WorkTable table{"curHerinnering"};
    const db::AnyField& cur_print = table.add("cur_print", ValueType::Logical, 1);
    const db::AnyField& cur_mail = table.add("cur_mail", ValueType::Logical, 1);
    const db::AnyField& cur_delete = table.add("cur_delete", ValueType::Logical, 1);
    const db::AnyField& cur_dossier = table.add("cur_dossier", ValueType::Text, 6);
    const db::AnyField& cur_brief = table.add("cur_brief", ValueType::Text, 75);
    const db::AnyField& cur_schadelijder = table.add("cur_schadelijder", ValueType::Text, 30);
    const db::AnyField& cur_hersteller = table.add("cur_hersteller", ValueType::Text, 30);
    const db::AnyField& cur_vmodel = table.add("cur_vmodel", ValueType::Text, 30);
    const db::AnyField& cur_vmerk = table.add("cur_vmerk", ValueType::Text, 30);
    const db::AnyField& cur_type = table.add("cur_type", ValueType::Text, 1);
    const db::AnyField& cur_det = table.add("cur_det", ValueType::Text, 6);
    db::RowSet rows{table.table()};
};

/// Shows the proposed letters; the letters whose tick stays are made.
using ConfirmEvents = std::function<void(EventLetters&)>;
/// Lets the user tick print, mail or delete per reminder.
using ChooseReminders = std::function<void(DueReminders&)>;

/// The name of a dossier letter made unattended: the file name, the date and the time. Empty, for a letter printed
/// without a copy, unless `word_save_event_docs` is on or the letter must be kept `always`.
QString eventLetterName(Context& ctx, const QString& file, bool always);

/// The letters linked to the events, in the dossier's language or without one and marked to be made unattended.
void proposeEventLetters(KivBrievenWord& letters, const KivAutoCollection& events, EventLetters& proposed);

/// Makes the letters of the events, after the confirmation, in runs of one dossier, and after each run prints the
/// lists that the exchange received for that dossier.
void doevents(KivBrievenWord& letters, const KivAutoCollection& events, ReceivedLists* exchange,
              const ConfirmEvents& confirm);

/// The reminders whose date lies in the last hundred days, today included. Nothing, with the message told, when a
/// reminder's dossier is missing.
bool dueReminders(KivBrievenWord& letters, DueReminders& due);

/// Prints or mails the reminder letters that the user chose. A reminder is done, and its date emptied, once its letter
/// was made; one ticked only for deletion is emptied at once; one whose letter failed stays due.
void printherinnering(KivBrievenWord& letters, const ChooseReminders& choose);

} // namespace orbelin::office
