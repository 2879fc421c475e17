#pragma once
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/Eigenakte.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "project/ProjektDienste.h"
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace projekttest {

// A scratch data folder (the working folder, NetzWerkPfad empty), scripted message boxes and
// fresh project state.
class ProjektFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        project::resetState();
        project::resetDienste();
        core::resetEinstellungen();
        core::resetProtokoll();
    }
    void TearDown() override
    {
        project::resetState();
        project::resetDienste();
        core::resetEinstellungen();
    }

    // Writes projekte/pro<n>/projekt.pro with the given name (CR LF lines).
    void legeProjektAn(int n, const QString& name, const QByteArray& extra = QByteArray())
    {
        QByteArray b = "'PROJEKT START\r\nProjektnummer; " + QByteArray::number(n) + "\r\nName;\"" +
                       name.toLatin1() + "\"\r\nKMHoehe;\" 100 \"\r\nKSLZ;\"2\"\r\nKWZ;\"2\"\r\n"
                       "Gelaendekategorie;\"0\"\r\n" + extra + "'PROJEKT ENDE\r\n";
        ASSERT_TRUE(testsupport::writeBytes(projektDatei(n), b));
    }
    // Whether a protocol line ends with the text.
    static bool imProtokoll(const QString& text)
    {
        for (const QString& z : core::protokoll().zeilen())
            if (z.endsWith(text))
                return true;
        return false;
    }
    QString projektDatei(int n) const
    {
        return dir.file(QStringLiteral("projekte/pro%1/projekt.pro").arg(n));
    }
    QString sperrDatei(int n) const
    {
        return dir.file(QStringLiteral("projekte/pro%1/projekt.lck").arg(n));
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

// Runs lauf in a child process that is killed before the first file step bei names: the disk,
// the register of what the program made and the locks are then as a kill there leaves them, every
// file and folder keeping its identity (the child's own locks die with it). True where the child
// died at that step; false where it ran through. The helper pool's threads are ended first, and
// their end awaited, and the platform's kept helpers are idle: a child takes only the thread that
// forks, and a lock another thread held at that moment (the allocator's, while it ends) would
// never be given back there.
inline bool stirbtBei(const std::function<bool(platform::FileStep, const QString&)>& bei,
                      const std::function<void()>& lauf)
{
    QThreadPool::globalInstance()->waitForDone();
    const int helfer = platform::ruhendeHelfer();
    testsupport::warteBis([helfer] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1 + helfer;
    });
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind == 0) {
        platform::setFileStepFault([&bei](platform::FileStep schritt, const QString& pfad) {
            if (bei(schritt, pfad))
                ::_exit(0);
            return 0;
        });
        lauf();
        ::_exit(3);
    }
    int status = 0;
    if (kind < 0 || ::waitpid(kind, &status, 0) != kind)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program that holds a project lock as a second instance would.
QString sperreHelfer();

// A second program instance that holds the lock of one project file.
class SperrKind {
public:
    // als: the user it runs as, "<uid>", "<groups, the own first, by commas>", "<umask, octal>"
    // (empty: this process's).
    explicit SperrKind(const QString& projektDatei, const QStringList& als = {})
    {
        proc_.setProgram(sperreHelfer());
        proc_.setArguments(QStringList{projektDatei} + als);
        proc_.start();
        proc_.waitForStarted(10000);
        proc_.waitForReadyRead(10000);
        antwort_ = QString::fromLocal8Bit(proc_.readLine()).trimmed();
    }
    ~SperrKind()
    {
        if (proc_.state() != QProcess::NotRunning) {
            proc_.kill();
            proc_.waitForFinished(10000);
        }
    }
    bool haelt() const { return antwort_ == QLatin1String("GESPERRT"); }
    QString antwort() const { return antwort_; }
    qint64 pid() const { return proc_.processId(); }
    // Releases the lock and ends normally.
    void beende()
    {
        proc_.write("ENDE\n");
        proc_.closeWriteChannel();
        proc_.waitForFinished(10000);
    }
    // Dies without releasing anything, as a crashed instance does.
    void stirb()
    {
        proc_.kill();
        proc_.waitForFinished(10000);
    }

private:
    QProcess proc_;
    QString antwort_;
};

} // namespace projekttest
