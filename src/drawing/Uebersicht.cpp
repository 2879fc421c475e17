/*
 * Adds up the live components in one pass, turns the totals into text lines and passes these to
 * the window through the callbacks in dienste. The quick-info part works separately: zeigInfo is
 * called with mouse positions and keeps in st.quickInfo which component it saw last, since when,
 * and whether its box has been handled. Callbacks that are not set are skipped.
 */
#include "Uebersicht.h"
#include "DrawingState.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include <cmath>
#include <unordered_map>

namespace drawing {

namespace {

// Screen twips per pixel.
constexpr int32_t TwipsProPixel = 15;

} // namespace

UebersichtZahlen zaehleUebersicht()
{
    UebersichtZahlen z;
    const core::State& cs = core::state();
    const auto& b = cs.Bauteile;
    // Component numbers start at 1, so the last usable index is size - 1. An empty vector gives -1
    // and the loop does not run.
    const int32_t ende = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(b.size()) - 1);
    // Components of a group mostly stand together, so the last group found is tried first.
    int32_t letzteNr = 0;
    int32_t letzterPlatz = -1;
    std::unordered_map<int32_t, int32_t> plaetze;   // group number -> its place in z.gruppen
    for (int32_t i = 1; i <= ende; ++i) {
        const Bauteil& c = b[static_cast<size_t>(i)];
        // Components that are not live leave here, so they reach neither the layer counts nor the
        // groups and weights.
        if (!istLebend(c)) {
            ++z.geloescht;
            continue;
        }
        ++z.gesamt;
        // A layer number outside the table still counts in gesamt and in the totals, so the layer
        // counts can add up to less than gesamt.
        if (c.Layer >= 0 && c.Layer < layer::Anzahl)
            ++z.lebend[static_cast<size_t>(c.Layer)];
        MontageSummen* gruppe = nullptr;
        const int32_t m = c.MontageNummer;
        if (m != 0) {
            // The map is searched only when the group changes. Group numbers 7, 7, 3, 7 take three
            // searches and leave gruppen as {7, 3}, with 7 at place 0 both times.
            if (m != letzteNr || letzterPlatz < 0) {
                letzteNr = m;
                const auto [it, neu] = plaetze.try_emplace(m, static_cast<int32_t>(z.gruppen.size()));
                letzterPlatz = it->second;
                if (neu) {
                    z.gruppen.push_back(m);
                    // Both vectors grow in step up to the limit, so one place serves both. The
                    // 101st group gets place 100: it is listed in gruppen but has no totals, and
                    // its components count only in alle.
                    if (letzterPlatz < UebersichtMaxGruppen)
                        z.gruppenSummen.emplace_back();
                }
            }
            // The pointer is fetched anew for each component because emplace_back may move the
            // elements.
            if (letzterPlatz < UebersichtMaxGruppen)
                gruppe = &z.gruppenSummen[static_cast<size_t>(letzterPlatz)];
        }
        // The roof's and the group's totals in one step.
        addiereZuSummen(c, z.alle, gruppe);
    }
    // Closing comes after the loop, once for each total, when nothing more will be added.
    schliesseSummen(z.alle);
    for (MontageSummen& s : z.gruppenSummen)
        schliesseSummen(s);
    return z;
}

QStringList gruppenStatistikZeilen(int32_t gruppe, const MontageSummen& s)
{
    QStringList z;
    if (gruppe != 0) {
        z << QString(25, QLatin1Char('-'));
        z << QStringLiteral("Montagegruppe ") + zahlTextL(gruppe);
    }
    // The four weights added in double (four singles added as singles lost hundredths on a
    // large roof); the figures keep their hundredths from 100 000 on as well (nk2Summe).
    const double summe = s.Modulgewicht + s.Schienengewicht + s.Hakengewicht + s.Befestigergewicht;
    z << QStringLiteral("Leistung Module:") + zahlTextStellen(s.Modulleistung, 2) + QStringLiteral(" W");
    z << QStringLiteral("Gewicht Module:") + nk2Summe(s.Modulgewicht) + QStringLiteral(" kg");
    z << QStringLiteral("Fläche Module:") + nk2Summe(s.Modulflaeche) + QStringLiteral(" m2");
    z << QStringLiteral("Gewicht Schienen:") + nk2Summe(s.Schienengewicht) + QStringLiteral(" kg");
    z << QStringLiteral("Länge Schienen:") + nk2Summe(s.Schienenlaenge) + QStringLiteral(" m");
    z << QStringLiteral("Gewicht Haken&Co:") + nk2Summe(s.Hakengewicht) + QStringLiteral(" kg");
    z << QStringLiteral("Gewicht Befestigungen:") + nk2Summe(s.Befestigergewicht) + QStringLiteral(" kg");
    z << QStringLiteral("Summe:") + nk2Summe(summe) + QStringLiteral(" kg");
    // Without hooks the line is left out, which also avoids dividing by zero. The sum is cut to
    // hundredths before the division: 123.456 kg on 10 hooks gives 12345 / 10 / 100 = 12.345,
    // which nk2 then formats.
    if (s.Hakenzahl != 0) {
        const auto summeS = static_cast<float>(summe);
        const float jeHaken = std::floor(summeS * 100.0f) / static_cast<float>(s.Hakenzahl) / 100.0f;
        z << QStringLiteral("Gew. je Haken:") + nk2(jeHaken) + QStringLiteral(" kg");
    }
    return z;
}

QStringList uebersichtZeilen()
{
    State& st = state();
    const UebersichtZahlen z = zaehleUebersicht();
    QStringList zeilen;
    // A group adds at most 11 lines: two of heading, eight figures and the weight per hook. The
    // reserve only saves reallocations and sets no limit.
    zeilen.reserve(16 + 11 * static_cast<qsizetype>(z.gruppenSummen.size()));
    st.LayerZahlenText.clear();
    zeilen << QStringLiteral("Übersicht ") + st.dienste.dachComboText();
    const auto& namen = layer::LayerNamenStandard();
    for (int l = 0; l < layer::Anzahl; ++l) {
        const int32_t n = z.lebend[static_cast<size_t>(l)];
        if (n == 0)
            continue;
        const QString zeile = namen[static_cast<size_t>(l)] + QLatin1Char(':') + zahlTextL(n);
        zeilen << zeile;
        st.LayerZahlenText += zeile + QLatin1Char(' ');
    }
    if (z.geloescht > 0)
        zeilen << zahlTextL(z.geloescht) + QStringLiteral(" gelöschte Bauteile");
    zeilen << QStringLiteral("Teile gesamt:") + zahlTextL(z.gesamt);
    zeilen << QStringLiteral("Puffer:") + zahlTextL(st.deskBilder.PufferZahl);
    zeilen << QStringLiteral("Ref.:") + zahlTextL(st.deskBilder.PufferTreffer);
    zeilen << gruppenStatistikZeilen(0, z.alle);
    // The roof's totals are handed over here, so every call of uebersichtZeilen passes them on,
    // not only one through zeigbauteilegesamt.
    if (st.dienste.statistikUebernehmen)
        st.dienste.statistikUebernehmen(z.alle);
    for (size_t k = 0; k < z.gruppenSummen.size(); ++k)
        zeilen << gruppenStatistikZeilen(z.gruppen[k], z.gruppenSummen[k]);
    // Listing is all the overview does: the groups themselves stay as they are.
    if (z.gruppen.size() > static_cast<size_t>(UebersichtMaxGruppen))
        zeilen << zahlTextL(static_cast<int64_t>(z.gruppen.size())) + QStringLiteral(" Montagegruppen, nur die ersten ")
                      + QString::number(UebersichtMaxGruppen) + QStringLiteral(" sind aufgeführt");
    return zeilen;
}

void zeigbauteilegesamt()
{
    State& st = state();
    const QStringList zeilen = uebersichtZeilen();
    if (st.dienste.zeigUebersicht)
        st.dienste.zeigUebersicht(zeilen);
    if (st.dienste.zeigInfoGruppen)
        st.dienste.zeigInfoGruppen(zeilen);
}

QStringList quickInfoZeilen(const Bauteil& b)
{
    return {b.Name, QStringLiteral("B:") + zahlTextL(b.Istbreite), QStringLiteral("H:") + zahlTextL(b.Isthoehe),
            QStringLiteral("X:") + zahlTextL(b.PosX), QStringLiteral("Y:") + zahlTextL(b.PosY)};
}

// No timer is started here: the delay is checked only when a call comes in, so the box appears
// with the first call after it has run out.
void zeigInfo(int32_t index, int32_t x, int32_t y)
{
    State& st = state();
    QuickInfoZustand& q = st.quickInfo;
    const auto& bt = core::state().Bauteile;
    // An index outside the vector returns before any of the remembered values change.
    if (index < 0 || index >= static_cast<int64_t>(bt.size()))
        return;
    const Bauteil& b = bt[static_cast<size_t>(index)];
    if (index == q.infoLetzteNr) {
        // A resized component shows its new size at once, without a new delay.
        if (b.Istbreite != q.infoLetzteBreite || b.Isthoehe != q.infoLetzteHoehe) {
            // The start time stays as it was. If the delay has already run out, the test below
            // passes in this same call; otherwise the rest of it is still waited for.
            q.infoGezeigt = false;
            q.infoLetzteBreite = b.Istbreite;
            q.infoLetzteHoehe = b.Isthoehe;
        }
    } else {
        q.infoStartZeit = platform::tickCount();
        q.infoGezeigt = false;
        q.infoLetzteBreite = b.Istbreite;
        q.infoLetzteHoehe = b.Isthoehe;
    }
    // infoGezeigt lets this run once per component and size, so the box keeps the place of that
    // call while the mouse moves on.
    if (platform::tickCount() - q.infoStartZeit > 250 && !q.infoGezeigt) {
        q.infoGezeigt = true;
        const auto& bilder = st.deskBilder.pBauteil;
        if (b.Layer > 0 && static_cast<size_t>(index) < bilder.size()) {
            const BauteilBild& bild = bilder[static_cast<size_t>(index)];
            // With x = 300, y = 150 and an image at left 100, top 40 the box goes to 300 / 15 + 20
            // + 100 = 140 and 150 / 15 + 40 = 50.
            const int32_t links = x / TwipsProPixel + 20 + bild.left;
            const int32_t oben = y / TwipsProPixel + bild.top;
            if (st.dienste.zeigQuickInfo)
                st.dienste.zeigQuickInfo(true, links, oben, quickInfoZeilen(b));
        } else if (st.dienste.zeigQuickInfo) {
            st.dienste.zeigQuickInfo(false, 0, 0, {});
        }
    }
    q.infoLetzteNr = index;
}

} // namespace drawing
