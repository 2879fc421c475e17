#include "DateiLoeschen.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"

void trytokill(const QString& path)
{
    if (!existiertDatei(path))
        return;
    QString fehler;
    if (!platform::removeFileChecked(platform::resolvePath(path), &fehler))
        schreibProt(QStringLiteral("f:trytokill:") + path + QLatin1Char(':') + fehler);
}
