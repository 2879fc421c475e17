// The offscreen platform's own entry that sets its screens, reached through Qt's private
// platform interface: this file alone is built with Qt's private GUI headers.
#include "../Bildschirm.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <qpa/qplatformnativeinterface.h>

namespace apptest {

bool setzeBildschirm(QSize groesse)
{
    QPlatformNativeInterface* ni = QGuiApplication::platformNativeInterface();
    if (!ni || QGuiApplication::platformName() != QStringLiteral("offscreen"))
        return false;
    using Setze = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    using Lies = QJsonObject (*)(QPlatformNativeInterface*);
    auto setze = reinterpret_cast<Setze>(ni->nativeResourceForIntegration("setConfiguration"));
    auto lies = reinterpret_cast<Lies>(ni->nativeResourceForIntegration("configuration"));
    if (!setze || !lies)
        return false;
    QJsonObject konfiguration = lies(ni);
    QJsonArray schirme = konfiguration.value(QStringLiteral("screens")).toArray();
    if (schirme.isEmpty())
        return false;
    QJsonObject schirm = schirme.at(0).toObject();
    schirm[QStringLiteral("x")] = 0;
    schirm[QStringLiteral("y")] = 0;
    schirm[QStringLiteral("width")] = groesse.width();
    schirm[QStringLiteral("height")] = groesse.height();
    schirme[0] = schirm;
    konfiguration[QStringLiteral("screens")] = schirme;
    setze(konfiguration, ni);
    // The platform reports the new geometry through its event queue.
    QCoreApplication::processEvents();
    return QGuiApplication::primaryScreen()->geometry() == QRect(QPoint(0, 0), groesse);
}

} // namespace apptest
