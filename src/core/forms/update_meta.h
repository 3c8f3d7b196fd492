#pragma once

namespace orbelin {

class FormRegistry;

/// `kivupdatemeta`: brings every table in line with the program, showing each table on its way. Opened with the
/// version to store; it answers when the tables and the version are stored.
void registerUpdateMeta(FormRegistry& forms);

} // namespace orbelin
