#include "Schriften.h"
#include <QFontDatabase>
#include <QStringList>

namespace drawing {

namespace {

QStringList zwillinge(const QString& face)
{
    const QStringList arial = {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "Helvetica"};
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return arial;
    // No free metric twin is common; a condensed sans comes nearest.
    if (face.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return {"Arial Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed"};
    // Either name tries both Sans Serif faces first; mid(1) drops Arial itself, so the search goes
    // on at Liberation Sans.
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("Microsoft Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringList{"MS Sans Serif", "Microsoft Sans Serif"} + arial.mid(1);
    return {};
}

} // namespace

QString installierteFamilie(const QString& windowsFace)
{
    const QStringList kandidaten = zwillinge(windowsFace);
    // An empty list means there is no rule for the face: it passes through untested, even when it
    // is not installed.
    if (kandidaten.isEmpty())
        return windowsFace;
    for (const QString& name : kandidaten)
        if (QFontDatabase::hasFamily(name))
            return name;
    for (const char* sans : {"DejaVu Sans", "Noto Sans", "FreeSans"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(sans)))
            return QString::fromLatin1(sans);
    return windowsFace;
}

QFont windowsSchrift(const QString& windowsFace, double punkte)
{
    QFont f(installierteFamilie(windowsFace));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkte);
    return f;
}

} // namespace drawing
