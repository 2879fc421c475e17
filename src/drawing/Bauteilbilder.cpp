#include "Bauteilbilder.h"
#include "BildLader.h"
#include "DrawingState.h"
#include "Runden.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/LangeArbeit.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

namespace drawing {

namespace {

Bilder& B() { return state().deskBilder; }

void geaendert(Bilder& b, int32_t i)
{
    // A window side that follows the thaw takes the changes of a frozen pass all at once.
    if (b.deskEingefroren && b.aufgetaut)
        return;
    if (b.bildGeaendert)
        b.bildGeaendert(i);
}

void geaendert(int32_t i) { geaendert(B(), i); }

// The desk stops (an) or resumes showing changes; the window is told only of a change.
void friereEin(bool an)
{
    if (B().deskEingefroren == an)
        return;
    B().deskEingefroren = an;
    if (!an && B().aufgetaut)
        B().aufgetaut();
    if (state().dienste.deskEinfrieren)
        state().dienste.deskEinfrieren(an);
}

QString zeit(int64_t start) { return QStringLiteral(" T:") + zahlTextL(platform::tickCount() - start); }

int32_t anzahl()
{
    const auto& c = core::state();
    return std::min<int32_t>(c.AnzahlBauteile, static_cast<int32_t>(c.Bauteile.size()) - 1);
}

int x(int i) { return core::optionen().xcheck(i) != 0 ? 1 : 0; }

// zahlTextS of a power: the modules of a roof share a few values, so the last text is kept.
const QString& leistungText(float leistung)
{
    static float letzte = 0;
    static QString text = zahlTextS(0);
    if (std::memcmp(&letzte, &leistung, sizeof leistung) != 0) {
        letzte = leistung;
        text = zahlTextS(leistung);
    }
    return text;
}

} // namespace

// ---- picture buffers ------------------------------------------------------------------------

int32_t suchePuffer(const PufferEintrag& key)
{
    const Bilder& b = B();
    for (int32_t i = 1; i <= b.PufferZahl && i < static_cast<int32_t>(b.PufferListe.size()); ++i) {
        const PufferEintrag& e = b.PufferListe[static_cast<size_t>(i)];
        if (e.Id == key.Id && e.Para == key.Para && e.Bildname == key.Bildname &&
            e.NebendachNummer == key.NebendachNummer && e.Kacheln == key.Kacheln)
            return e.PNr;
    }
    return 0;
}

int32_t neuerPuffer(PufferEintrag& key)
{
    Bilder& b = B();
    int32_t slot = 0;
    for (int32_t i = 1; i <= b.PufferZahl; ++i) {
        if (b.PufferListe[static_cast<size_t>(i)].Status == 0) {
            slot = i;
            break;
        }
    }
    if (slot == 0) {
        ++b.PufferZahl;
        b.PufferListe.resize(static_cast<size_t>(b.PufferZahl) + 1);
        slot = b.PufferZahl;
    }
    key.Status = 1;
    key.PNr = slot;
    b.PufferListe[static_cast<size_t>(slot)] = key;
    return slot;
}

void loeschePuffer(int alles)
{
    Bilder& b = B();
    b.PufferZahl = 0;
    b.PTempBild.clear();
    b.PTemp = QImage();
    b.PTempGeladen = false;
    b.PufferListe.assign(1, PufferEintrag{});
    b.PufferTreffer = 0;
    if (alles != 0) {
        b.pPuffer.resize(1);
        const size_t behalten = static_cast<size_t>(std::max<int32_t>(anzahl(), 0)) + 1;
        if (b.pBauteil.size() > behalten) {
            b.pBauteil.resize(behalten);
            geaendert(-1);
        }
    } else {
        // Slots 1 to 100 keep their bitmaps until they are filled again.
        for (size_t i = 101; i < b.pPuffer.size(); ++i)
            b.pPuffer[i] = QImage();
    }
}

QStringList zeigPufferListe()
{
    QStringList liste;
    const Bilder& b = B();
    for (int32_t i = 1; i <= b.PufferZahl; ++i) {
        const PufferEintrag& e = b.PufferListe[static_cast<size_t>(i)];
        liste << QStringLiteral("Nr:") + zahlTextL(i) + QStringLiteral(" Id:") + e.Id.left(20).leftJustified(20) +
                     QStringLiteral(" Para:") + e.Para + QStringLiteral(" PNr:") + zahlTextL(e.PNr) +
                     QStringLiteral(" Status:") + zahlTextL(e.Status);
    }
    return liste;
}

// ---- component images --------------------------------------------------------------------

void loadpbauteil(int32_t n)
{
    if (n < 0)
        return;
    Bilder& b = B();
    if (static_cast<int64_t>(b.pBauteil.size()) <= n) {
        // Tens of thousands of parts in a mounting run: the list's doubling copies in steps
        // with the run's pauses.
        if (b.pBauteil.capacity() <= static_cast<size_t>(n))
            core::platzMitTakt(b.pBauteil, std::max(static_cast<size_t>(n) + 1, 2 * b.pBauteil.capacity()));
        b.pBauteil.resize(static_cast<size_t>(n) + 1);
    }
    BauteilBild& bild = b.pBauteil[static_cast<size_t>(n)];
    if (!bild.geladen) {
        bild.geladen = true;
        bild.z = ++b.zZaehler;
    }
    bild.tag = zahlTextL(n);
    geaendert(n);
}

namespace {

void versteckeBild(Bilder& b, int32_t i)
{
    if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
        return;
    BauteilBild& bild = b.pBauteil[static_cast<size_t>(i)];
    if (bild.sichtbar) {
        bild.sichtbar = false;
        geaendert(b, i);
    }
}

} // namespace

void versteckeBild(int32_t i) { versteckeBild(B(), i); }

void bildNachVorn(int32_t i)
{
    Bilder& b = B();
    if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
        return;
    b.pBauteil[static_cast<size_t>(i)].z = ++b.zZaehler;
    geaendert(b, i);
}

void bilderNachVorn(const std::vector<int32_t>& folge)
{
    Bilder& b = B();
    for (const int32_t i : folge) {
        if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
            continue;
        b.pBauteil[static_cast<size_t>(i)].z = ++b.zZaehler;
        geaendert(b, i);
    }
}

void bildNachHinten(int32_t i)
{
    Bilder& b = B();
    if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
        return;
    b.pBauteil[static_cast<size_t>(i)].z = --b.zUntenZaehler;
    geaendert(i);
}

void platziereBild(int32_t i, const QRect& r)
{
    if (i < 0)
        return;
    loadpbauteil(i);
    BauteilBild& bild = B().pBauteil[static_cast<size_t>(i)];
    bild.left = r.x();
    bild.top = r.y();
    bild.width = r.width();
    bild.height = r.height();
    bild.sichtbar = true;
    geaendert(i);
}

void hideBauteile()
{
    const int64_t start = platform::tickCount();
    // Leaves the desk frozen or not, as it found it: inside a redraw it stays frozen.
    const bool warEingefroren = B().deskEingefroren;
    if (B().deskSichtbarBeimZeichnen == 0)
        friereEin(true);
    Bilder& b = B();
    for (int32_t i = anzahl(); i >= 0; --i)
        versteckeBild(b, i);
    b.dachGezeigt = false;
    friereEin(warEingefroren);
    protokolliere(QStringLiteral("hideBauteile") + zeit(start));
}

void loescheBauteile()
{
    state().dienste.hideBauteile();
    auto& c = core::state();
    c.pBauteilMax = 0;
    c.AnzahlBauteile = 0;
    c.Bauteile.resize(1);
}

void bufferREIN()
{
    if (B().deskSichtbarBeimZeichnen == 0)
        friereEin(true);
    B().deskVerdeckt = 1;
}

void bufferRAUS()
{
    protokolliere(QStringLiteral("PDesk visible"));
    if (B().deskVerdeckt)
        friereEin(false);
}

namespace {

// The fields the drawing pass reads lie far apart in the large record; fetching those of a
// component some steps ahead keeps the pass from waiting on memory at every component.
// Two steps: first the fields every component needs, then, once its position is at hand, the
// fields of the key and the picture of a component that lies on the desk (most do not).
void vorausLaden(const std::vector<Bauteil>& bauteile, const std::vector<BauteilBild>& bilder, int32_t i)
{
    if (i >= static_cast<int32_t>(bauteile.size()))
        return;
    const Bauteil& t = bauteile[static_cast<size_t>(i)];
    // ZeichenStatus to Isthoehe (Extra, the lock, selection and deletion marks, the size) and
    // Layer to PosY lie in at most two lines each.
    __builtin_prefetch(&t.ZeichenStatus);
    __builtin_prefetch(&t.Isthoehe);
    __builtin_prefetch(&t.Layer);
    __builtin_prefetch(&t.PosY);
    if (i < static_cast<int32_t>(bilder.size()))
        __builtin_prefetch(&bilder[static_cast<size_t>(i)]);
}

void vorausLadenImDesk(const std::vector<Bauteil>& bauteile, int32_t i, const DeskAnsicht& a)
{
    if (i >= static_cast<int32_t>(bauteile.size()))
        return;
    const Bauteil& t = bauteile[static_cast<size_t>(i)];
    const double s = a.PixelProMm;
    if ((static_cast<double>(t.PosY) - a.NullpunktY) * s >= a.PDeskHoehe ||
        (static_cast<double>(t.PosX) - a.NullpunktX) * s >= a.PDeskBreite)
        return;
    __builtin_prefetch(&t.Id);
    __builtin_prefetch(&t.TextKommentar);
    __builtin_prefetch(&t.Leistung);
    __builtin_prefetch(&t.Bildname);
    __builtin_prefetch(&t.Kacheln);
}

constexpr int32_t kVoraus = 8;

void vorausLaden(const std::vector<Bauteil>& bauteile, int32_t i, const State& st)
{
    vorausLaden(bauteile, st.deskBilder.pBauteil, i + 2 * kVoraus);
    vorausLadenImDesk(bauteile, i + kVoraus, st.ansicht);
}

// What a pass of zeigBauteile holds fixed for all its components, so that zeigbauteil does not
// ask the options again for each of 20 000 components, and the buffer key text of the last
// visible component: its neighbours on a roof are mostly alike, and an equal one takes the text
// as it stands instead of writing it anew. Only valid while the pass runs (nothing inside it
// changes the options or the display parameters).
struct Durchgang {
    bool aktiv = false;
    bool keinDeskbauteil = false;   // option 13
    bool ohneKommentare = false;    // option 10
    bool zahlen = false;            // option 6
    int signaturOptionen = 0;       // the options' part of renderSignatur
    // The inputs of PufferSuche.Para when it was last written; paraGueltig when it holds no
    // component number.
    bool paraGueltig = false;
    Int16 selektiert = 0;
    Int32 montageNummer = 0;
    Int16 gesperrt = 0;
    Int32 isthoehe = 0;
    Int32 istbreite = 0;
    uint32_t leistung = 0;
    QString zusatz;
    QRect teil;
    int64_t pw = 0;
    int64_t ph = 0;
};

Durchgang& durchgang()
{
    static Durchgang d;
    return d;
}

// Holds the pass context for the time of one pass of zeigBauteile and gives back the one found.
class DurchgangGuard {
public:
    DurchgangGuard() : vorher_(durchgang())
    {
        const core::OptionenModell& o = core::optionen();
        Durchgang& d = durchgang();
        d = Durchgang{};
        d.aktiv = true;
        d.keinDeskbauteil = o.xcheck(13) != 0;
        d.ohneKommentare = o.xcheck(10) != 0;
        d.zahlen = o.xcheck(6) != 0;
        d.signaturOptionen = (o.xcheck(6) != 0 ? 1 : 0) + 8 * (o.xcheck(2) != 0 ? 1 : 0) + 16 * (o.xcheck(0) != 0 ? 1 : 0);
    }
    ~DurchgangGuard() { durchgang() = std::move(vorher_); }
    DurchgangGuard(const DurchgangGuard&) = delete;
    DurchgangGuard& operator=(const DurchgangGuard&) = delete;

private:
    Durchgang vorher_;
};

uint32_t bitsVon(float f)
{
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

void zeigbauteilDienst(int32_t b, int noBlue, int ImmerneuCheck) { zeigbauteil(b, noBlue, ImmerneuCheck); }

namespace {

// Shows component b in a pass of zeigBauteile with the drawing's own service: what zeigbauteil
// does to a live, loaded component whose top or left edge lies below or right of the desk
// (most of a large roof), without the call; every other component goes through zeigbauteil.
inline void zeigbauteilImDurchgang(int32_t b, std::vector<Bauteil>& bauteile, Bilder& bb, const DeskAnsicht& a,
                                   int signaturOptionen)
{
    Bauteil& t = bauteile[static_cast<size_t>(b)];
    if (b != 0 && b < static_cast<int32_t>(bb.pBauteil.size()) && bb.pBauteil[static_cast<size_t>(b)].geladen &&
        t.Loeschflag == 0) {
        const double s = a.PixelProMm;
        if (deskPixel((static_cast<double>(t.PosY) - a.NullpunktY) * s) >= a.PDeskHoehe ||
            deskPixel((static_cast<double>(t.PosX) - a.NullpunktX) * s) >= a.PDeskBreite) {
            t.Extra = static_cast<int16_t>(2 * t.Selektiert + 4 * t.Gesperrt + signaturOptionen);
            bb.SichtRect = RECTL{};
            t.ZeichenStatus = 0;
            return;
        }
    }
    zeigbauteil(b, 1, 0);
}

// The pass of zeigBauteile. extraNeu: the full redraw's reset of every component's Extra to -1
// (components 1 .. count), done as the first loop reaches each component, before it is shown.
// The layers are read once, by the first loop; showing a component changes no layer.
void zeigBauteile(bool extraNeu)
{
    const int64_t start = platform::tickCount();
    const DurchgangGuard imDurchgang;
    auto& c = core::state();
    const State& st = state();
    const auto& status = st.layer.LayerStatus;
    auto& d = state().dienste;
    const int32_t n = anzahl();
    std::vector<int16_t> layer(static_cast<size_t>(std::max<int32_t>(n, -1) + 1));
    const bool module = status[8] != 0;
    const auto* dienst = d.zeigbauteil.target<void (*)(int32_t, int, int)>();
    const bool eigenerDienst = dienst != nullptr && *dienst == &zeigbauteilDienst;
    Bilder& bb = state().deskBilder;
    const auto zeige = [&](int32_t i) {
        if (eigenerDienst)
            zeigbauteilImDurchgang(i, c.Bauteile, bb, st.ansicht, durchgang().signaturOptionen);
        else
            d.zeigbauteil(i, 1, 0);
    };
    // The components of the second loop, so that it fetches ahead the ones it will show.
    std::vector<int32_t> rest;
    for (int32_t i = 0; i <= n; ++i) {
        vorausLaden(c.Bauteile, i, st);
        Bauteil& t = c.Bauteile[static_cast<size_t>(i)];
        if (extraNeu && i >= 1)
            t.Extra = -1;
        const int16_t l = t.Layer;
        layer[static_cast<size_t>(i)] = l;
        if (l == 8) {
            if (module)
                zeige(i);
        } else if (l < 0 || l >= static_cast<int>(status.size()) || status[static_cast<size_t>(l)] != 0) {
            // A layer outside the table fails the test; the component is rendered anyway.
            rest.push_back(i);
        }
    }
    protokolliere(QStringLiteral("(zeigbauteile nach Modulen") + zeit(start) + QStringLiteral(")"));
    const auto restZahl = static_cast<int32_t>(rest.size());
    for (int32_t k = 0; k < restZahl; ++k) {
        if (k + 2 * kVoraus < restZahl)
            vorausLaden(c.Bauteile, st.deskBilder.pBauteil, rest[static_cast<size_t>(k + 2 * kVoraus)]);
        if (k + kVoraus < restZahl)
            vorausLadenImDesk(c.Bauteile, rest[static_cast<size_t>(k + kVoraus)], st.ansicht);
        zeige(rest[static_cast<size_t>(k)]);
    }
    protokolliere(QStringLiteral("(zeigBauteile nach Rest:") + zeit(start) + QStringLiteral(")"));
    zordern(layer);
    bb.dachGezeigt = true;
    protokolliere(QStringLiteral("zeigbauteile") + zeit(start));
}

} // namespace

void zeigBauteile() { zeigBauteile(false); }

void allesneu(int keinVollerExtraReset)
{
    DeskAnsicht& a = state().ansicht;
    if (a.AnsichtSperre)
        return;
    auto& d = state().dienste;
    if (d.versteckeFadenkreuz)
        d.versteckeFadenkreuz();
    Bilder& b = B();
    b.AnzeigeParameter = zahlTextL(a.Detailansicht) + zahlTextL(x(2)) + zahlTextL(x(6)) + zahlTextL(x(10)) +
                         zahlTextL(x(0));
    setzeSanduhr();
    const int64_t start = platform::tickCount();
    a.machxy();
    const auto schluessel = d.dachSchluessel ? d.dachSchluessel() : std::pair<int32_t, int32_t>{0, 0};
    if (schluessel != b.letzterDachSchluessel || anzahl() > 2000 || a.PixelProMm != b.letzterMassstab)
        loeschePuffer(0);
    b.letzterMassstab = a.PixelProMm;
    b.letzterDachSchluessel = schluessel;
    if (d.setzeDeskBauteil)
        d.setzeDeskBauteil();
    protokolliere(QStringLiteral("kein Hide aber PDesk inv"));
    d.bufferREIN();
    d.hideBauteile();
    protokolliere(QStringLiteral("zeigBauteile"));
    zeigBauteile(keinVollerExtraReset == 0);
    d.bufferRAUS();
    setzeNormalZeiger();
    if (d.aktBauteilNull)
        d.aktBauteilNull();
    state().RegionsNeu = 1;
    const QString combo = d.dachComboText ? d.dachComboText() : QString();
    protokolliere(QStringLiteral("Neu Dach:") + zahlTextL(fuehrendeZahlLong(combo)) + QStringLiteral(" T:") +
         zahlTextL(platform::tickCount() - start));
    if (d.nachAllesneu)
        d.nachAllesneu();
}

void bauteilBilderLeeren()
{
    Bilder& b = B();
    const int32_t n = std::min<int32_t>(anzahl(), static_cast<int32_t>(b.pBauteil.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        b.pBauteil[static_cast<size_t>(i)].bild = QImage();
    geaendert(-1);
}

void AllePufferReset()
{
    loeschePuffer(1);
    bauteilBilderLeeren();
    state().dienste.allesneu(0);
}

int32_t gruppenMarkerFarbe(int32_t a)
{
    auto rgb = [](int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; };
    if (a == 0 || a == 1)
        return rgb(0, 255, 255);
    if (a >= 2 && a <= 10)
        return rgb(255 - 20 * a, 255 - 20 * a, 0);
    return rgb(40, 40, 0);
}

bool rechteckImDesk(const RECTL& r)
{
    const DeskAnsicht& a = state().ansicht;
    return !(r.Left > a.PDeskBreite || r.Right < 0 || r.Top > a.PDeskHoehe || r.Bottom < 0);
}

bool checkvisible1(int32_t n)
{
    const Bilder& b = B();
    if (n < 0 || n >= static_cast<int32_t>(b.pBauteil.size()))
        return false;
    const BauteilBild& i = b.pBauteil[static_cast<size_t>(n)];
    const DeskAnsicht& a = state().ansicht;
    return !(i.left > a.PDeskBreite || i.left + i.width < 0 || i.top > a.PDeskHoehe || i.top + i.height < 0);
}

int16_t renderSignatur(const Bauteil& t)
{
    const core::OptionenModell& o = core::optionen();
    const auto an = [&o](int i) { return o.xcheck(i) != 0 ? 1 : 0; };
    return static_cast<int16_t>(2 * t.Selektiert + an(6) + 4 * t.Gesperrt + 8 * an(2) + 16 * an(0));
}

QImage ladeBauteilBildStandard(const QString& name)
{
    // The picture loader may map the name (alias, substitute); the component keeps its own.
    QImage bild;
    QString gefunden = name;
    doLoadPicture(bild, gefunden);
    return bild;
}

void zeigbauteil(int32_t b, int /*noBlue*/, int ImmerneuCheck)
{
    auto& c = core::state();
    if (b < 0 || b >= static_cast<int32_t>(c.Bauteile.size()))
        return;
    const Durchgang& dg = durchgang();
    if (b == 0 && (dg.aktiv ? dg.keinDeskbauteil : core::optionen().xcheck(13) != 0))
        return;
    State& st = state();
    Bilder& bb = st.deskBilder;
    if (static_cast<int32_t>(bb.pBauteil.size()) <= b || !bb.pBauteil[static_cast<size_t>(b)].geladen)
        loadpbauteil(b);
    Bauteil& t = c.Bauteile[static_cast<size_t>(b)];
    BauteilBild& I = bb.pBauteil[static_cast<size_t>(b)];
    try {
        if (t.Loeschflag != 0) {
            t.Extra = 0;
            versteckeBild(bb, b);
            return;
        }
        const int16_t sig = dg.aktiv ? static_cast<int16_t>(2 * t.Selektiert + 4 * t.Gesperrt + dg.signaturOptionen)
                                     : renderSignatur(t);
        const bool changed = t.Extra == -1 || sig != t.Extra;
        t.Extra = sig;

        const DeskAnsicht& a = st.ansicht;
        RECTL mm{t.PosX, t.PosY, static_cast<Int32>(static_cast<int64_t>(t.PosX) + t.Istbreite),
                 static_cast<Int32>(static_cast<int64_t>(t.PosY) + t.Isthoehe)};
        // Most components of a large roof lie below or right of the desk: one edge tells, before
        // all four are computed, and the outcome is the intersection's (an empty rectangle).
        const double s = a.PixelProMm;   // the edges as rectAufDesk computes them
        if (deskPixel((static_cast<double>(mm.Top) - a.NullpunktY) * s) >= a.PDeskHoehe ||
            deskPixel((static_cast<double>(mm.Left) - a.NullpunktX) * s) >= a.PDeskBreite) {
            bb.SichtRect = RECTL{};
            t.ZeichenStatus = 0;
            return;
        }
        RECTL P;
        a.rectAufDesk(mm, P);
        t.ZeichenStatus = -1;
        const RECTL deskRect{0, 0, a.PDeskBreite, a.PDeskHoehe};
        RECTL sicht;
        if (schnittRechteck(sicht, P, deskRect) == 0) {
            bb.SichtRect = sicht;
            t.ZeichenStatus = 0;
            return;
        }
        bb.SichtRect = sicht;

        const int64_t pw = static_cast<int64_t>(P.Right) - P.Left;
        const int64_t ph = std::llabs(static_cast<int64_t>(P.Bottom) - P.Top);
        const bool gleicheGroesse = I.width == pw && I.height == ph;
        bool zuGross = false;
        if (gleicheGroesse) {
            I.left = P.Left;
            I.top = P.Top;
        } else {
            const int64_t flaeche = pw * ph;
            if (flaeche <= 4000000) {
                I.left = P.Left;
                I.top = P.Top;
                I.width = static_cast<int32_t>(pw);
                I.height = static_cast<int32_t>(ph);
            } else {
                zuGross = true;
                protokolliere(QStringLiteral("!zu groß !") + zahlTextL(flaeche) + zahlTextL(pw) + QStringLiteral("x") +
                     zahlTextL(ph) + QStringLiteral(" ") + t.Bildname);
                I.left = sicht.Left;
                I.top = sicht.Top;
                I.width = sicht.Right - sicht.Left;
                I.height = sicht.Bottom - sicht.Top;
            }
        }
        if (b == 0 && !zuGross) {
            if (P.Left < 0)
                I.left = 0;
            if (P.Right < 0)
                I.width = 0;
            else if (I.width > P.Right)
                I.width = P.Right;
            if (P.Top < 0)
                I.top = 0;
            if (P.Bottom < 0)
                I.height = 0;
            else if (I.height > P.Bottom)
                I.height = P.Bottom;
            if (I.left + I.width > a.PDeskBreite)
                I.width = a.PDeskBreite - I.left;
            if (I.top + I.height > a.PDeskHoehe)
                I.height = a.PDeskHoehe - I.top;
        }

        // Source picture, tiling or stretching (BildKomposition.h).
        const BildVorbereitung vorbereitung = bereiteBildVor(b, t, I);
        const bool neu = !gleicheGroesse || changed || vorbereitung.blechGekachelt || ImmerneuCheck == 1;
        if (neu) {
            const int det = a.Detailansicht;
            PufferEintrag& key = bb.PufferSuche;
            key.PNr = b;
            key.Status = 1;
            if (!key.Id.isSharedWith(t.Id))
                key.Id = t.Id;
            if (!key.Bildname.isSharedWith(t.Bildname))
                key.Bildname = t.Bildname;
            key.NebendachNummer = t.NebendachNummer;
            key.Kacheln = t.Kacheln;
            // The part of P the image shows: all of it, unless the image was cut to the desk
            // (too large, or the desk element held inside the desk). A cut picture's key holds
            // that part, else a buffered picture of another part or size would be shown.
            const QRect teil(I.left - P.Left, I.top - P.Top, std::max(I.width, 0), std::max(I.height, 0));
            const bool kommentar =
                !t.TextKommentar.isEmpty() && !(dg.aktiv ? dg.ohneKommentare : core::optionen().xcheck(10) != 0) && det != 0;
            const bool zahlen = (dg.aktiv ? dg.zahlen : core::optionen().xcheck(6) != 0) && det != 0;
            Durchgang& merk = durchgang();
            const uint32_t leistung = bitsVon(t.Leistung);
            const bool wieVorher = merk.aktiv && merk.paraGueltig && !kommentar && !zahlen &&
                                   merk.selektiert == t.Selektiert && merk.montageNummer == t.MontageNummer &&
                                   merk.gesperrt == t.Gesperrt && merk.isthoehe == t.Isthoehe &&
                                   merk.istbreite == t.Istbreite && merk.leistung == leistung && merk.teil == teil &&
                                   merk.pw == pw && merk.ph == ph && merk.zusatz == vorbereitung.schluesselZusatz;
            if (!wieVorher) {
                merk.paraGueltig = false;
                // Built in place: a redraw makes this key for every visible component.
                QString& para = key.Para;
                para.resize(0);
                para.append(bb.AnzeigeParameter);
                zahlTextLAn(para, {t.Selektiert, t.MontageNummer, t.Gesperrt, t.Isthoehe, t.Istbreite});
                para.append(leistungText(t.Leistung));
                key.Para += vorbereitung.schluesselZusatz;
                if (teil != QRect(0, 0, static_cast<int>(pw), static_cast<int>(ph)))
                    key.Para += QStringLiteral(" S") + zahlTextL(teil.left()) + zahlTextL(teil.top()) +
                                zahlTextL(teil.width()) + zahlTextL(teil.height());
                if (kommentar)
                    key.Para = zahlTextL(b) + key.Para;
                if (zahlen)
                    key.Para = zahlTextL(b) + key.Para;
                if (merk.aktiv) {
                    merk.paraGueltig = !kommentar && !zahlen;
                    merk.selektiert = t.Selektiert;
                    merk.montageNummer = t.MontageNummer;
                    merk.gesperrt = t.Gesperrt;
                    merk.isthoehe = t.Isthoehe;
                    merk.istbreite = t.Istbreite;
                    merk.leistung = leistung;
                    merk.zusatz = vorbereitung.schluesselZusatz;
                    merk.teil = teil;
                    merk.pw = pw;
                    merk.ph = ph;
                }
            }
            const int32_t slot = suchePuffer(key);
            if (slot != 0 && slot < static_cast<int32_t>(bb.pPuffer.size())) {
                I.bild = bb.pPuffer[static_cast<size_t>(slot)];
                ++bb.PufferTreffer;
            } else {
                I.bild = komponiereBild(b, t, vorbereitung, QSize(static_cast<int>(pw), static_cast<int>(ph)), teil);
                if (!zahlen) {
                    const int32_t k = neuerPuffer(key);
                    if (static_cast<int32_t>(bb.pPuffer.size()) <= k)
                        bb.pPuffer.resize(static_cast<size_t>(k) + 1);
                    bb.pPuffer[static_cast<size_t>(k)] = I.bild;
                }
            }
        }
        const auto& status = st.layer.LayerStatus;
        if (t.Layer < 0 || t.Layer >= static_cast<int>(status.size())) {
            protokolliere(QStringLiteral("F:Index außerhalb des gültigen Bereichs"));
        } else {
            I.sichtbar = status[static_cast<size_t>(t.Layer)] != 0;
        }
        geaendert(bb, b);
    } catch (const std::exception& e) {
        protokolliere(QStringLiteral("F:") + QString::fromUtf8(e.what()));
        geaendert(bb, b);
    }
}

} // namespace drawing
