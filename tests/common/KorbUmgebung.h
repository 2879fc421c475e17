#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

namespace testsupport {

// The places of the user's trash for one test (XDG_DATA_HOME and HOME), set in the environment
// and put back when it goes, so that no test ever reaches the real home trash. A value is unset
// (nullptr), a path below the working folder ("@name"), or taken as it stands (a relative path).
class KorbUmgebung {
public:
    KorbUmgebung(const char* xdg, const char* heim)
    {
        for (const char* n : {"XDG_DATA_HOME", "HOME"})
            vorher_.push_back({n, qEnvironmentVariableIsSet(n), qgetenv(n)});
        setze("XDG_DATA_HOME", xdg);
        setze("HOME", heim);
    }
    ~KorbUmgebung()
    {
        for (const Wert& w : vorher_) {
            if (w.gesetzt)
                qputenv(w.name, w.wert);
            else
                qunsetenv(w.name);
        }
    }
    KorbUmgebung(const KorbUmgebung&) = delete;
    KorbUmgebung& operator=(const KorbUmgebung&) = delete;

private:
    static void setze(const char* name, const char* wert)
    {
        if (!wert)
            qunsetenv(name);
        else if (wert[0] == '@')
            qputenv(name, QFile::encodeName(QDir::currentPath() + QLatin1Char('/') + QString::fromUtf8(wert + 1)));
        else
            qputenv(name, wert);
    }
    struct Wert {
        const char* name;
        bool gesetzt;
        QByteArray wert;
    };
    std::vector<Wert> vorher_;
};

} // namespace testsupport
