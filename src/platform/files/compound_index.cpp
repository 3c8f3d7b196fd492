/*
 * Reads the list of tags from a compound index file, and builds the bytes of a whole new one.
 * Reading goes through `Pages`: the header at offset 0 leads to a tree of names, and each name to
 * the header of its tag. Writing sorts the keys, packs them into leaves from which the upper
 * levels are built, and puts a header before each tree. Trees are laid out twice, first for their
 * size and then at their final offset, so the number of pages must not depend on the offset.
 */
#include "platform/files/compound_index.h"

#include "platform/files/cp1252.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <bit>

namespace orbelin {
namespace {

constexpr int pageSize = 512;
// The first 512 bytes hold the fields, the other 512 the pool with the texts of key and filter.
constexpr int headerSize = 1024;
/// A leaf node's own fields; its entries and keys fill the rest.
constexpr int leafStart = 24;
/// An interior node's own fields.
constexpr int interiorStart = 12;
constexpr int mostDepth = 8;
/// The list of at most 1000 tags fills far fewer nodes; a list of more names one node more than once.
constexpr int mostNodes = 256;
constexpr int mostTags = 1000;
constexpr int tagNameLength = 10;

// The first two are bits of a node's first byte, and a tree of one page carries both; the other
// four are bits of a header's option byte.
constexpr char leafNode = 2;
constexpr char rootNode = 1;
constexpr char compactIndex = 0x20;
constexpr char compoundHeader = 0x40;
constexpr char uniqueKeys = 0x01;
constexpr char hasFilter = 0x08;

// Lowest byte first: the bytes 00 02 give 512. The cast to `quint8` keeps a byte above 0x7f from
// spreading its sign over the higher bits. The caller sees to it that the range lies within the
// bytes.
quint32 little(QByteArrayView bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Highest byte first, as interior nodes store their numbers, unlike headers and leaves.
quint32 big(QByteArrayView bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Takes 64 bits because a packed leaf entry can be wider than 32; whatever does not fit in `size`
// bytes is dropped.
void putLittle(QByteArray& bytes, int at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i) & 0xff);
}

void putBig(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * (3 - i)) & 0xff);
}

/// Reads pages of the file without taking in the whole of it.
class Pages {
public:
    explicit Pages(const QString& path) : m_path(path), m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileError::reading(path, m_file.errorString());
    }

    QByteArray read(quint32 offset, int size)
    {
        // Added up in 64 bits, so that an offset near the top of the 32-bit range cannot wrap
        // round and pass.
        if (qint64(offset) + size > m_file.size())
            fail(QString("een pagina op %1 ligt buiten het bestand").arg(offset));
        QByteArray bytes;
        if (!m_file.seek(offset) || (bytes = m_file.read(size)).size() != size)
            throw FileError::reading(m_path, m_file.errorString());
        return bytes;
    }

    [[noreturn]] void fail(const QString& reason) const
    {
        throw FileError::reading(m_path, "geen geldig indexbestand: " + reason);
    }

private:
    QString m_path;
    QFile m_file;
};

/// The keys of a leaf node, with the record or offset that each names.
void readLeaf(Pages& pages, const QByteArray& node, int keyLength, std::vector<IndexEntry>& keys)
{
    const int count = int(little(node, 2, 2));
    const int entryBytes = quint8(node[23]);
    const int recordBits = quint8(node[20]);
    const int duplicateBits = quint8(node[21]);
    const int trailBits = quint8(node[22]);
    // These limits keep the shifts below within the 64 bits of `packed`.
    if (entryBytes < 1 || entryBytes > 8 || recordBits > 32 || duplicateBits > 8 || trailBits > 8 ||
        recordBits + duplicateBits + trailBits > 8 * entryBytes)
        pages.fail("een blad met een onmogelijke indeling");
    // Once this holds, the loop can index the entries without leaving the page.
    if (leafStart + qint64(count) * entryBytes > pageSize)
        pages.fail("een blad met meer sleutels dan het houdt");
    const quint32 recordMask = little(node, 14, 4);
    const quint8 duplicateMask = quint8(node[18]);
    const quint8 trailMask = quint8(node[19]);
    // The first key has none before it, so bytes that it claims to share come out as blanks.
    QByteArray previous(keyLength, ' ');
    // Entries grow forwards from the node's fields while key bytes grow backwards from the end of
    // the page; they may meet but not cross.
    int end = pageSize;
    for (int i = 0; i < count; ++i) {
        quint64 packed = 0;
        for (int b = entryBytes - 1; b >= 0; --b)
            packed = packed << 8 | quint8(node[leafStart + i * entryBytes + b]);
        const quint32 record = quint32(packed) & recordMask;
        const int duplicates = int(packed >> recordBits) & duplicateMask;
        const int trail = int(packed >> (recordBits + duplicateBits)) & trailMask;
        // Keeps `stored` from going negative.
        if (duplicates + trail > keyLength)
            pages.fail("een sleutel langer dan die van de index");
        const int stored = keyLength - duplicates - trail;
        end -= stored;
        if (end < leafStart + count * entryBytes)
            pages.fail("de sleutels van een blad overlappen elkaar");
        // With keys of 10 bytes, "KLANTNR" after "KLANT" has 5 duplicates and 3 trailing blanks,
        // so only "NR" is stored. The trail is refilled with blanks, which suits the list of tag
        // names.
        QByteArray key = previous.left(duplicates) + node.mid(end, stored) + QByteArray(trail, ' ');
        keys.push_back({key, record});
        previous = std::move(key);
    }
}

/// The keys of the tree below `offset`, from left to right.
void readTree(Pages& pages, quint32 offset, int keyLength, int depth, int& nodes, std::vector<IndexEntry>& keys)
{
    if (depth > mostDepth)
        pages.fail("een boom van meer dan 8 niveaus");
    // The count is shared by all branches of the walk, so together with the depth limit it ends a
    // tree whose pages point back to each other.
    if (++nodes > mostNodes)
        pages.fail("een lijst van indexen van meer dan 256 pagina's");
    if (offset < headerSize)
        pages.fail(QString("een pagina op %1 ligt in de kop").arg(offset));
    const QByteArray node = pages.read(offset, pageSize);
    if (node[0] & leafNode) {
        readLeaf(pages, node, keyLength, keys);
    } else {
        // An interior entry is a key, a record of 4 bytes and the child's offset of 4 bytes. With
        // keys of 10 bytes that makes 18, so a page holds at most 27.
        const int count = int(little(node, 2, 2));
        const int entry = keyLength + 8;
        if (interiorStart + qint64(count) * entry > pageSize)
            pages.fail("een knoop met meer sleutels dan hij houdt");
        // Only the child offsets are followed; the keys are collected from the leaves alone.
        for (int i = 0; i < count; ++i)
            readTree(pages, big(node, interiorStart + i * entry + keyLength + 4), keyLength, depth + 1, nodes, keys);
    }
    // Checked after each node, so the list outgrows the limit by no more than one leaf before the
    // walk stops.
    if (keys.size() > mostTags)
        pages.fail("meer dan 1000 indexen");
}

struct Header {
    quint32 root = 0;
    int keyLength = 0;
    char options = 0;
    bool descending = false;
    QByteArray pool;
};

Header readHeader(Pages& pages, quint32 offset)
{
    const QByteArray bytes = pages.read(offset, headerSize);
    Header header{little(bytes, 0, 4), int(little(bytes, 12, 2)), bytes[14], little(bytes, 502, 2) != 0,
                  bytes.mid(pageSize)};
    // The other readers take the length from here and rely on its range.
    if (header.keyLength < 1 || header.keyLength > mostIndexKeyLength)
        pages.fail(QString("een sleutel van %1 bytes").arg(header.keyLength));
    return header;
}

/// The text up to its closing zero byte, from `at` on; nothing when the pool has no such byte.
std::optional<QByteArray> poolText(const QByteArray& pool, qsizetype at)
{
    // A start just past the pool's last byte finds nothing either, which covers a key that fills
    // the pool up to its end.
    const qsizetype end = pool.indexOf('\0', at);
    if (end < 0)
        return std::nullopt;
    return pool.mid(at, end - at);
}

// Unlike `QByteArray::trimmed`, this leaves the front alone and also drops zero bytes.
QByteArray trimmed(QByteArray bytes)
{
    while (!bytes.isEmpty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.chop(1);
    return bytes;
}

// The writer.

/// A node to write, and where it goes.
struct Node {
    // In an interior node, the last entry of each child.
    std::vector<IndexEntry> entries;
    // Places in the level below, in step with `entries`; empty for a leaf. They become file
    // offsets when the pages are written.
    std::vector<quint32> children;
    quint32 offset = 0;
};

// Zero has a bit width of 0 but still gets one bit. A key length of 10 takes 4 bits, one of 240
// takes 8.
int bitsFor(quint64 value)
{
    return std::max(1, int(std::bit_width(value)));
}

/// How the leaves of a tree pack their entries: the record in the low bits, then the count of bytes that the key
/// shares with the one before it, then the count of its trailing fill bytes.
struct Packing {
    int recordBits;
    int countBits;
    int entryBytes;
};

Packing packingFor(int keyLength, quint32 largestRecord)
{
    const int countBits = bitsFor(quint64(keyLength));
    // Rounded up to whole bytes, with the spare bits going to the record. Keys of 10 bytes and a
    // largest record of 5000 need 13 + 2 * 4 = 21 bits, so an entry takes 3 bytes and its record
    // gets 16 bits.
    const int entryBytes = (bitsFor(largestRecord) + 2 * countBits + 7) / 8;
    return {std::min(32, 8 * entryBytes - 2 * countBits), countBits, entryBytes};
}

int trailOf(const QByteArray& key, char fill)
{
    int trail = 0;
    while (trail < key.size() && key[key.size() - 1 - trail] == fill)
        ++trail;
    return trail;
}

// `most` may not exceed the length of either key. Callers leave out the trailing fill, so that no
// byte counts both as shared and as trail.
int sharedWith(const QByteArray& key, const QByteArray& previous, int most)
{
    int shared = 0;
    while (shared < most && key[shared] == previous[shared])
        ++shared;
    return shared;
}

/// The pages of a tree of these entries, its first page at `base`; `root` is set to its root's offset.
QByteArray tree(const std::vector<IndexEntry>& entries, int keyLength, char fill, quint32 base, quint32& root)
{
    quint32 largest = 0;
    for (const IndexEntry& entry : entries)
        largest = std::max(largest, entry.record);
    const Packing packing = packingFor(keyLength, largest);

    // The leaves, filled in order.
    std::vector<std::vector<Node>> levels(1);
    // This leaf is there even without entries, so an empty tag still has a root page.
    levels[0].emplace_back();
    int used = 0;
    QByteArray previous;
    for (const IndexEntry& entry : entries) {
        const int trail = trailOf(entry.key, fill);
        const int shared = levels[0].back().entries.empty() ? 0 : sharedWith(entry.key, previous, keyLength - trail);
        // "KLANTNR" after "KLANT", with keys of 10 bytes and entries of 3, costs 3 + 10 - 5 - 3 =
        // 5 bytes.
        const int cost = packing.entryBytes + keyLength - shared - trail;
        if (used + cost > pageSize - leafStart) {
            levels[0].emplace_back();
            // The first key of a leaf is stored without sharing, so its cost is counted anew. Even
            // the longest key, 240 bytes with an entry of 6, fits in an empty leaf.
            used = packing.entryBytes + keyLength - trail;
        } else {
            used += cost;
        }
        levels[0].back().entries.push_back(entry);
        previous = entry.key;
    }
    // The levels above, until one node holds them all.
    const int perNode = (pageSize - interiorStart) / (keyLength + 8);
    // Keys of at most 240 bytes leave room for at least two entries a node, (512 - 12) / 248, so
    // each level is smaller than the one below it. With one entry a node this would not end.
    while (levels.back().size() > 1) {
        std::vector<Node> above;
        const std::vector<Node>& below = levels.back();
        for (std::size_t i = 0; i < below.size(); ++i) {
            if (i % perNode == 0)
                above.emplace_back();
            above.back().entries.push_back(below[i].entries.back());
            above.back().children.push_back(quint32(i));
        }
        // `below` refers into `levels` and may not be used after this, as the vector can move its
        // elements.
        levels.push_back(std::move(above));
    }
    // Leaves come first and the root last. All offsets are set before a page is written, because
    // nodes name their neighbours and children by offset.
    quint32 offset = base;
    for (std::vector<Node>& level : levels)
        for (Node& node : level) {
            node.offset = offset;
            offset += pageSize;
        }
    root = levels.back().front().offset;

    QByteArray pages;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const std::vector<Node>& level = levels[l];
        for (std::size_t n = 0; n < level.size(); ++n) {
            const Node& node = level[n];
            QByteArray page(pageSize, '\0');
            page[0] = char((l == 0 ? leafNode : 0) | (l + 1 == levels.size() ? rootNode : 0));
            putLittle(page, 2, node.entries.size(), 2);
            // The left and right neighbours on the same level; all bits set means that there is
            // none.
            putLittle(page, 4, n == 0 ? 0xffffffffu : level[n - 1].offset, 4);
            putLittle(page, 8, n + 1 == level.size() ? 0xffffffffu : level[n + 1].offset, 4);
            if (l == 0) {
                // Shifting a 32-bit value by 32 is undefined, so the full mask is chosen apart.
                putLittle(page, 14, packing.recordBits == 32 ? 0xffffffffu : (1u << packing.recordBits) - 1, 4);
                page[18] = char((1 << packing.countBits) - 1);
                page[19] = char((1 << packing.countBits) - 1);
                page[20] = char(packing.recordBits);
                page[21] = char(packing.countBits);
                page[22] = char(packing.countBits);
                page[23] = char(packing.entryBytes);
                int end = pageSize;
                for (std::size_t i = 0; i < node.entries.size(); ++i) {
                    const QByteArray& key = node.entries[i].key;
                    const int trail = trailOf(key, fill);
                    // Must come to the same count as when the leaves were filled; otherwise the
                    // keys could run into the entries.
                    const int shared = i == 0 ? 0 : sharedWith(key, node.entries[i - 1].key, keyLength - trail);
                    const int stored = keyLength - shared - trail;
                    end -= stored;
                    page.replace(end, stored, key.mid(shared, stored));
                    // With 16 record bits and 4 count bits, record 7 with 5 shared and 3 trailing
                    // bytes packs to 0x350007.
                    const quint64 packed = node.entries[i].record | quint64(shared) << packing.recordBits |
                                           quint64(trail) << (packing.recordBits + packing.countBits);
                    putLittle(page, leafStart + int(i) * packing.entryBytes, packed, packing.entryBytes);
                }
                // The bytes still free between the entries and the keys.
                putLittle(page, 12, end - leafStart - int(node.entries.size()) * packing.entryBytes, 2);
            } else {
                for (std::size_t i = 0; i < node.entries.size(); ++i) {
                    const int at = interiorStart + int(i) * (keyLength + 8);
                    page.replace(at, keyLength, node.entries[i].key);
                    putBig(page, at + keyLength, node.entries[i].record);
                    putBig(page, at + keyLength + 4, levels[l - 1][node.children[i]].offset);
                }
            }
            pages += page;
        }
    }
    return pages;
}

QByteArray header(quint32 root, int keyLength, char options, bool descending, const QByteArray& key,
                  const QByteArray& filter)
{
    QByteArray bytes(headerSize, '\0');
    putLittle(bytes, 0, root, 4);
    putLittle(bytes, 4, 0xffffffffu, 4);
    putLittle(bytes, 12, keyLength, 2);
    bytes[14] = options;
    bytes[15] = 1;
    putLittle(bytes, 502, descending ? 1 : 0, 2);
    // Both lengths include the closing zero byte, which the zero-filled header already has in
    // place. A key of 6 bytes and a filter of 4 give 7 + 5 = 12; without a filter its part is 0.
    const int keyPool = int(key.size()) + 1;
    const int filterPool = filter.isEmpty() ? 0 : int(filter.size()) + 1;
    putLittle(bytes, 504, keyPool + filterPool, 2);
    putLittle(bytes, 506, filterPool, 2);
    putLittle(bytes, 510, keyPool, 2);
    // The texts must fit in the pool, or the header would grow beyond its size; `compoundIndex`
    // checks this beforehand.
    bytes.replace(pageSize, key.size(), key);
    if (!filter.isEmpty())
        bytes.replace(pageSize + keyPool, filter.size(), filter);
    return bytes;
}

} // namespace

std::vector<IndexTag> readIndexTags(const QString& path)
{
    Pages pages(path);
    const Header list = readHeader(pages, 0);
    std::vector<IndexEntry> names;
    int nodes = 0;
    // In this tree the record of an entry is the file offset of a tag's header.
    readTree(pages, list.root, list.keyLength, 0, nodes, names);
    // A tag's number is its place among the headers in the file: each tag that a program adds goes after the last.
    std::ranges::stable_sort(names, {}, &IndexEntry::record);
    std::vector<IndexTag> tags;
    for (const IndexEntry& name : names) {
        if (name.record < headerSize)
            pages.fail("een index in de kop van het bestand");
        const Header tag = readHeader(pages, name.record);
        const std::optional<QByteArray> key = poolText(tag.pool, 0);
        if (!key || trimmed(*key).isEmpty())
            pages.fail("een index zonder sleutel");
        QByteArray filter;
        if (tag.options & hasFilter) {
            // The filter starts after the zero byte of the key as stored, so the untrimmed length
            // counts here.
            const std::optional<QByteArray> text = poolText(tag.pool, key->size() + 1);
            if (!text)
                pages.fail("een index met een voorwaarde die niet eindigt");
            filter = *text;
        }
        tags.push_back({cp1252::decode(trimmed(name.key)), cp1252::decode(trimmed(*key)),
                        cp1252::decode(trimmed(filter)), bool(tag.options & uniqueKeys), tag.descending});
    }
    return tags;
}

QByteArray compoundIndex(const QString& path, std::vector<IndexTagKeys> tags)
{
    const auto refuse = [&](const QString& tag, const QString& reason) {
        return FileError::writing(path, QString("de index %1 %2").arg(tag, reason));
    };
    QSet<QByteArray> names;
    for (IndexTagKeys& tag : tags) {
        const QByteArray name = cp1252::encode(tag.tag.name);
        if (name.isEmpty() || name.size() > tagNameLength)
            throw refuse(tag.tag.name, "heeft geen naam van 1 tot 10 tekens");
        // Compared as encoded bytes: names that differ only in characters missing from the code
        // page both get "?" there and count as the same.
        if (names.contains(name))
            throw refuse(tag.tag.name, "staat er twee keer in");
        names.insert(name);
        if (tag.keyLength < 1 || tag.keyLength > mostIndexKeyLength)
            throw refuse(tag.tag.name, QString("heeft een sleutel van %1 bytes").arg(tag.keyLength));
        for (const IndexEntry& entry : tag.entries)
            if (entry.key.size() != tag.keyLength)
                throw refuse(tag.tag.name, "heeft sleutels van verschillende lengte");
        // The 2 stands for the closing zero bytes of both texts.
        if (cp1252::encode(tag.tag.key).size() + cp1252::encode(tag.tag.filter).size() + 2 > pageSize)
            throw refuse(tag.tag.name, "heeft een te lange sleutel of voorwaarde");
        std::ranges::stable_sort(tag.entries, [](const IndexEntry& a, const IndexEntry& b) {
            return std::pair(a.key, a.record) < std::pair(b.key, b.record);
        });
        if (tag.tag.unique) {
            // The first record of each key stays, as the sort by record put it first.
            tag.entries.erase(std::unique(tag.entries.begin(), tag.entries.end(),
                                          [](const IndexEntry& a, const IndexEntry& b) { return a.key == b.key; }),
                              tag.entries.end());
        }
        // Reversed only after the duplicates are gone; the other way round, a unique tag would
        // keep the last record of each key.
        if (tag.tag.descending)
            std::ranges::reverse(tag.entries);
    }

    // The list of tags comes first, its names in their order, then each tag in the order given: its header and its
    // tree. A tree takes as many pages wherever it goes; the list's own size decides where the tags begin, and the
    // offsets that it holds may widen it, so it is laid out until it stays the same.
    std::vector<std::size_t> byName(tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i)
        byName[i] = i;
    // The list's tree needs its names in key order, while `tags` stays in the order that numbers
    // them.
    std::ranges::sort(byName, {}, [&](std::size_t i) { return cp1252::encode(tags[i].tag.name); });
    std::vector<quint32> sizes;
    for (const IndexTagKeys& tag : tags) {
        quint32 root = 0;
        // Only the size matters here, so the base of 0 and the root found are thrown away.
        sizes.push_back(headerSize + quint32(tree(tag.entries, tag.keyLength, tag.text ? ' ' : '\0', 0, root).size()));
    }
    QByteArray file;
    std::vector<quint32> offsets(tags.size());
    // The first try assumes a list of one page. If the names take two leaves and a root, the list
    // comes to 1024 + 3 * 512 = 2560 bytes, and the next try puts the first tag there.
    for (qsizetype listSize = headerSize + pageSize;;) {
        quint32 offset = quint32(listSize);
        for (std::size_t i = 0; i < tags.size(); ++i) {
            offsets[i] = offset;
            offset += sizes[i];
        }
        std::vector<IndexEntry> entries;
        for (const std::size_t i : byName)
            entries.push_back({cp1252::encode(tags[i].tag.name).leftJustified(tagNameLength, ' '), offsets[i]});
        quint32 root = 0;
        const QByteArray pages = tree(entries, tagNameLength, ' ', headerSize, root);
        if (headerSize + pages.size() == listSize) {
            file = header(root, tagNameLength, compactIndex | compoundHeader, false, {}, {}) + pages;
            break;
        }
        listSize = headerSize + pages.size();
    }
    // Appended in the order in which the offsets were given out, so that `file` is `offsets[i]`
    // bytes long when tag `i` begins.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const IndexTagKeys& tag = tags[i];
        quint32 root = 0;
        const QByteArray pages = tree(tag.entries, tag.keyLength, tag.text ? ' ' : '\0', offsets[i] + headerSize, root);
        const char options =
            char(compactIndex | (tag.tag.unique ? uniqueKeys : 0) | (tag.tag.filter.isEmpty() ? 0 : hasFilter));
        file += header(root, tag.keyLength, options, tag.tag.descending, cp1252::encode(tag.tag.key),
                       cp1252::encode(tag.tag.filter));
        file += pages;
    }
    return file;
}

} // namespace orbelin
