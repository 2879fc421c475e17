#include "Verteilen.h"
#include "Anhaengen.h"
#include "EditingState.h"
#include "Sperrliste.h"
#include "core/BauteilAbfragen.h"
#include "core/BauteilAblage.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/Layer.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Schritt.h"
#include "core/Syntax.h"
#include "drawing/DeskAnsicht.h"
#include "drawing/DrawingState.h"
#include "platform/Clock.h"
#include "project/DachDatei.h"
#include <algorithm>

namespace editing {

namespace {

constexpr int OptionQuickInfo = 9;

const Bauteil* platziertesTeil(int32_t k)
{
    const core::State& c = core::state();
    if (k < 1 || k > c.AnzahlBauteile || k >= static_cast<int64_t>(c.Bauteile.size()))
        return nullptr;
    return &c.Bauteile[static_cast<size_t>(k)];
}

bool istLebendesModul(int32_t k)
{
    const Bauteil* b = platziertesTeil(k);
    return b && b->Loeschflag == 0 && b->Layer == layer::L_MODUL;
}

QString luftText(int i)
{
    const Dienste& d = state().dienste;
    if (d.luftFeld)
        return d.luftFeld(i);
    const core::Einstellungen& e = core::einstellungen();
    return zahlTextL(i == 0 ? e.ModulLuftX : e.ModulLuftY);
}

void setzeLuft(int i, int32_t wert)
{
    const Dienste& d = state().dienste;
    if (d.setzeLuftFeld)
        d.setzeLuftFeld(i, zahlTextL(wert));
    (i == 0 ? core::einstellungen().ModulLuftX : core::einstellungen().ModulLuftY) = wert;
}

// One phase step: a 25th of the module's size, at least 50 mm.
int32_t phasenSchritt(int32_t groesse) { return std::max<int32_t>(50, rundeBegrenzt(groesse / 25.0)); }

// One run of the distribution. The window's state of the run (STOP button, heartbeat, pointer,
// quick-info box, the guard against a second start) is set up by the constructor and undone
// by the destructor with the ending's texts, so every road out of the run ends it alike.
class Verteilung {
public:
    Verteilung(int32_t modul, int32_t luftX, int32_t luftY, const RECTL& ziel)
        : arbeit_(QStringLiteral("Module verteilen")), modul_(modul), luftX_(luftX), luftY_(luftY), ziel_(ziel)
    {
        State& st = state();
        st.VerteilenLaeuft = true;
        const Dienste& d = st.dienste;
        // The heartbeat goes on: while a long run lasts it keeps the window alive and leaves the
        // roof alone.
        if (core::optionen().istAn(OptionQuickInfo) && d.zeigQuickInfo)
            d.zeigQuickInfo(false);
        if (d.zeigStopKnopf)
            d.zeigStopKnopf(true);
        zeigStatus(verteilen::Berechnen);
        setzeSanduhr();
        start_ = platform::tickCount();
        startZahl_ = core::state().AnzahlBauteile;
    }

    ~Verteilung()
    {
        State& st = state();
        const Dienste& d = st.dienste;
        schritt([&] {
            if (d.spielSound)
                d.spielSound(QStringLiteral("Module verteilen"));
        });
        schritt([&] {
            setzeLuft(0, luftX_);
            setzeLuft(1, luftY_);
        });
        schritt([&] { zeigStatus(zahlTextL(neu_) + QStringLiteral(" Module neu angelegt")); });
        schritt([&] {
            if (d.zeigStopKnopf)
                d.zeigStopKnopf(false);
            if (d.stopZuruecksetzen)
                d.stopZuruecksetzen();
        });
        setzeNormalZeiger();
        schritt([&] {
            if (core::optionen().istAn(OptionQuickInfo) && d.zeigQuickInfo)
                d.zeigQuickInfo(true);
        });
        schritt([] { project::markiereDachGeaendert(); });
        protokolliere(QStringLiteral("Verteilen: Getestete Teile ") + zahlTextL(tests_)
                      + zahlTextL(platform::tickCount() - start_));
        st.VerteilenLaeuft = false;
    }

    Verteilung(const Verteilung&) = delete;
    Verteilung& operator=(const Verteilung&) = delete;

    void lauf()
    {
        const core::State& c = core::state();
        const int32_t breite = c.Bauteile[static_cast<size_t>(modul_)].Istbreite;
        const int32_t hoehe = c.Bauteile[static_cast<size_t>(modul_)].Isthoehe;
        // Room for every module the run may make, before its first place: the list doubled in
        // the middle of a pass, up to 106 ms without a pause on a roof of 10 000 modules.
        core::machPlatzFuer(moeglicheModule(breite, hoehe, ziel_, c.AnzahlBauteile));
        const int32_t stepX = phasenSchritt(breite);
        const int32_t stepY = phasenSchritt(hoehe);
        for (int64_t offY = 0; offY <= hoehe; offY += stepY) {
            for (int64_t offX = 0; offX <= breite; offX += stepX) {
                for (const bool rechts : {false, true})
                    for (const bool runter : {false, true})
                        if (!pass(static_cast<int32_t>(offX), static_cast<int32_t>(offY), rechts, runter))
                            return;
                if (!phasenEnde())
                    return;
            }
        }
    }

private:
    template <typename F>
    static void schritt(F&& f)
    {
        if (const std::optional<QString> fehler = core::schrittFehler(f))
            protokolliere(QStringLiteral("F:m_bauteil_maxverteilen ") + *fehler);
    }

    int16_t schieb(char richtung)
    {
        const bool waagrecht = richtung == 'R' || richtung == 'L';
        return schiebKandidat(richtung, waagrecht ? luftX_ : luftY_, ziel_);
    }

    // Kandidat = b2: the step is taken. Within a pass the two differ only in the place (and
    // the Nummer of the module last laid), and a step reads only the place: copying the whole
    // record, with its texts, per step was a third of the walk.
    static void nimmSchritt()
    {
        Bauteil& k = state().Kandidat;
        const Bauteil& b2 = core::state().b2;
        k.PosX = b2.PosX;
        k.PosY = b2.PosY;
        k.Istbreite = b2.Istbreite;
        k.Isthoehe = b2.Isthoehe;
        k.Rechteck = b2.Rechteck;
        k.Nummer = b2.Nummer;
    }

    // The place in b2 after a step that stayed inside the target: tested, and a module made
    // there when it is free. false when the run must end (component limit).
    bool testeUndLege()
    {
        // A phase of a large roof tests thousands of places: the event loop runs meanwhile, and
        // STOP ends the run at the next place. The clock is asked every few hundred places (a
        // place takes under a tenth of a microsecond; asking at each was a fifth of the walk).
        if (++seitTakt_ >= kPlaetzeJeTakt) {
            seitTakt_ = 0;
            arbeit_.weiter();
        }
        if (arbeit_.gestoppt())
            return false;
        bool weiter = true;
        schritt([&] {
            if (pruefSperreAusB2() != 0)
                return;
            ++neu_;
            if (neu_ % 100 == 0)
                zeigStatus(fortschritt());
            neuesBauteilAusb2(1);
            if (core::state().AnzahlBauteile > verteilen::MaxBauteile)
                weiter = false;
        });
        return weiter;
    }

    QString fortschritt() const
    {
        return zahlTextL(tests_) + QStringLiteral(" Tests") + zahlTextL(neu_) + QStringLiteral(" Module...");
    }

    // One pass of a phase, its rows walked outwards from the module's row. false: the run ends.
    bool pass(int32_t offX, int32_t offY, bool rechts, bool runter)
    {
        State& st = state();
        core::State& c = core::state();
        if (neu_ != listenStand_) {
            schritt([&] {
                machASperr(modul_, 0, erstePhase_ ? startZahl_ : 0);
                if (!erstePhase_)
                    ImproveAsperr();
                // A pass tests thousands of places against the list, which grows with the
                // roof (a row entry per module row): through the grid each test looks only
                // at the entries near its place.
                baueSperrIndex();
            });
            listenStand_ = neu_;
        }
        const Bauteil& m = c.Bauteile[static_cast<size_t>(modul_)];
        const int32_t modulX = m.PosX;
        st.Kandidat = m;
        st.Kandidat.MontageNummer = 0;
        st.Kandidat.PosY += offY;
        st.Kandidat.PosX += offX;
        c.b2 = st.Kandidat;
        c.b2.Nummer = 0;
        if (runter) {
            // The pass begins in the row below; leftwards one place to the right, so that
            // its first step lands in the module's column.
            schieb('U');
            nimmSchritt();
            if (!rechts) {
                schieb('R');
                nimmSchritt();
            }
        }
        const char zeile = rechts ? 'R' : 'L';
        for (;;) {
            // The row, skipping blocked places without leaving it.
            for (;;) {
                const int16_t drin = schieb(zeile);
                ++tests_;
                if (drin != 1)
                    break;
                if (!testeUndLege())
                    return false;
                nimmSchritt();
            }
            // The next row, from the module's column.
            st.Kandidat.PosX = rechts ? modulX + offX : modulX - offX;
            int16_t drin = schieb(runter ? 'U' : 'O');
            if (rechts) {
                nimmSchritt();
                drin = schieb('R');
            }
            ++tests_;
            if (drin != 1)
                return st.AktBauteilNr != 0;
            if (!testeUndLege())
                return false;
            nimmSchritt();
        }
    }

    // The end of a phase: progress, the event pump (STOP), the full list from now on.
    bool phasenEnde()
    {
        const Dienste& d = state().dienste;
        const int64_t jetzt = platform::tickCount();
        if (jetzt - letzterStatus_ > 100) {
            zeigStatus(fortschritt());
            letzterStatus_ = jetzt;
        }
        schritt([&] {
            if (d.ereignisseAbarbeiten)
                d.ereignisseAbarbeiten();
            else
                machDoEvents();
        });
        if (erstePhase_) {
            erstePhase_ = false;
            listenStand_ = 0;
        }
        if ((d.stopGedrueckt && d.stopGedrueckt()) || arbeit_.gestoppt())
            return false;
        // The pump may have cleared the current component or loaded another roof: the next
        // pass would start from a module that is no longer there.
        return state().AktBauteilNr != 0 && platziertesTeil(modul_) != nullptr;
    }

    static constexpr int32_t kPlaetzeJeTakt = 256;

    core::LangeArbeit arbeit_;
    int32_t seitTakt_ = 0;
    const int32_t modul_;
    const int32_t luftX_;
    const int32_t luftY_;
    const RECTL ziel_;
    int64_t start_ = 0;
    int64_t letzterStatus_ = INT64_MIN / 2;
    int32_t startZahl_ = 0;
    int64_t tests_ = 0;
    int32_t neu_ = 0;
    int32_t listenStand_ = -1;
    bool erstePhase_ = true;
};

} // namespace

bool istZielflaeche(const Bauteil& b)
{
    return b.Loeschflag == 0 && b.Layer == layer::L_NUTZ && b.Stoertyp == 4;
}

int64_t moeglicheModule(int32_t breite, int32_t hoehe, const RECTL& ziel, int32_t anzahlBauteile)
{
    const int64_t flaeche = std::max<int64_t>(0, int64_t{ziel.Right} - ziel.Left) *
                            std::max<int64_t>(0, int64_t{ziel.Bottom} - ziel.Top);
    const int64_t modul = std::max<int64_t>(1, breite) * std::max<int64_t>(1, hoehe);
    return std::min<int64_t>(flaeche / modul, std::max<int64_t>(1, int64_t{verteilen::MaxBauteile} + 1 - anzahlBauteile));
}

int32_t decktZielFlaeche(int32_t k)
{
    const Bauteil* bk = platziertesTeil(k);
    if (!bk)
        return 0;
    const core::State& c = core::state();
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int64_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        RECTL schnitt;
        if (i != k && istZielflaeche(b) && drawing::schnittRechteck(schnitt, b.Rechteck, bk->Rechteck) != 0)
            return i;
    }
    return 0;
}

int32_t countZielflaechen()
{
    const core::State& c = core::state();
    int32_t n = 0;
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int64_t>(c.Bauteile.size()); ++i)
        n += istZielflaeche(c.Bauteile[static_cast<size_t>(i)]) ? 1 : 0;
    return n;
}

int16_t schiebKandidat(const QString& richtung, int32_t luft, const RECTL& ziel)
{
    return schiebKandidat(richtung.size() == 1 ? richtung.front().toLatin1() : '\0', luft, ziel);
}

int16_t schiebKandidat(char richtung, int32_t luft, const RECTL& ziel)
{
    const Bauteil& k = state().Kandidat;
    // In 64 bits: a step beyond the Long range lies outside every target anyway.
    const int64_t x0 = k.PosX, y0 = k.PosY, w = k.Istbreite, h = k.Isthoehe;
    const int64_t x1 = x0 + w, y1 = y0 + h;
    int64_t l = x0, t = y0, r = x1, b = y1;
    switch (richtung) {
    case 'R':
        l = x1 + luft;
        r = x1 + w + luft;
        break;
    case 'L':
        l = x0 - w - luft;
        r = x0 - luft;
        break;
    case 'O':
        t = y0 - h - luft;
        b = y0 - luft;
        break;
    case 'U':
        t = y1 + luft;
        b = y1 + h + luft;
        break;
    default: break;
    }
    Bauteil& b2 = core::state().b2;
    b2.PosX = alsLong(l);
    b2.PosY = alsLong(t);
    b2.Istbreite = alsLong(r - l);
    b2.Isthoehe = alsLong(b - t);
    b2.Rechteck = RECTL{alsLong(l), alsLong(t), alsLong(r), alsLong(b)};
    const bool leer = r <= l || b <= t;
    return !leer && l >= ziel.Left && t >= ziel.Top && r <= ziel.Right && b <= ziel.Bottom ? 1 : 0;
}

void m_bauteil_maxverteilen_Click()
{
    State& st = state();
    // The event pump of a run lets the menu through: a second run inside the first is refused.
    if (st.VerteilenLaeuft)
        return;
    int32_t modul = st.AktBauteilNr;
    if (!istLebendesModul(modul)) {
        int32_t einziges = 0;
        if (zModule(einziges) != 1 || !istLebendesModul(einziges)) {
            zeigMsgBoxCode(verteilen::KeinModul, msgCode::OkOnly, programmTitel());
            return;
        }
        modul = einziges;
    }
    const int32_t luftX = rundeBegrenzt(zahlWert(luftText(0)));
    const int32_t luftY = rundeBegrenzt(zahlWert(luftText(1)));
    const Bauteil& m = core::state().Bauteile[static_cast<size_t>(modul)];
    // A step of no length would never leave its place: the row walk would not end.
    if (static_cast<int64_t>(m.Istbreite) + luftX <= 0 || static_cast<int64_t>(m.Isthoehe) + luftY <= 0) {
        zeigMsgBoxCode(verteilen::SchrittNull, msgCode::OkOnly | msgCode::Exclamation, programmTitel());
        return;
    }
    st.AktBauteilNr = modul;
    const int32_t z = decktZielFlaeche(modul);
    const drawing::DeskAnsicht& a = drawing::state().ansicht;
    const RECTL ziel = z != 0 ? core::state().Bauteile[static_cast<size_t>(z)].Rechteck
                              : RECTL{0, 0, a.DachBreite, a.DachHoehe};
    Verteilung v(modul, luftX, luftY, ziel);
    v.lauf();
}

} // namespace editing
