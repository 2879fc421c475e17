#include "SystemInfo.h"
#include "Ui.h"
#include <QDir>
#include <QSysInfo>
#include <QStringList>
#include <pwd.h>
#include <sys/stat.h>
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
    // The resource line asks twenty times a second. Since Linux 6.2 the size of the handle
    // folder is the number of open handles: one stat instead of a listing.
    struct stat st {};
    if (::stat("/proc/self/fd", &st) != 0)
        return -1;
    if (st.st_size > 0)
        return static_cast<int>(st.st_size);
    // Older kernels: the listing, less the handle it holds of its own while it reads.
    const QDir fd(QStringLiteral("/proc/self/fd"));
    return static_cast<int>(fd.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size()) - 1;
}

void setzeHandleZaehler(std::function<int()> zaehler) { handleZaehler() = std::move(zaehler); }

void doEvents() { ui().processEvents(); }

} // namespace platform
