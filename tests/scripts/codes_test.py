#!/usr/bin/env python3
"""scripts/codes on small source trees: a document letter or standard section written out where it is one fails,
the same text where it is a language, a flag or a first line does not."""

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
}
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
                   ('row.set(f_rfpx::rf_rnr, QStringLiteral("000020"));', "codes::standardSection")]
        line = CLEAN.count("\n") + 1
        for code, name in planted:
            with self.subTest(code=code):
                result, out = self.check(self.tree({"src/docflow/planted.cpp": CLEAN + code + "\n"}))
                self.assertEqual(result, 1, out)
                self.assertIn(f"src/docflow/planted.cpp:{line}:", out)
                self.assertIn(f"write {name}", out)

    def test_other_uses_and_sample_firms_pass(self):
        result, out = self.check(self.tree({"src/docflow/clean.cpp": CLEAN,
                                            "src/setup/sample/invoices.cpp": 'newInvoiceHeader("F", n, d);\n'}))
        self.assertEqual(result, 0, out)


if __name__ == "__main__":
    unittest.main()
