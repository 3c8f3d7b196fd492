/*
 * Gives for each movement type the factors that stock, on-order, reserved and log quantities are
 * multiplied by. The first warehouse's table is the source; the second warehouse's rule starts
 * from it and takes effects away.
 */
#include "stock/movement_type.h"

namespace orbelin {

namespace {

/// Goods that leave, and consume what was reserved for them.
MovementRule outgoing(const char* code, const char* direction = "O", int logSign = -1)
{
    return {.code = code, .stock = -1, .releasedReserved = -1, .logSign = logSign, .direction = direction};
}

// Releases no reservation, unlike `outgoing`. Taking back 5 with K gives stock +5 and a log
// quantity of +5, still in direction "O", so it offsets the -5 that L logged there.
MovementRule incoming(const char* code, const char* direction)
{
    return {.code = code, .stock = 1, .logSign = 1, .direction = direction};
}

} // namespace

MovementRule firstWarehouseRule(MovementType type)
{
    using enum MovementType;
    // Every enumerator needs an entry here: `at` throws std::out_of_range for one that is left
    // out.
    static const std::map<MovementType, MovementRule> rules{
        {L, outgoing("L")},
        {F, outgoing("F")},
        {T, outgoing("T")},
        {I, outgoing("I")},
        {P, outgoing("P")},
        {H, outgoing("H")},
        {G, outgoing("G", "O", 1)},
        {W, outgoing("W", "K")},
        {FL, outgoing("FL", "K")},
        {K, incoming("K", "O")},
        {KL, incoming("KL", "O")},
        {KF, incoming("KF", "O")},
        {R, incoming("R", "I")},
        {HA, incoming("HA", "I")},
        {KK, {.code = "KK", .stock = -1, .logSign = -1, .direction = "O"}},
        {O, {.code = "O", .reserved = 1}},
        {KO, {.code = "KO", .reserved = -1}},
        {B, {.code = "B", .onOrder = 1}},
        {KB, {.code = "KB", .onOrder = -1}},
        {A, {.code = "A", .stock = 1, .onOrder = -1, .releasedOnOrder = -1, .logSign = 1, .direction = "I"}},
        {KA, {.code = "KA", .stock = -1, .onOrder = 1, .releasedOnOrder = 1, .logSign = 1, .direction = "O"}},
    };
    return rules.at(type);
}

MovementRule secondWarehouseRule(MovementType type)
{
    using enum MovementType;
    MovementRule rule = firstWarehouseRule(type);
    // Only the code survives, so these types change no figure and log nothing here.
    if (type == H || type == HA || type == G)
        return {.code = rule.code};
    // Stock still goes down; only the log row is dropped.
    if (type == FL)
        rule.logSign = 0;
    if (type == KA)
        rule.direction = "";
    return rule;
}

} // namespace orbelin
