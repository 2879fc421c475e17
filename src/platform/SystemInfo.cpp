#include "SystemInfo.h"
#include "Ui.h"
#include <QDir>
#include <QSysInfo>
#include <QStringList>
#include <pwd.h>
#include <unistd.h>

namespace platform {

QString userName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString computerName() { return QSysInfo::machineHostName(); }

static int kernelPart(int i)
{
    const QStringList parts = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    if (i >= parts.size())
        return 0;
    QString digits;
    for (QChar c : parts[i]) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    return digits.toInt();
}

int osMajorVersion() { return kernelPart(0); }
int osMinorVersion() { return kernelPart(1); }

namespace {

std::function<int()>& handleZaehler()
{
    static std::function<int()> z;
    return z;
}

} // namespace

int offeneHandles()
{
    if (handleZaehler())
        return handleZaehler()();
    const QDir fd(QStringLiteral("/proc/self/fd"));
    if (!fd.exists())
        return -1;
    // The listing holds one handle of its own while it reads.
    return static_cast<int>(fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

void setzeHandleZaehler(std::function<int()> zaehler) { handleZaehler() = std::move(zaehler); }

void doEvents() { ui().processEvents(); }

} // namespace platform
