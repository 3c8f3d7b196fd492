/*
 * Checks how DoForm opens a form by name with a code, or brings forward and reuses one that is
 * open already. The tests go through the doForm helper, which runs the call inside the simulated
 * interface, and then read back the parameter list the active form received. A small invoice form
 * stands for documents, while the transporter forms registered by the base fixture stand for
 * master data.
 */
#include "dataentry/forms/do_form.h"
#include "sample_forms.h"

namespace orbelin::test {
namespace {

/// The transporters, and an invoice form that counts how often it was made.
class DoFormTest : public DataFormTest {
protected:
    DoFormTest()
    {
        ui.forms().add("factuur", [this](Context& user) {
            // Goes up once for each form built, so an unchanged count shows that the open form was
            // kept.
            ++made;
            auto form = std::make_unique<KivForm>(user, FormOptions{.status = FormStatus::Browse});
            form->setContent(Fields{{"Klant", form->text(klpx::kl_nam)}});
            return form;
        });
        add("000001", "DHL");
        add("000002", "Bpost");
        add("000003", "PostNL");
    }

    void doForm(const QString& name, const QString& code, const DoFormOptions& options = {})
    {
        ui.run([=, this] { DoForm(ui.context(), name, code, options); });
    }
    QList<Value> arguments() const { return ui.form().parameters().values; }

    int made = 0;
};

TEST_F(DoFormTest, ADocumentFormStartsAnewOnlyWhileItIsBrowsing)
{
    doForm("Factuur", "000042", {.kind = "F", .print = true, .close = true});
    // The list holds kind, code, print and close in that order; further down a close that is off
    // is dropped from the end, giving K, 000043, false.
    EXPECT_EQ(arguments(), (QList<Value>{"F", "000042", true, true}));

    ui.run([this] { ui.form().setStatus(FormStatus::Edit); });
    doForm("factuur", "000043", {.kind = "F"});
    EXPECT_EQ(made, 1) << "an edit in progress is not disturbed";
    EXPECT_EQ(ui.activeName(), "factuur");
    EXPECT_EQ(ui.form().parameters().text(2), "000042");

    ui.run([this] { ui.form().setStatus(FormStatus::Browse); });
    doForm("factuur", "000043", {.kind = "K"});
    EXPECT_EQ(made, 2);
    EXPECT_EQ(arguments(), (QList<Value>{"K", "000043", false}));

    doForm("factuur", {}, {.print = true});
    EXPECT_EQ(made, 2) << "without a code the open form only comes forward";
}

TEST_F(DoFormTest, AMasterFormOpensOnTheRecordAndGoesThereWhenOpenAlready)
{
    doForm("transprec", "000001", {.edit = true});
    EXPECT_EQ(arguments(), (QList<Value>{"000001", false, false, false, true}));
    EXPECT_EQ(ui.text("tr_naam"), "DHL");
    EXPECT_EQ(status(), RecordStatus::Edit);

    doForm("transp", "000002");
    EXPECT_EQ(arguments(), (QList<Value>{"000002", false, false}));
    EXPECT_EQ(ui.text("tr_naam"), "Bpost");
    EXPECT_EQ(status(), RecordStatus::Browse);

    // Puts another form in front, so that the next call has to bring transp back as well as move
    // it to 000003.
    doForm("zending", {});
    doForm("transp", "000003", {.edit = true});
    EXPECT_EQ(ui.activeName(), "transp");
    EXPECT_EQ(ui.text("tr_naam"), "PostNL");
    EXPECT_EQ(status(), RecordStatus::Edit);
}

} // namespace
} // namespace orbelin::test
