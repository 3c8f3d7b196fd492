#include "core/separated_text.h"
#include "core/texts.h"
#include "platform/files/whole_file.h"
#include "schema/transp.h"
#include "support/firm/firm.h"

namespace orbelin::test {

TEST(Texts, SmallRules)
{
    EXPECT_EQ(nullTrim("00001204"), "1204");
    EXPECT_EQ(nullTrim("00000000"), "00000000");
    EXPECT_EQ(nullTrim(" 012 "), "012");
    EXPECT_EQ(xMEMLINES("een\r\n\r\ndrie\r\n"), 3);
    EXPECT_EQ(xMEMLINES(""), 0);
    EXPECT_EQ(xMLINE("een\r\ntwee", 2) + xMLINE("een\r\n", 2), "twee");
    EXPECT_EQ(LowerHL(" DE WITTE-LELIE ÉMILE"), "De Witte-lelie Émile");
    EXPECT_EQ(Puntjes("kabel....") + Puntjes("kabel") + Puntjes(""), "kabelkabe");
    EXPECT_EQ(textVertical("A B "), "A\r\n \r\nB\r\n");
    EXPECT_EQ(Remove_Mailto("MailTo:an@firma.be"), "an@firma.be");
    EXPECT_FALSE(illegalChar("België_€") || illegalChar(7));
    EXPECT_TRUE(illegalChar("a{") && illegalChar("a\t"));
}

TEST(Texts, TrimObjectTakesTheTrailingBlanksOfEveryTextOff)
{
    db::Row record(transp::table);
    record.set(transp::tr_cod, "DHL   ").set(transp::tr_naam, "  De Post  ").set(transp::tr_info, "regel 1\r\n  ");
    trim_object(record);
    EXPECT_EQ(record[transp::tr_cod], "DHL");
    EXPECT_EQ(record[transp::tr_naam], "  De Post") << "leading blanks stay";
    EXPECT_EQ(record[transp::tr_info], "regel 1\r\n");
}

TEST(SeparatedText, FieldsAreReadAndReplaced)
{
    EXPECT_EQ(FieldNr("a; b ;c", 2), " b");
    EXPECT_EQ(FieldNr("x;y", 3), "");
    EXPECT_EQ(FieldNr("\"x;y\"", 0), "\"x");
    EXPECT_EQ(FieldNr(";;\"z\" ", 3, u' '), "z");
    EXPECT_EQ(FieldNr("a\tb", 2, u'\t'), "b");
    EXPECT_EQ(SetFieldNr("a;b;c", 2, "XYZ"), "a;XYZ;c");
    EXPECT_EQ(SetFieldNr("a;b", 4, "X"), "a;X");
    EXPECT_EQ(FieldPos("CODE", "naam, code ,prijs"), 2);
    EXPECT_EQ(FieldPos("btw", "naam,code"), 100);
    EXPECT_EQ(FieldPos("", "naam,code,"), 2);
}

using SeparatedFileTest = FirmTest;

TEST_F(SeparatedFileTest, BecomesARectangle)
{
    const QString file = ctx.appl.tempdir + "/prijzen.csv";
    EXPECT_FALSE(csvToArray(ctx, file));
    writeFile(file, "a;\"\xE9\";c;\r\n\r\nd\r\n;;\r\n\r\n");

    std::vector<QStringList> rows = {{"a", "é", "c"}, {"", "", ""}, {"d", "", ""}};
    EXPECT_EQ(csvToArray(ctx, file, u';', true), rows);
    rows.push_back({"", "", ""});
    EXPECT_EQ(csvToArray(ctx, file), rows);
}

} // namespace orbelin::test
