#include "Vorlage.h"
#include "Druckauftrag.h"
#include "PrinterPort.h"
#include "ReportsState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/ProjectState.h"
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace reports {

namespace {

// Singles as the system writes them for the user: up to seven digits, the decimal comma.
QString singleText(float v)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<double>(v), 'g', 7);
}

bool gleich(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The value of a roof key; nothing for a key the table does not hold.
QString dachWert(const project::Dach& d, const QString& k)
{
    const auto z = [](int64_t v) { return QString::number(v); };
    if (gleich(k, "FirstBreite"))
        return z(d.Firstbreite);
    if (gleich(k, "HauptDachNummer"))
        return z(d.HauptDachNummer);
    if (gleich(k, "Gruppemax"))
        return z(d.Gruppemax);
    if (gleich(k, "DachNummer"))
        return z(d.DachNummer);
    if (gleich(k, "name"))
        return d.Name;
    if (gleich(k, "Bemerkung"))
        return d.Bemerkung;
    if (gleich(k, "DachXmm"))
        return z(d.DachXmm);
    if (gleich(k, "DachYmm"))
        return z(d.DachYmm);
    if (gleich(k, "DachNeigung") || gleich(k, "DachWinkel"))
        return singleText(d.Dachwinkel);
    if (gleich(k, "DachWinkelWalm"))
        return singleText(d.Dachwinkel) + QLatin1Char('/') + singleText(d.Dachwinkel90) + QLatin1Char('/')
               + singleText(d.Dachwinkel180) + QLatin1Char('/') + singleText(d.Dachwinkel270);
    if (gleich(k, "DachParameterTyp"))
        return d.VariablenTyp;
    if (gleich(k, "Dirty"))
        return z(d.Dirty);
    if (gleich(k, "Bildname"))
        return d.Bildname;
    if (gleich(k, "Iconname"))
        return d.Iconname;
    if (gleich(k, "DachArt"))
        return d.DachArt;
    if (gleich(k, "DeskXmm"))
        return z(d.DeskXmm);
    if (gleich(k, "DeskYmm"))
        return z(d.DeskYmm);
    if (gleich(k, "ZeroXmm"))
        return z(d.ZeroXmm);
    if (gleich(k, "ZeroYmm"))
        return z(d.ZeroYmm);
    if (gleich(k, "Pfetten"))
        return z(d.Pfetten);
    if (gleich(k, "PfettenAuto"))
        return z(d.PfettenAuto);
    if (gleich(k, "PfettenAutoDontMittel"))
        return z(d.PfettenAutoDontMittel);
    if (gleich(k, "PfettenDistanz"))
        return z(d.PfettenDistanz);
    if (gleich(k, "PfettenBauteilnr"))
        return z(d.PfettenBauteilnr);
    if (gleich(k, "PfettenStart"))
        return z(d.PfettenStart);
    if (gleich(k, "GebaeudeHoehe"))
        return z(d.GebaeudeHoehe);
    if (gleich(k, "GebaeudeTiefe"))
        return z(d.GebaeudeTiefe);
    if (gleich(k, "Schneefang"))
        return z(d.Schneefang);
    if (gleich(k, "Dachwinkel90"))
        return singleText(d.Dachwinkel90);
    if (gleich(k, "Dachwinkel180"))
        return singleText(d.Dachwinkel180);
    if (gleich(k, "Dachwinkel270"))
        return singleText(d.Dachwinkel270);
    if (gleich(k, "VariablenTyp"))
        return d.VariablenTyp;
    if (gleich(k, "EindeckungsArt"))
        return z(d.Eindeckungsart);
    if (gleich(k, "TrapezDistanz"))
        return z(d.TrapezDistanz);
    if (gleich(k, "TrapezStart"))
        return z(d.TrapezStart);
    if (gleich(k, "TrapezAuto"))
        return z(d.TrapezAuto);
    if (gleich(k, "MontageLinieBauteilnr"))
        return z(d.MontageLinieBauteilnr);
    if (gleich(k, "IdCount"))
        return z(d.IdCount);
    if (gleich(k, "Suedabweichung"))
        return z(d.Suedabweichung);
    if (gleich(k, "Bearbeiter"))
        return d.Bearbeiter;
    if (gleich(k, "Ersteller"))
        return d.Ersteller;
    if (gleich(k, "Lastok"))
        return QLatin1Char(' ') + z(d.Lastok);
    if (gleich(k, "FPlanung"))
        return z(d.FPlanung);
    if (gleich(k, "FAngebot"))
        return z(d.FAngebot);
    if (gleich(k, "FErledigt"))
        return z(d.FErledigt);
    if (gleich(k, "FMontage"))
        return z(d.FMontage);
    if (gleich(k, "TPlanung"))
        return d.TPlanung;
    if (gleich(k, "TAngebot"))
        return d.TAngebot;
    if (gleich(k, "TErledigt"))
        return d.TErledigt;
    if (gleich(k, "TMontage"))
        return d.TMontage;
    if (gleich(k, "Quicksave"))
        return z(d.Quicksave);
    return {};
}

// "DachNr()" has no text form: the row is printed with an empty value.
QString projektWert(const project::Projekt& p, const QString& k)
{
    if (gleich(k, "Projektnummer"))
        return QString::number(p.Projektnummer);
    if (gleich(k, "name"))
        return p.Name;
    if (gleich(k, "KName"))
        return p.KName;
    if (gleich(k, "KStrasse"))
        return p.KStrasse;
    if (gleich(k, "KOrt"))
        return p.KOrt;
    if (gleich(k, "KPlz"))
        return QString::number(p.KPlz);
    if (gleich(k, "KLand"))
        return p.KLand;
    if (gleich(k, "KMHoehe"))
        return QString::number(p.KMHoehe);
    if (gleich(k, "KSLZ"))
        return p.KSLZ;
    if (gleich(k, "KWZ"))
        return p.KWZ;
    if (gleich(k, "Dachz"))
        return QString::number(p.Dachz);
    if (gleich(k, "GelaendeKategorie"))
        return p.GelaendeKategorie;
    if (gleich(k, "Telefon"))
        return p.Telefon;
    if (gleich(k, "EMail"))
        return p.EMail;
    return {};
}

// One run of a template: its target, its page, its print list and the enlarge mark.
class Vorlagenlauf {
public:
    Vorlagenlauf(const DruckZiel& ziel, int16_t variante) : ziel_(ziel), variante_(variante) {}

    bool beginne()
    {
        if (ziel_.drucker)
            f_ = ziel_.drucker;
        else if (ziel_.vorschau && ziel_.vorschau->seite)
            f_ = ziel_.vorschau->seite(0);
        return f_ != nullptr;
    }
    // Between two steps of a preview: inside a long run the event loop runs when its period
    // has passed, and STOP ends the run here. A printout is one document set and goes on.
    bool weiter()
    {
        if (!ende_ && !ziel_.drucker && !core::arbeitsTakt())
            ende_ = true;
        return !ende_;
    }
    void zeile(const QString& roh);
    void dokumentEnde();

private:
    void druckeListe();
    // Where a column of a row goes; a placeholder that gave way is not drawn.
    struct SpaltenPlatz {
        double x = 0;
        double y = 0;
        bool gedruckt = true;
    };
    // The columns of one print row at their stops from line y0 on, drawn; the line of its last
    // text. So that no two columns run together whatever their length, a text that would
    // overlap one before it on its line, or come closer to it than a blank's width, gives way:
    // a right-aligned one moves right just past it, while it then still ends on the page; else,
    // and a left-aligned one, it starts a line below at its own stop, and the row's further
    // columns follow on that line. A text that touches nothing keeps its stop. A placeholder
    // ("-") moves nothing: where a text of its line comes closer to it than four digits it is
    // left out, since a figure set beside it reads as negative. A row that needs more lines
    // than the page has left below its first begins on the next page.
    double spaltenZeile(const DruckZeile& z, int spalten, double y0);
    std::array<SpaltenPlatz, 11> spaltenPlaetze(const DruckZeile& z, int spalten, double y0) const;
    void seitenumbruch();
    void einerZeile(const QString& beschriftung, const QString& wert, const QString& einheit);
    void anStop(int k, const QString& text);
    // Where a text at stop k begins: a positive stop is its left edge, a negative one its right.
    double stopX(int k, const QString& text) const;
    static bool stopIndex(double n, int& k)
    {
        k = rundeBegrenzt(n);
        return k >= 0 && k <= 10;
    }

    DruckZiel ziel_;
    int16_t variante_;
    DrawingSurface* f_ = nullptr;
    int seite_ = 0;
    bool ende_ = false;
    Druckliste liste_;
    TextIdListe textIds_{};
    Zeilenfilter filter_{};
    bool vergroessert_ = false;
    int32_t gemerkt_ = 0;
    bool gewarnt_ = false;   // the next text row is a warning's
    FeldListe felder_;
};

double Vorlagenlauf::stopX(int k, const QString& text) const
{
    const float stop = state().Tabs[static_cast<size_t>(k)];
    return stop > 0 ? stop : std::fabs(stop) - f_->textWidth(text);
}

void Vorlagenlauf::anStop(int k, const QString& text)
{
    f_->CurrentX = stopX(k, text);
    f_->drawText(text);
}

void Vorlagenlauf::zeile(const QString& roh)
{
    State& s = state();
    QString text = roh;
    const qsizetype gl = text.indexOf(QLatin1Char('='));
    if (gl >= 0)
        text[gl] = QLatin1Char(';');
    felder_.clear();
    splitMitQuotes(text, felder_, 10, QStringLiteral(";"));
    std::array<QString, 11> t;
    std::array<double, 11> n{};
    for (int i = 1; i <= 10; ++i) {
        t[static_cast<size_t>(i)] = felder_.value(i).trimmed();
        n[static_cast<size_t>(i)] = fuehrendeZahl(t[static_cast<size_t>(i)]);
    }
    const QString befehl = t[1].toLower();
    int k = 0;
    if (befehl == u"@cls") {
        if (!f_->istDrucker())
            f_->clear();
    } else if (befehl == u"@hline") {
        const double y = n[4] >= 0 ? n[4] : f_->CurrentY - n[4];
        const double yAlt = f_->CurrentY;
        f_->line(n[2], y, n[3], y);
        f_->CurrentX = n[3];
        f_->CurrentY = yAlt;
    } else if (befehl == u"@vline") {
        const double yAlt = f_->CurrentY;
        f_->line(n[2], n[3], n[2], n[4]);
        f_->CurrentX = n[2];
        f_->CurrentY = yAlt;
    } else if (befehl == u"@setscale") {
        f_->setScale(n[2], n[3], n[4], n[5]);
    } else if (befehl == u"@setfont") {
        k = rundeBegrenzt(n[2]);
        if (k >= 0 && k <= 3) {
            DruckFont& df = s.DruckFonts[static_cast<size_t>(k)];
            df.Name = t[3];
            df.Bold = rundeBegrenzt<int16_t>(n[4]);
            df.Size = rundeBegrenzt<int16_t>(n[5]);
        }
    } else if (befehl == u"@font") {
        k = rundeBegrenzt(n[2]);
        if (k >= 0 && k <= 3) {
            const DruckFont& df = s.DruckFonts[static_cast<size_t>(k)];
            f_->setFontName(df.Name);
            f_->setFontSize(df.Size);
            f_->setFontBold(df.Bold != 0);
        }
    } else if (befehl == u"@setxy") {
        if (n[2] > 0)
            f_->CurrentX = n[2];
        if (n[3] > 0)
            f_->CurrentY = n[3];
        else
            f_->CurrentY -= n[3];
    } else if (befehl == u"@setystep") {
        s.YStep = static_cast<float>(n[2]);
    } else if (befehl == u"@nextline" || befehl == u"@nl") {
        f_->CurrentY += s.YStep;
        if (n[2] == 0)
            f_->CurrentX = s.Tabs[1];
        else if (stopIndex(n[2], k))
            f_->CurrentX = s.Tabs[static_cast<size_t>(k)];
    } else if (befehl == u"@text") {
        const double x = f_->CurrentX;
        f_->drawText(t[2]);
        f_->CurrentY += s.YStep;
        f_->CurrentX = x;
    } else if (befehl == u"@textt" || befehl == u"@textl") {
        if (stopIndex(n[2], k)) {
            anStop(k, t[3]);
            if (befehl == u"@textl")
                f_->CurrentY += s.YStep;
        }
    } else if (befehl == u"@settab") {
        if (stopIndex(n[2], k))
            s.Tabs[static_cast<size_t>(k)] = static_cast<float>(n[3]);
    } else if (befehl == u"@settabz" || befehl == u"@settabzahl") {
        liste_.AnzahlSpalten = rundeBegrenzt<int16_t>(n[2]);
    } else if (befehl == u"@settextid") {
        if (stopIndex(n[2], k))
            textIds_[static_cast<size_t>(k)] = t[3];
    } else if (befehl == u"@stueckliste") {
        s.ModulDicke = 0;
        liste_.neu(0);
        if (const auto& b = s.dienste.machStueckliste)
            b(liste_, textIds_);
        if (!f_->istDrucker() && s.dienste.FormPreise) {
            ++s.TeileformularGezeigt;
            s.dienste.FormPreise();
        }
        s.DatumStueckliste = QDateTime::currentDateTime();
        druckeListe();
    } else if (befehl == u"@preisliste") {
        liste_.neu(0);
        if (const auto& b = s.dienste.machPreisListe)
            b(liste_);
        druckeListe();
    } else if (befehl == u"@infoliste") {
        liste_.neu(0);
        if (const auto& b = s.dienste.MachInfoListe)
            b(liste_);
        druckeListe();
    } else if (befehl == u"@statikliste") {
        filter_ = variante_ == 1 ? Zeilenfilter{0, 0, 1, 1, 0, 0} : Zeilenfilter{0, 0, 1, 1, 1, 0};
        liste_.neu(0);
        if (const auto& b = s.dienste.MachStatikListe)
            b(liste_, filter_);
        druckeListe();
    } else if (befehl == u"@ymax") {
        s.YMax = static_cast<float>(n[2]);
    } else if (befehl == u"@yumbruchstart") {
        s.YUmbruchStart = static_cast<float>(n[2]);
    } else if (befehl == u"@dach") {
        const project::Dach& d = project::state().dach;
        const auto sparren = [&](const QString& b, const char* pfetten) {
            return d.Pfetten == 0 && gleich(b, pfetten) ? QStringLiteral("Sparren Distanz") : b;
        };
        QString beschriftung = sparren(t[2], "Pfettendistanz");
        if (!t[3].isEmpty())
            beschriftung = sparren(t[3], "Pfetten distanz");
        // The hip angles exist on a hip roof only.
        if (gleich(t[2], "DachWinkelWalm") && d.DachArt != u"Walm")
            return;
        einerZeile(beschriftung, dachWert(d, t[2]), t[4]);
    } else if (befehl == u"@projekt") {
        einerZeile(t[3].isEmpty() ? t[2] : t[3], projektWert(project::state().projekt, t[2]), t[4]);
    } else if (befehl == u"@seitenumbruch") {
        dokumentEnde();
    }
}

void Vorlagenlauf::einerZeile(const QString& beschriftung, const QString& wert, const QString& einheit)
{
    liste_.neu(1);
    liste_.Zeilen[1].Spalte[1] = beschriftung;
    liste_.Zeilen[1].Spalte[2] = wert + QLatin1Char(' ') + einheit;
    liste_.AnzahlSpalten = 2;
    druckeListe();
}

void Vorlagenlauf::druckeListe()
{
    const State& s = state();
    const int spalten = std::min<int>(liste_.AnzahlSpalten, 10);
    for (int32_t r = 1; r <= liste_.AnzahlZeilen && r < static_cast<int32_t>(liste_.Zeilen.size()) && weiter(); ++r) {
        const DruckZeile& z = liste_.Zeilen[static_cast<size_t>(r)];
        const double y0 = f_->CurrentY;
        if (z.Spalte[1] == RegelZeile) {
            f_->line(zahlWert(z.Spalte[2]), y0, zahlWert(z.Spalte[3]), y0);
            f_->CurrentY = y0 + s.YStep;
        } else if (z.Spalte[1] == SchriftZeile) {
            gemerkt_ = rundeBegrenzt(f_->fontSize());
            f_->setFontSize(gemerkt_ + 3);
            vergroessert_ = true;
        } else if (z.Spalte[1] == WarnZeile) {
            gewarnt_ = true;
        } else {
            const bool fett = f_->fontBold();
            const QColor farbe = f_->foreColor();
            if (gewarnt_) {
                f_->setFontBold(true);
                f_->setForeColor(WarnFarbe);
            }
            const double yLetzte = spaltenZeile(z, spalten, y0);
            if (vergroessert_) {
                f_->setFontSize(gemerkt_);
                vergroessert_ = false;
            }
            if (gewarnt_) {
                f_->setFontBold(fett);
                f_->setForeColor(farbe);
                gewarnt_ = false;
            }
            f_->CurrentY = yLetzte + s.YStep;
        }
        if (f_->CurrentY > s.YMax)
            seitenumbruch();
    }
}

std::array<Vorlagenlauf::SpaltenPlatz, 11> Vorlagenlauf::spaltenPlaetze(const DruckZeile& z, int spalten,
                                                                          double y0) const
{
    const State& s = state();
    std::array<SpaltenPlatz, 11> platz{};
    struct Strecke {
        double von;
        double bis;
    };
    std::vector<Strecke> belegt;   // the texts on line y, placeholders not counted
    double y = y0;
    double abstand = -1;   // a blank's width in the row's face, measured when first needed
    const auto blank = [&] {
        if (abstand < 0)
            abstand = f_->textWidth(QStringLiteral(" "));
        return abstand;
    };
    // Whether [von, bis] overlaps a text of the line or comes closer to it than a blank; the
    // farthest right end of those it comes near.
    const auto beruehrt = [&](double von, double bis, double& ende) {
        bool ja = false;
        for (const Strecke& b : belegt) {
            if (von < b.bis + blank() && b.von < bis + blank()) {
                ende = ja ? std::max(ende, b.bis) : b.bis;
                ja = true;
            }
        }
        return ja;
    };
    // The page's right edge: every template's scale begins at 0 (so does the page a break
    // makes).
    const double rand = f_->scaleWidth();
    std::vector<int> platzhalter;
    for (int k = 1; k <= spalten; ++k) {
        const QString& text = z.Spalte[static_cast<size_t>(k)];
        SpaltenPlatz& p = platz[static_cast<size_t>(k)];
        p.x = stopX(k, text);
        p.y = y;
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); }))
            continue;
        if (text.trimmed() == QLatin1String("-")) {
            platzhalter.push_back(k);
            continue;
        }
        const bool rechts = !(s.Tabs[static_cast<size_t>(k)] > 0);
        const double breite = f_->textWidth(text);
        double ende = 0;
        while (beruehrt(p.x, p.x + breite, ende)) {
            if (rechts && ende + blank() + breite <= rand) {
                p.x = ende + blank();
            } else {
                y += s.YStep;
                belegt.clear();
                p.x = stopX(k, text);
                p.y = y;
                break;
            }
        }
        belegt.push_back({p.x, p.x + breite});
    }
    // A placeholder gives way to the texts of its line (those after it included) that come
    // closer to it than four digits: a dash a blank or two before a figure reads as its sign.
    const double abseits = platzhalter.empty() ? 0 : f_->textWidth(QStringLiteral("0000"));
    for (const int k : platzhalter) {
        SpaltenPlatz& p = platz[static_cast<size_t>(k)];
        const double breite = f_->textWidth(z.Spalte[static_cast<size_t>(k)]);
        for (int j = 1; j <= spalten && p.gedruckt; ++j) {
            const SpaltenPlatz& q = platz[static_cast<size_t>(j)];
            const QString& anderer = z.Spalte[static_cast<size_t>(j)];
            if (j == k || q.y != p.y || anderer.trimmed().isEmpty() || anderer.trimmed() == QLatin1String("-"))
                continue;
            const double qBis = q.x + f_->textWidth(anderer);
            if (p.x < qBis + abseits && q.x < p.x + breite + abseits)
                p.gedruckt = false;
        }
    }
    return platz;
}

double Vorlagenlauf::spaltenZeile(const DruckZeile& z, int spalten, double y0)
{
    const State& s = state();
    auto platz = spaltenPlaetze(z, spalten, y0);
    double yLetzte = y0;
    for (int k = 1; k <= spalten; ++k)
        yLetzte = std::max(yLetzte, platz[static_cast<size_t>(k)].y);
    // A row that gave way below the bottom margin begins on the next page, in the face it
    // prints in (a preview's next page starts in the face of the page before).
    if (yLetzte > y0 && yLetzte > s.YMax && y0 > s.YUmbruchStart) {
        const QString name = f_->fontName();
        const double size = f_->fontSize();
        const bool bold = f_->fontBold();
        const QColor farbe = f_->foreColor();
        seitenumbruch();
        if (ende_)
            return y0;
        f_->setFontName(name);
        f_->setFontSize(size);
        f_->setFontBold(bold);
        f_->setForeColor(farbe);
        y0 = f_->CurrentY;
        platz = spaltenPlaetze(z, spalten, y0);
        yLetzte = y0;
        for (int k = 1; k <= spalten; ++k)
            yLetzte = std::max(yLetzte, platz[static_cast<size_t>(k)].y);
    }
    for (int k = 1; k <= spalten; ++k) {
        const SpaltenPlatz& p = platz[static_cast<size_t>(k)];
        if (!p.gedruckt)
            continue;
        f_->CurrentX = p.x;
        f_->CurrentY = p.y;
        f_->drawText(z.Spalte[static_cast<size_t>(k)]);
    }
    return yLetzte;
}

void Vorlagenlauf::seitenumbruch()
{
    const State& s = state();
    // A preview that has no further page has ended the run already.
    if (ende_)
        return;
    if (f_->istDrucker()) {
        const QString name = f_->fontName();
        const int32_t size = rundeBegrenzt(f_->fontSize());
        const bool bold = f_->fontBold();
        const QColor farbe = f_->foreColor();
        f_->endDocument();
        f_->setFontName(name);
        f_->setFontSize(size);
        f_->setFontBold(bold);
        f_->setForeColor(farbe);
    } else {
        DrawingSurface* naechste = ziel_.vorschau->seite(seite_ + 1);
        if (!naechste) {
            // No further page: the rest of the run has nowhere to go.
            ende_ = true;
            return;
        }
        ++seite_;
        // The next page goes on in the scale and face of the page before (from the first page,
        // a face the template chose on the second was lost on the third).
        naechste->setScale(0, 0, f_->scaleWidth(), f_->scaleHeight());
        naechste->setFontName(f_->fontName());
        naechste->setFontSize(f_->fontSize());
        naechste->setFontBold(f_->fontBold());
        naechste->setForeColor(f_->foreColor());
        if (ziel_.vorschau->beschrifte)
            ziel_.vorschau->beschrifte(seite_, QStringLiteral("Seite ") + QString::number(seite_ + 1));
        naechste->clear();
        f_ = naechste;
    }
    f_->CurrentY = s.YUmbruchStart;
}

void Vorlagenlauf::dokumentEnde()
{
    if (!f_->istDrucker())
        return;
    const QColor farbe = f_->foreColor();
    f_->endDocument();
    f_->setForeColor(farbe);
}

} // namespace

void druckeVorlage(const QString& vorlage, const DruckZiel& ziel, int16_t variante)
{
    Vorlagenlauf lauf(ziel, variante);
    if (!lauf.beginne())
        return;
    State& s = state();
    if (s.YMax == 0)
        s.YMax = 170;
    if (!existiertDatei(vorlage)) {
        druckerPort().notiereFehler(QStringLiteral("Die Vorlage fehlt: ") + vorlage);
        return;
    }
    platform::TextLineReader leser;
    if (!leser.open(platform::resolvePath(vorlage))) {
        druckerPort().notiereFehler(QStringLiteral("Die Vorlage kann nicht gelesen werden: ") + vorlage);
        return;
    }
    for (const QString& z : leser.lines()) {
        if (!lauf.weiter())
            break;
        lauf.zeile(z);
    }
    lauf.dokumentEnde();
}

QString vorlagenPfad(int listenArt)
{
    static const char* const namen[] = {"stueckliste1.dat", "stueckliste2.dat", "stueckliste3.dat",
                                        "statikliste1.dat", "statikliste1.dat"};
    if (listenArt < 0 || listenArt > 4)
        return {};
    return core::einstellungen().NetzWerkPfad + QStringLiteral("BAUTEILE\\") + QString::fromLatin1(namen[listenArt]);
}

int16_t statikVariante(int listenArt)
{
    return listenArt == 4 ? 1 : 0;
}

BildVorschau::BildVorschau(QSize pixel, int maxSeiten) : pixel_(pixel), maxSeiten_(maxSeiten) {}

Vorschau BildVorschau::ziel()
{
    Vorschau v;
    v.seite = [this](int i) -> DrawingSurface* {
        if (i >= maxSeiten_) {
            schreibProt(QStringLiteral("Vorschau: mehr als ") + QString::number(maxSeiten_)
                        + QStringLiteral(" Seiten, die übrigen zeigt nur der Ausdruck"));
            return nullptr;
        }
        while (static_cast<int>(seiten.size()) <= i)
            seiten.push_back(std::make_unique<SeitenAufnahme>(pixel_));
        while (beschriftungen.size() <= i)
            beschriftungen.append(beschriftungen.isEmpty() ? QStringLiteral("Seite 1") : QStringLiteral("-"));
        return seiten[static_cast<size_t>(i)].get();
    };
    v.beschrifte = [this](int i, const QString& text) {
        while (beschriftungen.size() <= i)
            beschriftungen.append(QStringLiteral("-"));
        beschriftungen[i] = text;
    };
    return v;
}

} // namespace reports
