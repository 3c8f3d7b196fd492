#include "core/forms/hot_key_actions.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"

namespace orbelin::test {
namespace {

/// Installations that have some of the forms that the hot keys open.
class HotKeyActionsTest : public FormTest {
protected:
    void install(const QString& name)
    {
        ui.forms().add(name, [](Context& user) {
            auto form = std::make_unique<KivForm>(user, FormOptions{});
            form->setContent(form->text({}));
            return form;
        });
    }
    void run(void (*action)(Context&))
    {
        ui.run([this, action] { action(ui.context()); });
    }
};

TEST_F(HotKeyActionsTest, EachOpensItsFormWhereTheInstallationHasIt)
{
    run(Printers_Setup);
    run(kivDigitaalArchiefOpties);
    EXPECT_EQ(ui.activeName(), "") << "nothing happens without the form";

    install("printers_setup");
    run(Printers_Setup);
    EXPECT_EQ(ui.activeName(), "printers_setup");

    install("messageserver");
    install("kivdownload");
    run(showMessageServer);
    EXPECT_EQ(ui.activeName(), "printers_setup") << "the messages only while the message server runs";
    ctx.appl.messageserver = true;
    run(showMessageServer);
    EXPECT_EQ(ui.activeName(), "messageserver");
    run(downloadUpdate);
    EXPECT_EQ(ui.activeName(), "kivdownload");
}

} // namespace
} // namespace orbelin::test
