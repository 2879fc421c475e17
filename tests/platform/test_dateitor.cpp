// The door for removing, renaming, copying and making files acts on the name it is given and never
// through it: a link at the name is removed or renamed as the link, a file is made only where
// nothing stands, a pipe is never waited for, and the file the program alone writes (the lock)
// is made anew where anything but the user's own plain file stands there.
#include "common/KorbUmgebung.h"
#include "common/TestSupport.h"
#include "platform/Dateitor.h"
#include "platform/Eigenakte.h"
#include "platform/Systemfehler.h"
#include "platform/Sperrtor.h"
#include "platform/Ordnerliste.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace platform;

namespace {

class Dateitor : public ::testing::Test {
protected:
    testsupport::ScratchDir dir;
    void TearDown() override { setFileStepFault({}); }
};

// Everything below the scratch folder as it stands: a link by its text, a folder as "/", a pipe
// as "|", a file by its bytes. Nothing is looked through.
testsupport::Dateibild torBild()
{
    testsupport::Dateibild out;
    QDirIterator it(QStringLiteral("."), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = QDir::cleanPath(it.next());
        const QByteArray p = QFile::encodeName(pfad);
        struct stat st {};
        if (::lstat(p.constData(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            char text[4096];
            const ssize_t n = ::readlink(p.constData(), text, sizeof text);
            out.insert(pfad, "-> " + QByteArray(text, n < 0 ? 0 : n));
        } else if (S_ISDIR(st.st_mode)) {
            out.insert(pfad, "/");
        } else if (S_ISFIFO(st.st_mode)) {
            out.insert(pfad, "|");
        } else {
            out.insert(pfad, testsupport::readBytes(pfad));
        }
    }
    return out;
}

// Builds a picture of that kind (entries in order: a folder before what is in it).
void torBaue(const testsupport::Dateibild& bild)
{
    for (auto it = bild.cbegin(); it != bild.cend(); ++it) {
        const QByteArray p = QFile::encodeName(it.key());
        QDir().mkpath(QFileInfo(it.key()).path());
        if (it.value() == "/")
            ASSERT_TRUE(QDir().mkpath(it.key()));
        else if (it.value() == "|")
            ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
        else if (it.value().startsWith("-> "))
            ASSERT_EQ(::symlink(it.value().mid(3).constData(), p.constData()), 0);
        else
            ASSERT_TRUE(testsupport::writeBytes(it.key(), it.value()));
    }
}

// Empties the scratch folder, a link removed as the link.
void torLeere()
{
    for (const QString& e : QDir(QStringLiteral(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                                 QDir::System)) {
        if (QFileInfo(e).isDir() && !QFileInfo(e).isSymLink())
            QDir(e).removeRecursively();
        else
            ::unlink(QFile::encodeName(e).constData());
    }
}

// The planner's own file elsewhere, which no link may lead a removal or a write into.
const testsupport::Dateibild kPrivat{{"privat", "/"}, {"privat/plan.txt", "privat"}};

testsupport::Dateibild mit(testsupport::Dateibild bild, const testsupport::Dateibild& dazu)
{
    for (auto it = dazu.cbegin(); it != dazu.cend(); ++it)
        bild.insert(it.key(), it.value());
    return bild;
}

QString leerung(const Ordnerleerung& l)
{
    return QStringLiteral("entfernt=") + l.entfernt.join(QLatin1Char(',')) + QStringLiteral(" geblieben=") +
           l.geblieben.join(QLatin1Char(',')) + QStringLiteral(" verweis=") + QString::number(l.verweis) +
           QStringLiteral(" weg=") + QString::number(l.ordnerWeg);
}

// Takes the lock file through its door and writes "sperre" into it, held; the answer: true where it
// is held, else the reason in *fehler (and the holder's record behind " | " where another holds it).
// This lock's record is anything but notes ("Notiz...").
bool sperreSchreiben(const QString& pfad, QString* fehler)
{
    SperrAntwort a = nimmSperrdatei(pfad, [](const QByteArray& b) { return !b.startsWith("Notiz"); });
    if (a.nahme != Sperrnahme::Gehalten) {
        *fehler = a.grund + (a.inhalt.isEmpty() ? QString() : QStringLiteral(" | ") + QString::fromLatin1(a.inhalt));
        return false;
    }
    const bool gut = ::ftruncate(a.datei.fd, 0) == 0 && ::write(a.datei.fd, "sperre", 6) == 6;
    ::close(a.datei.fd);
    return gut;
}

// Another open's lock on the file at pfad, as a holder takes it: the descriptor (closed by the
// caller), or -1.
int halteFremd(const char* pfad)
{
    const int fd = ::open(pfad, O_RDWR | O_CLOEXEC);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The scratch folder held, with the program's own file "e" ("eigen") made in it, its identity in
// k; none where it could not be made.
Ordnerhalt mitEigenerDatei(Kennung& k, QString* f)
{
    Ordnerhalt o;
    if (halteOrdner(QDir::currentPath(), o) != 0 || !legeEigeneDateiAn(*o, "e", "eigen", &k, f))
        return {};
    return o;
}

} // namespace

// Each function of the door on the entries it meets: what it answers, what it says, and the
// folder afterwards. The planner's file behind a link stays as it was in every case.
TEST_F(Dateitor, EveryFunctionActsOnTheNameAndNeverThroughIt)
{
    struct Fall {
        const char* fall;
        testsupport::Dateibild vorher;
        std::function<bool(QString*)> tue;
        bool ok;
        const char* grund;   // a part of the reason (where not ok)
        testsupport::Dateibild nachher;
    };
    const auto sperre = [](QString* f) { return sperreSchreiben(QStringLiteral("l"), f); };
    const Fall faelle[] = {
        {"entferneDatei: ein Verweis geht als Verweis", mit(kPrivat, {{"d", "/"}, {"d/plan.txt", "-> ../privat/plan.txt"}}),
         [](QString* f) { return entferneDatei(QStringLiteral("d/plan.txt"), f); }, true, "",
         mit(kPrivat, {{"d", "/"}})},
        {"entferneDatei: ein Ordner bleibt", mit(kPrivat, {{"d", "/"}}),
         [](QString* f) { return entferneDatei(QStringLiteral("d"), f); }, false, "An ihrer Stelle steht ein Ordner",
         mit(kPrivat, {{"d", "/"}})},
        {"entferneDatei: was nicht da ist, ist weg", kPrivat,
         [](QString* f) { return entferneDatei(QStringLiteral("fehlt/x.txt"), f); }, true, "", kPrivat},
        {"entferneOrdner: ein Verweis an seiner Stelle geht als Verweis", mit(kPrivat, {{"d", "-> privat"}}),
         [](QString* f) {
             bool verweis = false;
             return entferneOrdner(QStringLiteral("d"), f, &verweis) && verweis;
         },
         true, "", kPrivat},
        {"entferneOrdner: ein voller Ordner bleibt", mit(kPrivat, {{"d", "/"}, {"d/a", "a"}}),
         [](QString* f) { return entferneOrdner(QStringLiteral("d"), f); }, false, "Der Ordner ist nicht leer",
         mit(kPrivat, {{"d", "/"}, {"d/a", "a"}})},
        {"leereOrdner: Dateien und Verweise gehen, Unterordner und versteckte bleiben",
         mit(kPrivat, {{"d", "/"}, {"d/a.txt", "a"}, {"d/v", "-> ../privat/plan.txt"}, {"d/w", "-> ../privat"},
                       {"d/s", "/"}, {"d/.h", "h"}}),
         [](QString* f) {
             const Ordnerleerung l = leereOrdner(QStringLiteral("d"));
             *f = leerung(l) + QStringLiteral(": ") + l.fehler;
             return l.fehler.contains(QStringLiteral("Ordner nicht entfernt (Unterordner oder versteckte Dateien)")) &&
                    leerung(l) == QStringLiteral("entfernt=a.txt,v,w geblieben=.h,s verweis=0 weg=0");
         },
         true, "", mit(kPrivat, {{"d", "/"}, {"d/s", "/"}, {"d/.h", "h"}})},
        {"leereOrdner: ein Verweis an der Stelle des Ordners geht als Verweis", mit(kPrivat, {{"d", "-> privat"}}),
         [](QString* f) {
             const Ordnerleerung l = leereOrdner(QStringLiteral("d"));
             *f = leerung(l) + QStringLiteral(": ") + l.fehler;
             return l.fehler.isEmpty() && leerung(l) == QStringLiteral("entfernt= geblieben= verweis=1 weg=1");
         },
         true, "", kPrivat},
        {"leereOrdner: ein Ordner nur mit Dateien geht ganz", mit(kPrivat, {{"d", "/"}, {"d/a", "a"}, {"d/b", "b"}}),
         [](QString* f) {
             const Ordnerleerung l = leereOrdner(QStringLiteral("d"));
             *f = leerung(l) + QStringLiteral(": ") + l.fehler;
             return l.fehler.isEmpty() && leerung(l) == QStringLiteral("entfernt=a,b geblieben= verweis=0 weg=1");
         },
         true, "", kPrivat},
        {"entferneBaum: Verweise im Baum gehen als Verweise",
         mit(kPrivat, {{"d", "/"}, {"d/s", "/"}, {"d/s/t", "/"}, {"d/s/t/x", "x"}, {"d/s/v", "-> ../../privat/plan.txt"},
                       {"d/w", "-> ../privat"}, {"d/.h", "h"}}),
         [](QString* f) { return entferneBaum(QStringLiteral("d"), f); }, true, "", kPrivat},
        {"entferneBaum: ein Verweis an der Stelle des Ordners geht als Verweis", mit(kPrivat, {{"d", "-> privat"}}),
         [](QString* f) { return entferneBaum(QStringLiteral("d"), f); }, true, "", kPrivat},
        // An entry held when it was chosen goes only while its name still names it: whoever may write
        // the folder may put another entry at the name before the removal (here between hold and remove).
        {"entferneEintrag: der gehaltene Ordner geht mit allem darin, Verweise als Verweise",
         mit(kPrivat, {{"d", "/"}, {"d/s", "/"}, {"d/s/x", "x"}, {"d/v", "-> ../privat/plan.txt"}}),
         [](QString* f) {
             GehaltenerEintrag halt;
             return halteEintrag(QStringLiteral("d"), halt, f) && halt.da() && entferneEintrag(halt, f);
         },
         true, "", kPrivat},
        {"entferneEintrag: ein Ordner, der inzwischen am Namen steht, bleibt ganz, der gehaltene auch",
         mit(kPrivat, {{"d", "/"}, {"d/a", "a"}, {"e", "/"}, {"e/b", "b"}}),
         [](QString* f) {
             GehaltenerEintrag halt;
             return halteEintrag(QStringLiteral("d"), halt, f) && ::rename("d", "d2") == 0 && ::rename("e", "d") == 0 &&
                    entferneEintrag(halt, f);
         },
         false, "steht inzwischen ein anderer Eintrag", mit(kPrivat, {{"d", "/"}, {"d/b", "b"}, {"d2", "/"}, {"d2/a", "a"}})},
        {"entferneEintrag: eine Datei, die inzwischen am Namen steht, bleibt",
         mit(kPrivat, {{"a", "a"}, {"b", "b"}}),
         [](QString* f) {
             GehaltenerEintrag halt;
             return halteEintrag(QStringLiteral("a"), halt, f) && ::rename("a", "a2") == 0 && ::rename("b", "a") == 0 &&
                    entferneEintrag(halt, f);
         },
         false, "steht inzwischen ein anderer Eintrag", mit(kPrivat, {{"a", "b"}, {"a2", "a"}})},
        {"entferneEintrag: eine gehaltene Datei geht, was nicht da war, ist weg", mit(kPrivat, {{"a", "a"}}),
         [](QString* f) {
             GehaltenerEintrag halt, nichts;
             return halteEintrag(QStringLiteral("a"), halt, f) && halteEintrag(QStringLiteral("fehlt"), nichts, f) &&
                    !nichts.da() && entferneEintrag(halt, f) && entferneEintrag(nichts, f);
         },
         true, "", kPrivat},
        // The one step each that acts on an entry the caller knows by its identity: what stands at
        // the name by then in its stead stays as it is.
        {"benenneEigenesUm: ein Eintrag, der inzwischen am alten Namen steht, wird nicht umbenannt",
         mit(kPrivat, {{"a", "a"}, {"b", "b"}}),
         [](QString* f) {
             Ordnerhalt o;
             if (halteOrdner(QDir::currentPath(), o) != 0)
                 return false;
             const Kennung k = kennungVon(*o, "a");
             return ::rename("a", "a2") == 0 && ::rename("b", "a") == 0 &&
                    benenneEigenesUm(*o, "a", *o, "c", k, QStringLiteral("c"), f);
         },
         false, "steht inzwischen ein anderer Eintrag", mit(kPrivat, {{"a", "b"}, {"a2", "a"}})},
        {"benenneEigenesUm: nie über einen Namen, der belegt ist", mit(kPrivat, {{"a", "a"}, {"c", "-> privat/plan.txt"}}),
         [](QString* f) {
             Ordnerhalt o;
             return halteOrdner(QDir::currentPath(), o) == 0 &&
                    benenneEigenesUm(*o, "a", *o, "c", kennungVon(*o, "a"), QStringLiteral("c"), f);
         },
         false, "c besteht schon", mit(kPrivat, {{"a", "a"}, {"c", "-> privat/plan.txt"}})},
        {"entferneWennNoch: ein Eintrag, der inzwischen am Namen steht, bleibt", mit(kPrivat, {{"a", "a"}, {"b", "b"}}),
         [](QString* f) {
             Ordnerhalt o;
             if (halteOrdner(QDir::currentPath(), o) != 0)
                 return false;
             const Kennung k = kennungVon(*o, "a");
             if (::rename("a", "a2") != 0 || ::rename("b", "a") != 0)
                 return false;
             const int e = entferneWennNoch(*o, "a", k, QStringLiteral("a"));
             *f = e == ESTALE ? andererEintragGrund() : systemFehlerText(e);
             return e == 0;
         },
         false, "steht inzwischen ein anderer Eintrag", mit(kPrivat, {{"a", "b"}, {"a2", "a"}})},
        {"leereEintrag: mit der Liste gehen nur die genannten Dateien und Ordner, Verweise und Fremdes bleiben",
         mit(kPrivat, {{"w", "/"}, {"w/x", "x"}, {"w/s", "/"}, {"w/s/y", "y"}, {"w/s/fremd", "f"}, {"w/t", "/"},
                       {"w/v", "-> ../privat/plan.txt"}}),
         [](QString* f) {
             GehaltenerEintrag w;
             QStringList geblieben;
             const QStringList eigen{"x", "s", "s/y", "t", "v"};
             const bool leer = halteEintrag(QStringLiteral("w"), w, f) &&
                               leereEintrag(w, [&eigen](const QString& rel, bool) { return eigen.contains(rel); },
                                            &geblieben, f);
             *f += QStringLiteral(" geblieben: ") + geblieben.join(QLatin1Char(','));
             return leer;
         },
         false, "nicht vom Programm angelegt, bleibt geblieben: s/fremd,v",
         mit(kPrivat, {{"w", "/"}, {"w/s", "/"}, {"w/s/fremd", "f"}, {"w/v", "-> ../privat/plan.txt"}})},
        // A file of the program's own is made for the user alone, and only the very file made, which
        // nobody else may write, counts as it when it is read back.
        {"legeEigeneDateiAn: 0600 bei jeder umask, gelesen als die eigene", kPrivat,
         [](QString* f) {
             Ordnerhalt o;
             Kennung k;
             const mode_t vorher = ::umask(0);
             const bool ok = halteOrdner(QDir::currentPath(), o) == 0 && legeEigeneDateiAn(*o, "e", "eigen", &k, f);
             ::umask(vorher);
             struct stat st {};
             ::stat("e", &st);
             const EigeneAkte akte = ok ? liesEigeneDatei(*o, "e", k) : EigeneAkte{};
             *f += QStringLiteral(" %1 ").arg(st.st_mode & 0777, 0, 8) + akte.grund;
             return ok && (st.st_mode & 0777) == 0600 && akte.eigen && akte.bytes == "eigen";
         },
         true, "", mit(kPrivat, {{"e", "eigen"}})},
        {"legeEigeneDateiAn: nie durch einen Verweis ins Leere", mit(kPrivat, {{"e", "-> privat/neu.txt"}}),
         [](QString* f) {
             Ordnerhalt o;
             return halteOrdner(QDir::currentPath(), o) == 0 && legeEigeneDateiAn(*o, "e", "eigen", nullptr, f);
         },
         false, "an ihrem Namen steht schon etwas", mit(kPrivat, {{"e", "-> privat/neu.txt"}})},
        {"liesEigeneDatei: eine, die andere beschreiben dürfen, ist keine eigene", kPrivat,
         [](QString* f) {
             Kennung k;
             const Ordnerhalt o = mitEigenerDatei(k, f);
             if (!o || ::chmod("e", 0620) != 0)
                 return false;
             const EigeneAkte akte = liesEigeneDatei(*o, "e", k);
             *f = akte.grund;
             return akte.eigen;
         },
         false, "andere Benutzer dürfen sie beschreiben", mit(kPrivat, {{"e", "eigen"}})},
        {"liesEigeneDatei: ein Verweis an ihrem Namen wird nicht gefolgt", kPrivat,
         [](QString* f) {
             Kennung k;
             const Ordnerhalt o = mitEigenerDatei(k, f);
             if (!o || ::symlink("e", "v") != 0)
                 return false;
             const EigeneAkte akte = liesEigeneDatei(*o, "v", k);
             *f = akte.grund;
             return akte.eigen;
         },
         false, "keine gewöhnliche Datei", mit(kPrivat, {{"e", "eigen"}, {"v", "-> e"}})},
        {"benenneUm: ein Verweis wird als Verweis umbenannt", mit(kPrivat, {{"a", "-> privat/plan.txt"}}),
         [](QString* f) { return benenneUm(QStringLiteral("a"), QStringLiteral("b"), false, f); }, true, "",
         mit(kPrivat, {{"b", "-> privat/plan.txt"}})},
        {"benenneUm: ohne Ersetzen bleibt, was am neuen Namen steht", mit(kPrivat, {{"a", "a"}, {"b", "-> privat/plan.txt"}}),
         [](QString* f) { return benenneUm(QStringLiteral("a"), QStringLiteral("b"), false, f); }, false, "b besteht schon",
         mit(kPrivat, {{"a", "a"}, {"b", "-> privat/plan.txt"}})},
        {"renameReplacing: ersetzt den Verweis am neuen Namen, nicht die Datei dahinter",
         mit(kPrivat, {{"a", "a"}, {"b", "-> privat/plan.txt"}}),
         [](QString* f) { return renameReplacing(QStringLiteral("a"), QStringLiteral("b"), f); }, true, "",
         mit(kPrivat, {{"b", "a"}})},
        {"legeOrdnerAn: mit allen Eltern", kPrivat,
         [](QString* f) { return legeOrdnerAn(QStringLiteral("x/y/z"), true, f); }, true, "",
         mit(kPrivat, {{"x", "/"}, {"x/y", "/"}, {"x/y/z", "/"}})},
        {"legeOrdnerAn: ein Verweis ins Leere ist kein Ordner", mit(kPrivat, {{"x", "-> privat/neu"}}),
         [](QString* f) { return legeOrdnerAn(QStringLiteral("x"), false, f); }, false, "nicht gefunden",
         mit(kPrivat, {{"x", "-> privat/neu"}})},
        {"legeDateiAn: neu", kPrivat, [](QString* f) { return legeDateiAn(QStringLiteral("n.txt"), "neu", f); }, true, "",
         mit(kPrivat, {{"n.txt", "neu"}})},
        {"legeDateiAn: nie durch einen Verweis ins Leere", mit(kPrivat, {{"n.txt", "-> privat/neu.txt"}}),
         [](QString* f) { return legeDateiAn(QStringLiteral("n.txt"), "neu", f); }, false, "bereits vorhanden",
         mit(kPrivat, {{"n.txt", "-> privat/neu.txt"}})},
        {"kopiereDatei: ohne Ersetzen nicht über eine Datei", mit(kPrivat, {{"q", "q"}, {"z", "z"}}),
         [](QString* f) { return kopiereDatei(QStringLiteral("q"), QStringLiteral("z"), false, f); }, false,
         "bereits vorhanden", mit(kPrivat, {{"q", "q"}, {"z", "z"}})},
        {"kopiereDatei: mit Ersetzen", mit(kPrivat, {{"q", "q"}, {"z", "z"}}),
         [](QString* f) { return kopiereDatei(QStringLiteral("q"), QStringLiteral("z"), true, f); }, true, "",
         mit(kPrivat, {{"q", "q"}, {"z", "q"}})},
        {"kopiereDatei: die Kopie liest nur, wer die Datei lesen darf", mit(kPrivat, {{"q", "q"}}),
         [](QString* f) {
             const mode_t vorher = ::umask(022);
             const bool ok = ::chmod("q", 0600) == 0 && kopiereDatei(QStringLiteral("q"), QStringLiteral("z"), false, f);
             ::umask(vorher);
             struct stat st {};
             ::stat("z", &st);
             *f += QStringLiteral(" z: %1").arg(st.st_mode & 0777, 0, 8);
             return ok && (st.st_mode & 0044) == 0;
         },
         true, "", mit(kPrivat, {{"q", "q"}, {"z", "q"}})},
        // Anyone who may write the folder may have made it a second name of the user's file.
        {"liesDateiGeprueft: kein zweiter Name der eigenen Datei in einem gemeinsamen Ordner", mit(kPrivat, {{"g", "/"}}),
         [](QString* f) {
             QByteArray b;
             return ::chmod("g", 0777) == 0 && ::link("privat/plan.txt", "g/h") == 0 &&
                    liesDateiGeprueft(QStringLiteral("g/h"), b, f);
         },
         false, "weitere Namen (harte Verweise)", mit(kPrivat, {{"g", "/"}, {"g/h", "privat"}})},
        // Without waiting: a pipe without a writer would hold a blocking open forever.
        {"liesDateiGeprueft: eine Pipe wird nicht gelesen", mit(kPrivat, {{"p", "|"}}),
         [](QString* f) {
             QByteArray b;
             return liesDateiGeprueft(QStringLiteral("p"), b, f);
         },
         false, "keine gewöhnliche Datei", mit(kPrivat, {{"p", "|"}})},
        {"oeffneZumLesenOhneWarten: Pipe, nichts, Datei", mit(kPrivat, {{"p", "|"}}),
         [](QString* f) {
             const int pipe = oeffneZumLesenOhneWarten(QStringLiteral("p"));
             const int pipeNr = errno;
             const int nichts = oeffneZumLesenOhneWarten(QStringLiteral("fehlt"));
             const int nichtsNr = errno;
             const int datei = oeffneZumLesenOhneWarten(QStringLiteral("privat/plan.txt"));
             if (datei >= 0)
                 ::close(datei);
             *f = QStringLiteral("%1/%2 %3/%4 %5").arg(pipe).arg(pipeNr).arg(nichts).arg(nichtsNr).arg(datei >= 0);
             return pipe < 0 && pipeNr == EINVAL && nichts < 0 && nichtsNr == ENOENT && datei >= 0;
         },
         true, "", mit(kPrivat, {{"p", "|"}})},
        {"nimmSperrdatei: die eigene Datei wird gehalten, wie sie ist", mit(kPrivat, {{"l", "alt"}}),
         [sperre](QString* f) {
             struct stat vorher {}, nachher {};
             return ::lstat("l", &vorher) == 0 && sperre(f) && ::lstat("l", &nachher) == 0 && vorher.st_ino == nachher.st_ino;
         },
         true, "", mit(kPrivat, {{"l", "sperre"}})},
        {"nimmSperrdatei: eine eigene Datei, die keine Sperre ist, bleibt, wie sie ist", mit(kPrivat, {{"l", "Notiz"}}),
         sperre, false, "steht eine Datei von Benutzer", mit(kPrivat, {{"l", "Notiz"}})},
        {"nimmSperrdatei: ein Verweis wird entfernt, nie beschrieben", mit(kPrivat, {{"l", "-> privat/plan.txt"}}), sperre,
         true, "", mit(kPrivat, {{"l", "sperre"}})},
        {"nimmSperrdatei: ein Verweis ins Leere wird entfernt", mit(kPrivat, {{"l", "-> privat/neu.txt"}}), sperre, true, "",
         mit(kPrivat, {{"l", "sperre"}})},
        {"nimmSperrdatei: ein harter Verweis wird entfernt und neu angelegt",
         mit(kPrivat, {{"l", "-> privat/plan.txt"}}),   // made a hard link below
         [sperre](QString* f) {
             ::unlink("l");
             return ::link("privat/plan.txt", "l") == 0 && sperre(f);
         },
         true, "", mit(kPrivat, {{"l", "sperre"}})},
        {"nimmSperrdatei: eine Pipe wird ersetzt, ohne zu warten", mit(kPrivat, {{"l", "|"}}), sperre, true, "",
         mit(kPrivat, {{"l", "sperre"}})},
        {"nimmSperrdatei: eine gehaltene Datei bleibt und nennt ihren Halter", mit(kPrivat, {{"l", "Halter"}}),
         [sperre](QString* f) {
             const int halter = halteFremd("l");
             const bool ok = halter >= 0 && sperre(f);
             if (halter >= 0)
                 ::close(halter);
             return ok;
         },
         false, "Zugriff verweigert | Halter", mit(kPrivat, {{"l", "Halter"}})},
        {"nimmSperrdatei: ein Ordner bleibt", mit(kPrivat, {{"l", "/"}}), sperre, false, "An ihrer Stelle steht ein Ordner",
         mit(kPrivat, {{"l", "/"}})},
        {"nimmSperrdatei: fehlt, angelegt", kPrivat, sperre, true, "", mit(kPrivat, {{"l", "sperre"}})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        torLeere();
        torBaue(f.vorher);
        QString fehler;
        EXPECT_EQ(f.tue(&fehler), f.ok) << fehler.toStdString();
        if (!f.ok) {
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
        }
        EXPECT_EQ(torBild(), f.nachher);
    }
}

// The owner's write right given back to a read-only file: the file at the name itself, opened from
// its held folder. A link at the name, or another user's on the way in a folder anyone may write,
// never lends the right to the planner's file it leads to; a folder or a pipe is not opened.
TEST_F(Dateitor, TheOwnersWriteRightGoesOnlyToThePlainFileAtTheName)
{
    constexpr uid_t kKollege = 4714;
    const struct {
        const char* fall;
        testsupport::Dateibild vorher;
        const char* pfad;
        const char* fremd;   // a link of a colleague's, in a folder anyone may write
        bool ok;
        const char* grund;
        mode_t plan;         // privat/plan.txt afterwards (0444 before)
        mode_t s;            // d/s afterwards where it is a file (0444 before)
        bool zweiterName = false;   // d/s made a second name of privat/plan.txt first
    } faelle[] = {
        {"die Datei selbst", mit(kPrivat, {{"d", "/"}, {"d/s", "s"}}), "d/s", nullptr, true, "", 0444, 0644},
        {"ein eigener Verweis auf dem Weg", mit(kPrivat, {{"d", "/"}, {"d/w", "-> ../privat"}}), "d/w/plan.txt", nullptr,
         true, "", 0644, 0},
        {"ein Verweis am Namen", mit(kPrivat, {{"d", "/"}, {"d/s", "-> ../privat/plan.txt"}}), "d/s", nullptr, false,
         "keine gewöhnliche Datei", 0444, 0},
        {"der Verweis eines anderen auf dem Weg", mit(kPrivat, {{"d", "/"}, {"d/w", "-> ../privat"}}), "d/w/plan.txt",
         "d/w", false, "gehört einem anderen Benutzer", 0444, 0},
        {"ein Ordner", mit(kPrivat, {{"d", "/"}, {"d/s", "/"}}), "d/s", nullptr, false, "An ihrer Stelle steht ein Ordner",
         0444, 0},
        {"eine Pipe", mit(kPrivat, {{"d", "/"}, {"d/s", "|"}}), "d/s", nullptr, false, "keine gewöhnliche Datei", 0444, 0},
        {"nichts", mit(kPrivat, {{"d", "/"}}), "d/s", nullptr, false, "nicht gefunden", 0444, 0},
        // A member's hard link to a read-only file of the planner's never lends it the right.
        {"ein zweiter Name", mit(kPrivat, {{"d", "/"}}), "d/s", nullptr, false, "weitere Namen (harte Verweise)", 0444,
         0444, true},
    };
    const auto modus = [](const char* pfad) {
        struct stat st {};
        return ::lstat(pfad, &st) == 0 && S_ISREG(st.st_mode) ? mode_t(st.st_mode & 07777) : mode_t(0);
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        torLeere();
        torBaue(f.vorher);
        if (f.zweiterName) {
            ASSERT_EQ(::link("privat/plan.txt", "d/s"), 0);
        }
        const testsupport::Dateibild vorher = torBild();
        for (const char* datei : {"privat/plan.txt", "d/s"}) {
            if (modus(datei) != 0) {
                ASSERT_EQ(::chmod(datei, 0444), 0);
            }
        }
        ASSERT_EQ(::chmod("d", f.fremd ? 0777 : 0755), 0);
        if (f.fremd) {
            ASSERT_EQ(::lchown(f.fremd, kKollege, kKollege), 0) << "nur root gibt einen Verweis einem anderen";
        }
        QString fehler;
        EXPECT_EQ(entferneSchreibschutz(QString::fromUtf8(f.pfad), &fehler), f.ok) << fehler.toStdString();
        if (!f.ok) {
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
        }
        EXPECT_EQ(modus("privat/plan.txt"), f.plan);
        EXPECT_EQ(modus("d/s"), f.s);
        EXPECT_EQ(torBild(), vorher);
    }
}

// The seam stands for the system's refusal of each step, and nothing is changed then.
TEST_F(Dateitor, ARefusedStepChangesNothingAndSaysWhy)
{
    const struct {
        const char* fall;
        FileStep schritt;
        std::function<bool(QString*)> tue;
    } faelle[] = {
        {"entferneDatei", FileStep::Remove, [](QString* f) { return entferneDatei(QStringLiteral("d/a"), f); }},
        {"entferneBaum", FileStep::Remove, [](QString* f) { return entferneBaum(QStringLiteral("d"), f); }},
        {"benenneUm", FileStep::Rename, [](QString* f) { return benenneUm(QStringLiteral("d/a"), QStringLiteral("d/b"), true, f); }},
        {"legeOrdnerAn", FileStep::Create, [](QString* f) { return legeOrdnerAn(QStringLiteral("d/neu"), false, f); }},
        {"legeDateiAn (Schreiben)", FileStep::Write, [](QString* f) { return legeDateiAn(QStringLiteral("d/neu"), "x", f); }},
        {"legeDateiAn (Sync)", FileStep::Sync, [](QString* f) { return legeDateiAn(QStringLiteral("d/neu"), "x", f); }},
        {"nimmSperrdatei", FileStep::Create, [](QString* f) { return sperreSchreiben(QStringLiteral("d/neu"), f); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        torLeere();
        torBaue({{"d", "/"}, {"d/a", "a"}});
        const testsupport::Dateibild vorher = torBild();
        setFileStepFault([&f](FileStep s, const QString&) { return s == f.schritt ? EIO : 0; });
        QString fehler;
        EXPECT_FALSE(f.tue(&fehler));
        setFileStepFault({});
        EXPECT_TRUE(fehler.endsWith(QStringLiteral("Ein-/Ausgabefehler"))) << fehler.toStdString();
        EXPECT_EQ(torBild(), vorher);
    }
}

namespace {

// The picture with the time of every trash record replaced by "<Zeit>", once it is a local time
// of the convention's form.
testsupport::Dateibild ohneZeit(testsupport::Dateibild bild)
{
    static const QRegularExpression zeit(QStringLiteral("\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n$"));
    for (auto it = bild.begin(); it != bild.end(); ++it) {
        if (!it.key().endsWith(QStringLiteral(".trashinfo")))
            continue;
        QString text = QString::fromUtf8(it.value());
        text.replace(zeit, QStringLiteral("\nDeletionDate=<Zeit>\n"));
        it.value() = text.toUtf8();
    }
    return bild;
}

// A record as the trash writes it for the entry rel of the scratch folder.
QByteArray eintragFuer(const QString& rel)
{
    return "[Trash Info]\nPath=" + QFile::encodeName(QDir::currentPath() + QLatin1Char('/') + rel).toPercentEncoding("/") +
           "\nDeletionDate=<Zeit>\n";
}

QString modusVon(const char* pfad)
{
    struct stat st {};
    return ::lstat(pfad, &st) == 0 ? QString::number(st.st_mode & 07777, 8) : QStringLiteral("fehlt");
}

} // namespace

// The trash moves the entry out of its held folder into the user's own trash, with the record of
// the desktop's convention written by the program; where there is no trash of the user's own that
// nobody else may open, nothing moves, and the reason says why. Never files/ and info/ anywhere
// else (the working folder is the team's data folder).
TEST_F(Dateitor, TheTrashTakesTheEntryIntoTheUsersOwnTrashOrNothing)
{
    using testsupport::Dateibild;
    const Dateibild korb{{"xdg", "/"}, {"xdg/Trash", "/"}, {"xdg/Trash/files", "/"}, {"xdg/Trash/info", "/"}};
    const Dateibild projekt = mit(kPrivat, {{"d", "/"}, {"d/pro 7ä", "/"}, {"d/pro 7ä/projekt.pro", "p"}});
    const auto privat = [] {
        for (const char* o : {"xdg/Trash", "xdg/Trash/files", "xdg/Trash/info"})
            ::chmod(o, 0700);
    };
    const struct Fall {
        const char* fall;
        const char* xdg;
        const char* heim;
        Dateibild vorher;
        std::function<void()> dazu;   // what the picture cannot build (rights, owners, the seam)
        const char* pfad;
        const char* grund;            // nullptr: moved
        Dateibild nachher;            // where moved
    } faelle[] = {
        {"ein Ordner, Papierkorb neu angelegt", "@xdg", "@heim", mit(projekt, {{"xdg", "/"}}), {}, "d/pro 7ä", nullptr,
         mit(mit(kPrivat, korb), {{"d", "/"}, {"xdg/Trash/files/pro 7ä", "/"}, {"xdg/Trash/files/pro 7ä/projekt.pro", "p"},
                                  {"xdg/Trash/info/pro 7ä.trashinfo", eintragFuer(QStringLiteral("d/pro 7ä"))}})},
        {"ein Verweis geht als Verweis", "@xdg", "@heim", mit(kPrivat, {{"d", "/"}, {"d/v", "-> ../privat"}, {"xdg", "/"}}),
         {}, "d/v", nullptr,
         mit(mit(kPrivat, korb), {{"d", "/"}, {"xdg/Trash/files/v", "-> ../privat"},
                                  {"xdg/Trash/info/v.trashinfo", eintragFuer(QStringLiteral("d/v"))}})},
        {"ein Name, den der Papierkorb schon hat", "@xdg", "@heim",
         mit(mit(kPrivat, korb), {{"d", "/"}, {"d/a", "neu"}, {"xdg/Trash/files/a", "alt"}, {"xdg/Trash/info/a.trashinfo", "alt"}}),
         privat, "d/a", nullptr,
         mit(mit(kPrivat, korb), {{"d", "/"}, {"xdg/Trash/files/a", "alt"}, {"xdg/Trash/info/a.trashinfo", "alt"},
                                  {"xdg/Trash/files/a.2", "neu"},
                                  {"xdg/Trash/info/a.2.trashinfo", eintragFuer(QStringLiteral("d/a"))}})},
        // The record is made exclusively: another's record without its entry stays as it is.
        {"ein Eintrag in info ohne seine Datei bleibt, wie er ist", "@xdg", "@heim",
         mit(mit(kPrivat, korb), {{"d", "/"}, {"d/a", "neu"}, {"xdg/Trash/info/a.trashinfo", "alt"}}), privat, "d/a", nullptr,
         mit(mit(kPrivat, korb), {{"d", "/"}, {"xdg/Trash/info/a.trashinfo", "alt"}, {"xdg/Trash/files/a.2", "neu"},
                                  {"xdg/Trash/info/a.2.trashinfo", eintragFuer(QStringLiteral("d/a"))}})},
        // The move replaces nothing: what appears at the name after it was looked at stays.
        {"ein Name, der im Papierkorb erscheint, während er verschiebt, bleibt", "@xdg", "@heim",
         mit(mit(kPrivat, korb), {{"d", "/"}, {"d/a", "neu"}}),
         [privat] {
             privat();
             setFileStepFault([](FileStep s, const QString& p) {
                 if (s == FileStep::Rename && p.endsWith(QStringLiteral("/files/a")) && !QFileInfo::exists(p))
                     testsupport::writeBytes(p, "alt");
                 return 0;
             });
         },
         "d/a", nullptr,
         mit(mit(kPrivat, korb), {{"d", "/"}, {"xdg/Trash/files/a", "alt"}, {"xdg/Trash/files/a.2", "neu"},
                                  {"xdg/Trash/info/a.2.trashinfo", eintragFuer(QStringLiteral("d/a"))}})},
        {"ohne absolutes XDG_DATA_HOME der unter HOME", "xdg", "@heim", mit(projekt, {{"heim/.local/share", "/"}}), {},
         "d/pro 7ä", nullptr,
         mit(kPrivat, {{"d", "/"}, {"heim", "/"}, {"heim/.local", "/"}, {"heim/.local/share", "/"},
                       {"heim/.local/share/Trash", "/"}, {"heim/.local/share/Trash/files", "/"},
                       {"heim/.local/share/Trash/info", "/"}, {"heim/.local/share/Trash/files/pro 7ä", "/"},
                       {"heim/.local/share/Trash/files/pro 7ä/projekt.pro", "p"},
                       {"heim/.local/share/Trash/info/pro 7ä.trashinfo", eintragFuer(QStringLiteral("d/pro 7ä"))}})},
        {"weder XDG_DATA_HOME noch HOME", nullptr, nullptr, projekt, {}, "d/pro 7ä", "Der Papierkorb des Benutzers ist unbekannt", {}},
        {"HOME relativ", nullptr, "heim", mit(projekt, {{"heim/.local/share", "/"}}), {}, "d/pro 7ä", "unbekannt", {}},
        {"der Ordner des Papierkorbs fehlt", "@fehlt", "@heim", projekt, {}, "d/pro 7ä", "nicht gefunden", {}},
        {"eine Datei an seiner Stelle", "@xdg", "@heim", mit(projekt, {{"xdg", "x"}}), {}, "d/pro 7ä", "kein Ordner", {}},
        {"Trash ist ein Verweis auf einen eigenen Ordner", "@xdg", "@heim",
         mit(projekt, {{"xdg", "/"}, {"xdg/Trash", "-> ../korb"}, {"korb", "/"}}), [] { ::chmod("korb", 0700); }, "d/pro 7ä",
         "An seiner Stelle steht kein Ordner", {}},
        {"Trash darf jeder beschreiben", "@xdg", "@heim", mit(projekt, korb), [] { ::chmod("xdg/Trash", 0777); }, "d/pro 7ä",
         "Andere Benutzer dürfen den Ordner des Papierkorbs", {}},
        {"info darf die Gruppe lesen", "@xdg", "@heim", mit(projekt, korb),
         [privat] {
             privat();
             ::chmod("xdg/Trash/info", 0750);
         },
         "d/pro 7ä",
         "Andere Benutzer dürfen den Ordner des Papierkorbs", {}},
        {"files gehört einem anderen", "@xdg", "@heim", mit(projekt, korb),
         [privat] {
             privat();
             if (::chown("xdg/Trash/files", ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
                 ::chmod("xdg/Trash/files", 0770);   // not root: a folder others may open stands for it
         },
         "d/pro 7ä", "Papierkorbs", {}},
        {"die Umbenennung über Dateisysteme hinweg wird nie eine Kopie", "@xdg", "@heim", mit(projekt, korb),
         [privat] {
             privat();
             setFileStepFault([](FileStep s, const QString&) { return s == FileStep::Rename ? EXDEV : 0; }); }, "d/pro 7ä",
         "liegt auf einem anderen Dateisystem als", {}},
        {"der Eintrag lässt sich nicht schreiben", "@xdg", "@heim", mit(projekt, korb),
         [privat] {
             privat();
             setFileStepFault([](FileStep s, const QString&) { return s == FileStep::Write ? ENOSPC : 0; }); }, "d/pro 7ä",
         "Kein Speicherplatz", {}},
        {"was nicht da ist", "@xdg", "@heim", mit(kPrivat, {{"xdg", "/"}}), {}, "d/pro 7ä", "nicht gefunden", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        torLeere();
        torBaue(f.vorher);
        if (f.dazu)
            f.dazu();
        const Dateibild vorher = torBild();
        QString fehler;
        bool ok = false;
        {
            testsupport::KorbUmgebung umgebung(f.xdg, f.heim);
            ok = inDenPapierkorb(QString::fromUtf8(f.pfad), &fehler);
        }
        setFileStepFault({});
        EXPECT_EQ(ok, f.grund == nullptr) << fehler.toStdString();
        if (f.grund) {
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
            // Nothing moved, no record left, no trash folders made anywhere.
            EXPECT_EQ(torBild(), vorher);
            continue;
        }
        EXPECT_EQ(ohneZeit(torBild()), f.nachher);
        const QByteArray korbOrdner = f.nachher.contains(QStringLiteral("xdg/Trash")) ? "xdg/Trash" : "heim/.local/share/Trash";
        for (const QByteArray& o : {korbOrdner, korbOrdner + "/files", korbOrdner + "/info"}) {
            EXPECT_EQ(modusVon(o.constData()), QStringLiteral("700")) << o.constData();
        }
    }
}

// A folder's listing walks as the door walks: each entry as it stands, a link looked through only
// where the rule for shared folders follows it, so another user's link shows nothing of the
// planner's folder it leads to; a folder reached through such a link is not listed at all.
TEST_F(Dateitor, AListingLooksThroughTheUsersOwnLinksOnly)
{
    constexpr uid_t kKollege = 4713;
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur root kann einen Verweis einem anderen Benutzer geben.";
    torBaue(mit(kPrivat, {{"d", "/"}, {"d/a.txt", "abc"}, {"d/sub", "/"}, {"d/.h", "h"}, {"d/eigen", "-> a.txt"},
                          {"d/eigenOrdner", "-> sub"}, {"d/fremd", "-> ../privat/plan.txt"},
                          {"d/fremdOrdner", "-> ../privat"}, {"d/tot", "-> nirgends"}, {"team", "-> privat"}}));
    // The scratch folder and d are shared: anyone may write there.
    ASSERT_EQ(::chmod(".", 0777), 0);
    ASSERT_EQ(::chmod("d", 0777), 0);
    for (const char* v : {"d/fremd", "d/fremdOrdner", "team"})
        ASSERT_EQ(::lchown(v, kKollege, kKollege), 0);
    std::vector<Ordnereintrag> liste;
    QString fehler;
    ASSERT_TRUE(listeOrdner(QStringLiteral("d"), liste, &fehler)) << fehler.toStdString();
    QStringList ist;
    for (const Ordnereintrag& e : liste)
        ist << e.name + QLatin1Char(':') + (e.verweis ? QStringLiteral("verweis,") : QString()) +
                   (e.datei ? QStringLiteral("datei ") + QString::number(e.groesse) : QString()) +
                   (e.ordner ? QStringLiteral("ordner") : QString()) + (e.versteckt() ? QStringLiteral(",versteckt") : QString());
    ist.sort();
    EXPECT_EQ(ist, (QStringList{QStringLiteral(".h:datei 1,versteckt"), QStringLiteral("a.txt:datei 3"),
                                QStringLiteral("eigen:verweis,datei 3"), QStringLiteral("eigenOrdner:verweis,ordner"),
                                QStringLiteral("fremd:verweis,"), QStringLiteral("fremdOrdner:verweis,"),
                                QStringLiteral("sub:ordner"), QStringLiteral("tot:verweis,")}));
    EXPECT_TRUE(std::all_of(liste.begin(), liste.end(), [](const Ordnereintrag& e) {
        return e.geaendert.isValid() == (e.datei || e.ordner);
    }));
    // The planner's folder behind a colleague's link, and a folder that is not there.
    const struct {
        const char* pfad;
        QString grund;
    } verweigert[] = {
        {"team", QStringLiteral("Der Verweis liegt in einem gemeinsamen Ordner und gehört einem anderen Benutzer")},
        {"d/fremdOrdner", QStringLiteral("Der Verweis liegt in einem gemeinsamen Ordner und gehört einem anderen Benutzer")},
        {"fehlt", QStringLiteral("Datei oder Ordner nicht gefunden")},
    };
    for (const auto& v : verweigert) {
        SCOPED_TRACE(v.pfad);
        liste.assign(1, Ordnereintrag{});
        fehler.clear();
        EXPECT_FALSE(listeOrdner(QString::fromLatin1(v.pfad), liste, &fehler));
        EXPECT_TRUE(liste.empty());
        EXPECT_EQ(fehler, v.grund);
    }
}
