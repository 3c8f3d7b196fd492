/*
 * Declares the tables shelf, item and label, the fixture that opens a database for them, and
 * helpers to add rows and to check errors. A test derives its suite from ShopTest and works
 * through its connection; more users come from shop.connect().
 */
#pragma once

#include "platform/db/declare.h"
#include "support/data/test_database.h"

#include <gmock/gmock.h>

// A small catalogue that has one of everything.

namespace orbelin::test::shelf {

DB_TABLE(shelf, db::Deleted::Kept);
DB_TEXT(code, 3);
DB_TEXT(name, 20);

DB_KEY(code, {code});

} // namespace orbelin::test::shelf

namespace orbelin::test::item {

DB_TABLE(item, db::Deleted::Kept);
DB_TEXT(group, 3);
DB_TEXT(code, 8);
DB_TEXT(name, 12);
DB_NUMBER(stock, 8, 3);
DB_NUMBER(price, 14, 4);
DB_LOGICAL(active);
DB_DATE(sold);
DB_DATETIME(changed);
DB_MEMO(notes);
DB_INITIAL(active, true);

// Both fields make the key, so the same code may occur in two groups.
DB_KEY(key, {group, code});
DB_TAG(by_name, {upper(name)});
DB_TAG(latest, {group, descending(sold)});
// The last argument is a condition: rows without a price or not active stay out.
DB_TAG(for_sale, {name}, price > 0 && active);

} // namespace orbelin::test::item

namespace orbelin::test::label {

DB_TABLE(label);
DB_TEXT(shelf_code, 3);
DB_NUMBER(amount, 10, 2);

} // namespace orbelin::test::label

namespace orbelin::test {

const db::Catalogue& shopCatalogue();

class ShopTest : public testing::Test {
protected:
    db::Row addItem(const QString& group, const QString& code, const QString& name = {}, const Decimal& price = 0);
    db::Row addShelf(const QString& code);

    // Declared before the connection that it makes, and so destroyed after it.
    TestDatabase shop{shopCatalogue()};
    std::unique_ptr<db::Database> connection = shop.connect();
    db::Database& database = *connection;
};

QStringList codesOf(const std::vector<db::Row>& items);

MATCHER_P(IsError, kind, "")
{
    *result_listener << arg.what();
    return arg.kind() == kind;
}

// The statement runs inside a lambda that captures by reference, so it can use the locals of the
// test.
#define EXPECT_DB_ERROR(statement, kind)                                                                               \
    EXPECT_THAT([&] { statement; }, testing::Throws<db::Error>(IsError(db::Error::kind)))

} // namespace orbelin::test
