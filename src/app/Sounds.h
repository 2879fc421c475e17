#pragma once
#include <QString>
#include <functional>

namespace app {

// The wave file of a program event ("Lade Dach", "Kill Bauteil", ...; any letter case);
// empty for an event without a sound.
QString wavDatei(const QString& ereignis);
// The file spielSound plays for an event: the data folder's settings\<file> when it exists,
// else the bare file name in the working folder; empty for an event without a sound.
QString soundPfad(const QString& ereignis);
// Plays the sound of an event in the background.
void spielSound(const QString& ereignis);
// Plays a wave file in the background; a missing or unreadable file stays silent.
void spielWav(const QString& datei);

// The playback itself (tests replace it to see what would be heard).
std::function<void(const QString&)>& wavAbspieler();

} // namespace app
