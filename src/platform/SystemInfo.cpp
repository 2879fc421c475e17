#include "SystemInfo.h"
#include "Ui.h"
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

void doEvents() { ui().processEvents(); }

} // namespace platform
