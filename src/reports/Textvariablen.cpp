#include "Textvariablen.h"
#include "ReportsState.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"

namespace reports {

void parseText(QString& text)
{
    const auto& hole = dienste().holeTextVariable;
    const project::State& ps = project::state();
    qsizetype ab = 0;
    int anzahl = 0;
    for (qsizetype p; (p = text.indexOf(QLatin1Char('#'), ab)) >= 0;) {
        if (anzahl == MaxPlatzhalter) {
            schreibProt(QStringLiteral("parseText: mehr als 1000 Platzhalter, der Rest bleibt stehen"));
            return;
        }
        const qsizetype q = text.indexOf(QLatin1Char(' '), p + 1);
        const QString name = q >= 0 ? text.mid(p, q - p) : text.mid(p);
        const QString wert = hole ? hole(name, ps.dach, ps.projekt) : QString();
        text = text.left(p) + wert + (q >= 0 ? text.mid(q) : QString());
        // The search goes on behind the value: what a value brings in is never taken as a name.
        ab = p + wert.size();
        ++anzahl;
    }
}

} // namespace reports
