/*
 * Opens the letters form from the engine's letters hook and checks that it receives the engine and
 * the engine's event list. A form registered under the real form's name copies its parameters into
 * a variable of the test.
 */
#include "claims/forms/exchange_letters.h"
#include "claims/tested_engine.h"

#include "claims/exchange.h"
#include "office/form_names.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

/// Stands in for the letters form: it keeps what it was opened with.
class LettersStandIn : public KivForm {
public:
    LettersStandIn(Context& ctx, office::LetterEvents* seen) : KivForm(ctx, {.caption = "Brieven"}), m_seen(seen) {}

protected:
    bool initvar() override
    {
        if (const auto* given = parameters().get<office::LetterEvents>())
            *m_seen = *given;
        return false;
    }

private:
    // Belongs to the test, so the copy is still there when the form is gone.
    office::LetterEvents* m_seen;
};

class ExchangeLettersTest : public FormTest {};

TEST_F(ExchangeLettersTest, AnImportsEventsOpenTheLettersFormWithTheEngine)
{
    office::LetterEvents seen;
    ui.forms().add(formNames::wrdDossierAuto,
                   [&seen](Context& c) { return std::make_unique<LettersStandIn>(c, &seen); });
    claims::TestedExchange engine(ctx);
    claims::makeLettersThroughForms(engine, ui.forms());
    engine.Events.addevent("XWZ", "000101");
    ASSERT_TRUE(engine.letters);
    ui.run([&] { engine.letters(engine.Events, engine); });
    // Compared by address: the form gets the engine's own list, not a copy of it.
    EXPECT_EQ(seen.events, &engine.Events);
    EXPECT_EQ(seen.exchange, &engine);
}

} // namespace
} // namespace orbelin::test
