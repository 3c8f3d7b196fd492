#pragma once

#include "core/context.h"
#include "exchange/price_file_profile.h"

#include <QIODevice>

#include <functional>

// A supplier's price file read by its profile: each line finds the article of the supplier's reference in the
// profile's group, or makes it, writes the fields that the profile maps and the supplier's row with its new price
// and discount waiting to be applied. The articles of the group that a whole file no longer holds are then
// discontinued.

namespace orbelin::exchange {

/// Lines of a price file: at most 600 bytes each, cut at CR LF or a lone LF, in code page 1252.
class PriceFileLines {
public:
    explicit PriceFileLines(QIODevice& file) : m_file(file) {}

    /// The next line, padded or cut to 500 characters; false once no more than two bytes remain.
    bool next(QString& line);
    /// The length of the last line as read, before it was brought to 500 characters.
    qsizetype lastLength() const { return m_lastLength; }

private:
    QIODevice& m_file;
    qsizetype m_lastLength = 0;
};

inline constexpr int priceFileLineWidth = 500;

/// A number as price files write it: "12,50" and "12.50" are 12.5; with both signs the last one is the decimal sign
/// and the others group the thousands ("1.234,56" and "1,234.56" are 1234.56), as does a blank before a group of three
/// digits ("1 234,56"). Reading stops where the number ends; a text without digits is 0.
Decimal priceFileNumber(const QString& text);

/// The value of one target field (`ar_omn`, `lar_nwakp`, in any case) in a line, by the profile: the line's field
/// in the type of the target, or the field's default when the profile gives it no position. Empty for a target that
/// the profile does not map.
Value priceFileValue(const PriceFileProfile& profile, const QString& target, const QString& line, bool separated);

/// What the form adds to the profile.
struct PriceFileOptions {
    int copper = 1;                ///< 1 none, 2 copper (base 71), 3 preflex (base 79)
    bool keepDiscontinued = false; ///< "Artikeltype niet op 'Uitlopend' zetten"
};

struct PriceFileCounts {
    Decimal percent; ///< estimated from the length of the current line
    qint64 read = 0;
    qint64 added = 0;
    qint64 updated = 0;

    /// "  12.50 % Completed, 10 Records Processed, ..."
    QString text() const;
};

struct PriceFileResult {
    PriceFileCounts counts;
    bool started = false;    ///< false when the run was refused before it wrote anything
    bool complete = false;   ///< every line with a reference was read
    qint64 discontinued = 0; ///< articles of the group that the file no longer holds
};

struct PriceFileHooks {
    /// Called a few times a second and at the end, outside every transaction.
    std::function<void(const PriceFileCounts&)> shown;
    /// Asked between batches, outside every transaction: whether the user wants to stop.
    std::function<bool()> stopWanted;
};

/// Reads the profile's file. The lines commit in batches, so others keep working and a stop keeps what was read;
/// the articles of the group that the run did not meet are discontinued only when it read every line with a
/// reference. Refusals and failures are told to the user.
PriceFileResult readPriceFile(Context& ctx, const PriceFileProfile& profile, const PriceFileOptions& options,
                              const PriceFileHooks& hooks = {});

} // namespace orbelin::exchange
