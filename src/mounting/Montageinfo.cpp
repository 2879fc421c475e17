/*
 * Reads a mounting group's file for two uses: a hover display that hands the heading, the echoed
 * lines and the type text to a callback, and a plain lookup of the type number. The display keeps
 * its throttle and the group last shown in the shared state, and the check clears both once that
 * group or its path no longer fits.
 */
#include "Montageinfo.h"
#include "MountingState.h"
#include "core/BauteilAbfragen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"

namespace mounting {

void zeigmontageinfo(int32_t gruppe)
{
    State& s = state();
    MontageinfoAnzeige& a = s.montageinfo;
    const QString pfad = montageDateiPfad(gruppe);
    const int64_t jetzt = platform::tickCount();
    // letzteZeit moves only with an attempted read, so resting on one group rereads its file once
    // more than 3000 ms have passed, while another path is tried at once.
    if (!(a.gelesen && jetzt - a.letzteZeit <= 3000 && pfad == a.letzterPfad)) {
        a.letzteZeit = jetzt;
        a.gelesen = true;
        if (existiertDatei(pfad)) {
            QStringList zeilen{QStringLiteral("Montageinfo Gruppe") + zahlTextL(gruppe)};
            // The reader carries the support lists and run flags over from the record it is given;
            // a fresh one drops the previous group's.
            a.record = Montagerecord();
            leseMontagerecord(pfad, a.record, &zeilen);
            a.zeilen = zeilen;
            // Entry 0 is the heading; value() gives an empty text when the file echoed no line.
            a.typText = zeilen.value(1);
            if (a.record.Variante == QLatin1String("B"))
                a.typText = QStringLiteral("KAMO ") + a.typText;
            a.gruppe = gruppe;
            a.gezeigterPfad = pfad;
            if (const auto& f = s.dienste.zeigMontageinfo)
                f(a.zeilen, a.typText);
        }
    }
    a.letzterPfad = pfad;
}

void pruefeMontageinfo()
{
    State& s = state();
    MontageinfoAnzeige& a = s.montageinfo;
    if (a.gruppe == 0 || (istDachGruppe(a.gruppe) && montageDateiPfad(a.gruppe) == a.gezeigterPfad))
        return;
    a.gruppe = 0;
    a.gezeigterPfad.clear();
    a.zeilen.clear();
    a.typText.clear();
    a.gelesen = false;
    a.letzterPfad.clear();
    if (const auto& f = s.dienste.zeigMontageinfo)
        f(a.zeilen, a.typText);
}

double gibmontageTyp(int32_t gruppe)
{
    const QString pfad = montageDateiPfad(gruppe);
    if (!existiertDatei(pfad)) {
        schreibProt(QStringLiteral("Montagedatei ") + pfad + QStringLiteral(" fehlt! Es wird Typ1 angenommen"));
        return 1;
    }
    platform::TextLineReader r;
    if (!r.open(platform::resolvePath(pfad)) || r.atEnd())
        return 0;
    const QString zeile = r.readLine();
    const QString feld = zeile.section(QLatin1Char(','), 0, 0);
    // "Montagetyp;3" gives "3"; without a semicolon the whole field is converted.
    const qsizetype semi = feld.indexOf(QLatin1Char(';'));
    return zahlWert(semi >= 0 ? feld.mid(semi + 1) : feld);
}

} // namespace mounting
