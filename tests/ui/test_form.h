/*
 * Lets a test build a form from a lambda, open it, and record which hooks ran and in what order.
 */
#pragma once

#include "support/forms/form_test.h"
#include "ui/controls.h"

namespace orbelin::test {

/// A fixture whose tests declare a form on the spot.
class UiTest : public FormTest {
protected:
    using Content = std::function<Item(KivForm&)>;

    // Copies its arguments, because the form is built only when opened; variables that content
    // itself refers to must still exist then.
    void declare(const QString& name, const Content& content, const FormOptions& options = {})
    {
        ui.forms().add(name, [=](Context& user) {
            auto form = std::make_unique<KivForm>(user, options);
            form->setContent(content(*form));
            return form;
        });
    }

    void show(const Content& content, const FormOptions& options = {})
    {
        declare("proef", content, options);
        ui.open("proef");
    }

    void setStatus(FormStatus status)
    {
        ui.run([&] {
            ui.form().setStatus(status);
            ui.form().refreshform();
        });
    }

    /// A hook that notes its name in `steps`.
    Hook note(const QString& step)
    {
        return [this, step] { steps.append(step); };
    }

    // Empties the record as well, so the next call reports only later steps.
    QString takeSteps() { return std::exchange(steps, {}).join(' '); }

    QStringList steps;
};

} // namespace orbelin::test
