#include "core/expression_library.h"
#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "support/firm/firm.h"

#include <QRegularExpression>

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

// A list of documents of several currencies holds a line's amount twice: `bedrag` in its document's currency and
// `bedrag_st` converted at the document's rate. The first adds up only within one document; a total over documents
// adds up the second, or it would add dollars to euros.
TEST_F(BuiltInLayouts, AnAmountInItsDocumentsCurrencyAddsUpOnlyWithinTheInnermostGroup)
{
    const report::Library library;
    const QRegularExpression sums(R"(\bsum\.(\w+))");
    int checked = 0;
    for (const QString& name : library.names(report::Library::Shelf::System)) {
        const report::Layout layout = library.load(name);
        QString everything = QStringList(layout.definitions.values()).join('\n');
        for (const report::Band& band : layout.bands)
            for (const report::Item& item : band.items)
                everything += '\n' + item.value + '\n' + item.text.in("N");
        for (const report::Band& band : layout.bands) {
            for (const report::Item& item : band.items) {
                for (const QRegularExpressionMatch& sum : sums.globalMatch(item.value)) {
                    const QString column = sum.captured(1);
                    const QRegularExpression converted("\\b" + column + "_st\\b",
                                                       QRegularExpression::CaseInsensitiveOption);
                    if (column.endsWith("_st", Qt::CaseInsensitive) || !converted.match(everything).hasMatch())
                        continue;
                    ++checked;
                    EXPECT_TRUE(band.kind == report::BandKind::GroupFooter && !layout.groups.isEmpty() &&
                                band.group == layout.groups.size())
                        << name.toStdString() << ": " << item.value.toStdString() << " at " << band.place.toStdString();
                }
            }
        }
    }
    EXPECT_GE(checked, 4) << "the open invoices, delivery notes, cash on delivery and the ad-hoc price list";
}

} // namespace
} // namespace orbelin::test
