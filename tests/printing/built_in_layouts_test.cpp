#include "core/expression_library.h"
#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using BuiltInLayouts = EmptyFirmTest;

TEST_F(BuiltInLayouts, EachPlansInEveryLanguageWithTheFunctionsOfTheProgram)
{
    const expr::Functions functions = libraryFunctions(ctx);
    const report::Library library;
    for (const QString& name : library.names(report::Library::Shelf::System)) {
        SCOPED_TRACE(name.toStdString());
        const report::Layout layout = library.load(name);
        for (const char* language : {"N", "F", "E", "D"})
            EXPECT_NO_THROW(report::Plan(layout, nullptr, language, &functions));
    }
}

} // namespace
} // namespace orbelin::test
