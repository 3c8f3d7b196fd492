#!/usr/bin/env python3
"""scripts/writes on small source trees: a write planted in a window fails, and the allowed list only shrinks."""

import unittest

from source_tree import SourceTreeCase

CLEAN_WINDOW = """
// ctx.db.save(row) in a comment is no write, nor is "ctx.db.remove(row)" in a text
void Form::show() { rows.remove(0); m_order.save(); text.insert(0, 'x'); ctx.db.rows(query); }
void Form::keep() { m_file.write(bytes); m_engine.commit(); m_runner.run(job); lines.store(buffer); }
"""


class WritesCheck(SourceTreeCase):
    SCRIPT = "writes"

    def tree(self, files, allowed=""):
        return super().tree({**files, "scripts/writes.allowed": allowed})

    def test_planted_writes_fail_each_with_its_line(self):
        writes = ["ctx.db.save(row);", "ctx.db\n        .remove(*line);", "database->insert(row);",
                  "berichtenOf(ctx).openfile().save(*row);", "ctx.db.transaction([&] { });",
                  "changes.push_back(db::increase(ar_vor, amount));", "db::Maintenance(ctx.db).setNote(name, text);",
                  "db::Maintenance tables(ctx.db); tables.pack();",
                  "archiveDatabase.execute(sql, values);", "m_archive->sqlexec(sql, values, types);",
                  "lines.store(ctx.db, db::RowSet::OnConflict::Refuse);", "databaseOf(ctx, dossier).save(row);",
                  "ctx.db.session().run(statement);", "db::Database& stock = ctx.db; stock.insert(row);",
                  "auto& target = m_ctx.db; target.remove(row);",
                  "std::unique_ptr<db::OutsideDatabase> archive; archive->execute(sql, {});",
                  "(void)UpdateDataField(ctx, table, tag, key, field, value);", "xInsert(ctx, table, record);",
                  "if (!xTableUpdate(ctx)) return;", "xRecall(ctx, alias, tag, key);",
                  "dynamic_cast<TableArea&>(xSELECT(ctx, alias)).write(row);",
                  "TableArea* area = areaOf(ctx); area->commit(db::RowSet::OnConflict::Refuse);"]
        line = CLEAN_WINDOW.count("\n") + 1
        for write in writes:
            with self.subTest(write=write):
                root = self.tree({"src/stock/forms/planted.cpp": CLEAN_WINDOW + write + "\n",
                                  "src/stock/movements.cpp": "void f() { ctx.db.save(row); }\n"})
                code, out = self.check(root)
                self.assertEqual(code, 1, out)
                self.assertIn(f"src/stock/forms/planted.cpp:{line}: a database write in a window", out)
                self.assertNotIn("movements.cpp", out)

    def test_member_declared_in_the_header_counts_for_its_source(self):
        root = self.tree({"src/office/forms/archive_form.h": "class F { db::OutsideDatabase* m_archive; };\n",
                          "src/office/forms/archive_form.cpp": "void F::keep() { m_archive->execute(sql, {}); }\n"})
        code, out = self.check(root)
        self.assertEqual(code, 1, out)
        self.assertIn("src/office/forms/archive_form.cpp:1: a database write in a window", out)

    def test_window_that_only_reads_and_calls_rules_passes(self):
        code, out = self.check(self.tree({"src/stock/forms/window.cpp": CLEAN_WINDOW}))
        self.assertEqual(code, 0, out)

    def test_allowed_count_is_exact(self):
        window = {"src/office/forms/letters_form.cpp": "ctx.db.insert(a);\nctx.db.remove(b);\n"}
        for allowed, fails in [("office/forms/letters_form.cpp 2  # moving\n", None),
                               ("office/forms/letters_form.cpp 1  # moving\n", "a database write in a window"),
                               ("office/forms/letters_form.cpp 3  # moving\n", "lower its count"),
                               ("office/forms/letters_form.cpp 2  # moving\nold/forms/gone.cpp 1  # moving\n",
                                "is allowed but writes nothing")]:
            with self.subTest(allowed=allowed):
                code, out = self.check(self.tree(window, allowed))
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn(fails, out)

    def test_allowed_entry_needs_a_reason(self):
        code, out = self.check(self.tree({}, "office/forms/letters_form.cpp 2\n"))
        self.assertNotEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
