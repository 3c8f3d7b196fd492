#pragma once

#include "platform/db/table.h"

// A table is declared once, in a namespace of its own name:
//
//     namespace orbelin::transp {
//     DB_TABLE(transp);                      // DB_TABLE(klpx, db::Deleted::Kept) gives it a shadow table
//     DB_TEXT(tr_cod, 6);
//     DB_NUMBER(tr_kost, 14, 4);             // digits in all (at most 18), decimals
//     DB_LOGICAL(tr_actief);                 // also DB_MEMO, DB_DATE, DB_DATETIME
//     DB_INITIAL(tr_actief, true);           // the value in a new row, when it is not the empty one
//     DB_KEY(code, {tr_cod});                // the primary tag
//     DB_UNIQUE(kort, {tr_kort}, tr_kort != "");          // a condition may follow the keys of any tag
//     DB_TAG(naam, {upper(tr_naam), descending(tr_cod)});
//     }
//
// That gives `transp::table`, the typed handles `transp::tr_cod` and the tags `transp::tag::code`. The handles are
// compile-time constants. The table and its tags are objects, which one source file defines by including define.h
// before the declaration.

#define DB_TABLE(name, ...)                                                                                            \
    extern const ::orbelin::db::Table table;                                                                           \
    inline constexpr int firstFieldNumber = __COUNTER__ + 1;                                                           \
    DB_DEFINE_TABLE(#name __VA_OPT__(, ) __VA_ARGS__)

#define DB_FIELD(name, Type, kind, width, decimals)                                                                    \
    inline constexpr ::orbelin::db::Field<Type> name{                                                                  \
        {&table, __COUNTER__ - firstFieldNumber, #name, ::orbelin::ValueType::kind, width, decimals}};                 \
    DB_DEFINE_FIELD(name)

#define DB_TEXT(name, width) DB_FIELD(name, QString, Text, width, 0)
#define DB_MEMO(name) DB_FIELD(name, QString, Text, 0, 0)
#define DB_NUMBER(name, width, decimals)                                                                               \
    static_assert((width) <= 18 && (decimals) <= (width));                                                             \
    DB_FIELD(name, ::orbelin::Decimal, Number, width, decimals)
#define DB_LOGICAL(name) DB_FIELD(name, bool, Logical, 1, 0)
#define DB_DATE(name) DB_FIELD(name, QDate, Date, 8, 0)
#define DB_DATETIME(name) DB_FIELD(name, QDateTime, DateTime, 14, 0)
#define DB_INITIAL(name, value) DB_DEFINE_INITIAL(name, value)

#define DB_TAG_OF_KIND(name, kind, ...)                                                                                \
    namespace tag {                                                                                                    \
    extern const ::orbelin::db::Tag name;                                                                              \
    }                                                                                                                  \
    DB_DEFINE_TAG(name, kind, __VA_ARGS__)

#define DB_KEY(name, ...) DB_TAG_OF_KIND(name, Primary, __VA_ARGS__)
#define DB_UNIQUE(name, ...) DB_TAG_OF_KIND(name, Unique, __VA_ARGS__)
#define DB_TAG(name, ...) DB_TAG_OF_KIND(name, Plain, __VA_ARGS__)

#define DB_DEFINE_TABLE(...)
#define DB_DEFINE_FIELD(name)
#define DB_DEFINE_INITIAL(name, value)
#define DB_DEFINE_TAG(...)
