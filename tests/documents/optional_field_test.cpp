#include "documents/document_kind.h"
#include "schema/f_hopx.h"
#include "schema/f_ofhpx.h"

#include <gtest/gtest.h>

namespace orbelin::test {
namespace {

using enum DocumentKind;

// A field that some kinds lack is reached only past the test of whether it is there: it has no `*`, and it is no
// field, nor a pointer to one, that could be handed on without that test.
template <class F>
concept Dereferenceable = requires(const F& field)
{
    *field;
};
static_assert(!Dereferenceable<OptionalText>);
static_assert(Dereferenceable<const db::TextField*>, "as the pointers that it replaces were");
static_assert(!std::is_convertible_v<const OptionalText&, const db::TextField&>);
static_assert(!std::is_convertible_v<const OptionalText&, const db::AnyField*>);
static_assert(!std::is_convertible_v<const OptionalText&, bool>, "the test of presence is explicit");

TEST(OptionalField, AFieldThatTheKindLacksIsNeitherSetNorReadNorHandedOn)
{
    const OptionalText& missing = headerOf(Quote).stbtw;
    db::Row quote(f_ofhpx::table);
    const db::Row before = quote;
    missing.set(quote, "A");
    EXPECT_EQ(quote.values(), before.values());
    EXPECT_EQ(missing.in(quote), "");
    EXPECT_EQ(missing.in(quote, "N"), "N");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.is(f_hopx::ho_stbtw));
    EXPECT_FALSE(missing.with([](const db::TextField&) { ADD_FAILURE() << "handed on a field that is not there"; }));
    try {
        missing.field();
        ADD_FAILURE() << "a window of a kind without the field bound it";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.kind(), db::Error::UnknownName);
        EXPECT_TRUE(error.detail().contains("optional_field_test.cpp")) << error.detail().toStdString();
    }
}

TEST(OptionalField, AFieldThatTheKindHasIsSetReadAndHandedOn)
{
    const OptionalText& present = headerOf(Order).stbtw;
    db::Row order(f_hopx::table);
    present.set(order, "A");
    EXPECT_EQ(order[f_hopx::ho_stbtw], "A");
    EXPECT_EQ(present.in(order, "N"), "A");
    EXPECT_TRUE(present);
    EXPECT_TRUE(present.is(f_hopx::ho_stbtw));
    const db::AnyField* handed = nullptr;
    EXPECT_TRUE(present.with([&](const db::TextField& field) { handed = &field; }));
    EXPECT_EQ(handed, &f_hopx::ho_stbtw);
    EXPECT_EQ(&present.field(), &f_hopx::ho_stbtw);
}

} // namespace
} // namespace orbelin::test
