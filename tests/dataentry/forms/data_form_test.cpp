#include "dataentry/forms/navigation_bar.h"
#include "sample_forms.h"

namespace orbelin {
namespace {

using test::DataFormTest;

/// The toolbar's buttons that are on, by their tool tips.
QStringList enabled(KivNavBar& bar)
{
    bar.Refresh();
    QStringList on;
    for (QAction* action : bar.actions()) {
        if (action->isEnabled() && !action->isSeparator() && action != bar.picEmail())
            on.append(action->text());
    }
    return on;
}

TEST_F(DataFormTest, TheToolbarFollowsANewRecordAndAnUndoneNumberIsProposedAgain)
{
    KivNavBar bar(ui.context());
    EXPECT_THAT(enabled(bar), testing::IsEmpty());
    ui.open("transp");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Nieuw Record", "Sluit dit scherm af"));

    ui.type("<F5>");
    EXPECT_EQ(status(), RecordStatus::KeyEntry);
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Wijzigingen ongedaan maken"));
    ui.type("<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.focused(), "tr_naam");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Wijzigingen bewaren", "Wijzigingen ongedaan maken"));
    ui.type("DHL Express<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(nameOf("000001"), "DHL Express");
    EXPECT_THAT(enabled(bar), testing::ElementsAre("Nieuw Record", "Wijzig Record", "Opzoeken", "Record schrappen",
                                                   "Sluit dit scherm af"));

    ui.type("<F5>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
    ui.run([&] { bar.run(RecordCommand::Undo); });
    EXPECT_EQ(ui.answer("Ja"), "wenst u zeker wijzigingen ongedaan te maken ?");
    EXPECT_EQ(status(), RecordStatus::Browse);
    EXPECT_EQ(ui.text("tr_cod"), "000001");
    ui.type("<F5>");
    EXPECT_EQ(ui.text("tr_cod"), "000002");
}

} // namespace
} // namespace orbelin
