#pragma once

#include <QString>

namespace orbelin {

/// Why stock moves. The name is the code in the movement log; a leading K takes the plain type back.
enum class MovementType {
    L,  ///< delivery note
    F,  ///< invoice
    K,  ///< credit note
    R,  ///< return slip
    O,  ///< customer order: reserves
    B,  ///< purchase order: puts on order
    A,  ///< receipt of goods
    W,  ///< stock correction
    FL, ///< outgoing correction
    T,
    I,
    P,
    H,
    G,
    HA, ///< back from repair at a supplier
    KL,
    KF,
    KK,
    KO,
    KB,
    KA,
};

/// What a type does to an article's figures and to the movement log. A factor is 1, -1 or 0 times a quantity.
struct MovementRule {
    const char* code;
    int stock = 0;
    int onOrder = 0;
    int reserved = 0;
    /// What the released quantity does.
    int releasedOnOrder = 0;
    int releasedReserved = 0;
    /// The sign of the quantity in the log; 0 when the type is not logged.
    int logSign = 0;
    const char* direction = "";
};

MovementRule firstWarehouseRule(MovementType type);
MovementRule secondWarehouseRule(MovementType type);

} // namespace orbelin
