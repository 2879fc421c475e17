#pragma once
#include <random>
#include <vector>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testsupport {

// n numbers of every size, from 10^-8 to 10^18 of either sign, drawn from zufall: the values on
// which a fast number formatter is held against the plain one.
void fuegeZahlenJederGroesseHinzu(std::vector<double>& werte, std::mt19937& zufall, int n);

// Writes raw bytes to a file, creating its folders.
bool writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);

// Every file below a folder (paths as found from it) with its content: what a test compares
// to show that nothing changed, and what it puts back to stand for a disk after a crash.
using Dateibild = QMap<QString, QByteArray>;
Dateibild dateien(const QString& wurzel);
// Makes the folder hold exactly these files again.
void stelleHer(const QString& wurzel, const Dateibild& bild);

// Empties the working folder of everything in it, hidden entries too; a link is removed as the
// link, never what it leads to (the tests that plant links keep files behind them).
void leereArbeitsordner();

// A scratch working folder that the test changes into and leaves again.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& rel) const { return dir_.path() + "/" + rel; }
private:
    QTemporaryDir dir_;
    QString previous_;
};

// Runs the event loop until the condition holds, and returns as soon as it does: for what a
// program timer brings about. Gives up after the limit (a loaded machine, not the expected time)
// and returns false then.
bool warteBis(const std::function<bool()>& bedingung, int grenzeMs = 10000);

// The bytes the process holds on its heap right now (live allocations; what a sanitizer keeps
// back of freed memory does not count): what a test compares before and during a transfer to
// show that a body is not held whole in memory.
qint64 belegterSpeicher();

} // namespace testsupport
