#!/usr/bin/env python3
"""scripts/functions on small source trees: a long function fails, what only looks like one does not, and the allowed
list only shrinks."""

import unittest

from source_tree import SourceTreeCase


def body(lines):
    return "".join(f"    total += {n};\n" for n in range(lines))


class FunctionsCheck(SourceTreeCase):
    SCRIPT = "functions"

    def tree(self, files, allowed=""):
        return super().tree({**files, "scripts/functions.allowed": allowed})

    def test_planted_long_functions_fail_with_their_line(self):
        heads = ["int sum(int a)\n{\n",
                 "QString Form::caption() const noexcept\n{\n",
                 "Form::Form(Context& ctx)\n    : KivForm(ctx, {.caption = \"{\"}), m_rows{ctx.db}\n{\n",
                 "namespace orbelin {\nnamespace {\nauto total(int a) -> int {\n",
                 "class Form {\npublic:\n    void fill()\n    {\n",
                 "template <typename T>\nT pick(std::vector<T> v) requires std::integral<T>\n{\n"]
        for head in heads:
            with self.subTest(head=head):
                text = "// a comment { with a brace\n" + head + body(119) + "}\n" * (head.count("{") + 1)
                code, out = self.check(self.tree({"src/stock/planted.cpp": text}))
                self.assertEqual(code, 1, out)
                self.assertIn("src/stock/planted.cpp:", out)
                self.assertIn("more than 120", out)

    def test_what_only_looks_long_passes(self):
        table = "static const QHash<QString, int> codes = {\n" + "".join(
            f"    {{\"{n}\", {n}}},\n" for n in range(200)) + "};\n"
        literal = 'const char* text = R"(\n' + "{\n" * 200 + ')";\n'
        short = "int sum(int a)\n{\n" + body(110) + "    return [&] {\n" + body(5) + "    }();\n}\n"
        code, out = self.check(self.tree({"src/stock/table.cpp": table + literal + short,
                                          "src/stock/table.h": "namespace x {\nclass A {\n" + body(0) + "};\n}\n"}))
        self.assertEqual(code, 0, out)

    def test_allowed_list_only_shrinks(self):
        long_function = {"src/app/menu.cpp": "void makeMenu()\n{\n" + body(150) + "}\n"}
        for allowed, fails in [("app/menu.cpp makeMenu 153  # one line a bar\n", None),
                               ("app/menu.cpp makeMenu 152  # one line a bar\n", "has grown to 153 lines"),
                               ("app/menu.cpp makeMenu 153\n", "with a reason"),
                               ("app/menu.cpp makeMenu 153  # bars\napp/gone.cpp old 130  # gone\n", "not there"),
                               ("app/menu.cpp makeMenu 153  # bars\napp/menu.cpp short 130  # x\n", "not there")]:
            with self.subTest(allowed=allowed):
                code, out = self.check(self.tree(long_function, allowed))
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn(fails, out)
        shrunk = {"src/app/menu.cpp": "void makeMenu()\n{\n" + body(20) + "}\n"}
        code, out = self.check(self.tree(shrunk, "app/menu.cpp makeMenu 153  # one line a bar\n"))
        self.assertEqual(code, 1, out)
        self.assertIn("take it off the list", out)


if __name__ == "__main__":
    unittest.main()
