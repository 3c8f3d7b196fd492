#pragma once

#include "platform/db/row.h"

#include <map>

namespace orbelin {

class RecordEditor;

/// How a field is compared with its example: plainly, from the example upward, below it, or as being empty.
enum class Comparison { Plain, From, Below, Empty };
using Comparisons = std::map<const db::AnyField*, Comparison>;

/// The condition that a row is like the example. A field without an example takes no part unless it must be empty.
/// Plainly compared, a text is found anywhere in its field, whatever the letter case, with * and ? as wildcards.
db::Expr exampleFilter(const db::Row& example, const Comparisons& comparisons = {});

/// The same for the examples in an editor's record, both its tables included.
db::Expr exampleFilter(RecordEditor& editor, const Comparisons& comparisons);

} // namespace orbelin
