#pragma once

#include "ui/builder.h"

namespace orbelin {

class ComboBox;
class KeyInput;
class TextBox;

/// The postcode and municipality of an address: the postcode is checked against the postcode table, and the
/// municipality is chosen from those of that postcode, or typed freely while there is no postcode.
struct PostcodeInput {
    KeyInput& post;
    ComboBox& gemeente;
    TextBox& gemeente2;

    /// The three boxes side by side, to be placed in the layout.
    Item item() const;
};

struct PostcodeOptions {
    /// An unknown postcode is let through and marked; the municipality is then always typed.
    bool AllowInvalidInput = false;
};

/// Both bindings are usually fields of the form's record, or of the lines on the same page.
PostcodeInput postcodeInput(KivForm& form, Binding postcode, Binding municipality, PostcodeOptions options = {});

} // namespace orbelin
