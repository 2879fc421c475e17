#pragma once
#include "NetState.h"
#include <QString>
#include <cstdint>
#include <vector>

class QProcess;

namespace net {

// Finds top-level windows by title or class name. Modes: 0 title, upper-case prefix; 2 title,
// substring in any case; any other mode below 128 title, exact prefix; 128 class name,
// upper-case prefix; 129 and above class name, exact prefix. A prefix is compared with the
// title's first characters after their leading blanks are dropped. In modes 0 and 2 a leading
// "*" turns the search into the substring search of the rest. A non-empty class filter takes
// only windows whose class name begins with it (any case); in the class modes it takes none.
// The n-th match goes to slot n of the table (slot 0 unused; the table grows as needed); the
// result is the last match's handle, 0 when none.
quintptr sucheFensterIn(const std::vector<FensterEintrag>& fenster, int16_t modus, QString suchtext,
                        int16_t& anzahl, std::vector<quintptr>& tabelle, const QString& klassenFilter);
// The same over the program's own top-level windows (dienste().fensterListe).
quintptr sucheFenster(int16_t modus, const QString& suchtext, int16_t& anzahl,
                      std::vector<quintptr>& tabelle, const QString& klassenFilter);
// The last window whose title begins with the text (any case), 0 when none.
quintptr holFenster(const QString& titel);

// Registers a process this program started, so that BeendeTask may end it while it runs.
void merkeGestartetenProzess(QProcess* prozess);
// Ends the process with this id only when this program started it and still holds it; never
// itself nor another program. Writes "BeendeTask h: … h2: … r: … r3 … r2 …" (handles 0 when
// the process is not ended).
void BeendeTask(qint64 prozessId);
// Looks for a window titled "…tegrion4update…"; writes "Suche und beende Update hc:" and the
// count, and for a match the owner's ids and the attempt to end it.
void sucheUndBeendeUpdate();

} // namespace net
