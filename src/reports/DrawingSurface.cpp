/*
 * Turns positions and lengths in scale units into QPainter calls, and keeps a page as pixels, as
 * replayable steps or as a plain list of records. A drawing call gets its painter from maler() and
 * its pixel positions from px(); text also passes through bereit(), which matches font and metrics
 * to the device, and measured pixels return through einheitenX() and einheitenY(). The two page
 * surfaces begin a painter on demand, drop the cached font when they do, and end the painter
 * before the page is read. The recording surface needs no painter.
 */
#include "DrawingSurface.h"
#include "core/Syntax.h"
#include "drawing/Schriften.h"
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

namespace reports {

MalFlaeche::MalFlaeche() : fontName_(QStringLiteral("Arial")) {}

void MalFlaeche::setScale(double x1, double y1, double x2, double y2)
{
    sx_ = x1;
    sy_ = y1;
    sw_ = x2 - x1;
    sh_ = y2 - y1;
    skala_ = true;
}

double MalFlaeche::scaleWidth() const
{
    // Without a scale the device's own width counts in twips: 816 pixels at 96 dpi give 816 * 1440
    // / 96 = 12240.
    return skala_ ? sw_ : geraet().width() * 1440.0 / dpi();
}

double MalFlaeche::scaleHeight() const
{
    return skala_ ? sh_ : geraet().height() * 1440.0 / dpi();
}

QPointF MalFlaeche::px(double x, double y) const
{
    // A scale without extent on either axis would divide by zero, so it falls back to twips, where
    // 1440 units at 96 dpi are 96 pixels.
    if (!skala_ || sw_ == 0 || sh_ == 0)
        return QPointF(x * dpi() / 1440.0, y * dpi() / 1440.0);
    const QSizeF g = geraet();
    // With setScale(10, 10, 110, 210) on 800 by 600 pixels, the point (60, 110) lands at (50 * 800
    // / 100, 100 * 600 / 200) = (400, 300). Reversed corners make sw_ or sh_ negative, which
    // mirrors that axis.
    return QPointF((x - sx_) * g.width() / sw_, (y - sy_) * g.height() / sh_);
}

// Converts a length, not a position, so the origin sx_ stays out: 80 pixels on an 800-pixel device
// with a scale 100 wide are 10 units.
double MalFlaeche::einheitenX(double pixel) const
{
    if (!skala_ || sw_ == 0)
        return pixel * 1440.0 / dpi();
    return pixel * sw_ / geraet().width();
}

double MalFlaeche::einheitenY(double pixel) const
{
    if (!skala_ || sh_ == 0)
        return pixel * 1440.0 / dpi();
    return pixel * sh_ / geraet().height();
}

// Only drops the cached font; the next bereit() builds it again, so several setters in a row cost
// one rebuild.
void MalFlaeche::schriftGeaendert()
{
    schrift_.reset();
}

void MalFlaeche::setFontName(const QString& name)
{
    // A name that names no font (a template's font number it never set) keeps the current font,
    // as a size the printer does not take does: a font of no family cannot be recorded on a
    // preview page.
    if (name.trimmed().isEmpty())
        return;
    fontName_ = name;
    schriftGeaendert();
}

void MalFlaeche::setFontSize(double punkte)
{
    if (punkte <= 0)
        return;   // a size the printer does not take is skipped
    fontSize_ = punkte;
    schriftGeaendert();
}

void MalFlaeche::setFontBold(bool fett)
{
    bold_ = fett;
    schriftGeaendert();
}

// The font at the device's pixel size: measured and drawn alike on screen pages and printers.
QPainter* MalFlaeche::bereit()
{
    // maler() has to run before the cache is tested, because beginning a painter there can clear
    // schrift_.
    QPainter* p = maler();
    if (!p)
        return nullptr;
    if (!schrift_ || schriftDpi_ != dpi()) {
        QFont f(drawing::installierteFamilie(fontName_));
        f.setStyleHint(QFont::SansSerif);
        f.setBold(bold_);
        // A point is 1/72 inch, so 8.25 points at 96 dpi are 11 pixels. The lower bound of 1 is
        // needed because Qt takes only pixel sizes above zero.
        f.setPixelSize(std::max(1, rundeKaufmaennischBegrenzt(fontSize_ * dpi() / 72.0)));
        const QFontMetricsF m(f, p->device());
        ascent_ = m.ascent();
        hoehe_ = m.height();
        schrift_ = f;
        schriftDpi_ = dpi();
        p->setFont(f);
    } else if (p->font() != *schrift_) {
        p->setFont(*schrift_);
    }
    return p;
}

double MalFlaeche::textWidth(const QString& text)
{
    QPainter* p = bereit();
    if (!p)
        return 0;
    return einheitenX(p->fontMetrics().horizontalAdvance(text));
}

// The height is the font's, whatever the text. bereit() comes first because it refreshes hoehe_.
double MalFlaeche::textHeight(const QString&)
{
    if (!bereit())
        return 0;
    return einheitenY(hoehe_);
}

void MalFlaeche::drawText(const QString& text)
{
    QPainter* p = bereit();
    if (!p)
        return;
    const QPointF a = px(CurrentX, CurrentY);
    p->setPen(farbe_);
    // Qt places text by its baseline, so the ascent is added to put the top of the text at
    // CurrentY.
    p->drawText(QPointF(a.x(), a.y() + ascent_), text);
    CurrentX += einheitenX(p->fontMetrics().horizontalAdvance(text));
}

// The current position moves to the end point even without a painter, whereas drawText() then
// leaves it where it was.
void MalFlaeche::line(double x1, double y1, double x2, double y2)
{
    if (QPainter* p = maler()) {
        p->setPen(QPen(farbe_, linienBreite_, stil_));
        p->drawLine(px(x1, y1), px(x2, y2));
    }
    CurrentX = x2;
    CurrentY = y2;
}

void MalFlaeche::rectangle(double x1, double y1, double x2, double y2)
{
    if (QPainter* p = maler()) {
        p->setPen(QPen(farbe_, linienBreite_, stil_));
        p->setBrush(Qt::NoBrush);
        // normalized() swaps the edges when the corners come in reverse or the scale runs
        // backwards, so width and height are not negative.
        p->drawRect(QRectF(px(x1, y1), px(x2, y2)).normalized());
    }
    CurrentX = x2;
    CurrentY = y2;
}

void MalFlaeche::fill(double x1, double y1, double x2, double y2, const QColor& farbe)
{
    if (QPainter* p = maler())
        p->fillRect(QRectF(px(x1, y1), px(x2, y2)).normalized(), farbe);
    CurrentX = x2;
    CurrentY = y2;
}

void MalFlaeche::picture(const QImage& bild, double x1, double y1, double x2, double y2)
{
    if (bild.isNull())
        return;
    if (QPainter* p = maler())
        p->drawImage(QRectF(px(x1, y1), px(x2, y2)).normalized(), bild);
}

BildFlaeche::BildFlaeche(QSize pixel, double dpi) : bild_(pixel, QImage::Format_RGB32), dpi_(dpi)
{
    bild_.fill(Qt::white);
    const int proMeter = rundeKaufmaennischBegrenzt(dpi / 0.0254);
    bild_.setDotsPerMeterX(proMeter);
    bild_.setDotsPerMeterY(proMeter);
}

BildFlaeche::~BildFlaeche()
{
    if (maler_)
        maler_->end();
}

QPainter* BildFlaeche::maler()
{
    if (!maler_) {
        maler_ = std::make_unique<QPainter>(&bild_);
        maler_->setRenderHint(QPainter::TextAntialiasing);
        schriftGeaendert();
    }
    return maler_.get();
}

const QImage& BildFlaeche::bild()
{
    // The painter ends so the picture holds everything drawn; the next drawing begins again.
    if (maler_) {
        maler_->end();
        maler_.reset();
    }
    return bild_;
}

void BildFlaeche::clear()
{
    // Called for its side effect: it ends the painter, so the fill does not touch an image still
    // being painted on.
    bild();
    bild_.fill(Qt::white);
}

QSizeF BildFlaeche::geraet() const
{
    return bild_.size();
}

SeitenAufnahme::SeitenAufnahme(QSize pixel, double dpi)
    : schritte_(std::make_unique<QPicture>()), groesse_(pixel), dpi_(dpi)
{
    schritte_->setBoundingRect(QRect(QPoint(0, 0), pixel));
}

SeitenAufnahme::~SeitenAufnahme()
{
    if (maler_)
        maler_->end();
}

// Begins a recording on demand. vorher keeps the earlier steps alive until they are replayed, so
// drawing after zeichne() or bild() adds to the page instead of replacing it.
QPainter* SeitenAufnahme::maler()
{
    if (!maler_) {
        // A painter begun on a picture starts it empty: what was recorded before is played
        // into the new recording first.
        auto vorher = std::move(schritte_);
        schritte_ = std::make_unique<QPicture>();
        maler_ = std::make_unique<QPainter>(schritte_.get());
        maler_->setRenderHint(QPainter::TextAntialiasing);
        maler_->setClipRect(QRect(QPoint(0, 0), groesse_));
        if (vorher && vorher->size() > 0)
            maler_->drawPicture(0, 0, *vorher);
        schriftGeaendert();
    }
    return maler_.get();
}

void SeitenAufnahme::abschliessen()
{
    if (maler_) {
        maler_->end();
        maler_.reset();
        // The picture made in maler() was not given the page's rectangle, so it is set here once
        // the recording has ended.
        schritte_->setBoundingRect(QRect(QPoint(0, 0), groesse_));
    }
}

void SeitenAufnahme::zeichne(QPainter& p, QPoint ort)
{
    abschliessen();
    p.save();
    p.setClipRect(QRect(ort, groesse_), Qt::IntersectClip);
    p.fillRect(QRect(ort, groesse_), Qt::white);
    p.drawPicture(ort, *schritte_);
    p.restore();
}

QImage SeitenAufnahme::bild()
{
    QImage b(groesse_, QImage::Format_RGB32);
    const int proMeter = rundeKaufmaennischBegrenzt(dpi_ / 0.0254);
    b.setDotsPerMeterX(proMeter);
    b.setDotsPerMeterY(proMeter);
    QPainter p(&b);
    zeichne(p, QPoint(0, 0));
    return b;
}

void SeitenAufnahme::clear()
{
    // The painter records into schritte_, so it has to end before that picture is replaced.
    if (maler_) {
        maler_->end();
        maler_.reset();
    }
    schritte_ = std::make_unique<QPicture>();
}

QStringList AufnahmeFlaeche::texte() const
{
    QStringList t;
    for (const Aufnahme& a : aufnahmen)
        if (a.art == Aufnahme::Text)
            t.append(a.text);
    return t;
}

void AufnahmeFlaeche::setScale(double x1, double y1, double x2, double y2)
{
    sw_ = x2 - x1;
    sh_ = y2 - y1;
}

Aufnahme AufnahmeFlaeche::neu(Aufnahme::Art art) const
{
    Aufnahme a;
    a.art = art;
    a.font = font_;
    a.size = size_;
    a.bold = bold_;
    a.farbe = farbe_;
    return a;
}

void AufnahmeFlaeche::drawText(const QString& text)
{
    Aufnahme a = neu(Aufnahme::Text);
    a.x1 = CurrentX;
    a.y1 = CurrentY;
    a.text = text;
    // At size 10 a text of four characters is 4 * 10 / 2 = 20 wide: from CurrentX 100 the record
    // runs to x2 = 120, with y2 equal to y1.
    CurrentX += textWidth(text);
    a.x2 = CurrentX;
    a.y2 = CurrentY;
    aufnahmen.push_back(a);
}

void AufnahmeFlaeche::strecke(Aufnahme a, double x1, double y1, double x2, double y2)
{
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    aufnahmen.push_back(a);
    CurrentX = x2;
    CurrentY = y2;
}

void AufnahmeFlaeche::line(double x1, double y1, double x2, double y2)
{
    strecke(neu(Aufnahme::Linie), x1, y1, x2, y2);
}

void AufnahmeFlaeche::rectangle(double x1, double y1, double x2, double y2)
{
    strecke(neu(Aufnahme::Rechteck), x1, y1, x2, y2);
}

void AufnahmeFlaeche::fill(double x1, double y1, double x2, double y2, const QColor& farbe)
{
    Aufnahme a = neu(Aufnahme::Fuellung);
    a.farbe = farbe;
    strecke(a, x1, y1, x2, y2);
}

void AufnahmeFlaeche::picture(const QImage&, double x1, double y1, double x2, double y2)
{
    // Stored without strecke(), which would move the current position; pictures leave it alone, as
    // in MalFlaeche.
    Aufnahme a = neu(Aufnahme::Bild);
    a.x1 = x1;
    a.y1 = y1;
    a.x2 = x2;
    a.y2 = y2;
    aufnahmen.push_back(a);
}

// Adds a marker and keeps the earlier records, so a test can still see what was drawn before the
// clear.
void AufnahmeFlaeche::clear()
{
    aufnahmen.push_back(neu(Aufnahme::Leeren));
}

void AufnahmeFlaeche::endDocument()
{
    aufnahmen.push_back(neu(Aufnahme::Ende));
}

} // namespace reports
