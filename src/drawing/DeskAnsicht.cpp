/*
 * Converts between roof millimetres and desk pixels and carries out the commands that move or
 * scale the view. The methods of DeskAnsicht work on their own values, while the free functions
 * act on the one shared view in state(). The conversions use the scale machxy last computed, so a
 * new DeskBreite reaches them only after machxy has run. Field texts flow through setzeTexti and
 * Texti_Change into the numbers; the zoom goes the other way, changing the numbers first, then the
 * texts, and then asking for the redraw.
 */
#include "DeskAnsicht.h"
#include "DrawingState.h"
#include "Runden.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include <algorithm>

namespace drawing {

// ---- Pure view arithmetic ---------------------------------------------------------------

void DeskAnsicht::machxy()
{
    // Each step keeps the old value when it cannot be computed (a desk of width 0).
    if (PDeskBreite != 0)
        mmProPixel = static_cast<float>(static_cast<double>(DeskBreite) / static_cast<float>(PDeskBreite));
    if (mmProPixel != 0) {
        PixelProMm = 1.0f / mmProPixel;
        // 1000 / mmProPixel is pixels per metre: 25 mm per pixel gives exactly 40 and switches the
        // detail view on.
        Detailansicht = (1000.0f / mmProPixel >= 40.0f) ? 1 : 0;
    }
}

void DeskAnsicht::machDeskGanzesDach(float faktor)
{
    const float f = faktor == 0 ? 1.02f : faktor;
    float rDesk = 0;
    float rDach = 0;
    // A height of 0 leaves its ratio at 0, which avoids the division; a roof without height then
    // takes the first branch and keeps DeskBreite.
    if (PDeskHoehe != 0)
        rDesk = static_cast<float>(PDeskBreite) / static_cast<float>(PDeskHoehe);
    if (DachHoehe != 0)
        rDach = static_cast<float>(static_cast<double>(DachBreite) / DachHoehe);

    // Example with a 1000 x 500 desk, a 10000 x 10000 roof and factor 1.02: the ratios are 2 and
    // 1, DeskBreite becomes about 20400 and NullpunktX about -5100. The visible height is then
    // 10200, and NullpunktY below becomes -10.
    if (rDesk >= rDach) {
        // The desk is relatively wider than the roof: the roof's height decides.
        if (rDach != 0)
            setzeLong(DeskBreite, static_cast<double>(DachBreite) * static_cast<double>(rDesk / rDach) * f);
        setzeLong(NullpunktX, (static_cast<double>(f) * DachBreite - DeskBreite) / 2.0);
    } else {
        setzeLong(DeskBreite, static_cast<double>(DachBreite) * f);
        setzeLong(NullpunktX, (static_cast<double>(DachBreite) - DeskBreite) / 2.0);
    }
    // Has to run before the visible height is computed, which needs the scale of the new
    // DeskBreite.
    machxy();
    // Near the top edge with a twentieth of the spare height above, not centred.
    const float sichtHoehe = mmProPixel * static_cast<float>(PDeskHoehe);
    setzeLong(NullpunktY, (static_cast<double>(DachHoehe) - sichtHoehe) / 20.0);
}

// Reverse of PixelX: at 20 mm per pixel and a zero point of -2000, column 100 is roof x 0, and
// PixelX(0) gives 100 again.
int32_t DeskAnsicht::mmX(float px) const
{
    return rundeBegrenzt(static_cast<double>(px * mmProPixel) + NullpunktX);
}

int32_t DeskAnsicht::mmY(float py) const
{
    return rundeBegrenzt(static_cast<double>(py * mmProPixel) + NullpunktY);
}

int32_t DeskAnsicht::mmLaenge(float px) const { return rundeBegrenzt(static_cast<double>(px * mmProPixel)); }

int32_t DeskAnsicht::PixelX(int32_t xmm) const
{
    // The scale is 0 until machxy has run with a desk that has a width; every position is then
    // pixel 0.
    if (mmProPixel == 0)
        return 0;
    return rundeBegrenzt((static_cast<double>(xmm) - NullpunktX) / mmProPixel);
}

int32_t DeskAnsicht::PixelY(int32_t ymm) const
{
    if (mmProPixel == 0)
        return 0;
    return rundeBegrenzt((static_cast<double>(ymm) - NullpunktY) / mmProPixel);
}

// Each edge is converted by itself, so rectangles that share an edge in millimetres share it in
// pixels too. The resulting width can therefore differ slightly from that of rectGroesseAufDesk,
// which rounds the length once. Widening to double before subtracting prevents integer overflow.
void DeskAnsicht::rectAufDesk(const RECTL& src, RECTL& dst) const
{
    const double s = PixelProMm;
    dst.Left = deskPixel((static_cast<double>(src.Left) - NullpunktX) * s);
    dst.Right = deskPixel((static_cast<double>(src.Right) - NullpunktX) * s);
    dst.Top = deskPixel((static_cast<double>(src.Top) - NullpunktY) * s);
    dst.Bottom = deskPixel((static_cast<double>(src.Bottom) - NullpunktY) * s);
}

void DeskAnsicht::rectGroesseAufDesk(const RECTL& src, RECTL& dst) const
{
    const double s = PixelProMm;
    dst.Left = 0;
    dst.Top = 0;
    dst.Right = rundeBegrenzt(s * (static_cast<double>(src.Right) - src.Left));
    dst.Bottom = rundeBegrenzt(s * (static_cast<double>(src.Bottom) - src.Top));
}

// The zero point plays no part here: with 0.05 pixels per mm, Left = 1500 and refX = 1000 give 25.
void DeskAnsicht::rectRelativAufDesk(int32_t refX, int32_t refY, const RECTL& src, RECTL& dst) const
{
    const double s = PixelProMm;
    dst.Left = rundeBegrenzt(s * (static_cast<double>(src.Left) - refX));
    dst.Right = rundeBegrenzt(s * (static_cast<double>(src.Right) - refX));
    dst.Top = rundeBegrenzt(s * (static_cast<double>(src.Top) - refY));
    dst.Bottom = rundeBegrenzt(s * (static_cast<double>(src.Bottom) - refY));
}

int32_t schnittRechteck(RECTL& result, const RECTL& a, const RECTL& b)
{
    const auto leer = [](const RECTL& r) { return r.Right <= r.Left || r.Bottom <= r.Top; };
    // Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 have no pixel in common.
    if (leer(a) || leer(b) || a.Left >= b.Right || b.Left >= a.Right || a.Top >= b.Bottom
        || b.Top >= a.Bottom) {
        result = RECTL{};
        return 0;
    }
    // Each side is derived only from the same side of a and b, so result may be the same object as
    // one of them.
    result.Left = std::max(a.Left, b.Left);
    result.Top = std::max(a.Top, b.Top);
    result.Right = std::min(a.Right, b.Right);
    result.Bottom = std::min(a.Bottom, b.Bottom);
    return 1;
}

// ---- The shared view --------------------------------------------------------------------

void machxy() { state().ansicht.machxy(); }
void machDeskGanzesDach(float faktor) { state().ansicht.machDeskGanzesDach(faktor); }
int32_t PixelX(int32_t xmm) { return state().ansicht.PixelX(xmm); }
int32_t PixelY(int32_t ymm) { return state().ansicht.PixelY(ymm); }
void rectAufDesk(const RECTL& src, RECTL& dst) { state().ansicht.rectAufDesk(src, dst); }
void rectGroesseAufDesk(const RECTL& src, RECTL& dst) { state().ansicht.rectGroesseAufDesk(src, dst); }
void rectRelativAufDesk(int32_t refX, int32_t refY, const RECTL& src, RECTL& dst)
{
    state().ansicht.rectRelativAufDesk(refX, refY, src, dst);
}

void initform()
{
    DeskAnsicht& a = state().ansicht;
    a.AnsichtSperre = 1;
    a.NullpunktX = 0;
    a.NullpunktY = 0;
    // When this changes the scroll bar value, HScroll1_Change fills Texti(1) and requests a redraw
    // at once; AnsichtSperre does not hold that back.
    setzeHScroll1(20000);
    setzeTexti(1, QStringLiteral("20000"));
    // These texts also set the zero point and the roof size, because Texti_Change takes the
    // numbers over even under the lock; only the service calls for the roof size are held off.
    setzeTexti(3, QStringLiteral("-2000"));
    setzeTexti(4, QStringLiteral("-2000"));
    setzeTexti(5, QStringLiteral("16000"));
    setzeTexti(6, QStringLiteral("8000"));
    // Set directly as well, because setzeTexti does nothing when the text is already "20000", even
    // if DeskBreite has moved on since.
    a.DeskBreite = 20000;
    a.machxy();
    a.AnsichtSperre = 0;
    state().dienste.zeigePDesk();
}

namespace {

// One zoom step: the factor, the direction and the limit at which the width stops with a message.
struct ZoomSchritt {
    int index;
    double wert;        // DeskBreite is divided by it (teilen) or multiplied with it
    bool teilen;
    int32_t grenze;     // 0: none
    bool untergrenze;   // true: not below grenze, false: not above
    const char* meldung;
};

const char* const kVergroesserung2 = "Keine weitere Vergrößerung  sinnvoll !";
const char* const kVergroesserung1 = "Keine weitere Vergrößerung sinnvoll !";
const char* const kVerkleinerung = "Keine weitere Verkleinerung sinnvoll !";

// Commands 0 and 3 have no row since they compute the width differently. Step 6 changes the width
// by only 0.3 % and has no limit.
const ZoomSchritt kZoomSchritte[] = {
    {1, 1.4, true, 1000, true, kVergroesserung2},
    {2, 1.3, false, 200000, false, kVerkleinerung},
    {4, 1.15, false, 200000, false, kVerkleinerung},
    {5, 1.2, true, 1000, true, kVergroesserung1},
    {6, 1.003, false, 0, false, nullptr},
    {11, 1.07, true, 1000, true, kVergroesserung2},
    {12, 1.05, false, 200000, false, kVerkleinerung},
};

} // namespace

// The lock is a flag and not a counter: it is 0 afterwards even if the caller had set it.
void schreibeAnsichtsfelder()
{
    DeskAnsicht& a = state().ansicht;
    a.AnsichtSperre = 1;
    setzeTexti(1, zahlTextL(a.DeskBreite));
    setzeTexti(3, zahlTextL(a.NullpunktX));
    setzeTexti(4, zahlTextL(a.NullpunktY));
    a.AnsichtSperre = 0;
}

// Changes the visible width around the view centre. With a width of 20000 and NullpunktX = -2000
// the centre is 8000; command 1 makes the width 14286, and NullpunktX becomes 8000 - 7143 = 857. A
// desk without width leaves NullpunktY as it is, because the visible height cannot be derived.
void m_bauteil_zoomin_Click(int index)
{
    State& st = state();
    DeskAnsicht& a = st.ansicht;
    const float w = static_cast<float>(a.PDeskBreite);
    const float h = static_cast<float>(a.PDeskHoehe);

    // Remember the view centre.
    int32_t cx = 0;
    int32_t cy = 0;
    setzeLong(cx, a.DeskBreite / 2.0 + a.NullpunktX);
    if (w != 0)
        setzeLong(cy, static_cast<double>(h / w) * a.DeskBreite / 2.0 + a.NullpunktY);

    if (index == 0) {
        // 25 mm per pixel at the current desk size.
        if (a.mmProPixel != 0)
            setzeLong(a.DeskBreite, static_cast<double>(25.0f / a.mmProPixel) * a.DeskBreite);
    } else {
        for (const auto& s : kZoomSchritte) {
            if (s.index != index)
                continue;
            int32_t neu = a.DeskBreite;
            setzeLong(neu, s.teilen ? a.DeskBreite / s.wert : a.DeskBreite * s.wert);
            // From 1200, command 1 would reach 857; the width is set to 1000 and the message
            // appears. At 1000 each further attempt ends the same way.
            const bool jenseits = s.grenze != 0 && (s.untergrenze ? neu < s.grenze : neu > s.grenze);
            if (jenseits)
                neu = s.grenze;
            a.DeskBreite = neu;
            if (jenseits)
                zeigMsgBoxCode(QString::fromUtf8(s.meldung), msgCode::OkOnly, programmTitel());
        }
    }

    // Keep the centre.
    setzeLong(a.NullpunktX, cx - a.DeskBreite / 2.0);
    if (w != 0)
        setzeLong(a.NullpunktY, cy - static_cast<double>(h / w) * a.DeskBreite / 2.0);

    // Comes after the centring because it sets its own zero point, which the centring would
    // overwrite.
    if (index == 3)
        a.machDeskGanzesDach(0);

    schreibeAnsichtsfelder();
    st.dienste.allesneu(0);

    // Computed from DeskBreite, as mmProPixel is not recalculated in this function for the table
    // steps.
    if (a.PDeskBreite != 0)
        st.dienste.zeigStatus(QStringLiteral(" m=")
                              + zahlTextD(static_cast<double>(a.DeskBreite) / static_cast<float>(a.PDeskBreite)));
}

void setzeTexti(int index, const QString& text)
{
    DeskAnsicht& a = state().ansicht;
    if (index < 0 || index >= static_cast<int>(a.Texti.size()))
        return;
    // An unchanged text triggers no rule and hence no redraw.
    if (a.Texti[index] == text)
        return;
    // Stored first, because Texti_Change reads the text from the array.
    a.Texti[index] = text;
    Texti_Change(index);
}

void Texti_Change(int index)
{
    State& st = state();
    DeskAnsicht& a = st.ansicht;
    if (index < 0 || index >= static_cast<int>(a.Texti.size()))
        return;
    int32_t* ziel = nullptr;
    switch (index) {
    case 1: ziel = &a.DeskBreite; break;
    case 3: ziel = &a.NullpunktX; break;
    case 4: ziel = &a.NullpunktY; break;
    case 5: ziel = &a.DachBreite; break;
    case 6: ziel = &a.DachHoehe; break;
    default: break;
    }
    if (ziel) {
        // A value the field cannot hold leaves it unchanged.
        if (auto v = zahlLongPruef(a.Texti[index]))
            *ziel = *v;
    }
    // Everything above also happens under the lock. Without it only the roof size (5 and 6) calls
    // the services; for 1, 3 and 4 the caller has to request the redraw.
    if (a.AnsichtSperre)
        return;
    if (index == 5) {
        st.dienste.dachGroesseUebernehmen(a.DachBreite, a.DachHoehe);
    } else if (index == 6) {
        st.dienste.dachGeaendert();
        st.dienste.allesneu(0);
    }
}

bool setzeHScroll1(int32_t value)
{
    DeskAnsicht& a = state().ansicht;
    // Out-of-range values are refused, not clamped, so the widths up to 200000 that the zoom
    // permits cannot all be set here.
    if (value < DeskAnsicht::HScrollMin || value > DeskAnsicht::HScrollMax)
        return false;
    if (a.HScroll1 != value) {
        a.HScroll1 = value;
        HScroll1_Change();
    }
    return true;
}

void HScroll1_Change()
{
    State& st = state();
    st.dienste.hideBauteile();
    // Passes the new width on to DeskBreite through Texti_Change, so it must precede the redraw.
    setzeTexti(1, zahlTextL(st.ansicht.HScroll1));
    // The panel's "Reset" button: apply and redraw.
    st.dienste.allesneu(0);
}

} // namespace drawing
