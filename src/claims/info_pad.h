#pragma once

#include "platform/db/row.h"

#include <vector>

/// The info pad that the platform's calculation module gives back: a chain of fields "@" code "@" value, the key of
/// the dossier first, then mapped dossier fields and the rows of the dossier's calculation.
namespace orbelin::claims {

class InformexMapping;
struct MappingRow;

struct InfoPad {
    /// The text began with the key field.
    bool valid = false;
    /// The digits of the key, as a six-digit code.
    QString dossier;
    /// The mapped fields, in their order, each with its value as received.
    std::vector<std::pair<const MappingRow*, QString>> fields;
    /// The rows of `dosauxgb`, `dosauxst` and `dosauxns`, numbered 000020, 000040 ... per table in reading order.
    std::vector<db::Row> globalCodes;
    std::vector<db::Row> standardOperations;
    std::vector<db::Row> otherOperations;
};

/// Reads an info pad; its lines are joined first, so that a field may run over several lines. A code of the mapping
/// is a dossier field; of the others, M5, N1 (with the N3, N4 and N5 that directly follow it) and P1 (with its P2, P4
/// and P5) are calculation rows, and the rest is passed over.
InfoPad readInfoPad(const QString& text, const InformexMapping& mapping);

} // namespace orbelin::claims
