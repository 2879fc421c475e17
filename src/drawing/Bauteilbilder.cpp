#include "Bauteilbilder.h"
#include "BildLader.h"
#include "DrawingState.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace drawing {

namespace {

Bilder& B() { return state().deskBilder; }

void prot(const QString& text)
{
    if (state().dienste.prot)
        state().dienste.prot(text);
}

void geaendert(int32_t i)
{
    Bilder& b = B();
    // A window side that follows the thaw takes the changes of a frozen pass all at once.
    if (b.deskEingefroren && b.aufgetaut)
        return;
    if (b.bildGeaendert)
        b.bildGeaendert(i);
}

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
    if (static_cast<int64_t>(b.pBauteil.size()) <= n)
        b.pBauteil.resize(static_cast<size_t>(n) + 1);
    BauteilBild& bild = b.pBauteil[static_cast<size_t>(n)];
    if (!bild.geladen) {
        bild.geladen = true;
        bild.z = ++b.zZaehler;
    }
    bild.tag = zahlTextL(n);
    geaendert(n);
}

void versteckeBild(int32_t i)
{
    Bilder& b = B();
    if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
        return;
    BauteilBild& bild = b.pBauteil[static_cast<size_t>(i)];
    if (bild.sichtbar) {
        bild.sichtbar = false;
        geaendert(i);
    }
}

void bildNachVorn(int32_t i)
{
    Bilder& b = B();
    if (i < 0 || i >= static_cast<int32_t>(b.pBauteil.size()))
        return;
    b.pBauteil[static_cast<size_t>(i)].z = ++b.zZaehler;
    geaendert(i);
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
    for (int32_t i = anzahl(); i >= 0; --i)
        versteckeBild(i);
    friereEin(warEingefroren);
    prot(QStringLiteral("hideBauteile") + zeit(start));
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
    prot(QStringLiteral("PDesk visible"));
    if (B().deskVerdeckt)
        friereEin(false);
}

namespace {

// The fields the drawing pass reads lie far apart in the large record; fetching those of a
// component some steps ahead keeps the pass from waiting on memory at every component.
void vorausLaden(const std::vector<Bauteil>& bauteile, int32_t i)
{
    if (i >= static_cast<int32_t>(bauteile.size()))
        return;
    const Bauteil& t = bauteile[static_cast<size_t>(i)];
    __builtin_prefetch(&t.Layer);
    __builtin_prefetch(&t.Loeschflag);
    __builtin_prefetch(&t.Selektiert);
    __builtin_prefetch(&t.Gesperrt);
    __builtin_prefetch(&t.Extra);
    __builtin_prefetch(&t.ZeichenStatus);
    __builtin_prefetch(&t.PosX);
    __builtin_prefetch(&t.Istbreite);
    __builtin_prefetch(&t.Isthoehe);
}

constexpr int32_t kVoraus = 8;

} // namespace

void zeigBauteile()
{
    const int64_t start = platform::tickCount();
    const auto& c = core::state();
    const auto& status = state().layer.LayerStatus;
    auto& d = state().dienste;
    const int32_t n = anzahl();
    if (status[8] != 0) {
        for (int32_t i = 0; i <= n; ++i) {
            vorausLaden(c.Bauteile, i + kVoraus);
            if (c.Bauteile[static_cast<size_t>(i)].Layer == 8)
                d.zeigbauteil(i, 1, 0);
        }
    }
    prot(QStringLiteral("(zeigbauteile nach Modulen") + zeit(start) + QStringLiteral(")"));
    for (int32_t i = 0; i <= n; ++i) {
        vorausLaden(c.Bauteile, i + kVoraus);
        const int l = c.Bauteile[static_cast<size_t>(i)].Layer;
        if (l == 8)
            continue;
        // A layer outside the table fails the test; the component is rendered anyway.
        if (l < 0 || l >= static_cast<int>(status.size()) || status[static_cast<size_t>(l)] != 0)
            d.zeigbauteil(i, 1, 0);
    }
    prot(QStringLiteral("(zeigBauteile nach Rest:") + zeit(start) + QStringLiteral(")"));
    zordern();
    prot(QStringLiteral("zeigbauteile") + zeit(start));
}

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
    prot(QStringLiteral("kein Hide aber PDesk inv"));
    d.bufferREIN();
    d.hideBauteile();
    auto& c = core::state();
    if (keinVollerExtraReset == 0)
        for (int32_t i = 1, n = anzahl(); i <= n; ++i) {
            if (i + kVoraus <= n)
                __builtin_prefetch(&c.Bauteile[static_cast<size_t>(i + kVoraus)].Extra, 1);
            c.Bauteile[static_cast<size_t>(i)].Extra = -1;
        }
    prot(QStringLiteral("zeigBauteile"));
    zeigBauteile();
    d.bufferRAUS();
    setzeNormalZeiger();
    if (d.aktBauteilNull)
        d.aktBauteilNull();
    state().RegionsNeu = 1;
    const QString combo = d.dachComboText ? d.dachComboText() : QString();
    prot(QStringLiteral("Neu Dach:") + zahlTextL(fuehrendeZahlLong(combo)) + QStringLiteral(" T:") +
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

int32_t vbCyanFarbe(int32_t a)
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
    if (b == 0 && core::optionen().xcheck(13) != 0)
        return;
    Bilder& bb = B();
    if (static_cast<int32_t>(bb.pBauteil.size()) <= b || !bb.pBauteil[static_cast<size_t>(b)].geladen)
        loadpbauteil(b);
    Bauteil& t = c.Bauteile[static_cast<size_t>(b)];
    BauteilBild& I = bb.pBauteil[static_cast<size_t>(b)];
    try {
        if (t.Loeschflag != 0) {
            t.Extra = 0;
            versteckeBild(b);
            return;
        }
        const int16_t sig = renderSignatur(t);
        const bool changed = t.Extra == -1 || sig != t.Extra;
        t.Extra = sig;

        const DeskAnsicht& a = state().ansicht;
        RECTL mm{t.PosX, t.PosY, static_cast<VbLong>(static_cast<int64_t>(t.PosX) + t.Istbreite),
                 static_cast<VbLong>(static_cast<int64_t>(t.PosY) + t.Isthoehe)};
        // Most components of a large roof lie below or right of the desk: one edge tells, before
        // all four are computed, and the outcome is the intersection's (an empty rectangle).
        const double s = a.PixelProMm;   // the edges as rectAufDesk computes them
        if (rundeBegrenzt((static_cast<double>(mm.Top) - a.NullpunktY) * s) >= a.PDeskHoehe ||
            rundeBegrenzt((static_cast<double>(mm.Left) - a.NullpunktX) * s) >= a.PDeskBreite) {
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
                prot(QStringLiteral("!zu groß !") + zahlTextL(flaeche) + zahlTextL(pw) + QStringLiteral("x") +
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
            // Built in place: a redraw makes this key for every visible component.
            QString& para = key.Para;
            para.resize(0);
            para.append(bb.AnzeigeParameter);
            zahlTextLAn(para, {t.Selektiert, t.MontageNummer, t.Gesperrt, t.Isthoehe, t.Istbreite});
            para.append(leistungText(t.Leistung));
            // The part of P the image shows: all of it, unless the image was cut to the desk
            // (too large, or the desk element held inside the desk). A cut picture's key holds
            // that part, else a buffered picture of another part or size would be shown.
            const QRect teil(I.left - P.Left, I.top - P.Top, std::max(I.width, 0), std::max(I.height, 0));
            key.Para += vorbereitung.schluesselZusatz;
            if (teil != QRect(0, 0, static_cast<int>(pw), static_cast<int>(ph)))
                key.Para += QStringLiteral(" S") + zahlTextL(teil.left()) + zahlTextL(teil.top()) +
                            zahlTextL(teil.width()) + zahlTextL(teil.height());
            if (!t.TextKommentar.isEmpty() && core::optionen().xcheck(10) == 0 && det != 0)
                key.Para = zahlTextL(b) + key.Para;
            const bool zahlen = core::optionen().xcheck(6) * det != 0;
            if (zahlen)
                key.Para = zahlTextL(b) + key.Para;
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
        const auto& status = state().layer.LayerStatus;
        if (t.Layer < 0 || t.Layer >= static_cast<int>(status.size())) {
            prot(QStringLiteral("F:Index außerhalb des gültigen Bereichs"));
        } else {
            I.sichtbar = status[static_cast<size_t>(t.Layer)] != 0;
        }
        geaendert(b);
    } catch (const std::exception& e) {
        prot(QStringLiteral("F:") + QString::fromUtf8(e.what()));
        geaendert(b);
    }
}

} // namespace drawing
