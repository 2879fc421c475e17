/*
 * Draws the tags of one component onto its finished picture, working through a small canvas class
 * that keeps a current position and a fore colour between calls. Control runs top down: selection
 * and lock first, then either one compact tag or a stack of number, group and power tags,
 * depending on the canvas height. The order matters, because later fills cover earlier ones and
 * the comment starts wherever the tag before it left the current position. The weighting field is
 * painted over the number tag, so the number is written a second time after it. Text output can be
 * mirrored into a caller's list along with its position and colour.
 */
#include "Markierungen.h"
#include "Bauteilbilder.h"
#include "BgrFarbe.h"
#include "DrawingState.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "Schriften.h"
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <initializer_list>

namespace drawing {

namespace {

// Colour values (red in the low byte).
constexpr int32_t Gelb = 0xFFFF;
constexpr int32_t Rot = 0xFF;
constexpr int32_t Cyan = 0xFFFF00;
constexpr int32_t Gruen = 0xFF00;
constexpr int32_t Gruen192 = 0xC000;
constexpr int32_t Gruen128 = 0x8000;
constexpr int32_t Schwarz = 0;
constexpr int Modul = 8;

// The canvas as the marks write on it: a current position that a point sets and a written line
// moves to the start of the next line, and a fore colour.
class Leinwand {
public:
    // The painter stays open on the image for the lifetime of this object, so the image must
    // outlive it. The line height and ascent come from the tag font and replace the member
    // defaults.
    Leinwand(QImage& bild, std::vector<MarkenText>* texte) : p_(&bild), texte_(texte), W(bild.width()), H(bild.height())
    {
        p_.setFont(markenSchrift());
        const QFontMetrics fm(p_.font());
        zeile_ = fm.height();
        oberlaenge_ = fm.ascent();
    }

    // Filled rectangle, both corners included.
    void rechteck(int x1, int y1, int x2, int y2, int32_t f)
    {
        // A QRect built from two points includes both, so corners (0, 0) and (55, 12) fill 56 by
        // 13 pixels. Sorting the corners keeps a swapped pair valid: on a canvas 10 wide, the
        // field from 8 to W - 8 = 2 fills columns 2 to 8.
        p_.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
                    farbeAusBgr(f));
    }
    void punkt(int x, int y)
    {
        p_.setPen(farbeAusBgr(fore));
        p_.drawPoint(x, y);
        pos = QPoint(x, y);
    }
    void schreibe(const QString& text)
    {
        p_.setPen(farbeAusBgr(fore));
        // drawText expects the baseline, while the current position is the top of the line, hence
        // the added ascent.
        p_.drawText(QPoint(pos.x(), pos.y() + oberlaenge_), text);
        if (texte_)
            texte_->push_back(MarkenText{pos, fore, text});
        // The next line starts at the left canvas edge, not below the start of this one.
        pos = QPoint(0, pos.y() + zeile_);
    }
    // A tag: the filled rectangle, the current position at its corner, the text. Cyan marks
    // the corner point of the number and group tags.
    void tag(int x1, int y1, int x2, int y2, int32_t f, const QString& text, bool cyanPunkt)
    {
        rechteck(x1, y1, x2, y2, f);
        // Cyan applies to the corner point alone; the text goes out in the colour the caller had
        // set.
        const int32_t vorher = fore;
        if (cyanPunkt)
            fore = Cyan;
        punkt(x1, y1);
        fore = vorher;
        schreibe(text);
    }

    int32_t fore = Schwarz;
    QPoint pos;

private:
    QPainter p_;
    std::vector<MarkenText>* texte_;
    int zeile_ = 13;
    int oberlaenge_ = 11;

public:
    const int W;
    const int H;
};

// Continues at the current position, so it has to follow a tag. It leaves the fore colour black; a
// caller that writes on afterwards sets its own colour again.
void kommentar(Leinwand& l, const Bauteil& t)
{
    if (t.TextKommentar.isEmpty())
        return;
    if (core::optionen().xcheck(10) != 0 || state().ansicht.Detailansicht == 0)
        return;
    if (t.Layer == Modul) {
        const QPoint merk = l.pos;
        const int32_t f = gewichtungsFarbe(t.GewichtungD, t.GewichtungS);
        // A negative value means no field, and the comment is then written straight onto the
        // picture.
        if (f >= 0)
            l.rechteck(8, 8, l.W - 8, l.H - 8, f);
        l.pos = merk;
    }
    l.fore = Schwarz;
    for (const QString& zeile : kommentarZeilen(t.TextKommentar))
        l.schreibe(zeile);
}

// Gives up to seven significant digits with the default locale's decimal sign and no group
// separator, so 1234.5 becomes "1234.5W" or "1234,5W".
QString markenLeistungText(float leistung)
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(static_cast<double>(leistung), 'g', 7) + QStringLiteral("W");
}

} // namespace

QFont markenSchrift()
{
    // Built once, on the first call.
    static const QFont schrift = [] {
        QFont f(installierteFamilie(QStringLiteral("MS Sans Serif")));
        f.setStyleHint(QFont::SansSerif);
        // 8.25 pt on a 96 dpi screen.
        f.setPixelSize(11);
        return f;
    }();
    return schrift;
}

// The larger weighting picks the band: 0.95 and 0.5 give 0.95 and so Gruen192. A zero in either
// one gives Gruen whatever the other holds, even beside 1.7.
int32_t gewichtungsFarbe(float d, float s)
{
    if (d == 0.0f || s == 0.0f)
        return Gruen;
    const float g = std::max(d, s);
    if (g >= 0.0f && g <= 0.9f)
        return Gruen;
    if (g > 0.9f && g <= 1.0f)
        return Gruen192;
    // Exactly 1 still belongs to the band above; this narrow strip just over 1 gets no field.
    if (g > 1.0f && g < 1.0001f)
        return -1;
    if (g >= 1.0001f && g <= 1.1f)
        return Gruen128;
    if (g > 1.1f && g <= 1.5f)
        return Gelb;
    if (g > 1.5f)
        return Rot;
    // Reached, for example, when both weightings are negative.
    return -1;
}

QStringList kommentarZeilen(const QString& kommentar)
{
    QStringList zeilen;
    const QString einzug = QStringLiteral("   ");
    // Empty parts are kept, so two separators in a row yield a line of blanks.
    for (const QString& teil : kommentar.split(QChar(0x00A7)))
        zeilen << einzug + teil;
    return zeilen;
}

void zeichneMarken(QImage& canvas, int32_t b, const Bauteil& t, std::vector<MarkenText>* texte)
{
    if (canvas.isNull())
        return;
    const auto& o = core::optionen();
    Leinwand l(canvas, texte);
    const int32_t f = l.fore;
    // The test is bitwise: both values need a set bit in common, as in 1 & 1.
    const bool zahlen = (o.xcheck(6) & state().ansicht.Detailansicht) != 0;
    const bool gruppe = o.xcheck(2) != 0 && t.Layer == Modul && t.MontageNummer != 0;

    if (t.Selektiert != 0) {
        l.rechteck(0, 0, 55, 12, Gelb);
        l.punkt(0, 0);
        l.schreibe(QStringLiteral("   Selektiert"));
    }
    if (t.Gesperrt != 0) {
        l.rechteck(55, 0, 90, 12, Rot);
        l.punkt(55, 0);
        l.schreibe(QStringLiteral("   Fix"));
    }

    if (l.H < 32) {
        // Compact: number and group run together in one tag, no power tag.
        QString s;
        if (zahlen)
            s += QString::number(b);
        // With both parts on, component 12 in group 3 reads "123.Gr".
        if (gruppe)
            s += QString::number(t.MontageNummer) + QStringLiteral(".Gr");
        if (s.isEmpty())
            return;
        l.tag(1, 1, 30, 12, Cyan, s, true);
        kommentar(l, t);
        // Written again over the weighting field.
        l.punkt(1, 1);
        l.fore = f;
        l.schreibe(s);
        return;
    }

    if (zahlen) {
        l.tag(1, 13, 28, 24, Cyan, zahlDruck(b), true);
        kommentar(l, t);
        // The field starts at x = 8 and y = 8 and so covers most of this tag. The number is
        // repeated on top, which also lists it twice in texte.
        l.punkt(1, 13);
        l.fore = f;
        l.schreibe(zahlDruck(b));
    }
    if (gruppe)
        l.tag(1, 25, 28, 36, gruppenMarkerFarbe(t.MontageNummer),
              QString::number(t.MontageNummer) + QStringLiteral(".GR"), true);
    if (o.xcheck(0) != 0 && t.Layer == Modul)
        l.tag(1, 37, 28, 48, Rot, markenLeistungText(t.Leistung), false);
}

} // namespace drawing
