#pragma once

#include "ui/form.h"

namespace orbelin {

class FormRegistry;

/// "Ingave paswoord": the password that opens the note of a quote. It answers true when the entry opens it; without a
/// password any entry does.
class QuotePasswordDialog : public KivForm {
public:
    explicit QuotePasswordDialog(Context& ctx);

private:
    void check();

    QString m_entry;
};

/// "Standaard brieven": the letters from which a quote takes its opening and closing texts. They are edited in place
/// and stored at once; "Overnemen" answers with the text of the current letter.
class StandardLetters : public KivForm {
public:
    explicit StandardLetters(Context& ctx);
};

void registerQuoteDialogs(FormRegistry& forms);

} // namespace orbelin
