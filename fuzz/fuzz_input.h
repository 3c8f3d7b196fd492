#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share. Each target is one program around one reader of outside input: it defines
// LLVMFuzzerTestOneInput, which is given one input and returns 0, and stops the program where the reader breaks a
// promise of its own. A crash, a sanitizer's report or an exception that the reader's callers do not expect is a fault.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace orbelin::fuzz {

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// The input cut at each line "--" into at most `most` parts, so that one input can hold several files.
QList<QByteArray> partsOf(const QByteArray& input, int most);

/// A folder of this program's own, emptied at its end; in memory where the system offers that.
QString scratchFolder();

/// Writes the file `name` of the scratch folder and returns its path.
QString scratchFile(const QString& name, const QByteArray& content);

/// Reports a broken promise, with the input's text, and stops the program as a crash does.
[[noreturn]] void broken(const char* promise, const QString& detail = {});

} // namespace orbelin::fuzz
