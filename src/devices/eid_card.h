#pragma once

#include "dataentry/identity_card.h"
#include "devices/smart_card.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <optional>

namespace orbelin {

/// The records of a file of a Belgian identity card: a tag byte, a length in bytes of seven bits (the high bit set on
/// every byte but the last), and the value. The records run to the end of the file or to a zero tag of length zero,
/// after which the file holds only its filling. The first record of a tag counts. Empty when a record runs past the
/// end of the file.
std::optional<std::map<int, QByteArray>> decodeCardRecords(const QByteArray& file);

/// Selects a file of the card by its path from the master file ("3F00DF014031") and reads it whole; empty when the
/// card refuses the file or does not answer.
std::optional<QByteArray> readCardFile(SmartCard& card, const QByteArray& path);

/// The holder of a Belgian identity card, read from its identity file (national number, last name and first names)
/// and its address file (street and number, postcode, town); unreadable when a file cannot be read or decoded.
IdentityCardReader::Reading readEidCard(SmartCard& card);

/// The program's reader of identity cards on those chip-card readers.
std::shared_ptr<IdentityCardReader> eidCardReader(std::unique_ptr<SmartCardReaders> readers);

} // namespace orbelin
