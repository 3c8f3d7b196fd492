#pragma once

#include <sodium.h>

#include <stdexcept>

namespace orbelin {

/// To be called before any function of libsodium.
inline void startSodium()
{
    static const bool started = sodium_init() >= 0;
    if (!started)
        throw std::runtime_error("De versleutelingsbibliotheek kan niet gestart worden.");
}

} // namespace orbelin
