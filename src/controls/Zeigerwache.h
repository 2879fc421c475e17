#pragma once
#include <QPoint>
#include <cstdint>

// The pointer for the polls of the hover ticks and the heartbeat, without a round trip to the
// display server on every poll. The window system reports each pointer move over the program's
// windows, and each change of the windows under the pointer, as an event; the watch (a filter of
// the native events) notes that such an event came, and the next poll asks the window system
// once. Between such events the last answer stands. Moves over other programs' windows raise no
// event here: a poll that must see them asks with zeigerPosition() (ControlsState.h).
namespace controls {

// The pointer in screen pixels for polls: asked anew only after a pointer or window event of
// the window system; where the watch does not run (not X11) asked on every poll.
QPoint gemerkteZeigerPosition();
// Changes with every pointer or window event the watch sees: whoever keeps something derived
// from the pointer (the window under it) works it out again when this changed.
uint32_t zeigerStand();
// True where the watch runs; elsewhere every poll asks.
bool zeigerwacheAktiv();

// Whether an X11 event (its first byte: the type, the top bit marks a sent event) can move the
// pointer or change the window under it: a button, a move, a crossing, a window mapped,
// unmapped or moved, or an extension's input event.
bool zeigerEreignis(uint8_t typ);
// The watch's answer to an event of that type (the native filter calls it; tests too).
void meldeFensterEreignis(uint8_t typ);

} // namespace controls
