/*
 * Stores each page as a compressed record at the end of a scratch file, and keeps the records'
 * offsets in memory to read any page back. Packing and unpacking must handle the same fields in
 * the same order, as the stream carries no names or types.
 */
#include "platform/report/page_store.h"

#include "platform/files/file_error.h"

#include <QDataStream>

namespace orbelin::report {
namespace {

constexpr int fastCompression = 1;

QByteArray pack(const Page& page)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << page.number << page.size;
    const Style* previous = nullptr;
    for (const Block& block : page.blocks) {
        for (const Mark& mark : block.marks) {
            const Style& style = mark.style;
            // Neighbouring marks often share a style, so it is written just where it differs from
            // the previous mark's. The first mark always brings one.
            const bool newStyle = !previous || style != *previous;
            out << mark.kind << mark.rect << mark.lines << (mark.kind == MarkKind::Text ? QString() : mark.value.text())
                << newStyle;
            if (newStyle) {
                out << style.font << style.size << style.bold << style.italic << style.underline << style.align
                    << style.color << style.fill << style.pen;
            }
            previous = &style;
        }
    }
    return qCompress(bytes, fastCompression);
}

Page unpack(const QByteArray& packed)
{
    QDataStream in(qUncompress(packed));
    // All marks return in one block: their order is kept, but not the bands or heights.
    Page page{.blocks = {Block()}};
    in >> page.number >> page.size;
    // Declared outside the loop so that a mark without a style of its own keeps the one before it.
    Mark mark;
    while (!in.atEnd()) {
        QString source;
        bool newStyle = false;
        in >> mark.kind >> mark.rect >> mark.lines >> source >> newStyle;
        if (Style& style = mark.style; newStyle) {
            in >> style.font >> style.size >> style.bold >> style.italic >> style.underline >> style.align >>
                style.color >> style.fill >> style.pen;
        }
        mark.value = source;
        page.blocks.front().marks.push_back(mark);
    }
    return page;
}

} // namespace

PageStore::PageStore()
{
    if (!m_file.open())
        throw FileError::writing(m_file.fileTemplate(), m_file.errorString());
}

void PageStore::add(const Page& page)
{
    const qint64 end = m_file.size();
    m_file.seek(end);
    QDataStream out(&m_file);
    out << pack(page);
    if (out.status() != QDataStream::Ok || !m_file.flush())
        throw FileError::writing(m_file.fileName(), m_file.errorString());
    // Recorded after the flush has succeeded, so a failed write does not count as a page.
    m_offsets.push_back(end);
}

// The record carries its own length, so reading stops at its end. An index out of range throws
// `std::out_of_range`.
Page PageStore::at(int index)
{
    m_file.seek(m_offsets.at(index));
    QDataStream in(&m_file);
    QByteArray packed;
    in >> packed;
    if (in.status() != QDataStream::Ok)
        throw FileError::reading(m_file.fileName(), m_file.errorString());
    return unpack(packed);
}

} // namespace orbelin::report
