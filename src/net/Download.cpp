#include "Download.h"
#include "Http.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/Syntax.h"

namespace net {

Downloadliste& downloadliste()
{
    static Downloadliste d;
    return d;
}

void DownloadLogik::Form_Load()
{
    const Downloadliste& d = downloadliste();
    Label1 = d.Url[1];
    Label2 = d.Datei[1];
    Label5.clear();
}

void DownloadLogik::Timer1_Timer()
{
    Downloadliste& d = downloadliste();
    d.abgebrochen = false;
    d.abweisung.clear();
    d.geladen = false;
    d.laenge = 0;
    d.fehler.clear();
    for (int i = 1; i <= d.Anzahl && i <= 1; ++i) {
        OpenURLSaveFileX(d.Url[static_cast<size_t>(i)], d.Datei[static_cast<size_t>(i)], ZugangSystem);
        if (DownloadAbbruch != 0) {
            d.abgebrochen = true;
            break;
        }
    }
    DownloadAbbruch = 0;
    if (schliessen)
        schliessen();
}

void DownloadLogik::Command1_Click()
{
    DownloadAbbruch = 1;
    core::meldeAbbruch();
}

QString DownloadLogik::OpenURLSaveFileX(const QString& url, const QString& datei, int32_t zugangsart)
{
    stuecke.clear();
    balkenBis = 0;
    balkenVon = 0;
    laeuft = true;
    int n = 0;
    // An address that is not http or https is refused by the request before anything goes out.
    const DateiLadung l = ladeInDatei(
        url, datei, zugangsart, QStringLiteral("OpenURLSaveFileX"),
        [&](qint64 bisher, qint64 gesamt, qint64 stueck) {
            stuecke.push_back(stueck);
            // The next write position, as the counter always showed it.
            const qint64 p = bisher + 1;
            balkenVon = gesamt > 0 ? gesamt : 0;
            balkenBis = balkenVon > 0 ? std::min(p, balkenVon) : 0;
            Label5 = zahlTextL(p);
            if (neuZeichnen)
                neuZeichnen();
            if (nachStueck)
                nachStueck(++n);
            return DownloadAbbruch == 0;
        },
        -1, [this] { return DownloadAbbruch != 0; });
    laeuft = false;
    Downloadliste& d = downloadliste();
    d.abweisung = l.abgewiesen() ? l.abweisung.meldung : QString();
    d.geladen = l.geladen;
    d.laenge = l.laenge;
    d.fehler = l.fehler;
    // STOP ends it as the cancel button does; a file that could not be written (a full disk) is
    // a failure with its reason, not a cancel. A file that was replaced was never cancelled:
    // ladeInDatei asks the cancel and STOP once more after the sync, right before it replaces the
    // file, and nothing lets a press in between that and its return.
    if (l.abweisung.gestoppt)
        DownloadAbbruch = 1;
    if (DownloadAbbruch != 0)
        zeigMsgBoxCode(DownloadAbgebrochenText, msgCode::OkOnly, programmTitel());
    return l.geladen ? QString::number(l.laenge) : QString();
}

} // namespace net
