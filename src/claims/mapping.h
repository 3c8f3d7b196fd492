#pragma once

#include "platform/db/row.h"
#include "platform/expr/expression.h"
#include "platform/expr/scope.h"

#include <chrono>
#include <functional>
#include <span>
#include <vector>

namespace orbelin {
class Context;
}

/// The field mapping of the claims exchange (`informex`) as the exchange runs it: the rows in their order, with their
/// expressions parsed once per batch or import and run over the record at hand, and nothing else.
namespace orbelin::claims {

/// The record that the mapping works on: the rows of one dossier (`dossiers` and `dossiers2`) or of one project. A
/// field is found in the first row whose table has it.
class MappedRecord {
public:
    explicit MappedRecord(std::vector<db::Row*> rows) : m_rows(std::move(rows)) {}

    struct Place {
        db::Row* row = nullptr;
        const db::AnyField* field = nullptr;
        explicit operator bool() const { return field; }
    };
    Place find(const QString& name) const;
    const std::vector<db::Row*>& rows() const { return m_rows; }

    /// The fields as `.field` and `field`; nothing else is in reach.
    class Scope : public expr::Scope {
    public:
        /// `outer` answers what the record does not know.
        explicit Scope(const MappedRecord& record, const expr::Scope* outer = nullptr)
            : expr::Scope(outer), m_record(record)
        {
        }
        std::optional<Value> value(const QString& name) const override;
        std::optional<Value> member(const QString& owner, const QString& name) const override;

    private:
        const MappedRecord& m_record;
    };

private:
    std::vector<db::Row*> m_rows;
};

/// One mapping row, parsed.
struct MappingRow {
    db::Row row;
    QString code; ///< `if_informnr`, trimmed
    expr::Expression expression;
    expr::Expression exportCondition;
    expr::Expression importCondition;
    /// The import function, with its first "$" already put in place of the target.
    expr::Expression importFunction;
    /// The import target's name and that of the party name; each must be one field reference.
    QString target;
    QString relationName;
    /// Why an expression of the row could not be parsed, with its text; such a row is reported, never run. The export
    /// condition and the export expression each have their own, since a row whose condition does not hold is not sent
    /// and its expression never looked at.
    QString conditionError;
    QString exportError;
    QString importError;
};

/// The single field that a text names: "ds_vplaat" for ".ds_vplaat" or "ds_vplaat"; empty for anything else.
QString singleFieldReference(const QString& text);

class InformexMapping {
public:
    /// The rows of `informex` in their order, parsed.
    static InformexMapping load(Context& ctx);
    /// The same for rows at hand.
    explicit InformexMapping(std::vector<db::Row> rows);
    InformexMapping() = default;

    const std::vector<MappingRow>& rows() const { return m_rows; }
    /// The row of a platform code, compared exactly after trimming; null when there is none.
    const MappingRow* byCode(const QString& code) const;
    /// The import rows of one block, in their order.
    std::span<const MappingRow* const> importRows(int block) const;

private:
    std::vector<MappingRow> m_rows;
    std::vector<std::vector<const MappingRow*>> m_byBlock;
};

/// The line of 264 characters that the import reads: the block line, and the next line's characters from position 3
/// on when that line is the next block, each filled with blanks to 132.
QString workingLine(const QString& line, const QString& next);
/// The block number of a received line: its first two characters.
int blockOf(const QString& line);

/// A received text in the type of its target: a date from YYMMDD or YYYYMMDD (anything else is the empty date); a
/// number from its digits and point, with a last "+" or "-" for its sign; any other type takes the text unchanged.
Value importValue(const QString& text, ValueType type, QDate today);

/// What differs between the writers of outgoing messages.
struct ExportOptions {
    /// An info pad takes only the calculation rows, writes numbers with at least two decimals and `decimalSign`, and
    /// leaves out only empty texts.
    bool infoPad = false;
    QString decimalSign = ".";
    /// What a dossier message does to a text before it goes out: accents, signs that the platform reads.
    std::function<QString(const QString&)> cleanText;
    /// Further names the expressions may read, such as other rows by their table's name.
    const expr::Scope* tables = nullptr;
};

/// The value of an outgoing field as text: a text trimmed and in capitals, with "^" for every "@", a number in its
/// shortest form with a point, a date as DDMMYY, a logical as "Y" or "N".
QString exportText(const Value& value, const ExportOptions& options = {});

/// The fields of the record as the mapping sends them, code "@" value "@" one after the other, in the rows' order.
/// A row whose condition or expression cannot be run is told ("Ongeldige expressie : ") and left out.
QString exportFields(Context& ctx, const InformexMapping& mapping, const MappedRecord& record,
                     const ExportOptions& options = {});

/// What differs between the readers of received dossier records.
struct ImportOptions {
    /// The dossier update tests `if_impiff`; the simulation does not.
    bool testCondition = true;
    /// The simulation writes an empty value too; otherwise only `if_infupdleeg` lets one overwrite the field.
    bool writeEmpty = false;
    /// The garage edition reads a logical field as true exactly for "Y".
    bool logicalFromY = false;
    /// Whether `if_infrelatie` turns a party's platform number into its code (the claims-expert edition).
    bool partyNumbers = true;
    /// Each value written, with the field's value before the row.
    std::function<void(const MappingRow&, const MappedRecord::Place&, const Value& old)> changed;
    /// A party number that `relaties` does not know, as it was looked up (9 characters).
    std::function<void(const MappingRow&, const QString& number)> partyMissing;
    /// A row that failed, with the text to show.
    std::function<void(const QString& message)> failed;
};

/// Reads one received block line into the record through the rows of its block. `next` is the line after it, or
/// empty. A failing row is told and passed over; the others go on.
void applyImportLine(Context& ctx, const InformexMapping& mapping, MappedRecord& record, const QString& line,
                     const QString& next, const ImportOptions& options);

/// The outcome of an import row that failed: "error in expressie : " + target + "/" + code, two line ends, and why.
QString importErrorText(const MappingRow& row, const QString& details);

/// Replaces the whole mapping by `rows`, in their order and numbered 1, 2, 3 ..., in one transaction that waits for
/// another user's save to end, so that the last save wins whole. False, with the reason told, when the other save did
/// not end in time.
bool saveMapping(Context& ctx, std::vector<db::Row> rows, std::chrono::milliseconds patience = std::chrono::seconds(5));

} // namespace orbelin::claims
