/*
 * Checks the functions that pad, read, clean, search and format texts, mostly through tables of a
 * call and its expected result. Dates are read against a fixed day that the test passes in, so no
 * result depends on the clock. The test of UTF-8 reading carries state from one case to the next:
 * it refills a single cell, and the order of its texts decides which buffer each one finds.
 */
#include "platform/values/character_classes.h"
#include "platform/values/characters.h"
#include "platform/values/fixed_text.h"
#include "platform/values/picture.h"
#include "platform/values/text_cleaning.h"
#include "platform/values/text_search.h"
#include "platform/values/value.h"
#include "support/data/printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace orbelin {
namespace {

// A failure is reported at the line in here and does not stop the other pairs, so the two printed
// texts are what tells the cases apart.
void expectTexts(std::initializer_list<std::pair<QString, QString>> actualAndExpected)
{
    for (const auto& [actual, expected] : actualAndExpected)
        EXPECT_EQ(actual, expected);
}

TEST(Texts, CodesHaveAFixedWidth)
{
    // Text that is too long is treated differently by each: NullLead keeps the last characters,
    // AlignR keeps them all and padLeft keeps the first. ReverseOrder turns each digit into 9
    // minus that digit, so 99999990 becomes 00000009.
    expectTexts({
        {NullLead(fixedNumber(5, 8)), "00000005"},
        {NullLead("123456789", 8), "23456789"},
        {NullLead("", 3), "000"},
        {NullLead(""), ""},
        {NullLead(20, 6), "000020"},
        {ReverseOrder("99999990"), "00000009"},
        {AlignR(" ab ", 4), "  ab"},
        {AlignR("abcde", 4), "abcde"},
        {padCentre("ab", 5), " ab  "},
        {padLeft("abcde", 3), "abc"},
    });
}

TEST(Texts, AreReadFromTheEnginesUtf8IntoTheBufferTheyHave)
{
    // One cell read again and again, as a long list reads its rows: each time the text of its UTF-8, a byte order mark
    // kept, whatever the cell held before; plain ASCII that fits goes into the buffer that the cell has.
    const char* const bytes[] = {"Kabel XVB 3G2,5 mm2 zwart 100 m",
                                 "KABEL-XVB-3G2,5",
                                 "kabel",
                                 "",
                                 "Kabel 3x2,5 mm\xc2\xb2",
                                 "ABCDEFGH\xe2\x82\xac",
                                 "\xef\xbb\xbfKAB",
                                 "Kabel XVB 3G2,5 mm2 zwart 100 \xe2\x82\xac",
                                 "Kabel XVB 3G2,5 mm2 zwar",
                                 "ABCDEFGHIJ",
                                 "A",
                                 "12345678",
                                 "Kabel 3x2,5 mm2"};
    Value cell = QString();
    for (const char* text : bytes) {
        const auto size = qsizetype(std::strlen(text));
        // The cast is needed where char is signed: a byte such as C3 would be negative there and
        // pass for ASCII.
        const bool ascii =
            std::all_of(text, text + size, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
        // This has to be worked out before the cell is filled, because it is about the buffer that
        // the previous text left. An empty text promises nothing about the buffer.
        const bool reuses = ascii && size > 0 && cell.text().capacity() >= size;
        // The old address is only compared later, not read through, as filling the cell may have
        // released that buffer.
        const QChar* before = cell.text().constData();
        cell.setUtf8(text, size);
        const QString expected = fromStoredUtf8(text, size);
        EXPECT_EQ(cell.text(), expected) << text;
        EXPECT_EQ(cell.text().size(), expected.size()) << text;
        if (reuses) {
            EXPECT_EQ(cell.text().constData(), before) << text;
        }
    }
    // Every length that the words of eight and four bytes cover differently, plain and with "é" at each place.
    const std::string plain = "Kabel XVB-F2 3G2,5 mm2 zwart, rol van 100 m";
    int wrong = 0;
    // Lengths 0 to 24 with each place of the accent, and once without, make 325 texts.
    for (size_t size = 0; size <= 24; ++size)
        for (size_t accent = 0; accent <= size; ++accent) {
            std::string text = plain.substr(0, size);
            // The last round, with accent equal to size, leaves the text plain. In the others "é"
            // takes two bytes for one, so the text grows by a byte.
            if (accent < size)
                text.replace(accent, 1, "\xc3\xa9");
            cell.setUtf8(text.data(), qsizetype(text.size()));
            wrong += cell.text() == fromStoredUtf8(text.data(), qsizetype(text.size())) ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Texts, NumbersAreWrittenAndRead)
{
    // Without a number of decimals, trailing zeros go and at most eight decimals stay. With
    // grouping, the separator is the sign that is not the decimal one. fixedNumber gives up
    // decimals before it gives up the number: 1000.00 needs seven places, so six show 1000.0, and
    // 1234 in three places shows stars.
    expectTexts({
        {xSTR(1.10_d), "1.1"},
        {xSTR(1.10_d, 3), "1.100"},
        {xSTR(100), "100"},
        {xSTR(12, 2, u','), "12,00"},
        {xSTR(Decimal(2) / 3), "0.66666667"},
        {xSTR(-123456.5_d, 2, u',', true), "-123.456,50"},
        {xSTR(1000, 0, u'.', true), "1,000"},
        {fixedNumber(999.996_d, 6, 2), "1000.0"},
        {fixedNumber(1234, 3), "***"},
        {Dec2Hex(-1), "FF"},
        {Dec2Hex(4011, 4), "0FAB"},
    });
    EXPECT_EQ(xVAL("1.234,56", u','), 1234.56_d);
    EXPECT_EQ(xVAL("1,234.56", u'.'), 1234.56_d);
    // Reading stops at the first character that is not part of the number, and a text that does
    // not start with a number gives 0.
    EXPECT_EQ(xVAL("  -12,5 kg"), -12.5_d);
    EXPECT_EQ(xVAL("kg 12"), 0);
    EXPECT_EQ(Hex2Dec(" 1f "), 31);
    // Here one foreign character makes the whole result 0, where xVAL would keep the digits before
    // it.
    EXPECT_EQ(Hex2Dec("1G"), 0);
    EXPECT_EQ(Hex2Dec("0x1F"), 0);
}

TEST(Texts, AreCleaned)
{
    // A sign without a counterpart becomes a blank, so " & " leaves three, while "€" grows to
    // "euro". StripText turns a line break into ". " before it cuts at nine characters.
    // StripPoints fills up with blanks to the old length.
    expectTexts({
        {clearText("Élève ß & 5€…"), "Eleve B   5euro "},
        {clearText("Élève ß", ClearedCase::Capitals), "ELEVE B"},
        {clearText("Élève ß <a@b>", ClearedCase::Small), "eleve b -a^b+"},
        {firstUpper("  VAN DER  élst-BOS "), "Van Der  Élst-bos"},
        {StripText("een\r\ntwee\r\ndrie", 9), "een. twee"},
        {StripPoints("1.2.3"), "123  "},
        {Strip_IsGelijkAan("=abc "), "abc"},
        {OnlyDigits("+32 (0)9/123"), "3209123"},
        {OnlyAlpha(" be-0é.1 "), "BE0É1"},
    });
    // Blanks around the digits are ignored, but one between them is not.
    EXPECT_TRUE(AllDigit(" 12 "));
    EXPECT_FALSE(AllDigit("1 2"));
    EXPECT_FALSE(AllAlpha("a-b", false));
    EXPECT_TRUE(AllAlpha("a-b", true));
}

TEST(Texts, AreSearched)
{
    EXPECT_TRUE(LK("*A?LE*3", "KABLE CABLE 33"));
    EXPECT_TRUE(LK("**", ""));
    EXPECT_FALSE(LK("KAB", "KABEL"));
    // Forty stars over 200 equal letters: a matcher that tried every way to divide them would not
    // finish in any useful time.
    EXPECT_FALSE(LK(QString("*a").repeated(40) + "b", QString(200, u'a')));

    // The signs are taken from left to right, without precedence: this is (a&b)|c, and the next is
    // (a|b)&c, which "a" alone does not meet.
    EXPECT_TRUE(Bevat("a&b|c", "c"));
    EXPECT_FALSE(Bevat("a|b&c", "a"));
    // Empty parts between separators are not words, so only "a b" and "c" count. Words are
    // numbered from 1, and number 0 gives an empty text.
    EXPECT_EQ(xGetWordCount(",a b,,c,", ","), 2);
    EXPECT_EQ(xGetWordNum(",a b,,c,", 2, ","), "c");
    EXPECT_EQ(xGetWordNum("a", 0, ","), "");
}

TEST(Dates, AreReadAsPeopleTypeThem)
{
    const QDate today(2026, 6, 15);
    // A year of two digits lies at most 20 years ahead of today: from 2026, 46 is 2046 but 47 is
    // 1947. A missing year is today's. Separators alone give an empty date, which is a valid
    // answer, unlike the nullopt of a text that is refused.
    const std::pair<const char*, std::optional<QDate>> cases[] = {
        {"31.12.46", QDate(2046, 12, 31)},
        {"1/1/47", QDate(1947, 1, 1)},
        {"29-02-2024", QDate(2024, 2, 29)},
        {"010200", QDate(2000, 2, 1)},
        {"01021999", QDate(1999, 2, 1)},
        {" 3. 4.  ", QDate(2026, 4, 3)},
        {"  .  .  ", QDate()},
        {"29.02.26", std::nullopt},
        {"1.2.202", std::nullopt},
        {"morgen", std::nullopt},
        {"12", std::nullopt},
        {"1.2.3.4", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseDate(text, today), expected) << text;
    // The century follows the given day: from 2090, the year 5 is 2105, 15 years ahead, and not
    // 2005.
    EXPECT_EQ(fullYear(5, QDate(2090, 1, 1)), 2105);
    EXPECT_EQ(parseDateTime("1.2.26 8:30", today), QDateTime(QDate(2026, 2, 1), QTime(8, 30)));
    EXPECT_EQ(parseDateTime("1.2.26 25:00", today), std::nullopt);
}

TEST(Picture, ShowsValues)
{
    // In a picture ',' groups and '.' marks the decimals, but they are shown the other way round.
    // A number too wide for its picture is written in full. Under @Z a number that rounds to zero
    // at the picture's decimals becomes blanks; without a mask 0.004 is not rounded and stays. The
    // mask 99:99 puts its colon over the character at that place, while @R inserts its signs
    // between the characters.
    const std::tuple<const char*, Value, const char*> cases[] = {
        {"999,999.99", 1234.565_d, "  1.234,57"},
        {"999,999.99", -234.5_d, "   -234,50"},
        {"999,999.99", -0.001_d, "      0,00"},
        {"9,999.99", -1234567.5_d, "-1.234.567,50"},
        {"99", 12345, "12345"},
        {".99", 0.5_d, ",50"},
        {"99.9 %", 6, " 6,0 %"},
        {"@Z 99.99", 0.004_d, "     "},
        {"@Z", 0.004_d, "0,004"},
        {"@L 9999", -12, "-012"},
        {"@B 9999", 12, "12  "},
        {"!!!X", "abécd", "ABÉc"},
        {"99:99", "08 30", "08:30"},
        {"@R 999-9999999-99", "539007547034", "539-0075470-34"},
        {"", QDate(2026, 1, 2), "02.01.2026"},
        {"Y", false, "N"},
    };
    for (const auto& [picture, value, expected] : cases)
        EXPECT_EQ(Picture(picture).format(value), expected) << picture;
}

TEST(Picture, GuardsWhatIsTyped)
{
    const Picture code("!9/A");
    // The answer is the character to store, here already a capital, and is empty when the place
    // does not take what was typed.
    EXPECT_EQ(code.typed(u'é', 0), QChar(u'É'));
    EXPECT_FALSE(code.typed(u'x', 1));
    EXPECT_TRUE(code.isFixed(2));
    // Place 4 lies past the end of the four-character picture, so nothing can be typed there.
    EXPECT_FALSE(code.typed(u'x', 4));

    // The five places include the decimal sign, and the number is rounded first: 99.994 becomes
    // 99.99 and fits, 99.995 becomes 100.00 and needs six, as does -10.00 with its minus.
    const Picture price = Picture::ofNumber(5, 2);
    EXPECT_TRUE(price.fits(99.994_d));
    EXPECT_FALSE(price.fits(99.995_d));
    EXPECT_FALSE(price.fits(-10));
}

} // namespace
} // namespace orbelin
