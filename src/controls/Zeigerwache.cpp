/*
 * Spares the polls a question to the display server by watching native X11 events. The filter
 * hands an event's type to meldeFensterEreignis, which marks the position in the shared
 * state().zeiger as outdated and moves its counter on. gemerkteZeigerPosition installs the watch
 * on first use and answers from that state until it is outdated.
 */
#include "Zeigerwache.h"
#include "ControlsState.h"
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

namespace controls {

namespace {

// X11 event types (the core protocol's numbers).
constexpr uint8_t ButtonPress = 4;
constexpr uint8_t ButtonRelease = 5;
constexpr uint8_t MotionNotify = 6;
constexpr uint8_t EnterNotify = 7;
constexpr uint8_t LeaveNotify = 8;
constexpr uint8_t UnmapNotify = 18;
constexpr uint8_t MapNotify = 19;
constexpr uint8_t ConfigureNotify = 22;
constexpr uint8_t GenericEvent = 35;   // the input extension's pointer events come as these

class Wache : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr* /*ergebnis*/) override
    {
        // The cast holds only for xcb events, whose first byte is the type.
        if (nachricht && art == "xcb_generic_event_t")
            meldeFensterEreignis(*static_cast<const uint8_t*>(nachricht));
        // False lets Qt go on handling the event; the watch only listens.
        return false;
    }
};

Wache*& wache()
{
    static Wache* w = nullptr;
    return w;
}

// Installs the watch once, on X11 only: elsewhere the native events are of other kinds.
void richteWacheEin()
{
    static bool versucht = false;
    // The attempt counts only once an application object exists, so an earlier call leaves it open
    // for a later one.
    if (!versucht && QGuiApplication::instance()) {
        versucht = true;
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            wache() = new Wache;
            QCoreApplication::instance()->installNativeEventFilter(wache());
            // The filter has no QObject parent, so it is deleted by hand when the application
            // goes.
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
                delete wache();
                wache() = nullptr;
            });
        }
    }
    // Set on each call, not just at installation, so the flag returns if the state is reset.
    if (wache())
        state().zeiger.wache = true;
}

} // namespace

bool zeigerEreignis(uint8_t typ)
{
    // The mask drops the sent-event bit: 0x86 becomes 6, MotionNotify.
    switch (typ & 0x7F) {
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
    case EnterNotify:
    case LeaveNotify:
    case UnmapNotify:
    case MapNotify:
    case ConfigureNotify:
    case GenericEvent:
        return true;
    default:
        return false;
    }
}

void meldeFensterEreignis(uint8_t typ)
{
    if (!zeigerEreignis(typ))
        return;
    State::Zeigerstand& z = state().zeiger;
    z.veraltet = true;
    // Compare the counter for inequality only, since it wraps round to 0.
    ++z.stand;
}

QPoint gemerkteZeigerPosition()
{
    richteWacheEin();
    const State::Zeigerstand& z = state().zeiger;
    if (z.wache && !z.veraltet)
        return z.position;
    return zeigerPosition();
}

uint32_t zeigerStand() { return state().zeiger.stand; }

bool zeigerwacheAktiv()
{
    richteWacheEin();
    return state().zeiger.wache;
}

} // namespace controls
