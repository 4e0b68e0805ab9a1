#!/usr/bin/env python3
"""tools/check-engine-folders.py on small engine trees, and on the real engine."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "check-engine-folders.py"


def run(engine_dir):
    return subprocess.run([sys.executable, str(TOOL), str(engine_dir)], capture_output=True, text=True)


class CheckEngineFoldersTest(unittest.TestCase):
    def tree(self, files):
        """An engine/ folder holding FILE -> [included "engine/..." paths]."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        engine = pathlib.Path(tmp.name) / "engine"
        for name, includes in files.items():
            path = engine / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "engine/{i}"\n' for i in includes) + "int x;\n")
        return engine

    def test_cycles_are_found_and_each_listed_once_with_the_file_of_every_step(self):
        cases = [
            # (files, cycles expected in the output)
            ({"a/A.h": ["b/B.h"], "b/B.cpp": ["a/A.h"]}, ["a -> b -> a"]),
            ({"a/A.h": ["b/B.h"], "b/B.h": ["c/C.h"], "c/C.cpp": ["a/A.h"]}, ["a -> b -> c -> a"]),
            # two cycles through one folder
            ({"a/A.h": ["b/B.h", "c/C.h"], "b/B.h": ["a/A.h"], "c/C.h": ["a/A.h"]}, ["a -> b -> a", "a -> c -> a"]),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                result = run(self.tree(files))
                self.assertEqual(result.returncode, 1, result.stdout)
                listed = [l.strip() for l in result.stdout.splitlines() if l.startswith("  ") and not l.startswith("    ")]
                self.assertEqual(listed, expected)
                for name in files:
                    self.assertIn(": engine/" + name, result.stdout)

    def test_layers_pass(self):
        cases = [
            {"a/A.h": ["b/B.h"], "b/B.h": ["c/C.h"], "a/A.cpp": ["c/C.h"]},
            # a folder including its own headers, and includes that are not of engine folders
            {"a/A.h": ["a/Other.h"], "a/A.cpp": ["a/A.h", "b/B.h"], "b/B.h": []},
        ]
        for files in cases:
            with self.subTest(files=files):
                result = run(self.tree(files))
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_the_engine_has_no_cycle(self):
        result = run(ROOT / "engine")
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
