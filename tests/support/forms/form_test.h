#pragma once

#include "support/firm/firm.h"
#include "support/forms/form_driver.h"

namespace orbelin::test {

/// The fixture for windows: a firm, and `ui` to work the forms of its user. Register them with `ui.forms()`.
class FormTest : public FirmTest {
protected:
    FormDriver ui{ctx};
};

} // namespace orbelin::test
