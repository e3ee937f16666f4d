#!/usr/bin/env python3
"""The include checker on small trees of its own: what it lets through, and that it fails,
naming file and line, on an include against the tables."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "layers"))
import check_layers  # noqa: E402

DOC = """# Layers

| folder | what lives there | may include |
|---|---|---|
| `engine/base/` | maths | — |
| `engine/scene/` | objects | `engine/base/` |
| `engine/world/` | the reset of all | `engine/` |
| `game/toolkit/` | helpers | `engine/` |
| `game/core/` | the profile | `game/toolkit/` |
| `game/draw/` | one mode | `game/core/` |
| `game/rope/` | the other mode | `game/core/` |
| `game/ui/` | menus | `game/draw/`, `game/rope/` (and so the rest) |

Another table, not about includes:

| folder | what it is |
|---|---|
| `game/bogus/` | ignored |
"""

# A tree every case starts from; it follows the table.
BASE_TREE = {
    "engine/base/Vector.h": "#pragma once\n#include <cmath>\n",
    "engine/scene/Object.h": '#include "engine/base/Vector.h"\n',
    "game/core/Profile.h": '#include "engine/scene/Object.h"\n',
    "game/draw/Toilet.cpp": '// a comment\n#include "game/core/Profile.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_checker(self, extra_files, doc=DOC):
        with tempfile.TemporaryDirectory() as root:
            for path, text in {**BASE_TREE, **extra_files}.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            doc_path = os.path.join(root, "architecture.md")
            with open(doc_path, "w", encoding="utf-8") as f:
                f.write(doc)
            return check_layers.check(root, doc_path)

    def test_a_tree_that_follows_the_table_passes(self):
        self.assertEqual(self.run_checker({}), [])

    def test_allowed_includes_pass(self):
        cases = {
            "a new file in a known folder": {"game/draw/Car.cpp": '#include "game/draw/Toilet.h"\n'},
            "reached through another row": {"game/ui/Menu.cpp": '#include "game/toolkit/F.h"\n'},
            "a parent entry allows its children": {"game/toolkit/F.h": '#include "engine/scene/O.h"\n'},
            "the menus know both modes": {
                "game/ui/Bar.cpp": '#include "game/draw/Toilet.h"\n#include "game/rope/Rope.h"\n'},
            "a row naming its own parent": {"engine/world/W.cpp": '#include "engine/scene/O.h"\n'},
            "system headers are not checked": {"engine/base/M.h": "#include <SDL2/SDL.h>\n"},
        }
        for name, files in cases.items():
            with self.subTest(name):
                self.assertEqual(self.run_checker(files), [])

    def test_includes_against_the_table_fail_naming_file_and_line(self):
        cases = {
            "upwards": ("game/core/Profile.cpp", '#include "game/core/Profile.h"\n'
                        '#include "game/ui/Menu.h"\n', 2, "game/core/ may not include game/ui/"),
            "between the modes": ("game/draw/Car.cpp", '#include "game/rope/Rope.h"\n', 1,
                                  "game/draw/ may not include game/rope/"),
            "engine into the game": ("engine/scene/Scene.cpp", '#include "game/core/Profile.h"\n',
                                     1, "engine/scene/ may not include game/core/"),
            "below, not listed": ("engine/base/Time.h", '#include "engine/scene/Object.h"\n', 1,
                                  "engine/base/ may not include engine/scene/"),
            "a folder no row holds": ("game/core/Cfg.cpp", '#include "game/bogus/X.h"\n', 1,
                                      "no folder of the tables holds"),
            "a bare file name": ("game/core/Cfg.cpp", '  #  include "Cfg.h"\n', 1,
                                 "no folder of the tables holds"),
        }
        for name, (path, text, line, message) in cases.items():
            with self.subTest(name):
                problems = self.run_checker({path: text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{path}:{line}: "), problems[0])
                self.assertIn(message, problems[0])

    def test_a_file_in_a_folder_with_no_row_fails(self):
        problems = self.run_checker({"game/web/Shell.cpp": '#include "game/core/Profile.h"\n'})
        self.assertEqual(len(problems), 1, problems)
        self.assertTrue(problems[0].startswith("game/web/Shell.cpp: no folder of the tables"))

    def test_a_circle_in_the_table_fails(self):
        doc = DOC.replace("| `game/toolkit/` | helpers | `engine/` |",
                          "| `game/toolkit/` | helpers | `engine/`, `game/ui/` |")
        problems = self.run_checker({}, doc)
        self.assertEqual(len(problems), 1)
        self.assertIn("circle", problems[0])
        self.assertIn("game/toolkit/", problems[0])

    def test_the_command_fails_on_a_bad_include(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            os.makedirs(os.path.join(root, "game", "core"))
            with open(os.path.join(root, "docs", "architecture.md"), "w") as f:
                f.write(DOC)
            with open(os.path.join(root, "game", "core", "P.cpp"), "w") as f:
                f.write('#include "game/draw/Toilet.h"\n')
            self.assertEqual(check_layers.main(["--root", root]), 1)
            os.remove(os.path.join(root, "game", "core", "P.cpp"))
            self.assertEqual(check_layers.main(["--root", root]), 0)


if __name__ == "__main__":
    unittest.main()
