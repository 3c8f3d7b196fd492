#include "platform/files/compound_index.h"
#include "platform/files/table_file.h"
#include "platform/files/whole_file.h"
#include "support/data/outside_programs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace orbelin {
namespace {

const QDate today(2026, 12, 30);

std::optional<QStringList> readThroughTag(const QString& table, const QString& index, const QString& tag,
                                          const QString& from)
{
    return test::readThroughTag(table, index, tag, from, "CODE");
}

TEST(CompoundIndex, ATreeOfManyLevelsIsWalkedInOrderAndFoundByAnotherReaderAndItsTagsReadBack)
{
    QTemporaryDir folder;
    const QString table = folder.filePath("artikel.dbf");
    TableFile file = TableFile::create(table, {{"CODE", 'C', 20, 0}}, today);
    // Enough records for leaves, nodes above them and a root above those; codes that share their starts and end in
    // blanks, so that both ends of a key are packed.
    std::vector<IndexEntry> codes;
    {
        TableFile::Append append = file.append(today);
        for (int i = 0; i < 2000; ++i) {
            const QString code = QString("K%1-%2").arg((i * 7919) % 2000, 4, 10, QChar('0')).arg(i % 3 ? "A" : "BB");
            append.add(file.blank().set(u"CODE", code));
            codes.push_back({code.toLatin1().leftJustified(20, ' '), quint32(i + 1)});
        }
        append.commit();
    }
    IndexTagKeys byCode{{"CODE", "CODE", {}, false, false}, 20, true, codes};
    IndexTagKeys backwards{{"TERUG", "CODE", "CODE > 'K1'", false, true}, 20, true, codes};
    IndexTagKeys once{{"EEN", "LEFT(CODE, 1)", {}, true, false}, 1, true, {}};
    for (const IndexEntry& code : codes)
        once.entries.push_back({code.key.left(1), code.record});
    const QString index = folder.filePath("artikel.cdx");
    writeFile(index, compoundIndex(index, {byCode, backwards, once}));

    const std::vector<IndexTag> tags = readIndexTags(index);
    ASSERT_EQ(tags.size(), 3u) << "by their numbers, in the order in which they were written";
    EXPECT_EQ(tags[0].name, "CODE");
    EXPECT_EQ(tags[1].name, "TERUG");
    EXPECT_EQ(tags[1].filter, "CODE > 'K1'");
    EXPECT_TRUE(tags[1].descending);
    EXPECT_EQ(tags[2].name, "EEN");
    EXPECT_TRUE(tags[2].unique);
    EXPECT_EQ(tags[2].key, "LEFT(CODE, 1)");
    const QByteArray bytes = readFile(index);
    EXPECT_LT(bytes.indexOf("CODE > 'K1'"), bytes.indexOf("LEFT(CODE, 1)"))
        << "the headers lie in the file in the tags' order, whatever their names";

    const std::optional<QStringList> all = readThroughTag(table, index, "CODE", "");
    if (!all)
        GTEST_SKIP() << "libdbd-xbase-perl is not installed: the index is not read by another reader";
    QStringList sorted;
    for (const IndexEntry& code : codes)
        sorted << QString::fromLatin1(code.key).trimmed();
    sorted.sort();
    EXPECT_EQ(*all, sorted);
    const std::optional<QStringList> from = readThroughTag(table, index, "CODE", "K1500");
    ASSERT_TRUE(from && !from->isEmpty());
    EXPECT_EQ(from->front(), "K1500-A");
    EXPECT_EQ(from->size(), 500) << "the records from K1500 on";
    std::ranges::reverse(sorted);
    EXPECT_EQ(readThroughTag(table, index, "TERUG", ""), sorted) << "a descending tag";
    EXPECT_EQ(readThroughTag(table, index, "EEN", ""), QStringList{QString::fromLatin1(codes[0].key).trimmed()})
        << "a unique tag keeps the first record of its one key";
}

TEST(CompoundIndex, ATagListThatDoesNotHoldTogetherIsRefused)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("x.cdx");
    const QByteArray sound = compoundIndex(path, {{{"CODE", "CODE", {}, false, false}, 4, true, {{"A   ", 1}}}});
    ASSERT_EQ(readIndexTags((writeFile(path, sound), path)).size(), 1u);

    const auto with = [&](int at, QByteArray bytes) {
        QByteArray broken = sound;
        broken.replace(at, bytes.size(), bytes);
        return broken;
    };
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"cut short", sound.left(1500)},
        {"no key length", with(12, QByteArray("\0\0", 2))},
        {"a key longer than any", with(12, QByteArray("\xf1\0", 2))},
        {"the list's root in the header", with(0, QByteArray("\0\0\0\0", 4))},
        {"the list's root outside the file", with(0, QByteArray("\0\0\0\x10", 4))},
        {"more keys than a leaf holds", with(1024 + 2, QByteArray("\xff\x7f", 2))},
        {"a leaf of impossible packing", with(1024 + 20, QByteArray("\x30\x10\x10\x02", 4))},
        // The list's root made a node above itself.
        {"a tree that holds itself",
         with(1024, QByteArray("\x01\0\x01\0", 4)).replace(1024 + 26, 4, QByteArray("\0\0\x04\0", 4))},
        {"a tag without a key", with(1536 + 512, QByteArray(1, '\0'))},
    };
    for (const auto& [what, bytes] : cases) {
        writeFile(path, bytes);
        EXPECT_THROW(readIndexTags(path), FileError) << what;
    }
}

} // namespace
} // namespace orbelin
