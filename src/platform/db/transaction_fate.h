#pragma once

#include <memory>

namespace orbelin::db {

/// How a transaction ended, for the rows and actions that depend on it.
struct TransactionFate {
    enum State { Open, Committed, RolledBack };

    State state = Open;
    std::shared_ptr<const TransactionFate> outer;

    /// An inner transaction that went well shares the fate of the one around it.
    State outcome() const { return state == Committed && outer ? outer->outcome() : state; }
};

} // namespace orbelin::db
