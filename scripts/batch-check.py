#!/usr/bin/env python3
"""Checks the rules of the batched (unity) build over the sources, before anything is compiled.

A batch compiles several files of one target as one, so a name private to a file (a function,
variable or type of an anonymous namespace, a static function or variable, a namespace-scope
constant, a namespace alias, a macro left defined) meets the private names of the other files
of its batch. Two such names clash: a second definition breaks the build, a second overload
is silently called from the other file. Which files share a batch changes as files come and
go, so a private name must be unique within its whole target (library or test program).

A using-directive at namespace scope (global, named or anonymous namespace) stays open for the
files after it in the batch: a name added later to the namespace it opens can change which
function a later file calls. The program's libraries, benchmarks and fuzz targets may have none
(put it into the functions that need it, or qualify the names); the test programs are left out,
each of their files opens the namespaces it tests.

Lists every private name defined in two files of one target and every such using-directive,
and exits with 1 when there is one. Usage: scripts/batch-check.py [checkout]   (default: the
checkout this script is in)
"""
import glob
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))


# ---- The targets: which .cpp files are compiled together ------------------------------------

def cpp_in(folder):
    return sorted(glob.glob(os.path.join(folder, "*.cpp")))


def extra_sources(folder):
    """Files a folder's CMakeLists adds to its target with target_sources(... PRIVATE ...)."""
    cmake = os.path.join(folder, "CMakeLists.txt")
    if not os.path.exists(cmake):
        return []
    text = open(cmake, encoding="utf-8").read()
    files = []
    for m in re.finditer(r"target_sources\(\s*\S+\s+PRIVATE\s+([^)]*)\)", text):
        for word in m.group(1).split():
            path = word.replace("${CMAKE_SOURCE_DIR}", ROOT).replace("${CMAKE_CURRENT_SOURCE_DIR}", folder)
            if not os.path.isabs(path):
                path = os.path.join(folder, path)
            if path.endswith(".cpp"):
                files.append(os.path.normpath(path))
    return files


def targets():
    """Target name -> its .cpp files (cmake/Tegrion.cmake, tests/, bench/, fuzz/)."""
    result = {}
    # Libraries and test programs: each globs the .cpp files of its folder; the ui libraries
    # glob their ui folder; test programs may add files of other folders.
    for top in ("src", "tests", "bench"):
        for folder in sorted(glob.glob(os.path.join(ROOT, top, "**", ""), recursive=True)):
            folder = folder.rstrip(os.sep)
            files = cpp_in(folder) + extra_sources(folder)
            if top == "bench" and folder != os.path.join(ROOT, "bench") and files:
                files.append(os.path.join(ROOT, "bench", "WieImProgramm.cpp"))
            if len(set(files)) > 1:
                result[os.path.relpath(folder, ROOT)] = sorted(set(files))
    # Each fuzz target is one reader with the shared sanitizer options.
    fuzz = os.path.join(ROOT, "fuzz")
    gemeinsam = os.path.join(fuzz, "fuzz_asan.cpp")
    for f in cpp_in(fuzz):
        if f != gemeinsam and os.path.exists(gemeinsam):
            result[os.path.relpath(f, ROOT)] = [f, gemeinsam]
    return result


# ---- The private names of one file ----------------------------------------------------------

# What the walk needs of the code: names, numbers (so that 1e5 is no name), brackets and the
# punctuation of declarations; any other operator is left out.
TOKEN = re.compile(r"[A-Za-z_]\w*|\.?\d(?:[\w.']|[eEpP][+-])*|::|->|[{}()\[\]<>;,=:.]")

STRIP = re.compile(r"""(?=[/"'RuUL])   # a quick test of the first character
    (?://[^\n]*
  | /\*.*?\*/
  | R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
  | (?:u8|[uUL])?"(?:\\.|[^"\\\n])*"
  | (?:u8|[uUL])?'(?:\\.|[^'\\\n])*')
""", re.X | re.S)

MACRO_CALL = re.compile(r"^[A-Z][A-Z0-9_]*$")
# Hooks that a library finds by the type of their argument, one overload per type of a file.
OVERLOAD_HOOKS = {"PrintTo", "qHash", "swap"}
SPECIFIERS = {"static", "inline", "constexpr", "consteval", "constinit", "const", "extern", "thread_local",
              "volatile", "mutable", "virtual", "explicit", "friend", "typename", "unsigned", "signed"}


def strip_code(text):
    """The code without comments and literals; preprocessor lines blanked, lines kept."""
    text = STRIP.sub(lambda m: "\n" * m.group(0).count("\n") + ('""' if m.group(0)[-1:] in "\"'" else " "), text)
    lines = text.split("\n")
    out = []
    fortsetzung = False
    for line in lines:
        if fortsetzung or line.lstrip().startswith("#"):
            fortsetzung = line.endswith("\\")
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


DEFINE = re.compile(r"^[ \t]*#[ \t]*(define|undef)[ \t]+([A-Za-z_]\w*)", re.M)


def macros(text):
    """Macros a file defines and leaves defined: name -> line."""
    found = {}
    undefined = set()
    for m in DEFINE.finditer(text):
        if m.group(1) == "define":
            found.setdefault(m.group(2), text.count("\n", 0, m.start()) + 1)
        else:
            undefined.add(m.group(2))
    return {name: nr for name, nr in found.items() if name not in undefined}


PARTNER = {"(": ")", "[": "]", "{": "}"}


class Datei:
    """Walks the namespace-scope declarations of one file and collects its private names."""

    def __init__(self, code):
        self.code = code
        treffer = list(TOKEN.finditer(code))
        self.t = [m.group(0) for m in treffer]
        self.pos = [m.start() for m in treffer]
        # Each bracket's partner, found once: skipping a body is a jump.
        self.partner = {}
        offen = []
        for i, tok in enumerate(self.t):
            if tok in PARTNER:
                offen.append(i)
            elif tok in (")", "]", "}") and offen:
                self.partner[offen.pop()] = i
        self.i = 0
        self.names = {}   # name -> (line, kind)
        self.directives = []   # (line, namespace) of each using-directive at namespace scope

    def tok(self, k=0):
        j = self.i + k
        return self.t[j] if j < len(self.t) else ""

    def ident(self, k=0):
        s = self.tok(k)
        return bool(s) and (s[0].isalpha() or s[0] == "_")

    def line(self, j):
        """The line of a name's first appearance, which at namespace scope declares it."""
        m = re.search(r"\b%s\b" % re.escape(self.t[j]), self.code)
        return self.code.count("\n", 0, m.start()) + 1 if m else 0

    def skip_balanced(self):
        """From an opening bracket to just past its partner (the end when it has none)."""
        self.i = self.partner.get(self.i, len(self.t) - 1) + 1

    def skip_angles(self):
        depth = 0
        while self.i < len(self.t):
            s = self.tok()
            if s in PARTNER:
                self.skip_balanced()
                continue
            self.i += 1
            if s == "<":
                depth += 1
            elif s == ">":
                depth -= 1
                if depth == 0:
                    return
            elif s == ";":
                return

    def add(self, name, line, kind):
        if name not in OVERLOAD_HOOKS:
            self.names.setdefault(name, (line, kind))

    def scope(self, private):
        """Declarations up to the closing brace of the current namespace (or the end)."""
        while self.i < len(self.t):
            s = self.tok()
            if s == "}":
                self.i += 1
                return
            if s == ";":
                self.i += 1
                continue
            self.declaration(private)

    def declaration(self, private):
        s = self.tok()
        if s == "namespace":
            self.i += 1
            if self.tok() == "{":
                self.i += 1
                self.scope(True)
                return
            name = self.tok()
            line = self.line(self.i) if self.i < len(self.t) else 0
            while self.tok() not in ("{", "=", ";", ""):
                self.i += 1
            if self.tok() == "=":
                self.add(name, line, "namespace alias")
                while self.tok() not in (";", ""):
                    self.i += 1
                self.i += 1
            elif self.tok() == "{":
                self.i += 1
                self.scope(private)
            else:
                self.i += 1
            return
        if s == "extern" and self.tok(1) in ('""', "{"):
            self.i += 1 if self.tok(1) == "{" else 2
            if self.tok() == "{":
                self.i += 1
                self.scope(private)
                return
        if MACRO_CALL.match(s) and self.tok(1) == "(":
            # A macro call at namespace scope (TEST, Q_DECLARE_METATYPE, ...), with its body.
            self.i += 1
            self.skip_balanced()
            if self.tok() == "{":
                self.skip_balanced()
            elif self.tok() in ("->", "."):
                self.skip_to_end()   # BENCHMARK(f)->Arg(1)...;
            return
        self.statement(private)

    def statement(self, private):
        """One declaration: its name when it is private; skips it to its end."""
        heads = []           # tokens before the declarator's name ends
        specifiers = set()
        name = None
        line = 0
        qualified = False
        is_function = False
        while self.i < len(self.t):
            s = self.tok()
            if s == "template" and not heads:
                self.i += 1
                if self.tok() == "<":
                    self.skip_angles()
                continue
            if s == "[" and self.tok(1) == "[":
                self.skip_balanced()
                continue
            if s in ("__attribute__", "alignas", "__declspec", "decltype") and self.tok(1) == "(":
                self.i += 1
                self.skip_balanced()
                heads.append("decltype")
                continue
            if s in ("class", "struct", "union", "enum") and not heads:
                self.i += 1
                if self.tok() in ("class", "struct"):
                    self.i += 1
                while self.tok() == "[" and self.tok(1) == "[":
                    self.skip_balanced()
                if self.ident() and self.tok(1) in ("{", ":", "final"):
                    self.add_if(private, specifiers, self.tok(), self.line(self.i), "type")
                # A forward declaration, or a body, maybe with declarators behind it.
                while self.tok() not in ("{", ";", ""):
                    self.i += 1
                if self.tok() == "{":
                    self.skip_balanced()
                while self.tok() not in (";", ""):
                    if self.tok() in PARTNER:
                        self.skip_balanced()
                    else:
                        self.i += 1
                self.i += 1
                return
            if s == "using" and not heads:
                if self.tok(1) == "namespace":
                    start = self.i
                    while self.tok() not in (";", ""):
                        self.i += 1
                    line = self.code.count("\n", 0, self.pos[start]) + 1
                    self.directives.append((line, "".join(self.t[start + 2:self.i])))
                    self.i += 1
                    return
                self.i += 1
                if self.ident() and self.tok(1) == "=":
                    self.add_if(private, specifiers, self.tok(), self.line(self.i), "type alias")
                self.skip_to_end()
                return
            if s in ("typedef", "static_assert", "friend", "asm") and not heads:
                self.skip_to_end()
                return
            if s in SPECIFIERS:
                specifiers.add(s)
                self.i += 1
                continue
            if s == "<":
                self.skip_angles()
                heads.append(">")
                continue
            if s == "operator":
                # An operator: overloaded on its operands, never a clash by name alone.
                self.skip_to_end()
                return
            if s in ("(", "=", "{", "[", ";", ",", ":"):
                if heads and self.ident(-1):
                    name = self.tok(-1)
                    line = self.line(self.i - 1)
                    qualified = len(heads) > 1 and heads[-2] == "::"
                    is_function = s == "("
                break
            heads.append(s)
            self.i += 1
        if name and not qualified:
            self.add_if(private, specifiers, name, line, "function" if is_function else "variable")
        self.skip_to_end(function_like=is_function)

    def add_if(self, private, specifiers, name, line, kind):
        if private:
            self.add(name, line, kind)
        elif "static" in specifiers:
            self.add(name, line, "static " + kind)
        elif kind == "variable" and ("const" in specifiers or "constexpr" in specifiers) \
                and "extern" not in specifiers and "inline" not in specifiers:
            self.add(name, line, "constant")

    def skip_to_end(self, function_like=False):
        """Past the end of the current declaration: its ';' or its function body."""
        seen_paren = False
        ctor_init = False
        while self.i < len(self.t):
            s = self.tok()
            if s == ";":
                self.i += 1
                return
            if s == "(":
                self.skip_balanced()
                seen_paren = True
                continue
            if s == "[":
                self.skip_balanced()
                continue
            if s == "=":
                function_like = False
            if s == ":" and function_like and seen_paren:
                ctor_init = True
            if s == "{":
                prev = self.tok(-1) if self.i else ""
                body = function_like and seen_paren and (not ctor_init or prev in (")", "}"))
                self.skip_balanced()
                if body:
                    return
                continue
            if s == "}":
                return   # the end of the enclosing namespace: no ';' came
            self.i += 1


def private_names(path):
    """A file's private names (name -> (line, kind)) and its using-directives at namespace scope."""
    text = open(path, encoding="utf-8", errors="replace").read()
    d = Datei(strip_code(text))
    d.scope(False)
    names = dict(d.names)
    for name, line in macros(text).items():
        names.setdefault(name, (line, "macro"))
    return names, d.directives


# ---- The check ------------------------------------------------------------------------------

def main():
    cache = {}
    clashes = 0
    open_files = set()   # files whose using-directives stay open in their batch
    for target, files in sorted(targets().items()):
        where = {}
        for f in files:
            if f not in cache:
                cache[f] = private_names(f)
            for name, (line, kind) in cache[f][0].items():
                where.setdefault(name, []).append((f, line, kind))
            if not target.startswith("tests" + os.sep):
                open_files.add(f)
        for name, places in sorted(where.items()):
            if len(places) > 1:
                clashes += 1
                orte = ", ".join("%s:%d (%s)" % (os.path.relpath(f, ROOT), line, kind) for f, line, kind in places)
                print("%s: '%s' is private to more than one file: %s" % (target, name, orte))
    directives = 0
    for f in sorted(open_files):
        for line, namespace in cache[f][1]:
            directives += 1
            print("%s:%d: 'using namespace %s' at namespace scope stays open for the files after it "
                  "in its batch" % (os.path.relpath(f, ROOT), line, namespace))
    if clashes:
        print("batch rule: %d private name(s) defined in two files of one target; "
              "give each its own name or share one definition in a header" % clashes)
    if directives:
        print("batch rule: %d using-directive(s) at namespace scope; put each into the functions "
              "that need it or qualify the names" % directives)
    return 1 if clashes or directives else 0


if __name__ == "__main__":
    sys.exit(main())
