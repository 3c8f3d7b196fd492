#pragma once

#include "devices/smart_card.h"

#include <QByteArrayList>
#include <QMap>

namespace orbelin::test {

/// An identity card made up for a test: it answers select-by-path and read-binary commands from its files, as a card
/// does, telling the exact length with "6C xx" when fewer bytes are left than were asked for, and refuses the rest.
class ScriptedCard : public SmartCard {
public:
    /// A file of records: each a tag, a length and the text.
    static QByteArray records(const QList<std::pair<int, QByteArray>>& fields)
    {
        QByteArray file("\x00\x01\x01", 3); // the file's version, as a card starts it
        for (const auto& [tag, value] : fields)
            file.append(char(tag)).append(char(value.size())).append(value);
        return file;
    }

    /// A Belgian card of that holder, its address file padded with zeros as on a card.
    static ScriptedCard of(const QByteArray& nationalNumber, const QByteArray& lastName, const QByteArray& firstNames,
                           const QByteArray& street, const QByteArray& postcode, const QByteArray& town)
    {
        ScriptedCard card;
        card.files["3F00DF014031"] =
            records({{1, "592012345678"}, {6, nationalNumber}, {7, lastName}, {8, firstNames}, {9, "M"}, {10, "Belg"}});
        card.files["3F00DF014033"] = records({{1, street}, {2, postcode}, {3, town}}) + QByteArray(40, '\0');
        return card;
    }

    QByteArray transmit(const QByteArray& command) override
    {
        commands << command.toHex().toUpper();
        const auto byteAt = [&](int index) {
            return index < command.size() ? static_cast<quint8>(command[index]) : quint8(0);
        };
        if (command.size() >= 5 && command.startsWith(QByteArray::fromHex("00A4080C"))) {
            const QByteArray path = command.mid(5, byteAt(4)).toHex().toUpper();
            m_selected = files.contains(path) ? path : QByteArray();
            return QByteArray::fromHex(m_selected.isEmpty() ? "6A82" : "9000");
        }
        if (command.size() == 5 && command.startsWith(QByteArray::fromHex("00B0")) && !m_selected.isEmpty()) {
            const QByteArray& file = files[m_selected];
            const int offset = byteAt(2) << 8 | byteAt(3);
            const int wanted = byteAt(4) ? byteAt(4) : 256;
            if (offset >= file.size())
                return QByteArray::fromHex("6B00");
            const int left = static_cast<int>(file.size()) - offset;
            if (left < wanted)
                return QByteArray::fromHex("6C") + char(left);
            return file.mid(offset, wanted) + QByteArray::fromHex("9000");
        }
        return QByteArray::fromHex("6D00");
    }

    QMap<QByteArray, QByteArray> files;
    QByteArrayList commands;

private:
    QByteArray m_selected;
};

/// Readers that hold that card, or none.
class ScriptedReaders : public SmartCardReaders {
public:
    explicit ScriptedReaders(std::optional<ScriptedCard> card, State without = State::NoCard)
        : m_card(std::move(card)), m_without(without)
    {
    }
    Connection connect() override
    {
        if (!m_card)
            return {m_without, nullptr};
        return {State::Connected, std::make_unique<ScriptedCard>(*m_card)};
    }

private:
    std::optional<ScriptedCard> m_card;
    State m_without;
};

} // namespace orbelin::test
