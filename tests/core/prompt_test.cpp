#include "support/firm/firm.h"

namespace orbelin::test {

using PromptTest = FirmTest;

TEST_F(PromptTest, FillsInKindAndCaptionAndIgnoresUnknownKinds)
{
    EXPECT_EQ(Dsp_Message(ctx, "Klaar", MessageKind{0}), Answer::Ok);
    EXPECT_EQ(Dsp_Message(ctx, "Nooit", MessageKind{9}), Answer::None);
    EXPECT_TRUE(prompt.messages == (std::vector<Message>{{"Klaar", MessageKind::Information, "KIV"}}));
}

TEST_F(PromptTest, NobodyWaitsForTheUserInsideATransaction)
{
    EXPECT_THROW(ctx.db.transaction([&] {
        prompt.warn("Geen koers");
        prompt.notice("Bezig");
        prompt.warn("Geen koers");
        EXPECT_TRUE(prompt.messages.empty() && prompt.notices.isEmpty());
        prompt.ask("Doorgaan ?");
    }),
                 std::logic_error);
    EXPECT_EQ(prompt.takeTexts(), QStringList{"Geen koers"});
    EXPECT_EQ(prompt.notices, QStringList{"Bezig"});

    ctx.db.transaction([&] { prompt.warn("Geen koers"); });
    EXPECT_EQ(prompt.texts(), QStringList{"Geen koers"});
}

TEST_F(PromptTest, StoppedWorkStaysStopped)
{
    prompt.willStopAt(2);
    Progress progress(prompt, "Factureren", 5);
    EXPECT_TRUE(progress.step());
    EXPECT_FALSE(progress.step());
    EXPECT_FALSE(progress.step());
}

} // namespace orbelin::test
