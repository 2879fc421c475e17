// The door for removing, renaming, copying and making files acts on the name it is given and never
// through it: a link at the name is removed or renamed as the link, a file is made only where
// nothing stands, a pipe is never waited for, and the file the program alone writes (the lock)
// is made anew where anything but the user's own plain file stands there.
#include "common/TestSupport.h"
#include "platform/Dateitor.h"
#include "platform/TextFile.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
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

// The lock's callback: asked how often, and with a descriptor or not.
struct Rueckfrage {
    int gefragt = 0;
    bool mitFd = false;
    bool antwort = true;
    QByteArray gelesen;
};

// Opens the file the program alone writes and writes "sperre" into it; the answer: the errno, or 0.
int sperreSchreiben(const QString& pfad, bool anlegen, Rueckfrage& r, QString* fehler)
{
    int nr = 0;
    const int fd = oeffneEigeneDatei(
        pfad, anlegen,
        [&r](int leseFd) {
            ++r.gefragt;
            r.mitFd = leseFd >= 0;
            char puffer[64];
            const ssize_t n = leseFd >= 0 ? ::pread(leseFd, puffer, sizeof puffer, 0) : 0;
            r.gelesen = QByteArray(puffer, n > 0 ? static_cast<int>(n) : 0);
            return r.antwort;
        },
        fehler, &nr);
    if (fd < 0)
        return nr;
    const bool gut = ::ftruncate(fd, 0) == 0 && ::write(fd, "sperre", 6) == 6;
    ::close(fd);
    return gut ? 0 : EIO;
}

} // namespace

// Each function of the door on the entries it meets: what it answers, what it says, and the
// folder afterwards. The planner's file behind a link stays as it was in every case.
TEST_F(Dateitor, EveryFunctionActsOnTheNameAndNeverThroughIt)
{
    Rueckfrage frage;
    struct Fall {
        const char* fall;
        testsupport::Dateibild vorher;
        std::function<bool(QString*)> tue;
        bool ok;
        const char* grund;   // a part of the reason (where not ok)
        testsupport::Dateibild nachher;
    };
    const auto eigene = [&frage](const char* pfad, bool anlegen, bool antwort) {
        return [&frage, pfad, anlegen, antwort](QString* f) {
            frage = Rueckfrage{};
            frage.antwort = antwort;
            return sperreSchreiben(QString::fromLatin1(pfad), anlegen, frage, f) == 0;
        };
    };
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
        {"oeffneEigeneDatei: die eigene Datei wird geöffnet, ohne zu fragen", mit(kPrivat, {{"l", "alt"}}),
         [&frage, e = eigene("l", false, true)](QString* f) { return e(f) && frage.gefragt == 0; }, true, "",
         mit(kPrivat, {{"l", "sperre"}})},
        {"oeffneEigeneDatei: ein Verweis wird entfernt, nie beschrieben", mit(kPrivat, {{"l", "-> privat/plan.txt"}}),
         [&frage, e = eigene("l", false, true)](QString* f) { return e(f) && frage.gefragt == 1 && !frage.mitFd; }, true,
         "", mit(kPrivat, {{"l", "sperre"}})},
        {"oeffneEigeneDatei: ein harter Verweis wird gelesen, entfernt und neu angelegt",
         mit(kPrivat, {{"l", "-> privat/plan.txt"}}),   // made a hard link below
         [&frage, e = eigene("l", false, true)](QString* f) {
             ::unlink("l");
             if (::link("privat/plan.txt", "l") != 0)
                 return false;
             return e(f) && frage.gefragt == 1 && frage.mitFd && frage.gelesen == "privat";
         },
         true, "", mit(kPrivat, {{"l", "sperre"}})},
        {"oeffneEigeneDatei: eine Pipe wird ersetzt, ohne zu warten", mit(kPrivat, {{"l", "|"}}),
         [&frage, e = eigene("l", false, true)](QString* f) { return e(f) && frage.gefragt == 1 && !frage.mitFd; }, true,
         "", mit(kPrivat, {{"l", "sperre"}})},
        {"oeffneEigeneDatei: ohne Zustimmung bleibt alles", mit(kPrivat, {{"l", "-> privat/plan.txt"}}),
         eigene("l", true, false), false, "belegt", mit(kPrivat, {{"l", "-> privat/plan.txt"}})},
        {"oeffneEigeneDatei: fehlt, ohne Anlegen", kPrivat, eigene("l", false, true), false, "nicht gefunden", kPrivat},
        {"oeffneEigeneDatei: fehlt, angelegt", kPrivat, eigene("l", true, true), true, "", mit(kPrivat, {{"l", "sperre"}})},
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
