#pragma once

#include "support/firm/firm.h"
#include "support/forms/form_driver.h"

#include <QDir>

namespace orbelin::test {

/// The fixture for windows: a firm, and `ui` to work the forms of its user. Register them with `ui.forms()`.
class FormTest : public FirmTest {
protected:
    // The firm has its document archive: a print on paper or by mail has the archive's input folder, and tells
    // nothing of it. A test of a PC without it empties the setting.
    FormTest() { ctx.sysvar.digitaal_archief_input_directory = QDir(ctx.appl.progdir).filePath("ARCHIEF/IN"); }

    FormDriver ui{ctx};
};

} // namespace orbelin::test
