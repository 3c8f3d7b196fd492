#pragma once

#include "core/context.h"

#include <QString>

#include <functional>

namespace orbelin {

/// What a Belgian identity card says of its holder.
struct CardHolder {
    QString NationalIdNumber;
    QString LastName;
    QString FirstName;
    QString StreetAndNumber;
    QString Postcode;
    QString city;
};

/// The PC's reader of identity cards, one for every form that reads a card; `Context::cardReader`.
class IdentityCardReader {
public:
    enum class Outcome { Read, NoReader, NoCard, Unreadable };
    struct Reading {
        Outcome outcome = Outcome::NoReader;
        CardHolder holder;
    };

    virtual ~IdentityCardReader() = default;
    /// Reads the holder of the card in the reader; a card without a national number is unreadable.
    virtual Reading read() = 0;
};

/// What the user is told when no card could be read: "Geen kaartlezer gevonden", "Geen kaart gevonden" or
/// "Probeer opnieuw"; empty for a card that was read.
QString cardReadingMessage(IdentityCardReader::Outcome outcome);

/// Reads the card in the reader of `ctx` and hands its holder to `process`; false, after telling the user why, when no
/// card could be read. A card without a national number counts as unread, so that nothing is looked up or made of it.
bool readIdentityCard(Context& ctx, const std::function<void(const CardHolder&)>& process);

/// The number of the customer with that national number; empty when there is none.
QString customerOfCard(Context& ctx, const CardHolder& holder);

/// Stores the holder as a new customer under the next free number of `series`, and returns that number.
QString createCustomerOfCard(Context& ctx, const CardHolder& holder, const QString& series);

} // namespace orbelin
