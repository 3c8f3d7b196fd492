/*
 * Gives the empty DB_DEFINE_ macros of declare.h a body, so that declaring a table also creates it
 * and enters its fields, initial values and tags in tableParts. The entries are made by
 * initializers of static bools, which run from top to bottom, so DB_TABLE comes first. No body
 * here may use __COUNTER__: declare.h numbers the fields with it, and the numbers would differ
 * between source files.
 */
#pragma once

#include "platform/db/declare.h"

// Every table that is declared after this point is also defined, in this source file. Include it last.
// A file that collects its tables defines DB_COLLECT(table) first.

#ifndef DB_COLLECT
#define DB_COLLECT(table) true
#endif

#undef DB_DEFINE_TABLE
#define DB_DEFINE_TABLE(name, ...)                                                                                     \
    static ::orbelin::db::TableParts tableParts;                                                                       \
    const ::orbelin::db::Table table{name, tableParts __VA_OPT__(, ) __VA_ARGS__};                                     \
    [[maybe_unused]] static const bool tableCollected = DB_COLLECT(table)

#undef DB_DEFINE_FIELD
#define DB_DEFINE_FIELD(name) [[maybe_unused]] static const bool name##_added = tableParts.add(name)

#undef DB_DEFINE_INITIAL
#define DB_DEFINE_INITIAL(name, value)                                                                                 \
    [[maybe_unused]] static const bool name##_initial = tableParts.setInitial(name, value)

#undef DB_DEFINE_TAG
// The function stands outside namespace tag, so the names in a key are looked up among the fields.
// In the initializer of tag::name itself, a tag with a field's name would hide that field.
#define DB_DEFINE_TAG(name, kind, ...)                                                                                 \
    static ::orbelin::db::Tag name##_madeTag()                                                                         \
    {                                                                                                                  \
        return {&table, #name, ::orbelin::db::Tag::kind, __VA_ARGS__};                                                 \
    }                                                                                                                  \
    const ::orbelin::db::Tag tag::name = name##_madeTag();                                                             \
    [[maybe_unused]] static const bool name##_addedTag = tableParts.add(tag::name)
