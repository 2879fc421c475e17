#!/usr/bin/env python3
"""Lists every file operation by path outside src/platform, before anything is compiled.

Every open for writing, create, append, truncate, rename, copy and remove, every folder made or
removed, every read of a file and listing of a folder, and every right or time set goes through
src/platform's walk from a held folder (platform/Dateitor.h, the writers of StreamWrite.h and
TextFile.h, haengeAnDatei, the readers readFileBytes and TextLineReader, listeOrdner of
Ordnerliste.h): there a link another user planted in a shared folder is judged before it is
followed, a new file is made exclusively and a link is removed as the link. A call by path
anywhere else walks the path as the system does and follows whatever stands there. The check
names forms, not the last attack:
- writes, removals, renames and folders: QFile::remove/rename/copy/resize (also on a temporary,
  QFile(p).remove()), QDir::mkpath, a folder's remove/rename on any QDir made or got in place
  (QDir(p), QDir{p}, QDir::current(), QDir::home(), a file's folder QFileInfo(p).dir()),
  QFile::open for writing, QSaveFile, ::open with O_CREAT, creat, std::ofstream (also as ofstream
  after a using-directive), fopen for writing, a picture or a document saved to a path
  (QImage(...).save(p), QTextDocumentWriter), the C library's rename/remove/truncate also bare,
  std::filesystem (also its using-directive), a system call by its number (syscall(SYS_unlink),
  also as the bare number of the x86-64 table, syscall(87, p)), std::wofstream and its kin, a
  file buffer opened (std::filebuf::open), a library's own files set by path
  (CURLOPT_COOKIEJAR, CURLOPT_HSTS, CURLOPT_ALTSVC, QSvgGenerator::setFileName,
  QNetworkDiskCache::setCacheDirectory);
- the working folder changed (chdir, fchdir, chroot, QDir::setCurrent): every relative path
  then means another file;
- code loaded by its path or found by a name (dlopen, QLibrary::load, QPluginLoader::load,
  dlsym of a banned name or of a name the check cannot read): the call is made where the check
  cannot see it;
- reads and listings: QFile::open to read, ::open, fopen, std::ifstream, a picture, film or
  translation read by its path (QImage/QPixmap/QIcon/QImageReader made with a path, their load()),
  QSettings (also QSettings::setPath), QDir::entryList, QDirIterator, opendir, a path handed to a
  library (QUrl::fromLocalFile, archive_read_open_filename, curl_mime_filedata, a database's file:
  sqlite3_open, QSqlDatabase::setDatabaseName);
- rights and times: QFile::setPermissions, chmod, chown, setxattr, acl_set_file, acl_get_file,
  utimensat (a call of the *at family only with AT_FDCWD);
- whole commands: system, popen, exec*, posix_spawn, QProcess: the shell or the program walks the
  paths they name.
- other names for them: a banned function taken as a value (&::unlink, a pointer or reference to
  ::open, std::rename handed on, using ::unlink), an alias of a type that reaches a file by its path
  (using Aus = std::ofstream, a typedef, using std::ofstream), a macro whose body names a banned
  call or type (#define AUF fopen) or pastes a name together (un##link): the call is then made
  where the check cannot see it.
An open mode, flags, AT_FDCWD or a system call's number held in a variable count as if written at
the call; a QFile opened with a mode the check cannot see is named all the same, and so is linkat
with AT_SYMLINK_FOLLOW.
A picture compiled into the program (":/...", Qt's resources) is no file.

A short list below names the exceptions, each by file, call and reason: the program's own files
outside the data folders. Everything else is listed as file:line and the script exits with 1.

What it reads: the code without comments and string literals, so a call named in a comment or a
text counts for nothing; a macro's body is read on its own, where it is defined. A member call counts by the variable's declared type where the name is
one of many meanings (open, remove, rename, copy, save, load): a QBuffer opened for writing is no
file. A bare call of a system name counts where no type stands before it (a declaration) and the
file defines no function of that name of its own (Klasse::remove), which the bare call then means;
remove, rename, truncate, mkdir, rmdir and link only with the C library's argument count; taken as a
value, a bare name of many meanings (open, remove, link, ...) only with its address and where the
file declares nothing of that name. A call of the *at family (unlinkat, openat, ..., named one by
one: creat is none) acts from a folder its descriptor holds, one the platform's walk opened: it is
listed only with AT_FDCWD (or its number, -100), which walks a path from the working folder; so
is its system call by number.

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
    ("app/StartUp.cpp", "QTranslator::load",
     "Qt's own German texts, read from Qt's installation (QLibraryInfo::TranslationsPath), no data folder"),
    ("app/Erstlauf.cpp", "QDirIterator",
     "the shipped data's unpacked tree named by the installation (TEGRION_DATA_SOURCE), listed once before the "
     "data folder exists; each file of it is read through the door (liesDateiGeprueft)"),
    ("app/Sounds.cpp", "QUrl::fromLocalFile",
     "QSoundEffect takes a sound only by its URL; it plays the sound on the planner's own machine, and the "
     "bytes reach no file, mail or other user"),
    ("statics/ui/WindSnow.cpp", "QUrl::fromLocalFile",
     "hands the file the program has just written to the desktop's viewer, another program the planner "
     "starts to see it, which opens it itself"),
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
    """(code, mit_texten, makro, makro_mit): all as long as text, lines kept. code has comments,
    string literals' contents and preprocessor lines blanked; mit_texten only the comments and
    preprocessor lines; makro and makro_mit hold only the bodies of the macros defined (#define),
    blanked as code and mit_texten are."""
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
    makro_c, makro_m = [blank(z) for z in zeilen_c], [blank(z) for z in zeilen_m]
    weiter, im_makro = False, False
    for i, z in enumerate(zeilen_c):
        if weiter or z.lstrip().startswith("#"):
            # A macro's body is kept apart (makrofunde): #define NAME(...) body, continued lines too.
            if not weiter:
                kopf = re.match(r"\s*#\s*define\s+\w+(?:\([^)]*\))?", z)
                im_makro = kopf is not None
                von = kopf.end() if kopf else len(z)
            else:
                von = 0
            if im_makro:
                # Each body on its own, as if a statement ended before it.
                trenner = ";" if not weiter and von > 0 else ""
                makro_c[i] = trenner + blank(z[len(trenner):von]) + z[von:]
                makro_m[i] = trenner + blank(zeilen_m[i][len(trenner):von]) + zeilen_m[i][von:]
            weiter = z.rstrip().endswith("\\")
            zeilen_c[i] = blank(z)
            zeilen_m[i] = blank(zeilen_m[i])
    return "\n".join(zeilen_c), "\n".join(zeilen_m), "\n".join(makro_c), "\n".join(makro_m)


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


# Types that reach a file or folder by its path as they are made: they write it, read it or list it.
PFADTYPEN = ["QSaveFile", "QTemporaryFile", "QLockFile", "QTemporaryDir", "QPdfWriter", "QImageWriter",
             "QSettings", "QDirIterator", "QFileSystemModel", "QFileSystemWatcher", "QProcess",
             "std::ofstream", "std::fstream", "std::ifstream", "std::wofstream", "std::wfstream", "std::wifstream",
             "std::basic_ofstream", "std::basic_fstream", "std::basic_ifstream"]
# Devices whose open writes or reads no file.
KEINE_DATEI = {"QBuffer", "QProcess", "QTcpSocket", "QLocalSocket", "QSslSocket", "QUdpSocket", "QSerialPort"}
DATEITYPEN = {"QFile", "QSaveFile", "QTemporaryFile"}
BILDTYPEN = {"QImage", "QPixmap", "QPicture"}
# Types that read a picture, a film or a translation by its path (made with it, or its load()).
LADETYPEN = {"QImage", "QPixmap", "QPicture", "QIcon", "QMovie", "QImageReader", "QSvgRenderer", "QTranslator"}

DEKLARATION = re.compile(r"\b(?:std::)?([A-Z]\w*)\s*(?:<[^;(){}]*>)?\s*[*&]?\s*\b([a-z_]\w*)\s*(?=[({=;,)])")
# A folder got from a file: auto ordner = info.dir();
AUTO_ORDNER = re.compile(r"\bauto\s*[*&]?\s*([a-z_]\w*)\s*=\s*[^;]*?(?:\.|->)\s*(?:dir|absoluteDir)\s*\(\s*\)\s*;")
AUTO_DEKLARATION = re.compile(r"\bauto\s*[*&]?\s*([a-z_]\w*)\s*=\s*(?:new\s+|std::make_unique<\s*|std::make_shared<\s*)?([A-Z]\w*)\b")


def typen(code):
    """Variable or member name -> the types it is declared with in this file."""
    t = {}
    for m in DEKLARATION.finditer(code):
        t.setdefault(m.group(2), set()).add(m.group(1))
    for m in AUTO_DEKLARATION.finditer(code):
        t.setdefault(m.group(1), set()).add(m.group(2))
    for m in AUTO_ORDNER.finditer(code):
        t.setdefault(m.group(1), set()).add("QDir")
    return t


# A variable set to a value: "modus = QIODevice::WriteOnly", "flags |= O_CREAT", "int wo{AT_FDCWD}".
BELEGUNG = re.compile(r"\b([a-z_]\w*)\s*(?:\|=|=(?!=)|\{(?=[^;{}]*\}\s*;)|\((?=[^;]*\)\s*;))([^;]*)")


def belegungen(code):
    """Variable name -> everything it is set to in this file, so that a mode, flags or a folder held
    in a variable count where it is handed on."""
    b = {}
    for m in BELEGUNG.finditer(code):
        b.setdefault(m.group(1), []).append(m.group(2))
    return b


def aufgeloest(args, b, tiefe=3):
    """The arguments with every variable replaced by what it is set to (a few steps deep)."""
    for _ in range(tiefe):
        neu = re.sub(r"\b[a-z_]\w*\b", lambda m: "(" + " | ".join(b[m.group(0)]) + ")" if m.group(0) in b else m.group(0), args)
        if neu == args:
            break
        args = neu
    return args


SCHREIBMODUS = re.compile(r"\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b")
SCHREIBFLAGS = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b")
LEERER_NAME = re.compile(r"^\s*(QString\s*\(\s*\)|\{\s*\}|\"\"|QStringLiteral\s*\(\s*\"\"\s*\))?\s*$")
# A picture compiled into the program (Qt's resources): read from memory, no file.
RESSOURCE = re.compile(r"^\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|QString\s*\(\s*)?\"(?::|qrc:)/")
# An argument that names a file: a text, a path variable, a path made or found.
PFADARTIG = re.compile(r"\"|resolvePath|filePath|fileName|[Pp]fad|[Dd]atei|[Pp]ath\b")


def vorher(code, pos):
    """The last token before pos (a name, or the one character before it)."""
    i = pos - 1
    while i >= 0 and code[i].isspace():
        i -= 1
    if i < 0:
        return ""
    if code[i].isalnum() or code[i] == "_":
        j = i
        while j >= 0 and (code[j].isalnum() or code[j] == "_"):
            j -= 1
        return code[j + 1:i + 1]
    return code[i]


# Names before a call that make it no declaration.
VOR_AUFRUF = {"return", "co_return", "throw", "else", "do", "case", "not", "and", "or"}

# The system's and the C library's calls that reach a file, a folder or a command by its path.
OEFFNEN = ["open", "openat", "open64", "openat64"]
SYSTEMNAMEN = ["creat", "creat64", "unlink", "unlinkat", "renameat", "renameat2", "mkdirat", "linkat", "symlink",
               "symlinkat", "mkfifo", "mkfifoat", "mknod", "mknodat", "mkstemp", "mkostemp", "mkstemps", "mkdtemp",
               "chmod", "lchmod", "fchmodat", "chown", "lchown", "fchownat", "setxattr", "lsetxattr", "removexattr",
               "lremovexattr", "getxattr", "lgetxattr", "acl_set_file", "acl_get_file", "acl_delete_def_file",
               "utime", "utimes", "lutimes", "utimensat", "futimesat", "opendir", "scandir", "nftw", "ftw", "glob",
               "chdir", "fchdir", "chroot", "dlopen", "dlmopen"]
BEFEHLE = ["system", "popen", "execl", "execlp", "execle", "execv", "execvp", "execvpe", "execve", "posix_spawn",
           "posix_spawnp"]
CNAMEN = ["rename", "remove", "truncate", "truncate64", "mkdir", "rmdir", "link"]
FOPEN = ["fopen", "fopen64", "freopen"]
# The calls that act from the folder a descriptor holds (AT_FDCWD: from the working folder).
AT_FAMILIE = {"openat", "openat64", "openat2", "unlinkat", "renameat", "renameat2", "mkdirat", "linkat", "symlinkat",
              "mkfifoat", "mknodat", "fchmodat", "fchownat", "utimensat", "futimesat", "faccessat", "fstatat",
              "readlinkat", "execveat", "statx"}
# The system calls by number (syscall(SYS_unlink, ...)) that reach a file or folder by its path.
SYSCALLS = {"open", "openat", "openat2", "creat", "unlink", "unlinkat", "rename", "renameat", "renameat2", "mkdir",
            "mkdirat", "rmdir", "link", "linkat", "symlink", "symlinkat", "chmod", "fchmodat", "fchmodat2", "chown",
            "lchown", "fchownat", "truncate", "truncate64", "mknod", "mknodat", "utime", "utimes", "utimensat",
            "futimesat", "setxattr", "lsetxattr", "removexattr", "lremovexattr", "getxattr", "lgetxattr", "execve",
            "execveat", "name_to_handle_at", "open_tree", "move_mount", "mount", "umount2", "chdir", "fchdir", "chroot",
            "faccessat", "faccessat2", "access", "stat", "lstat", "newfstatat", "statx", "readlink", "readlinkat"}
# The same calls by their bare number, as the x86-64 table gives them (asm/unistd_64.h).
SYSCALL_NUMMERN = {
    2: "open", 4: "stat", 6: "lstat", 21: "access", 59: "execve", 76: "truncate", 80: "chdir", 81: "fchdir",
    82: "rename", 83: "mkdir", 84: "rmdir", 85: "creat", 86: "link", 87: "unlink", 88: "symlink", 89: "readlink",
    90: "chmod", 92: "chown", 94: "lchown", 132: "utime", 133: "mknod", 161: "chroot", 165: "mount", 166: "umount2",
    188: "setxattr", 189: "lsetxattr", 191: "getxattr", 192: "lgetxattr", 197: "removexattr", 198: "lremovexattr",
    235: "utimes", 257: "openat", 258: "mkdirat", 259: "mknodat", 260: "fchownat", 261: "futimesat",
    262: "newfstatat", 263: "unlinkat", 264: "renameat", 265: "linkat", 266: "symlinkat", 267: "readlinkat",
    268: "fchmodat", 269: "faccessat", 280: "utimensat", 303: "name_to_handle_at", 316: "renameat2",
    322: "execveat", 332: "statx", 428: "open_tree", 429: "move_mount", 437: "openat2", 439: "faccessat2",
    452: "fchmodat2"}
# The working folder named by its number (AT_FDCWD is -100): a walk from it.
ARBEITSORDNER = re.compile(r"\bAT_FDCWD\b|(?<![\w.])-\s*100\b")
# libcurl's options that make it read or write a file by its path.
CURL_DATEIOPTIONEN = ["CURLOPT_COOKIEJAR", "CURLOPT_HSTS", "CURLOPT_ALTSVC"]
# Types that load code by its path: their load (and what loads on the way) is named.
CODETYPEN = {"QLibrary", "QPluginLoader"}
# Every name above: taken as a value (its address, a pointer, an alias, a macro) it is called
# elsewhere, where the check cannot see it. Bare, these are names of many meanings; only their
# address (&open) counts, where the file declares nothing of that name.
VERBOTENE_NAMEN = set(OEFFNEN + SYSTEMNAMEN + BEFEHLE + CNAMEN + FOPEN + [
    "sqlite3_open", "sqlite3_open_v2", "sqlite3_open16", "archive_write_open_filename", "archive_read_open_filename",
    "curl_mime_filedata", "dlsym", "dlvsym"])
VIELDEUTIG = {"open", "remove", "rename", "link", "system", "truncate", "glob", "ftw"}


def qdir_ende(code, pos):
    """Where a QDir made or got in place ends, the name QDir ending at pos: QDir(...), QDir{...},
    QDir::current() and the like; None where pos starts no such thing (a declaration, QDir::Files)."""
    if (n := re.match(r"\s*::\s*(?:current|home|root|temp)\s*\(\s*\)", code[pos:])):
        return pos + n.end()
    if (n := re.match(r"\s*([({])", code[pos:])):
        auf = pos + n.start(1)
        return auf + len(argumente(code, auf)[0]) + 2
    return None


def funde(code, mit):
    """(line, call) of every operation by path in one file."""
    gefunden = []
    zeile = lambda pos: code.count("\n", 0, pos) + 1
    t = typen(code)
    b = belegungen(code)

    def melde(pos, was):
        gefunden.append((zeile(pos), was))

    def args_von(m, texte=True):
        return argumente(mit if texte else code, m.end() - 1)

    for m in re.finditer(r"\bQFile\s*::\s*(remove|rename|copy|link|moveToTrash|resize|setPermissions)\s*\(", code):
        melde(m.start(), "QFile::" + m.group(1))
    for m in re.finditer(r"\bQFileDevice\s*::\s*setPermissions\s*\(", code):
        melde(m.start(), "QFile::setPermissions")
    for m in re.finditer(r"(?:\.|->)\s*(mkdir|mkpath|rmdir|rmpath|removeRecursively)\s*\(", code):
        melde(m.start(), "QDir::" + m.group(1))
    # A folder's calls on any QDir made or got in place (QDir(p), QDir{p}, QDir(), QDir::current(),
    # home(), root(), temp()) or on a file's folder (QFileInfo(p).dir(), absoluteDir()).
    for m in re.finditer(r"\bQDir\b", code):
        ende = qdir_ende(code, m.end())
        if ende is not None and (n := re.match(r"\s*(?:\.|->)\s*(remove|rename|isEmpty|count)\s*\(", code[ende:])):
            melde(m.start(), "QDir::" + n.group(1))
    for m in re.finditer(r"(?:\.|->)\s*(?:dir|absoluteDir)\s*\(\s*\)\s*(?:\.|->)\s*(remove|rename|isEmpty|count)\s*\(", code):
        melde(m.start(), "QDir::" + m.group(1))
    # A folder listed: every entry it holds, links followed as the system follows them.
    for m in re.finditer(r"(?:\.|->)\s*(entryList|entryInfoList)\s*\(", code):
        melde(m.start(), "QDir::" + m.group(1))
    # A file's rights set by path.
    for m in re.finditer(r"(?:\.|->)\s*setPermissions\s*\(", code):
        melde(m.start(), "QFile::setPermissions")
    # Member calls of a file, folder or picture variable.
    for m in re.finditer(r"\b([a-z_]\w*)\s*(?:\.|->)\s*(remove|rename|copy|link|moveToTrash|resize|open|save|load|isEmpty|count|setFileName)\s*\(", code):
        name, was = m.group(1), m.group(2)
        arten = t.get(name, set())
        args, anzahl = args_von(m)
        if was == "open":
            # A temporary file's open() makes it: named where the QTemporaryFile is made.
            if arten & KEINE_DATEI or ("QTemporaryFile" in arten and anzahl == 0):
                continue
            modus = aufgeloest(args, b)
            if SCHREIBMODUS.search(modus):
                melde(m.start(), "QFile::open for writing")
            elif re.search(r"\bReadOnly\b", modus):
                melde(m.start(), "QFile::open to read")
            elif arten & DATEITYPEN:
                # The mode comes from elsewhere (a parameter): a file opened by its path all the same.
                melde(m.start(), "QFile::open")
        elif was == "save":
            if arten & BILDTYPEN and anzahl > 0 and not args.lstrip().startswith("&"):
                melde(m.start(), next(iter(arten & BILDTYPEN)) + "::save")
        elif was == "load":
            if arten & LADETYPEN and anzahl > 0 and not RESSOURCE.match(args):
                melde(m.start(), sorted(arten & LADETYPEN)[0] + "::load")
        elif was == "setFileName":
            schreiber = LADETYPEN | {"QImageWriter", "QTextDocumentWriter", "QSvgGenerator"}
            if arten & schreiber:
                melde(m.start(), sorted(arten & schreiber)[0] + "::setFileName")
        elif was in ("isEmpty", "count"):
            if "QDir" in arten:
                melde(m.start(), "QDir::" + was)
        elif arten & DATEITYPEN and was in ("remove", "rename", "copy", "link", "moveToTrash", "resize"):
            melde(m.start(), "QFile::" + was)
        elif "QDir" in arten and was in ("remove", "rename"):
            melde(m.start(), "QDir::" + was)
        elif was == "remove" and anzahl == 0 and not arten:
            # remove() without a name: the file's own (QFile); a container's takes an argument.
            melde(m.start(), "QFile::remove")
    # A temporary file: QFile(pfad).open(...), QFile(pfad).remove(), ...
    for m in re.finditer(r"\b(QFile|QSaveFile|QTemporaryFile)\s*[({][^;]*?[)}]\s*\.\s*(open|remove|rename|copy|link|moveToTrash|resize)\s*\(", code):
        if m.group(2) == "open":
            modus = aufgeloest(argumente(mit, m.end() - 1)[0], b)
            melde(m.start(), "QFile::open for writing" if SCHREIBMODUS.search(modus) else "QFile::open to read")
        else:
            melde(m.start(), "QFile::" + m.group(2))
    # A picture saved from an expression (a temporary, a converted picture): QImage(...).save(pfad).
    for m in re.finditer(r"\)\s*\.\s*save\s*\(", code):
        args, anzahl = argumente(mit, m.end() - 1)
        if anzahl > 0 and not args.lstrip().startswith("&"):
            melde(m.start(), "QImage::save")
    # A picture, a film or a translation read by its path as it is made: QPixmap(pfad),
    # QImageReader leser(pfad), new QMovie(pfad); the program's resources (":/...") are no file.
    for typ in sorted(LADETYPEN):
        muster = (r"\b" + typ + r"\s+[a-z_]\w*\s*[({]|\b" + typ + r"\s*[({]|make_(?:unique|shared)\s*<\s*" + typ
                  + r"\s*>\s*\(|\bnew\s+" + typ + r"\s*\(")
        for m in re.finditer(muster, code):
            args, anzahl = argumente(mit, m.end() - 1)
            erstes = args.split(",")[0]
            if anzahl == 0 or RESSOURCE.match(erstes) or erstes.lstrip().startswith("&"):
                continue
            if typ == "QImageReader" or PFADARTIG.search(erstes) or "QString" in t.get(erstes.strip(), set()):
                melde(m.start(), typ)
    for m in re.finditer(r"\bQImageReader\s*::\s*imageFormat\s*\(", code):
        if not argumente(mit, m.end() - 1)[0].lstrip().startswith("&"):
            melde(m.start(), "QImageReader::imageFormat")
    for m in re.finditer(r"\bQFontDatabase\s*::\s*addApplicationFont\s*\(", code):
        melde(m.start(), "QFontDatabase::addApplicationFont")
    # A path handed to a library or another program, which walks it itself.
    for m in re.finditer(r"\bQUrl\s*::\s*fromLocalFile\s*\(", code):
        melde(m.start(), "QUrl::fromLocalFile")
    for m in re.finditer(r"\bQSettings\s*::\s*setPath\s*\(", code):
        melde(m.start(), "QSettings::setPath")
    # A database by its file (SQLite): the driver opens the path.
    for m in re.finditer(r"\bsetDatabaseName\s*\(", code):
        melde(m.start(), "QSqlDatabase::setDatabaseName")
    # A document written to a path (a device, &puffer, is no file).
    for m in re.finditer(r"\bQTextDocumentWriter\s+[a-z_]\w*\s*[({]|\bQTextDocumentWriter\s*[({]"
                         r"|make_(?:unique|shared)\s*<\s*QTextDocumentWriter\s*>\s*\(|\bnew\s+QTextDocumentWriter\s*\(", code):
        args, anzahl = argumente(mit, m.end() - 1)
        erstes = args.split(",")[0].strip()
        if anzahl == 0 or erstes.startswith("&") or t.get(erstes, set()) & (KEINE_DATEI | {"QIODevice"}):
            continue
        melde(m.start(), "QTextDocumentWriter")
    # Types that reach a file by path: made as a variable, a temporary or on the heap.
    for typ in PFADTYPEN:
        # std::ofstream also as ofstream after a using-directive, or under a namespace alias.
        t_re = re.escape(typ).replace("std::", r"(?:\w+\s*::\s*)?")
        muster = (r"(?:\b" + t_re + r"\s*(?:<[^;(){}]*>)?\s+[a-z_]\w*\s*[({;=]"
                  r"|\b" + t_re + r"\s*[({]"
                  r"|make_(?:unique|shared)\s*<\s*" + t_re + r"\s*>"
                  r"|\bnew\s+" + t_re + r"\b)")
        for m in re.finditer(muster, code):
            melde(m.start(), typ)
    for m in re.finditer(r"\bQProcess\s*::\s*(execute|startDetached|startCommand)\s*\(", code):
        melde(m.start(), "QProcess::" + m.group(1))
    for m in re.finditer(r"\bsetOutputFileName\s*\(", code):
        if not LEERER_NAME.match(argumente(mit, m.end() - 1)[0]):
            melde(m.start(), "QPrinter::setOutputFileName")

    # A file that defines a function of that name of its own (Klasse::remove) calls that one bare.
    eigene = set()
    for m in re.finditer(r"\b(?!std\b)[A-Za-z_]\w*\s*::\s*(\w+)\s*\(", code):
        ende = m.end() + len(argumente(code, m.end() - 1)[0]) + 1
        if re.match(r"\s*(?:const\b\s*)?(?:noexcept\b\s*)?(?:override\b\s*)?\{", code[ende:]):
            eigene.add(m.group(1))

    # The system's and the C library's calls, bare, with "::" or with "std::" (but never a
    # member's or another namespace's function of that name, a declaration, nor a bare call of a
    # function of that name the file defines).
    def systemaufruf(namen):
        for m in re.finditer(r"(?<![\w.>])(::\s*|std\s*::\s*)?(" + namen + r")\s*\(", code):
            if m.group(1) is None:
                if m.start() > 0 and code[m.start() - 1] == ":":
                    continue
                davor = vorher(code, m.start())
                if m.group(2) in eigene or (re.match(r"\w", davor) and davor not in VOR_AUFRUF):
                    continue
            yield m

    # A call of the *at family acts from the folder its descriptor holds (one the platform's walk
    # opened); with AT_FDCWD, also held in a variable, it walks a path from the working folder.
    def vomArbeitsordner(name, args):
        return name not in AT_FAMILIE or ARBEITSORDNER.search(aufgeloest(args, b)) is not None

    for m in systemaufruf("|".join(OEFFNEN)):
        args = argumente(code, m.end() - 1)[0]
        if vomArbeitsordner(m.group(2), args):
            schreibt = SCHREIBFLAGS.search(aufgeloest(args, b))
            melde(m.start(), "::" + m.group(2) + (" for writing" if schreibt else " to read"))
    for m in systemaufruf("|".join(SYSTEMNAMEN)):
        args = argumente(code, m.end() - 1)[0]
        # linkat with AT_SYMLINK_FOLLOW lets the system follow a link at the old name.
        folgt = m.group(2) == "linkat" and "AT_SYMLINK_FOLLOW" in aufgeloest(args, b)
        if folgt or vomArbeitsordner(m.group(2), args):
            melde(m.start(), "::" + m.group(2))
    # Whole commands: the shell or another program walks whatever paths they name.
    for m in systemaufruf("|".join(BEFEHLE)):
        melde(m.start(), "::" + m.group(2))
    # The C library's names, also bare: a call, not a declaration (a type before the name) nor
    # another function of that name (the argument count: remove of <algorithm> takes three).
    zahl = {"rename": (2,), "remove": (1,), "truncate": (2,), "truncate64": (2,), "mkdir": (1, 2), "rmdir": (1,), "link": (2,)}
    for m in systemaufruf("|".join(CNAMEN)):
        vorsatz = m.group(1) or ""
        if not vorsatz and argumente(code, m.end() - 1)[1] not in zahl[m.group(2)]:
            continue
        if vorsatz.startswith("std") and m.group(2) == "remove" and argumente(code, m.end() - 1)[1] != 1:
            continue   # std::remove of <algorithm> takes a range
        melde(m.start(), ("std::" if vorsatz.startswith("std") else "::") + m.group(2))
    for m in systemaufruf("|".join(FOPEN)):
        args = argumente(mit, m.end() - 1)[0]
        modus = re.findall(r"\"([^\"]*)\"", args)
        schreibt = not modus or re.search(r"[wa+]", modus[-1])
        melde(m.start(), m.group(2) + (" for writing" if schreibt else " to read"))
    # std::filesystem, under its own name, an alias or after a using-directive (which is named itself:
    # after it a bare remove(pfad) is the file system's).
    namen_fs = {"filesystem", "fs"} | {m.group(1) for m in re.finditer(
        r"\bnamespace\s+(\w+)\s*=\s*(?:::)?\s*std\s*::\s*(?:experimental\s*::\s*)?filesystem\b", code)}
    for m in re.finditer(r"\busing\s+namespace\s+(?:::)?\s*(?:std\s*::\s*(?:experimental\s*::\s*)?filesystem|"
                         + "|".join(sorted(namen_fs)) + r")\b", code):
        melde(m.start(), "using namespace std::filesystem")
    for m in re.finditer(r"\busing\s+(?:::)?\s*std\s*::\s*(?:experimental\s*::\s*)?filesystem\s*::\s*\w+", code):
        melde(m.start(), "using std::filesystem")
    for m in re.finditer(r"\b(?:std\s*::\s*)?(?:" + "|".join(sorted(namen_fs)) + r")\s*::\s*(remove|remove_all|rename|copy|copy_file|copy_symlink"
                         r"|create_directory|create_directories|create_symlink|create_directory_symlink"
                         r"|create_hard_link|resize_file|permissions|last_write_time"
                         r"|directory_iterator|recursive_directory_iterator)\s*(?:[a-z_]\w*\s*)?[({]", code):
        melde(m.start(), "std::filesystem::" + m.group(1))
    for m in re.finditer(r"\b(archive_write_open_filename|archive_write_open_filename_w|archive_write_disk_new"
                         r"|archive_read_open_filename|archive_read_open_filename_w|archive_read_open_filenames"
                         r"|curl_mime_filedata|sqlite3_open|sqlite3_open_v2|sqlite3_open16)\s*\(", code):
        melde(m.start(), m.group(1))
    # A system call by its number: syscall(SYS_unlink, p), also with the number in a variable.
    for m in re.finditer(r"(?<![\w.>])(?:::\s*)?syscall\s*\(", code):
        args = argumente(code, m.end() - 1)[0]
        erstes = aufgeloest(args.split(",")[0], b)
        n = re.search(r"\b(?:SYS|__NR)_(\w+)", erstes)
        name = n.group(1) if n else None
        if not n and (z := re.search(r"(?<![\w.])(\d+)\b", erstes)):
            name = SYSCALL_NUMMERN.get(int(z.group(1)))
        if name in SYSCALLS and (name not in AT_FAMILIE or ARBEITSORDNER.search(aufgeloest(args, b))):
            melde(m.start(), "syscall(SYS_" + name + ")")
    # The working folder changed: every relative path means another file afterwards.
    for m in re.finditer(r"\bQDir\s*::\s*setCurrent\s*\(", code):
        melde(m.start(), "QDir::setCurrent")
    # A function found by its name: a banned one, or one whose name the check cannot read.
    for m in systemaufruf("dlsym|dlvsym"):
        texte = re.findall(r"\"([^\"]*)\"", argumente(mit, m.end() - 1)[0])
        if not texte or any(t.strip() in VERBOTENE_NAMEN for t in texte):
            melde(m.start(), m.group(2) + " of a banned or unknown name")
    # Code loaded by its path: QLibrary(p).load(), bibliothek.load(), lader->instance(),
    # QLibrary::resolve(p, name).
    for m in re.finditer(r"\b([a-z_]\w*)\s*(?:\.|->)\s*(load|resolve|instance)\s*\(", code):
        arten = t.get(m.group(1), set()) & CODETYPEN
        if arten:
            melde(m.start(), sorted(arten)[0] + "::" + m.group(2))
    for m in re.finditer(r"\b(QLibrary|QPluginLoader)\s*[({][^;]*?[)}]\s*\.\s*(load|resolve|instance)\s*\(", code):
        melde(m.start(), m.group(1) + "::" + m.group(2))
    for m in re.finditer(r"\bQLibrary\s*::\s*resolve\s*\(", code):
        melde(m.start(), "QLibrary::resolve")
    # A library's own files by path: libcurl's cookie jar, HSTS and Alt-Svc caches, an SVG
    # generator's output, a network cache's folder.
    for m in re.finditer(r"\b(" + "|".join(CURL_DATEIOPTIONEN) + r")\b", code):
        melde(m.start(), m.group(1))
    for m in re.finditer(r"\bsetCacheDirectory\s*\(", code):
        melde(m.start(), "QNetworkDiskCache::setCacheDirectory")
    # A file buffer opened by its path: std::filebuf puffer; puffer.open(p, mode).
    puffer = {m.group(1) for m in re.finditer(
        r"\b(?:std\s*::\s*)?(?:w?filebuf|basic_filebuf\s*<[^;(){}]*>)\s*[*&]?\s*([a-z_]\w*)\b", code)}
    for m in re.finditer(r"\b([a-z_]\w*)\s*(?:\.|->)\s*open\s*\(", code):
        if m.group(1) in puffer:
            melde(m.start(), "std::filebuf::open")
    for m in re.finditer(r"\b(?:std\s*::\s*)?(?:w?filebuf|basic_filebuf\s*<[^;(){}]*>)\s*[({]\s*[)}]\s*\.\s*open\s*\(", code):
        melde(m.start(), "std::filebuf::open")
    # A banned function taken as a value (its address, a pointer or reference to it, an argument,
    # using ::unlink): it is called elsewhere, where no call can be seen. Qualified (::unlink,
    # std::rename) always; bare where the file declares nothing of that name, the names of many
    # meanings (open, remove, ...) only with their address taken.
    deklariert = {m.group(2) for m in DEKLARIERT.finditer(code) if m.group(1) not in KEIN_TYP}
    for m in re.finditer(r"(?<![\w.>:])(&\s*)?(::\s*|std\s*::\s*)?([a-z_]\w*)\b(?!\s*(?:\(|::))", code):
        name, adresse, vorsatz = m.group(3), m.group(1), m.group(2)
        if name not in VERBOTENE_NAMEN:
            continue
        if not vorsatz:
            if name in deklariert or name in eigene or (name in VIELDEUTIG and not adresse):
                continue
            davor = vorher(code, m.start()) if not adresse else "&"
            danach = re.match(r"\s*([;,)}:?]|$)", code[m.end():])
            if davor not in ("=", "(", ",", "{", "&", "?", ":", "return") or not danach:
                continue
        melde(m.start(), ("std::" if (vorsatz or "").startswith("std") else "::") + name + " taken as a value")
    # An alias of a type that reaches a file by its path: using Aus = std::ofstream; typedef ...;
    # using std::ofstream;
    for m in re.finditer(r"\busing\s+\w+\s*=\s*([^;]*);|\btypedef\s+([^;]*?)\s*\b\w+\s*;"
                         r"|\busing\s+((?:::\s*)?(?:\w+\s*::\s*)+\w+)\s*;", code):
        ziel = m.group(1) or m.group(2) or m.group(3)
        for typ in sorted(ALIAS_TYPEN):
            if re.search(r"(?<![\w])" + re.escape(typ) + r"\b", ziel):
                melde(m.start(), "alias of " + typ)
                break
    return sorted(set(gefunden))


# A name declared in a file (a variable, a parameter, a function of its own): int open = 0,
# bool link), void remove(...).
DEKLARIERT = re.compile(r"(?<![\w:.>])([A-Za-z_][\w:]*)\s*(?:<[^;(){}]*>)?(?:\s*[*&]+\s*|\s+)([a-z_]\w*)\s*(?=[=;,)\[{(])")
KEIN_TYP = VOR_AUFRUF | {"new", "delete", "sizeof", "decltype", "using", "typedef", "namespace", "goto"}

# Types that reach a file by their path, whose alias or macro the check names: it cannot follow
# the new name to where it is made.
ALIAS_TYPEN = ({t.replace("std::", "") for t in PFADTYPEN} | DATEITYPEN | LADETYPEN
               | {"QDir", "QTextDocumentWriter", "QSqlDatabase"})


def makrofunde(makro, makro_mit):
    """(line, call) of every macro whose body names a file operation by path: a call the check
    names anywhere (funde), or a banned function or type by its name alone (#define AUF fopen,
    #define DATEI std::ofstream), which the macro's users then call or make where the check cannot
    see it."""
    gefunden = [(n, "macro: " + w) for n, w in funde(makro, makro_mit)]
    # A name pasted together (un##link): which function it calls, the check cannot read.
    for m in re.finditer(r"##", makro):
        gefunden.append((makro.count("\n", 0, m.start()) + 1, "macro pasting a name"))
    for m in re.finditer(r"(?<![\w.>:])(::\s*|std\s*::\s*)?([A-Za-z_]\w*)\b", makro):
        name = m.group(2)
        if name in VERBOTENE_NAMEN and (m.group(1) or name not in VIELDEUTIG or re.match(r"\s*\(", makro[m.end():])):
            gefunden.append((makro.count("\n", 0, m.start()) + 1, "macro naming " + name))
        elif name in ALIAS_TYPEN and not re.match(r"\s*(?:[({]|::)", makro[m.end():]):
            # The type as a name (made or called in the body, funde judges it there).
            gefunden.append((makro.count("\n", 0, m.start()) + 1, "macro naming " + name))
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
            code, mit, makro, makro_mit = zerlege(f.read())
        for nr, was in sorted(set(funde(code, mit) + makrofunde(makro, makro_mit))):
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
