/*
 * Composes the message of a data layer failure: a Dutch sentence chosen by its kind, followed by
 * the detail on a line of its own. The constructor does this once and hands the result as UTF-8 to
 * std::runtime_error, from where message() reads it back.
 */
#include "platform/db/error.h"

namespace orbelin::db {

namespace {

QString explanation(Error::Kind kind)
{
    // There is no default, so that a compiler can warn about a kind without a sentence. Other
    // leaves the switch and gets the general one below.
    switch (kind) {
    case Error::CannotOpen:
        return "De database kan niet worden geopend.";
    case Error::InUse:
        return "De database is exclusief in gebruik door een andere gebruiker.";
    case Error::ConnectionLost:
        return "De verbinding met de database is verbroken.";
    case Error::DiskFull:
        return "De schijf van de database is vol.";
    case Error::Busy:
    case Error::Deadlock:
        return "De gegevens zijn in gebruik door een andere gebruiker.";
    case Error::DuplicateKey:
        return "Deze code bestaat reeds.";
    case Error::DeleteRefused:
        return "Dit record is nog in gebruik en kan niet worden geschrapt.";
    case Error::Conflict:
        return "Het record werd intussen door een andere gebruiker gewijzigd of geschrapt.";
    case Error::Overflow:
        return "Het getal is te groot voor het veld.";
    case Error::UnknownName:
        return "Onbekende tabel, veld of index.";
    case Error::WouldLoseData:
        return "De nieuwe structuur zou gegevens afkappen en werd niet toegepast.";
    case Error::Corrupt:
        return "De database is beschadigd.";
    case Error::NotAllowed:
        return "U mag deze gegevens niet wijzigen; dat mag alleen een beheerder.";
    case Error::Other:
        break;
    }
    return "Fout in de database.";
}

} // namespace

// The base class is initialised before the members, so the message is complete before `detail` is
// moved into m_detail. Without a detail no line break is added.
Error::Error(Kind kind, QString detail)
    : std::runtime_error((explanation(kind) + (detail.isEmpty() ? "" : "\n") + detail).toStdString()), m_kind(kind),
      m_detail(std::move(detail))
{
}

} // namespace orbelin::db
