#pragma once

#include "office/merge_data.h"

namespace orbelin {
class Context;
}

namespace orbelin::office {

/// Writes the merge data as a table file in the session's temporary folder, for other programs: `baseName` with the
/// table file's extension, or that name followed by 1, 2 and so on while another program holds it. A file that cannot
/// be written is a passing notice, since the merge itself reads the rows from memory. Returns the path, or nothing.
QString writeMergeDataFile(Context& ctx, const MergeData& data, const QString& baseName);

} // namespace orbelin::office
