/*
 * Hands out the installed file chooser, or else a scripted one that answers from a queue.
 */
#include "Dateiwahl.h"

namespace platform {

namespace {
ScriptedDateiwahl& ersatz()
{
    static ScriptedDateiwahl s;
    return s;
}
Dateiwahl* installiert = nullptr;
} // namespace

Dateiwahl& dateiwahl() { return installiert ? *installiert : ersatz(); }
// Only the pointer is kept, so wahl must outlive its use; null restores the scripted one.
void setzeDateiwahl(Dateiwahl* wahl) { installiert = wahl; }

QString ScriptedDateiwahl::speichern(const QString& t, const QString& vorschlag, const QString&)
{
    titel.append(t);
    vorschlaege.append(vorschlag);
    // Answers go out first in, first out; a null QString once none is left.
    return antworten.isEmpty() ? QString() : antworten.takeFirst();
}

} // namespace platform
