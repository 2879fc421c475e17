#!/usr/bin/env python3
"""Lists every file operation by path outside src/platform, before anything is compiled.

Every open for writing, create, append, truncate, rename, copy and remove, and every folder made
or removed, goes through src/platform's walk from a held folder (platform/Dateitor.h, the writers
of StreamWrite.h and TextFile.h, haengeAnDatei): there a link another user planted in a shared
folder is judged before it is followed, a new file is made exclusively and a link is removed as
the link. A call by path anywhere else (QFile::remove, QDir::mkpath, QFile::open for writing,
QSaveFile, ::open with O_CREAT, std::ofstream, fopen for writing, ...) walks the path as the
system does and follows whatever stands there. Reading a file whose bytes leave the machine by
its path (curl_mime_filedata) is listed too: it goes through platform::liesDateiGeprueft.

A short list below names the exceptions, each by file, call and reason: the program's own files
outside the data folders. Everything else is listed as file:line and the script exits with 1.

What it reads: the code without comments and string literals, so a call named in a comment or a
text counts for nothing. A member call counts by the variable's declared type where the name is
one of many meanings (open, remove, rename, copy, save): a QBuffer opened for writing is no file.
A bare call without "::" of remove, rename, mkdir, rmdir, link or truncate is taken for a member
call and not listed; the program's own code spells the system's calls with "::". A call of the
*at family (unlinkat, openat, ...) acts from a folder its descriptor holds, one the platform's walk
opened: it is listed only with AT_FDCWD, which walks a path from the working folder.

Usage: scripts/pfad-check.py [folder ...]   (default: src of the checkout this script is in; in
each folder its subfolder "platform" is left out, and the exceptions are named relative to it)
       scripts/pfad-check.py --erwartet folder
           the fixture mode of the tests: passes where the check lists exactly the lines of the
           folder's files that carry the comment "// erwartet", and nothing else.
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

# (file relative to the scanned folder, call as listed, reason)
AUSNAHMEN = [
    ("app/Einzelinstanz.cpp", "QLockFile",
     "the single-instance lock in the user's own runtime folder (the system temp folder where there "
     "is none), no data folder; QLockFile makes it exclusively"),
    ("reports/ui/QtPrinterPort.cpp", "QTemporaryFile",
     "the PDF print's temporary file in the system temp folder, made exclusively (O_EXCL, 0600); the "
     "finished file reaches its target through writeFileAtomic"),
    ("reports/ui/QtPrinterPort.cpp", "QPrinter::setOutputFileName",
     "Qt's printer writes that same temporary file, which nobody else may swap in the sticky temp folder"),
]

ENDUNGEN = (".cpp", ".h", ".hpp", ".cc", ".cxx")

LITERAL = re.compile(r"""//[^\n]*
  | /\*.*?\*/
  | R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"
  | (?:u8|[uUL])?"(?:\\.|[^"\\\n])*"
  | (?:u8|[uUL])?'(?:\\.|[^'\\\n])*'
""", re.X | re.S)


def blank(text):
    return re.sub(r"[^\n]", " ", text)


def zerlege(text):
    """(code, mit_texten): both as long as text, lines kept. code has comments, string literals'
    contents and preprocessor lines blanked; mit_texten only the comments and preprocessor lines."""
    code, mit = [], []
    pos = 0
    for m in LITERAL.finditer(text):
        code.append(text[pos:m.start()])
        mit.append(text[pos:m.start()])
        s = m.group(0)
        if s.startswith("/"):
            code.append(blank(s))
            mit.append(blank(s))
        else:
            q = s.index(s[-1])   # the opening quote
            code.append(s[:q + 1] + blank(s[q + 1:-1]) + s[-1])
            mit.append(s)
        pos = m.end()
    code.append(text[pos:])
    mit.append(text[pos:])
    code, mit = "".join(code), "".join(mit)
    # Preprocessor lines (an #include names headers, a macro body is checked where it is used).
    zeilen_c, zeilen_m = code.split("\n"), mit.split("\n")
    weiter = False
    for i, z in enumerate(zeilen_c):
        if weiter or z.lstrip().startswith("#"):
            weiter = z.rstrip().endswith("\\")
            zeilen_c[i] = blank(z)
            zeilen_m[i] = blank(zeilen_m[i])
    return "\n".join(zeilen_c), "\n".join(zeilen_m)


def argumente(code, auf):
    """The text between the bracket at auf and its partner, and the count of its top-level
    arguments."""
    tiefe, i, kommas, inhalt = 0, auf, 0, False
    while i < len(code):
        c = code[i]
        if c in "([{":
            tiefe += 1
        elif c in ")]}":
            tiefe -= 1
            if tiefe == 0:
                return code[auf + 1:i], (kommas + 1 if inhalt else 0)
        elif c == "," and tiefe == 1:
            kommas += 1
        elif tiefe == 1 and not c.isspace():
            inhalt = True
        i += 1
    return code[auf + 1:], kommas + 1


# Types that write a file by its path as they are made or opened.
PFADTYPEN = ["QSaveFile", "QTemporaryFile", "QLockFile", "QTemporaryDir", "QPdfWriter", "QImageWriter",
             "QSettings", "std::ofstream", "std::fstream", "std::basic_ofstream", "std::basic_fstream"]
# Devices whose open for writing writes no file.
KEINE_DATEI = {"QBuffer", "QProcess", "QTcpSocket", "QLocalSocket", "QSslSocket", "QUdpSocket", "QSerialPort"}
DATEITYPEN = {"QFile", "QSaveFile", "QTemporaryFile"}
BILDTYPEN = {"QImage", "QPixmap", "QPicture"}

DEKLARATION = re.compile(r"\b(?:std::)?([A-Z]\w*)\s*(?:<[^;(){}]*>)?\s*[*&]?\s*\b([a-z_]\w*)\s*(?=[({=;,)])")
AUTO_DEKLARATION = re.compile(r"\bauto\s*[*&]?\s*([a-z_]\w*)\s*=\s*(?:new\s+|std::make_unique<\s*|std::make_shared<\s*)?([A-Z]\w*)\b")


def typen(code):
    """Variable or member name -> the types it is declared with in this file."""
    t = {}
    for m in DEKLARATION.finditer(code):
        t.setdefault(m.group(2), set()).add(m.group(1))
    for m in AUTO_DEKLARATION.finditer(code):
        t.setdefault(m.group(1), set()).add(m.group(2))
    return t


SCHREIBMODUS = re.compile(r"\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b")
SCHREIBFLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b")
LEERER_NAME = re.compile(r"^\s*(QString\s*\(\s*\)|\{\s*\}|\"\"|QStringLiteral\s*\(\s*\"\"\s*\))?\s*$")


def funde(code, mit):
    """(line, call) of every operation by path in one file."""
    gefunden = []
    zeile = lambda pos: code.count("\n", 0, pos) + 1
    t = typen(code)

    def melde(pos, was):
        gefunden.append((zeile(pos), was))

    for m in re.finditer(r"\bQFile\s*::\s*(remove|rename|copy|link|moveToTrash|resize)\s*\(", code):
        melde(m.start(), "QFile::" + m.group(1))
    for m in re.finditer(r"(?:\.|->)\s*(mkdir|mkpath|rmdir|rmpath|removeRecursively)\s*\(", code):
        melde(m.start(), "QDir::" + m.group(1))
    for m in re.finditer(r"\bQDir\s*(?:\([^;]*?\))?\s*\.\s*(remove|rename)\s*\(", code):
        melde(m.start(), "QDir::" + m.group(1))
    # Member calls of a file or folder variable.
    for m in re.finditer(r"\b([a-z_]\w*)\s*(?:\.|->)\s*(remove|rename|copy|link|moveToTrash|resize|open|save)\s*\(", code):
        name, was = m.group(1), m.group(2)
        arten = t.get(name, set())
        args, anzahl = argumente(mit, m.end() - 1)
        if was == "open":
            if arten & KEINE_DATEI or not SCHREIBMODUS.search(args):
                continue
            melde(m.start(), "QFile::open for writing")
        elif was == "save":
            if arten & BILDTYPEN and anzahl > 0 and not args.lstrip().startswith("&"):
                melde(m.start(), next(iter(arten & BILDTYPEN)) + "::save")
        elif arten & DATEITYPEN and was in ("remove", "rename", "copy", "link", "moveToTrash", "resize"):
            melde(m.start(), "QFile::" + was)
        elif "QDir" in arten and was in ("remove", "rename"):
            melde(m.start(), "QDir::" + was)
        elif was == "remove" and anzahl == 0 and not arten:
            # remove() without a name: the file's own (QFile); a container's takes an argument.
            melde(m.start(), "QFile::remove")
    # A temporary's open for writing: QFile(pfad).open(QIODevice::WriteOnly).
    for m in re.finditer(r"\b(QFile|QSaveFile)\s*\([^;]*?\)\s*\.\s*open\s*\(", code):
        if SCHREIBMODUS.search(argumente(mit, m.end() - 1)[0]):
            melde(m.start(), "QFile::open for writing")
    # Types that write by path: made as a variable, a temporary or on the heap.
    for typ in PFADTYPEN:
        t_re = re.escape(typ).replace("std::", r"(?:std::)")
        muster = (r"(?:\b" + t_re + r"\s*(?:<[^;(){}]*>)?\s+[a-z_]\w*\s*[({;=]"
                  r"|\b" + t_re + r"\s*[({]"
                  r"|make_(?:unique|shared)\s*<\s*" + t_re + r"\s*>"
                  r"|\bnew\s+" + t_re + r"\b)")
        for m in re.finditer(muster, code):
            melde(m.start(), typ)
    for m in re.finditer(r"\bsetOutputFileName\s*\(", code):
        if not LEERER_NAME.match(argumente(mit, m.end() - 1)[0]):
            melde(m.start(), "QPrinter::setOutputFileName")
    # The system's and the C library's calls.
    # A call of the *at family acts from the folder its descriptor holds (one the platform's walk
    # opened); only with AT_FDCWD does it walk a path from the working folder.
    def vomArbeitsordner(name, args):
        return not name.endswith(("at", "at64", "at2")) or "AT_FDCWD" in args

    for m in re.finditer(r"(?<![\w.>:])(::\s*)?(open|openat|open64|openat64)\s*\(", code):
        args = argumente(code, m.end() - 1)[0]
        if SCHREIBFLAGS.search(args) and vomArbeitsordner(m.group(2), args):
            melde(m.start(), "::" + m.group(2) + " for writing")
    for m in re.finditer(r"(?<![\w.>:])(::\s*)?(creat|unlink|unlinkat|renameat|renameat2|mkdirat|linkat|symlink|symlinkat"
                         r"|mkfifo|mkfifoat|mknod|mknodat|mkstemp|mkostemp|mkstemps|mkdtemp)\s*\(", code):
        if vomArbeitsordner(m.group(2), argumente(code, m.end() - 1)[0]):
            melde(m.start(), "::" + m.group(2))
    for m in re.finditer(r"(?<![\w.>])::\s*(rename|remove|mkdir|rmdir|link|truncate)\s*\(", code):
        melde(m.start(), "::" + m.group(1))
    for m in re.finditer(r"\bstd\s*::\s*(rename|remove)\s*\(", code):
        # std::remove of <algorithm> takes a range; the one of <cstdio> a name.
        if m.group(1) == "rename" or argumente(code, m.end() - 1)[1] == 1:
            melde(m.start(), "std::" + m.group(1))
    for m in re.finditer(r"(?<![\w.>])(?:::\s*|std\s*::\s*)?(fopen|fopen64|freopen)\s*\(", code):
        args = argumente(mit, m.end() - 1)[0]
        modus = re.findall(r"\"([^\"]*)\"", args)
        if not modus or re.search(r"[wa+]", modus[-1]):
            melde(m.start(), m.group(1) + " for writing")
    for m in re.finditer(r"\b(?:std\s*::\s*)?(?:filesystem|fs)\s*::\s*(remove|remove_all|rename|copy|copy_file|copy_symlink"
                         r"|create_directory|create_directories|create_symlink|create_directory_symlink"
                         r"|create_hard_link|resize_file|permissions)\s*\(", code):
        melde(m.start(), "std::filesystem::" + m.group(1))
    for m in re.finditer(r"\b(archive_write_open_filename|archive_write_open_filename_w|archive_write_disk_new"
                         r"|curl_mime_filedata)\s*\(", code):
        melde(m.start(), m.group(1))
    return sorted(set(gefunden))


def dateien(ordner):
    for wurzel, unter, namen in os.walk(ordner):
        if os.path.abspath(wurzel) == os.path.abspath(ordner) and "platform" in unter:
            unter.remove("platform")
        unter.sort()
        for n in sorted(namen):
            if n.endswith(ENDUNGEN):
                yield os.path.join(wurzel, n)


def pruefe(ordner):
    """(listed, excepted): (path, line, call) of every operation by path in the folder."""
    gelistet, erlaubt = [], []
    for pfad in dateien(ordner):
        rel = os.path.relpath(pfad, ordner).replace(os.sep, "/")
        with open(pfad, encoding="utf-8", errors="replace") as f:
            code, mit = zerlege(f.read())
        for nr, was in funde(code, mit):
            ausnahme = any(rel == a[0] and was == a[1] for a in AUSNAHMEN)
            (erlaubt if ausnahme else gelistet).append((pfad, nr, was))
    return gelistet, erlaubt


def anzeige(pfad):
    return os.path.relpath(pfad, os.getcwd()) if not os.path.relpath(pfad, os.getcwd()).startswith("..") else pfad


def main(argv):
    if argv[:1] == ["--erwartet"]:
        ordner = argv[1]
        gelistet, _ = pruefe(ordner)
        soll = set()
        for pfad in dateien(ordner):
            with open(pfad, encoding="utf-8") as f:
                for nr, z in enumerate(f, 1):
                    if "// erwartet" in z:
                        soll.add((pfad, nr))
        ist = {(p, n) for p, n, _ in gelistet}
        for p, n, was in gelistet:
            print("%s:%d: %s%s" % (anzeige(p), n, was, "" if (p, n) in soll else "   <- not expected"))
        for p, n in sorted(soll - ist):
            print("%s:%d: expected, not listed" % (anzeige(p), n))
        if ist != soll or not soll:
            return 1
        print("pfad-check: exactly the %d expected lines listed" % len(soll))
        return 0
    ordner = argv or [os.path.join(ROOT, "src")]
    alle = []
    for o in ordner:
        gelistet, _ = pruefe(o)
        alle += gelistet
    for p, n, was in alle:
        print("%s:%d: %s by path outside src/platform: use platform/Dateitor.h or a platform writer"
              % (anzeige(p), n, was))
    if alle:
        print("pfad-check: %d file operations by path; the exceptions are listed in %s"
              % (len(alle), os.path.relpath(__file__, ROOT)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
