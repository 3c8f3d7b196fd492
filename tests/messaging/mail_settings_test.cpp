#include "messaging/mail_settings.h"

#include "platform/db/database.h"
#include "schema/nrpx.h"
#include "support/firm/firm.h"

namespace orbelin {
namespace {

class MailSettingsTest : public test::EmptyFirmTest {};

TEST_F(MailSettingsTest, TheMailTextsOfACodeLiveOnItsCounterOnceItsNumberingHasBegun)
{
    using namespace nrpx;
    const auto counters = [&](const QString& code) {
        return ctx.db.count(db::Query(table).where(nr_cod == code && nr_master == true));
    };
    // No counter, no texts: storing them writes nothing.
    EXPECT_FALSE(readDocumentMailTexts(ctx, "FAK"));
    storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur"});
    EXPECT_EQ(counters("FAK"), 0);

    ctx.db.insert(db::Row(table).set(nr_cod, "FAK").set(nr_master, true));
    storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur [nummer]", .body = "Beste klant", .review = true});
    const std::optional<DocumentMailTexts> stored = readDocumentMailTexts(ctx, "FAK");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->subject, "Factuur [nummer]");
    EXPECT_EQ(stored->body, "Beste klant");
    EXPECT_TRUE(stored->review);
    EXPECT_FALSE(stored->header);

    // The lists have no numbering of their own: their counter is made when first read.
    EXPECT_TRUE(readDocumentMailTexts(ctx, "LST"));
    EXPECT_EQ(counters("LST"), 1);
}

TEST_F(MailSettingsTest, OnlyAnAdministratorChangesWhatIsMailedWithADocument)
{
    using namespace nrpx;
    ctx.db.insert(db::Row(table).set(nr_cod, "FAK").set(nr_master, true).set(nr_emailsubject, "Uw factuur"));
    ctx.appl.permissions = true;
    ctx.appl.advancedaccess = false;
    EXPECT_FALSE(storeDocumentMailTexts(ctx, "FAK", {.subject = "Betaal op BE00 0000 0000 0000"}));
    EXPECT_EQ(prompt.takeTexts().size(), 1) << "he is told that he has no right";
    EXPECT_EQ(readDocumentMailTexts(ctx, "FAK")->subject, "Uw factuur");

    ctx.appl.advancedaccess = true;
    EXPECT_TRUE(storeDocumentMailTexts(ctx, "FAK", {.subject = "Factuur [nummer]"}));
    EXPECT_EQ(readDocumentMailTexts(ctx, "FAK")->subject, "Factuur [nummer]");
}

} // namespace
} // namespace orbelin
