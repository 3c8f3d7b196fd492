#pragma once

#include <QString>

#include <chrono>

// A working day of the sales road on one dossier: clerks who take orders, deliver, invoice and book at once, while
// some of their programs die and the server restarts.

namespace orbelin::soak {

/// Makes the installation and its dossier, with customers, articles and a project to sell on, and notes the stock
/// that the day starts with. `postgres` is empty for SQLite.
void prepare(const QString& home, const QString& postgres);

/// One clerk's day until `length` has passed: orders by keyboard through the document editor, deliveries straight
/// or by warehouse slip, invoicing runs and transfers to the accounting, in a random order drawn from `seed`. A
/// `hold` above 0 makes this clerk keep an article's stock locked that long before each step, as a slow path would.
void work(const QString& home, const QString& user, std::chrono::seconds length, unsigned seed,
          std::chrono::milliseconds hold = {});

/// At the end of the day one clerk delivers every slip and open order, invoices every note and books every invoice. A
/// `fault` other than empty makes one of its transactions wrong on purpose: "stock", "billing", "numbers" or
/// "bookings"; "locks" leaves the program running with an edit lock until it is killed.
void finish(const QString& home, const QString& fault);

} // namespace orbelin::soak
