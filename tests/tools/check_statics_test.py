#!/usr/bin/env python3
"""tools/check-statics.sh on small source files, and on the repository's own folders."""
import pathlib
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools" / "check-statics.sh"


def run(*dirs):
    return subprocess.run(["bash", str(TOOL), *map(str, dirs)], capture_output=True, text=True)


class CheckStaticsTest(unittest.TestCase):
    def flagged(self, source, name="Source.cpp"):
        """The names the check reports for one file holding `source`."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        (pathlib.Path(tmp.name) / name).write_text(source)
        result = run(tmp.name)
        names = [line.rsplit(": ", 1)[1] for line in result.stdout.splitlines() if line.startswith(tmp.name)]
        self.assertEqual(result.returncode, 1 if names else 0, result.stdout + result.stderr)
        return names

    def test_mutable_static_storage_is_reported(self):
        cases = [
            ("int counter = 0;\n", ["counter"]),
            ("namespace {\nstd::vector<int> seen;\n}  // namespace\n", ["seen"]),
            ("namespace a::b {\nstd::atomic<int> hits{0};\n}\n", ["hits"]),
            ("class A {\n public:\n  static inline std::mutex lock;\n};\n", ["lock"]),
            ("struct A {\n  static std::map<std::string, int> byName;\n  int Count();\n};\n", ["byName"]),
            ("void F() {\n  static int calls = 0;\n  ++calls;\n}\n", ["calls"]),
            ("void F(bool x) {\n  if (x) {\n    static std::string last;\n  }\n}\n", ["last"]),
            ("void F() {\n  auto g = [] {\n    static thread_local int n;\n  };\n}\n", ["n"]),
            ("int F() {\n  static std::vector<int> cache{1, 2};\n  return cache[0];\n}\n", ["cache"]),
            ("void F() {\n  static const char* kName = \"x\";\n}\n", ["kName"]),
            ("const char* kShader = R\"(\nuniform vec2 uScreen;\n)\";\n", ["kShader"]),
            ("constexpr long kBig = 2'000'000'000;  // it's big\nvoid G() {\n  static int after;\n}\n", ["after"]),
            ("struct A {\n  void Update() { static bool once = false; }\n};\n", ["once"]),
            ("class A {\n  static inline std::function<void()> hook;\n};\n", ["hook"]),
            ("std::atomic<int> hits(0);\nvoid F() {\n  static std::string last(\"none\");\n}\n", ["hits", "last"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(self.flagged(source), expected)

    def test_constants_handles_and_other_code_pass(self):
        cases = [
            "const int kMax = 3;\nconstexpr const char* kA = \"a\";\nconst char* const kB = \"b\";\n",
            "const std::string& Name() {\n  static const std::map<std::string, int> kNames = {{\"a\", 1}};\n"
            "  static constexpr int kLimit = 4;\n  return kNames.begin()->first;\n}\n",
            "class A {\n  static inline engine::Ref<A> Instance;\n"
            "  static inline engine::StateField<S, int> count{&S::count};\n"
            "  static inline StateEvent<S, int> Changed{&S::Changed};\n"
            "  static inline PersistentInt coins{kCoins, 100};\n"
            "  static inline const std::string kKey = \"k\";\n"
            "  static A& Get();\n  static int Count(int x = 3);\n  int member = 0;\n  std::vector<int> list = {1, 2};\n};\n",
            "void F(int x = 3);\nvoid H(int, const char*);\nint G() {\n  int local = 0;\n  return local;\n}\n",
            "const char* const kShader = R\"x(\nuniform vec2 uScreen; )\"\nout vec4 frag;\n)x\";\n",
            "// static int x;\n/* int y;\n   static int z; */\n",
            "extern char** environ;\nenum class E { A = 1, B };\nusing X = int;\ntemplate <class T>\nusing Y = T;\n",
            "class B : public A {\n  void Update() override { static_cast<void>(0); }\n};\n",
            "struct Row {\n  int a;\n  char c = '{';\n};\n",
        ]
        for source in cases:
            with self.subTest(source=source):
                self.assertEqual(self.flagged(source, "Source.h"), [])

    def test_the_repository_passes(self):
        result = run()
        self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
