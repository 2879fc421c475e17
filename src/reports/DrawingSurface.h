#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPicture;

// What reports, lists and the plan draw on: a position, a scale set by two corners, a font,
// a fore colour, lines, texts, rectangles and pictures, in the units of the scale. Three
// surfaces: the printer (reports/ui/ on the printer port, DruckerFlaeche), a picture
// (BildFlaeche: preview pages, the plan window) and a recording one for tests
// (AufnahmeFlaeche). Before the first setScale the units are twips (1440 per inch).
namespace reports {

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // The current position; a text starts there and the position moves to its end.
    double CurrentX = 0;
    double CurrentY = 0;

    // The scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right one.
    virtual void setScale(double x1, double y1, double x2, double y2) = 0;
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double punkte) = 0;
    virtual double fontSize() const = 0;
    virtual void setFontBold(bool fett) = 0;
    virtual bool fontBold() const = 0;
    virtual void setForeColor(const QColor& farbe) = 0;
    virtual QColor foreColor() const = 0;
    // Line width in device pixels (at least 1) and its pen style.
    virtual void setLineWidth(int breite) = 0;
    virtual void setLineStyle(Qt::PenStyle stil) = 0;

    // Width and height of a text in the current font, in scale units.
    virtual double textWidth(const QString& text) = 0;
    virtual double textHeight(const QString& text) = 0;
    // Draws the text with its top at the current position; CurrentX moves to its end.
    virtual void drawText(const QString& text) = 0;
    // A line in the fore colour; the current position becomes its end point.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A rectangle's outline in the fore colour, or filled with a colour.
    virtual void rectangle(double x1, double y1, double x2, double y2) = 0;
    virtual void fill(double x1, double y1, double x2, double y2, const QColor& farbe) = 0;
    // A picture stretched into the rectangle.
    virtual void picture(const QImage& bild, double x1, double y1, double x2, double y2) = 0;
    // Clears the page (pictures); the printer does nothing.
    virtual void clear() = 0;
    // Ends the document: the printer prints it (printerenddoc); pictures do nothing.
    virtual void endDocument() = 0;
    virtual bool istDrucker() const = 0;
};

// The common part of the printer and the picture: the scale mapped onto a device of so many
// pixels at so many dots per inch, fonts by their installed stand-ins, drawn with a QPainter.
class MalFlaeche : public DrawingSurface {
public:
    void setScale(double x1, double y1, double x2, double y2) override;
    double scaleWidth() const override;
    double scaleHeight() const override;
    void setFontName(const QString& name) override;
    QString fontName() const override { return fontName_; }
    void setFontSize(double punkte) override;
    double fontSize() const override { return fontSize_; }
    void setFontBold(bool fett) override;
    bool fontBold() const override { return bold_; }
    void setForeColor(const QColor& farbe) override { farbe_ = farbe; }
    QColor foreColor() const override { return farbe_; }
    void setLineWidth(int breite) override { linienBreite_ = breite < 1 ? 1 : breite; }
    void setLineStyle(Qt::PenStyle stil) override { stil_ = stil; }
    double textWidth(const QString& text) override;
    double textHeight(const QString& text) override;
    void drawText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void fill(double x1, double y1, double x2, double y2, const QColor& farbe) override;
    void picture(const QImage& bild, double x1, double y1, double x2, double y2) override;

protected:
    MalFlaeche();
    // The painter on the device; null when it cannot draw (the step is skipped).
    virtual QPainter* maler() = 0;
    // The device's drawing area in pixels and its resolution.
    virtual QSizeF geraet() const = 0;
    virtual double dpi() const = 0;
    QPointF px(double x, double y) const;
    double pxBreite(double w) const;
    double einheitenX(double pixel) const;
    double einheitenY(double pixel) const;
    void schriftGeaendert();

private:
    QPainter* bereit();
    double sx_ = 0, sy_ = 0, sw_ = 0, sh_ = 0;
    bool skala_ = false;
    QString fontName_;
    double fontSize_ = 8.25;
    bool bold_ = false;
    QColor farbe_ = Qt::black;
    int linienBreite_ = 1;
    Qt::PenStyle stil_ = Qt::SolidLine;
    // The font at the device's pixel size and its metrics, made once per font change.
    std::optional<QFont> schrift_;
    double ascent_ = 0, hoehe_ = 0;
    double schriftDpi_ = 0;
};

// A picture page: a preview page of a report or the plan window's picture, white to begin with.
class BildFlaeche : public MalFlaeche {
public:
    BildFlaeche(QSize pixel, double dpi = 96.0);
    ~BildFlaeche() override;
    // The page as drawn so far.
    const QImage& bild();
    void clear() override;
    void endDocument() override {}
    bool istDrucker() const override { return false; }

protected:
    QPainter* maler() override;
    QSizeF geraet() const override;
    double dpi() const override { return dpi_; }

private:
    QImage bild_;
    double dpi_;
    std::unique_ptr<QPainter> maler_;
};

// A preview page kept as its drawing steps, not as pixels: a page of a long list costs a few
// kilobytes instead of a window-sized picture, and it is painted when it is shown. Texts are
// measured at the page's pixel size, as on a picture page.
class SeitenAufnahme : public MalFlaeche {
public:
    SeitenAufnahme(QSize pixel, double dpi = 96.0);
    ~SeitenAufnahme() override;
    QSize groesse() const { return groesse_; }
    // Paints the page, white behind it, with its top-left corner at ort.
    void zeichne(QPainter& p, QPoint ort);
    // The page as a picture, painted now.
    QImage bild();
    void clear() override;
    void endDocument() override {}
    bool istDrucker() const override { return false; }

protected:
    QPainter* maler() override;
    QSizeF geraet() const override { return groesse_; }
    double dpi() const override { return dpi_; }

private:
    // Ends the recording so the steps can be played; a later drawing goes on after them.
    void abschliessen();
    std::unique_ptr<QPicture> schritte_;
    std::unique_ptr<QPainter> maler_;
    QSize groesse_;
    double dpi_;
};

// Records what is drawn, with fixed metrics: a character is half the font size wide and a
// text as high as the font size, in scale units. For tests of what lands where.
struct Aufnahme {
    enum Art { Text, Linie, Rechteck, Fuellung, Bild, Leeren, Ende } art = Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    QString font;
    double size = 0;
    bool bold = false;
    QColor farbe;
};

class AufnahmeFlaeche : public DrawingSurface {
public:
    explicit AufnahmeFlaeche(bool drucker = false) : drucker_(drucker) {}
    std::vector<Aufnahme> aufnahmen;
    // The recorded texts in order.
    QStringList texte() const;

    void setScale(double x1, double y1, double x2, double y2) override;
    double scaleWidth() const override { return sw_; }
    double scaleHeight() const override { return sh_; }
    void setFontName(const QString& name) override { font_ = name; }
    QString fontName() const override { return font_; }
    void setFontSize(double punkte) override { size_ = punkte; }
    double fontSize() const override { return size_; }
    void setFontBold(bool fett) override { bold_ = fett; }
    bool fontBold() const override { return bold_; }
    void setForeColor(const QColor& farbe) override { farbe_ = farbe; }
    QColor foreColor() const override { return farbe_; }
    void setLineWidth(int) override {}
    void setLineStyle(Qt::PenStyle) override {}
    double textWidth(const QString& text) override { return text.size() * size_ / 2.0; }
    double textHeight(const QString&) override { return size_; }
    void drawText(const QString& text) override;
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void fill(double x1, double y1, double x2, double y2, const QColor& farbe) override;
    void picture(const QImage& bild, double x1, double y1, double x2, double y2) override;
    void clear() override;
    void endDocument() override;
    bool istDrucker() const override { return drucker_; }

private:
    Aufnahme neu(Aufnahme::Art art) const;
    // Records a drawing from (x1, y1) to (x2, y2), which then is the current point.
    void strecke(Aufnahme a, double x1, double y1, double x2, double y2);
    bool drucker_;
    double sw_ = 12240, sh_ = 15840;
    QString font_;
    double size_ = 10;
    bool bold_ = false;
    QColor farbe_ = Qt::black;
};

} // namespace reports
