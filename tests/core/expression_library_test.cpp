/*
 * Checks the functions that expressions in the dossier's texts may call. A text is compiled with
 * the library's functions and evaluated against the context, so that names such as ms_feeg or
 * tr_cod find their values there. The named expressions behind VR() come from kivvars.ini in the
 * program folder, and they are loaded when first needed.
 */
#include "core/expression_library.h"
#include "core/expression_scope.h"
#include "core/work_areas.h"
#include "platform/expr/expression.h"
#include "platform/files/whole_file.h"
#include "schema/transp.h"
#include "support/firm/firm.h"

#include <QDir>

namespace orbelin::test {

namespace {

class ExpressionLibraryTest : public EmptyFirmTest {
protected:
    Value evaluate(const QString& text)
    {
        return expr::Expression(text, libraryFunctions(ctx)).evaluate(ContextScope(ctx));
    }
};

} // namespace

TEST_F(ExpressionLibraryTest, OptionalArgumentsAndTheirTypesChooseTheMeaning)
{
    // The type of an argument decides as well as its place: Maand takes a date or a number. DATE()
    // gives the firm's clock, 15 June 2026.
    const QList<std::pair<QString, Value>> cases = {
        {"Maand(DATE()) + Maand(8, .T., 'F')", "JuniAoût"},
        {"xDate(MinMonth(DATE()))", "150526"},
        {"StatJaar(DATE(), 12, .F., .T.)", QDate(2026, 6, 8)},
        {"PrMunt(DATE(), 'USD', .T.)", 1},
        {"PrMunt(DATE(), '', 12.5, .T.)", 12.5_d},
        {"FieldNr('a;b', 2, '') + KiesTaal('F', 'fak')", "bFacture"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(evaluate(text), expected) << text.toStdString();
}

TEST_F(ExpressionLibraryTest, NamedExpressionsComeFromTheDossier)
{
    // As long as no file was loaded, a name gives an empty text without a message.
    EXPECT_EQ(evaluate("VR('prijs')"), Value(""));
    // A file that cannot be read loads nothing and says nothing; the next call looks again.
    ASSERT_TRUE(QDir(ctx.appl.progdir).mkdir("kivvars.ini"));
    EXPECT_EQ(evaluate("VR('prijs')"), Value(""));
    EXPECT_TRUE(prompt.texts().isEmpty());
    ASSERT_TRUE(QDir(ctx.appl.progdir).rmdir("kivvars.ini"));
    writeFile(ctx.appl.progdir + "/kivvars.ini",
              "prijs=1\r\nPRIJS\tnetto= 10 * 2.04\r\nGROET='dag '+ms_feeg\r\nLUS=VR('lus')\r\nFOUT=1+\r\n");
    // A later line replaces an earlier one of the same name, whatever its case, so prijs is 10 *
    // 2.04, shown as 20. An expression that calls itself or cannot be compiled gives an empty
    // text; only the unknown name is reported.
    EXPECT_EQ(evaluate("VR('prijs') + VR('groet') + VR('lus') + VR('fout') + VR('weg')"), Value("20DAG BE"));
    EXPECT_EQ(prompt.texts(), QStringList{"Expressie niet gevonden : weg"});
    // What a named expression reads shows nowhere in the text that names it: a report must pass it every field.
    for (const char* text : {"VR('prijs')", "WEEGVAR('gewicht') + kl_nam"})
        EXPECT_TRUE(expr::Expression(text, libraryFunctions(ctx)).names().contains("*")) << text;
    EXPECT_FALSE(expr::Expression("LEFT(kl_nam, 2)", libraryFunctions(ctx)).names().contains("*"));
}

TEST_F(ExpressionLibraryTest, EndsOfAWorkAreaAreSeenWithoutMoving)
{
    for (const char* code : {"A", "B", "C"})
        ctx.db.insert(db::Row(transp::table).set(transp::tr_cod, code));
    WorkArea& area = xSELECT(ctx, "transp");
    QString seen;
    for (area.goTop(); !area.eof(); area.skip())
        seen += evaluate("IIF(xBOF(), '<', '') + IIF(xEOF(), '>', '') + tr_cod").text();
    // xEOF() is already true on the last record, where area.eof() is still false. Had either
    // function moved the area, the loop would have missed a record or repeated one.
    EXPECT_EQ(seen, "<AB>C");
}

} // namespace orbelin::test
