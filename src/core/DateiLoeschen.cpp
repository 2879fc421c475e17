#include "DateiLoeschen.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QFileInfo>
#include <QStringList>

void trytokill(const QString& path)
{
    if (!existiertDatei(path))
        return;
    QString fehler;
    if (!platform::removeFileChecked(platform::resolvePath(path), &fehler))
        schreibProt(QStringLiteral("f:trytokill:") + path + QLatin1Char(':') + fehler);
}

void entferneSchreibReste(const QStringList& reste, const QString& routine)
{
    for (const QString& rest : reste) {
        const QString name = QFileInfo(rest).fileName();
        QString fehler;
        if (platform::removeFileChecked(rest, &fehler))
            schreibProt(QStringLiteral("Rest einer abgebrochenen Sicherung entfernt: ") + name);
        else
            schreibProt(QStringLiteral("F:") + routine + QLatin1Char(':') + name + QStringLiteral(": ") + fehler);
    }
}
