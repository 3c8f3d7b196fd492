/*
 * Tests two steps of handling a received record that need no engine and no database. One reads a
 * fixed-width line, with the line behind it, into the blocks kept for the vehicle and into the
 * dossier row; the other turns a list of field changes into event codes and calls back for the
 * stamps.
 */
#include "claims/received_record.h"

#include "schema/dossiers.h"

#include <gtest/gtest.h>

namespace orbelin::claims {
namespace {

// Builds a line of 132 characters with the block number in front. Text is laid over the blanks at
// a position counted from 1, so line(12, 3, "1ABC23") starts with 121ABC23 and keeps its width.
QString line(int block, int position = 0, const QString& text = {})
{
    QString made = QString("%1").arg(block, 2, 10, QChar('0')).leftJustified(132);
    if (position > 0)
        made.replace(position - 1, text.size(), text);
    return made;
}

TEST(ReceivedRecordStep, OneLineAtATimeTakesTheVehicleBlocksAndTheOffersFlag)
{
    QString executions = line(62);
    // Five pairs, 22 positions apart, that are read back joined as A1B2C3D4E5.
    for (const auto& [position, pair] : {std::pair{3, "A1"}, {25, "B2"}, {47, "C3"}, {69, "D4"}, {91, "E5"}})
        executions.replace(position - 1, 2, pair);
    struct Case {
        QString line;
        QString next;
        bool vin;
        bool read;
    };
    const std::vector<Case> cases = {
        {line(12, 3, "1ABC23"), line(13, 119, "2XYZ999"), false, true},
        {line(61, 3, "MODEL123"), {}, false, true},
        {executions, {}, true, true},
        {line(41), {}, false, true},
        {line(41), {}, true, false}, // a vehicle answer reads nothing but the vehicle
        {line(7), {}, true, false},
        {line(7), {}, false, true},
    };
    // Kept over all cases, so the checks below also show that a later line does not wipe what an
    // earlier one filled.
    FixedBlocks fixed;
    db::Row dossier(dossiers::table);
    dossier.set(dossiers::ds_woffgn, true);
    for (const Case& step : cases)
        EXPECT_EQ(readOwnBlock(fixed, dossier, step.line, step.next, step.vin), step.read) << step.line.toStdString();
    EXPECT_EQ(fixed.registration.size(), 132);
    EXPECT_EQ(fixed.registration13.mid(118, 7), "2XYZ999");
    EXPECT_EQ(fixed.model, "MODEL123");
    EXPECT_TRUE(fixed.hasModel);
    EXPECT_EQ(fixed.executions, "A1B2C3D4E5");
    EXPECT_FALSE(dossier[dossiers::ds_woffgn]);
}

TEST(ReceivedRecordEvents, AClosingAndTheFirstOtherChangeRaiseTheirEventsOnce)
{
    using Change = KivInformex::Change;
    // Three rows have another code than 98, yet XWZ comes once. Of the two rows with code 98 one
    // goes to y, the value that closes, so XFA is added once; the two stamps are one from each
    // callback.
    const std::vector<Change> changes = {
        {.dossier = {}, .oms = {}, .oldValue = {}, .newValue = "ERROR", .error = true, .informex = "12"},
        {.dossier = {}, .oms = {}, .oldValue = "a", .newValue = "b", .error = false, .informex = "12"},
        {.dossier = {}, .oms = {}, .oldValue = "n", .newValue = "y", .error = false, .informex = "98"},
        {.dossier = {}, .oms = {}, .oldValue = "c", .newValue = "d", .error = false, .informex = "13"},
        {.dossier = {}, .oms = {}, .oldValue = "y", .newValue = "n", .error = false, .informex = "98"},
    };
    int stamps = 0;
    const QStringList raised = platformEvents(changes, {.closes = [](const QString& value) { return value == "y"; },
                                                        .closed =
                                                            [&](QStringList& events) {
                                                                ++stamps;
                                                                events << "XFA";
                                                            },
                                                        .changed = [&] { ++stamps; }});
    EXPECT_EQ(raised, (QStringList{"XWZ", "XSL", "XFA"}));
    EXPECT_EQ(stamps, 2);
}

} // namespace
} // namespace orbelin::claims
