/*
 * Turns a program event into an audible sound. An event name is looked up in a fixed table, the
 * file found there is sought in the data folder's settings and otherwise kept as a bare name, and
 * spielWav hands it to the exchangeable player if it exists on disk. Without TEGRION_MIT_TON the
 * default player does nothing, while the lookup and the file checks still run.
 */
#include "Sounds.h"
#include "core/Einstellungen.h"
#include "platform/DataPath.h"
#include <QFileInfo>
#include <QUrl>
#include <array>
#include <utility>
#ifdef TEGRION_MIT_TON
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSoundEffect>
#include <QThread>
#endif

namespace app {

namespace {

void spieleUeberQt(const QString& datei)
{
#ifdef TEGRION_MIT_TON
    // One effect at a time: a new sound replaces the one still playing. The effect belongs to
    // the application and goes with it; Qt's sample cache can hang at exit while a sample is
    // still loading, so quitting waits a moment for the load to finish.
    static QPointer<QSoundEffect> effekt;
    if (!effekt) {
        if (!qApp)
            return;
        effekt = new QSoundEffect(qApp);
        // With `effekt` as the context object the connection ends when the effect is destroyed.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, effekt, [] {
            if (!effekt)
                return;
            effekt->stop();
            const QDeadlineTimer frist(1000);
            // Waits at most one second, and handles events meanwhile so that a status change that
            // comes through the event loop can arrive.
            while (effekt->status() == QSoundEffect::Loading && !frist.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                QThread::msleep(5);
            }
        });
    }
    effekt->stop();
    // fromLocalFile needs an absolute path here: a relative one would give a relative URL.
    effekt->setSource(QUrl::fromLocalFile(QFileInfo(datei).absoluteFilePath()));
    effekt->play();
#else
    (void)datei;
#endif
}

} // namespace

std::function<void(const QString&)>& wavAbspieler()
{
    // Handed out by reference, so a player assigned here serves every later call.
    static std::function<void(const QString&)> f = spieleUeberQt;
    return f;
}

QString wavDatei(const QString& ereignis)
{
    static const std::array<std::pair<const char*, const char*>, 5> tabelle{{
        {"LADE DACH", "dibbldibb.wav"},
        {"KILL BAUTEIL", "trash.wav"},
        {"MODULE VERTEILEN", "sparcle.wav"},
        {"BAUTEIL DRAGDROP", "dibbldibb.wav"},
        {"NEUE GRUPPEN", "success.wav"},
    }};
    // The table's names must be in upper case: "Lade Dach" becomes "LADE DACH" and finds
    // dibbldibb.wav.
    const QString gross = ereignis.toUpper();
    for (const auto& [name, datei] : tabelle)
        if (gross == QLatin1String(name))
            return QString::fromLatin1(datei);
    return {};
}

QString soundPfad(const QString& ereignis)
{
    const QString datei = wavDatei(ereignis);
    if (datei.isEmpty())
        return {};
    // Joined without a separator, so NetzWerkPfad has to end with one.
    const QString imDatenordner = core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\") + datei;
    const QString gefunden = platform::resolvePath(imDatenordner);
    if (!gefunden.isEmpty() && QFileInfo(gefunden).isFile())
        return gefunden;
    return datei;
}

void spielSound(const QString& ereignis)
{
    const QString pfad = soundPfad(ereignis);
    if (!pfad.isEmpty())
        spielWav(pfad);
}

void spielWav(const QString& datei)
{
    const QString pfad = platform::resolvePath(datei);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    // An empty function assigned as the player mutes the playback instead of throwing.
    if (const auto& f = wavAbspieler())
        f(pfad);
}

} // namespace app
