#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace orbelin {

/// A chip card in a reader, spoken to in command APDUs. Its answer ends in the two status bytes ("90 00" for done).
class SmartCard {
public:
    virtual ~SmartCard() = default;
    /// The card's answer, status bytes last; empty when the reader lost the card.
    virtual QByteArray transmit(const QByteArray& command) = 0;
};

/// The chip-card readers of the PC.
class SmartCardReaders {
public:
    enum class State { Connected, NoReader, NoCard };
    struct Connection {
        State state = State::NoReader;
        std::unique_ptr<SmartCard> card;
    };

    virtual ~SmartCardReaders() = default;
    /// The card in the first reader that holds one.
    virtual Connection connect() = 0;
};

/// The readers that the PC/SC service of the PC knows. Without the service there is no reader.
std::unique_ptr<SmartCardReaders> pcscCardReaders();

} // namespace orbelin
