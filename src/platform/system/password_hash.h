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

} // namespace orbelin
