#pragma once
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QScreen>
#include <QSize>

// The offscreen platform's own entry that sets its screens. Its header belongs to Qt's private
// API, which Debian ships only in a separate package: the class is declared here as far as the
// call needs it (its first virtual function after QObject's), under its own name.
class QPlatformNativeInterface : public QObject {
public:
    virtual void* nativeResourceForIntegration(const QByteArray& resource);
};

namespace apptest {

// Makes the one screen of the offscreen platform b x h pixels, as a planner's screen is; false
// when the platform offers no such call (another platform than offscreen).
inline bool setzeBildschirm(QSize groesse)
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

// The screen as the platform started it, put back when the test ends.
class BildschirmWaechter {
public:
    BildschirmWaechter() : vorher_(QGuiApplication::primaryScreen()->geometry().size()) {}
    ~BildschirmWaechter() { setzeBildschirm(vorher_); }

private:
    QSize vorher_;
};

} // namespace apptest
