/*
 * Runs checkXmlDepth over documents at, below and beyond the limit deepestXml, most of them built
 * by nested(), and expects a FileError that names the file and the limit for those beyond it and
 * nothing for the others.
 */
#include "platform/files/xml_depth.h"

#include <gmock/gmock.h>

namespace orbelin {
namespace {

// The > within the attribute must not be taken for the end of the tag. What is given as inside
// lands in the innermost element.
QByteArray nested(int depth, const QByteArray& inside = "x")
{
    return "<?xml version=\"1.0\"?>" + QByteArray("<a b=\"x>y\">").repeated(depth) + inside +
           QByteArray("</a>").repeated(depth);
}

TEST(XmlDepth, ADocumentNestedBeyondTheLimitIsRefusedWithItsNameAndNothingShallowerIs)
{
    struct Case {
        const char* what;
        QByteArray xml;
        bool refused;
    };
    // For the siblings, mid(21) cuts off the XML declaration, which may stand just once at the
    // start. Five times 200 elements under one root are 201 deep, while a count that never went
    // down again would reach 1001.
    const Case cases[] = {
        {"flat and long", "<r>" + QByteArray("<p>t</p><q/>").repeated(10000) + "</r>", false},
        {"at the limit", nested(deepestXml), false},
        {"one beyond", nested(deepestXml + 1), true},
        {"siblings do not add up", "<r>" + nested(200).mid(21).repeated(5) + "</r>", false},
        {"empty elements do not nest", "<r>" + QByteArray("<e/>").repeated(1000) + "</r>", false},
        {"what comments and sections hold is no element",
         nested(deepestXml,
                "<!--" + QByteArray("<a>").repeated(500) + "--><![CDATA[" + QByteArray("<a>").repeated(500) + "]]>"),
         false},
        {"unclosed and deep, as a hostile file comes", QByteArray("<a>").repeated(100000), true},
        {"broken, but shallow: the parser's to say", "<a><b></a>", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        if (!c.refused) {
            EXPECT_NO_THROW(checkXmlDepth(c.xml, "brief.odt")) << c.what;
            continue;
        }
        // Caught by hand rather than with EXPECT_THROW, since the text of the message is checked
        // too.
        try {
            checkXmlDepth(c.xml, "brief.odt");
            ADD_FAILURE() << c.what;
        } catch (const FileError& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("brief.odt")) << c.what;
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("256")) << c.what;
        }
    }
    // A lower limit for a format that nests little.
    EXPECT_THROW(checkXmlDepth(nested(4), "lijst.xml", 3), FileError);
}

} // namespace
} // namespace orbelin
