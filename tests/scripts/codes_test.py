#!/usr/bin/env python3
"""scripts/codes on small source trees: a document letter or standard section written out where it is one fails,
the same text where it is a language, a flag, a party's kind or a first line does not."""

import unittest

from source_tree import SourceTreeCase

SCHEMA = """
DB_TEXT(hf_doc, 1);               ///< "F" invoice, "K" credit note
DB_TEXT(hf_taal, 1);              ///< language: "N", "F", "E" or "D"
DB_TEXT(rf_rnr, 6);               ///< section code, in steps of 20
DB_TEXT(rf_det, 6);               ///< line code
"""
WRITER = """
db::Row newInvoiceHeader(const QString& kind, const QString& number, QDate date);
int lastLineCode(Context& ctx, const QString& section, QString number = {});
class InvoiceWriter { public: InvoiceWriter(QString kind, QString number); };
"""
CLEAN = """
// newInvoiceHeader("F", number, date) in a comment is no fault
void f(Context& ctx) {
    if (header[hf_taal] == "F") french();
    const QString flag = note[hl_geen] ? "T" : "F";
    row.set(rf_det, "000020").set(hf_doc, codes::invoiceLetter);
    newInvoiceHeader(codes::creditNoteLetter, number, date);
    lastLineCode(ctx, codes::standardSection, "000020");
    translate("F", text);
    const QString invoiceLanguage = "F";
    constexpr const char* openingLetter = "000020";
    Choices days{{"Feestdag", "F"}, {"Kosten", "K"}};
    switch (type) { case 'F': break; }
    return language == "F" ? "Note" : "Bon";
}
// The kind of a document in one function, of a party in the next.
Decimal turnover(Context& ctx, const QString& kind) { return sum(hf_doc == kind); }
Decimal open(Context& ctx, const QString& kind) { return kind == "K" ? cheques(ctx) : 0; }
"""
# The same name holds a document's kind in another file: there it is no party's kind.
OTHER = """
void view(const QString& kind) { if (kind == codes::creditNoteLetter) credit(); }
"""


class CodesCheck(SourceTreeCase):
    SCRIPT = "codes"

    def tree(self, files):
        return super().tree({"src/schema/f_hfpx.h": SCHEMA, "src/docflow/invoice_writer.h": WRITER, **files})

    def test_planted_letters_and_sections_fail_with_their_line_and_name(self):
        planted = [('newInvoiceHeader("F", number, date);', "codes::invoiceLetter"),
                   ('InvoiceWriter writer("K", number);', "codes::creditNoteLetter"),
                   ('lastLineCode(ctx, "000020");', "codes::standardSection"),
                   ('if (row[f_hfpx::hf_doc] == "K") credit();', "codes::creditNoteLetter"),
                   ('.where("F" != hf_doc)', "codes::invoiceLetter"),
                   ('row.set(f_rfpx::rf_rnr, QStringLiteral("000020"));', "codes::standardSection"),
                   # a name that says what it holds
                   ('class Transfer {\n    QString m_invoices = "F";', "codes::invoiceLetter"),
                   ('constexpr char creditNote[] = "K";', "codes::creditNoteLetter"),
                   ('static const QString order = "O", invoice = "F", slip = "L";', "codes::invoiceLetter"),
                   ('const QString firstSection{QStringLiteral("000020")};', "codes::standardSection"),
                   # a name that the function compares with a named letter or a letter's field
                   ('void f(const QString& kind) { if (kind == codes::invoiceLetter) g();\n    if (kind != "K") h(); }',
                    "codes::creditNoteLetter"),
                   ('void f(const QString& doc) { q.where(f_hfpx::hf_doc == doc);\n    if ("F" == doc) g(); }',
                    "codes::invoiceLetter"),
                   # a letter beside its document's name, also as a char
                   ("for (const auto& [letter, one] : {std::pair{'K', \"creditnota\"}}) use(letter, one);",
                    "codes::creditNoteLetter"),
                   ('Choices kinds{{"Factuur", codes::invoiceLetter}, {"Kredietnota", "K"}};',
                    "codes::creditNoteLetter")]
        for code, name in planted:
            with self.subTest(code=code):
                text = CLEAN + code + "\n"
                result, out = self.check(self.tree({"src/docflow/planted.cpp": text, "src/docflow/other.cpp": OTHER}))
                self.assertEqual(result, 1, out)
                self.assertIn(f"src/docflow/planted.cpp:{text.count(chr(10))}:", out)
                self.assertIn(f"write {name}", out)

    def test_a_member_holds_a_letter_where_its_header_or_source_compares_it(self):
        header = "class KindForm {\n    QString sel_soort = \"K\";\n};\n"
        source = "bool KindForm::chosen() { caption = sel_soort == codes::creditNoteLetter ? \"Kredietnota\" : \"\"; }"
        result, out = self.check(self.tree({"src/docflow/kind_form.h": header, "src/docflow/kind_form.cpp": source}))
        self.assertEqual(result, 1, out)
        self.assertIn("src/docflow/kind_form.h:2:", out)
        result, out = self.check(self.tree({"src/docflow/kind_form.h": header, "src/docflow/other_form.cpp": source}))
        self.assertEqual(result, 0, out)

    def test_other_uses_and_sample_firms_pass(self):
        result, out = self.check(self.tree({"src/docflow/clean.cpp": CLEAN, "src/docflow/other.cpp": OTHER,
                                            "src/setup/sample/invoices.cpp": 'newInvoiceHeader("F", n, d);\n'}))
        self.assertEqual(result, 0, out)


if __name__ == "__main__":
    unittest.main()
