#pragma once

#include <QString>

namespace orbelin {

/// `Cheap` protects nothing, and is for tests that make many users.
enum class HashCost { Normal, Cheap };

/// The most characters that a hash takes.
inline constexpr int passwordHashWidth = 128;

/// A salted Argon2id hash, as text that holds its own salt and cost.
QString hashPassword(const QString& password, HashCost cost = HashCost::Normal);

/// False also when `hash` is empty or no hash at all.
bool verifyPassword(const QString& hash, const QString& password);

/// Tells a hash from a password that is still stored as it was typed.
bool isPasswordHash(const QString& text);

/// The hash that hashPassword gave `password` under `setting`, with that salt and cost; empty when the setting is not
/// one of ours or asks for more memory than a login may take. The setting is what a hash tells before its result: its
/// method, cost and salt, up to and with the last "$". It is no secret, so that a server can hand it out and compare a
/// hash without ever handing the hash out.
QString hashWithSetting(const QString& setting, const QString& password);

} // namespace orbelin
