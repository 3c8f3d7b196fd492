#pragma once

#include "platform/report/page.h"

#include <QTemporaryFile>

namespace orbelin::report {

/// Keeps pages in a scratch file, so that a preview of any length takes little memory. It keeps what is needed to
/// draw them. Members throw `FileError`.
class PageStore {
public:
    PageStore();

    int count() const { return int(m_offsets.size()); }
    void add(const Page& page);
    /// Counted from 0.
    Page at(int index);

private:
    QTemporaryFile m_file;
    std::vector<qint64> m_offsets;
};

} // namespace orbelin::report
