/*
 * Applies a received dossier record line by line and turns the platform's changes into event
 * codes. In the pass the edition's own reader runs first, and its answer decides whether the
 * import mapping sees the line; readOwnBlock is such a reader and fills FixedBlocks and the
 * dossier row. The events stand apart from this and come from a list of changes and the edition's
 * callbacks.
 */
#include "claims/received_record.h"

#include "claims/mapping.h"
#include "schema/dossiers.h"

#include <algorithm>
#include <array>

namespace orbelin::claims {

namespace {

constexpr int blockWidth = 132;
constexpr char closingCode[] = "98";

} // namespace

void passRecordLines(Context& ctx, const InformexMapping& mapping, MappedRecord& mapped, const QString& text,
                     const ImportOptions& options, const OwnBlocks& own)
{
    const QStringList lines = exchangeLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString next = i + 1 < lines.size() ? lines[i + 1] : QString();
        if (own(blockOf(line), line, next))
            applyImportLine(ctx, mapping, mapped, line, next, options);
    }
}

QStringList platformEvents(const std::vector<KivInformex::Change>& changes, const PlatformEvents& rules)
{
    QStringList raised;
    bool changedByPlatform = false;
    for (const KivInformex::Change& change : changes) {
        if (change.error)
            continue;
        if (change.informex == closingCode) {
            // The platform closed the dossier; the letters follow its decision.
            if (!rules.closes(change.newValue))
                continue;
            raised << "XSL";
            rules.closed(raised);
        } else if (!std::exchange(changedByPlatform, true)) {
            // The exchange gives back the old flag and sets it, so three ordinary changes make one
            // stamp and one "XWZ".
            rules.changed();
            raised << "XWZ";
        }
    }
    return raised;
}

bool readOwnBlock(FixedBlocks& fixed, db::Row& dossier, const QString& line, const QString& next, bool vin)
{
    static constexpr std::array vinBlocks{12, 51, 52, 53, 61, 62};
    const int block = blockOf(line);
    // With `vin` a block 41 line returns here, so the dossier's offer flag stays as it is and the
    // mapping skips the line.
    if (vin && std::ranges::find(vinBlocks, block) == vinBlocks.end())
        return false;
    switch (block) {
    case 12:
        fixed.registration = line.leftJustified(blockWidth, ' ', true);
        // Set in both cases, so a later block 12 without a block 13 clears the earlier pair.
        fixed.registration13 = blockOf(next) == 13 ? next.leftJustified(blockWidth, ' ', true) : QString();
        break;
    case 41:
        dossier.set(dossiers::ds_woffgn, false);
        break;
    case 61:
        fixed.model = line.mid(2, 8);
        fixed.hasModel = true;
        break;
    case 62: {
        const QString filled = line.leftJustified(blockWidth, ' ', true);
        fixed.executions.clear();
        // Five two-character codes start at columns 3, 25, 47, 69 and 91. Blank ones are kept, so
        // the text has ten characters and a code's place in it tells its column.
        for (int position = 3; position <= 91; position += 22)
            fixed.executions += filled.mid(position - 1, 2);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace orbelin::claims
