/*
 * Carries out the statics commands and builds the lines of the load-info panel. The computing
 * commands call machStatik for one group or for each group found, then bring the drawing up to
 * date through the options or a redraw. The commands for load areas compute nothing: they use what
 * an earlier run left in state(), and zeigLast and lastflaechenTest first ask whether that belongs
 * to the current roof. The panel functions only take a comment text apart: teile cuts it into
 * name, zone part and value part, and wertNach reads the numbers from the last.
 */
#include "Statikbefehle.h"
#include "Lastflaechenanzeige.h"
#include "Statik.h"
#include "StaticsState.h"
#include "core/Layer.h"
#include "core/LangeArbeit.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"
#include "mounting/Schnittlauf.h"
#include "platform/Ui.h"

namespace statics {

namespace {

void statikMeldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// The number that begins right after the first occurrence of label in v; 0 without one.
double wertNach(const QString& v, const QString& label)
{
    // The colon belongs to the label and keeps similar ones apart: "Sog1:" is not found inside
    // "Sog10:".
    const qsizetype p = v.indexOf(label);
    return p < 0 ? 0.0 : zahlWert(QStringView(v).mid(p + label.size()));
}

// The three parts of a load-area comment after its first ":" : T before it, H up to the
// first "§", V after it.
struct Kommentarteile {
    QString vorne, H, V;
};
// "#3:d^F§Druck:0.7" gives vorne "#3", H "d^F" and V "Druck:0.7". Without a colon the whole text
// is vorne; H and V stay empty, and the values read from V become 0.
Kommentarteile teile(const QString& t)
{
    Kommentarteile k;
    const qsizetype c = t.indexOf(QLatin1Char(':'));
    k.vorne = c < 0 ? t : t.left(c);
    const QString r = c < 0 ? QString() : t.mid(c + 1);
    const qsizetype s = r.indexOf(QStringLiteral("§"));
    k.H = s < 0 ? r : r.left(s);
    k.V = s < 0 ? QString() : r.mid(s + 1);
    return k;
}

QStringList modulZeilen(const QString& t, int32_t nr)
{
    QStringList z{QStringLiteral("Modul Bauteil") + zahlTextL(nr)};
    FeldListe felder;
    // The fields are read from index 1, and the loop is held to both the returned count and the
    // list's size.
    const int n = splitMitQuotes(t, felder, 100, QStringLiteral("§"));
    for (int i = 1; i <= n && i < felder.size(); ++i) {
        const QString& teil = felder[i];
        const qsizetype c = teil.indexOf(QLatin1Char(':'));
        // "Druck:0.7" becomes "Druck:", a tab and "0.7". A part without a colon gets the tab in
        // front, so it stands in the second column.
        z << (c < 0 ? QStringLiteral("\t") + teil : teil.left(c + 1) + QStringLiteral("\t") + teil.mid(c + 1));
    }
    return z;
}

// With H = "d^Fs10>Gs1vH", s10 is 3 and s1 is 8: pressure has '^' and "F", the 10 m2 suction '>'
// and "G", the 1 m2 suction 'v' and "H". The lines give 1 m2 before 10 m2, the reverse of the
// order in the comment.
QStringList resultierendeZeilen(const QString& t)
{
    const Kommentarteile k = teile(t);
    const QString& H = k.H;
    // "d", arrow and zone of the pressure, "s10", arrow and zone, "s1", arrow and zone.
    const qsizetype s10 = H.indexOf(QStringLiteral("s10"));
    // "s1" is also the beginning of "s10", so the search starts four characters on, behind "s10"
    // and its arrow.
    const qsizetype s1 = s10 < 0 ? -1 : H.indexOf(QStringLiteral("s1"), s10 + 4);
    // An index outside H gives the null character, for which richtungsText returns an empty text.
    auto zeichen = [&H](qsizetype i) { return i >= 0 && i < H.size() ? H.at(i) : QChar(); };
    auto stueck = [&H](qsizetype von, qsizetype bis) {
        if (von < 0 || von >= H.size())
            return QString();
        // A negative bis means up to the end of H. The lower bound of 0 matters for a text such as
        // "ds10", where von is 2 and bis 1: mid takes a length of -1 as everything that is left.
        return bis < 0 ? H.mid(von) : H.mid(von, std::max<qsizetype>(0, bis - von));
    };
    const QChar pDruck = zeichen(1);
    const QString zDruck = stueck(2, s10);
    const QChar p10 = s10 < 0 ? QChar() : zeichen(s10 + 3);
    const QString z10 = s10 < 0 ? QString() : stueck(s10 + 4, s1);
    const QChar p1 = s1 < 0 ? QChar() : zeichen(s1 + 2);
    const QString z1 = s1 < 0 ? QString() : stueck(s1 + 3, -1);
    return {QStringLiteral("Fläche Nummer=") + k.vorne,
            QStringLiteral("Max.Druckbeiwert"),
            QStringLiteral("aus ") + richtungsText(pDruck) + QStringLiteral(" Bereich: ") + zDruck + QStringLiteral("=") +
                zahlTextD(wertNach(k.V, QStringLiteral("Druck:"))),
            QString(),
            QStringLiteral("Max.Sogbeiwert/1m2"),
            QStringLiteral("aus ") + richtungsText(p1) + QStringLiteral(" Bereich: ") + z1 + QStringLiteral(" =") +
                zahlTextD(wertNach(k.V, QStringLiteral("Sog1:"))),
            QString(),
            QStringLiteral("Max.Sogbeiwert/10m2"),
            QStringLiteral("aus ") + richtungsText(p10) + QStringLiteral(" Bereich: ") + z10 + QStringLiteral(" =") +
                zahlTextD(wertNach(k.V, QStringLiteral("Sog10:")))};
}

QStringList windzonenZeilen(const QString& t)
{
    const Kommentarteile k = teile(t);
    // The first 'W' is taken as that of "W=", and w + 2 steps over both characters. "FHW=270"
    // gives the short name "FH" and the angle "270".
    const qsizetype w = k.H.indexOf(QLatin1Char('W'));
    const QString winkel = w < 0 ? QString() : k.H.mid(w + 2);
    return {QStringLiteral("Fläche Nummer = ") + k.vorne + QStringLiteral(" Kürzel =") + k.H.left(2),
            QString(),
            QStringLiteral("Anströmwinkel = ") + winkel + QStringLiteral(" Grad"),
            QString(),
            QStringLiteral("Max.Druckbeiwert =") + zahlTextD(wertNach(k.V, QStringLiteral("Druck:"))),
            QString(),
            QStringLiteral("Max.Sogbeiwert/1m2 =") + zahlTextD(wertNach(k.V, QStringLiteral("Sog1:"))),
            QString(),
            QStringLiteral("Max.Sogbeiwert/10m2 =") + zahlTextD(wertNach(k.V, QStringLiteral("Sog10:")))};
}

} // namespace

void statikDerGruppe(int32_t aktBauteilNr)
{
    const core::State& cs = core::state();
    // Components count from 1, so index 0 is refused, and the number must fit both the count and
    // the array. An invalid number and a component without a group both end as G = 0.
    const bool da = aktBauteilNr > 0 && aktBauteilNr <= cs.AnzahlBauteile &&
                    aktBauteilNr < static_cast<int32_t>(cs.Bauteile.size());
    const int32_t G = da ? cs.Bauteile[static_cast<size_t>(aktBauteilNr)].MontageNummer : 0;
    if (G <= 0) {
        statikMeldung(statiktext::KeineGruppe);
        return;
    }
    machStatik(G);
    // Each change runs the box's own handling: the roof shows numbers and the new comments.
    core::optionen().setzeXCheck(6, 1);
    core::optionen().setzeXCheck(10, 0);
}

void statikAllerGruppen()
{
    mounting::sucheMontagegruppen();
    // A copy: each run may search the groups again.
    const mounting::State& ms = mounting::state();
    std::vector<int32_t> gruppen;
    for (int32_t i = 1; i <= ms.AnzahlMontagegruppen && i < static_cast<int32_t>(ms.Montagegruppen.size()); ++i)
        gruppen.push_back(ms.Montagegruppen[static_cast<size_t>(i)]);
    // The event loop runs between the groups; STOP ends the run after the group under way
    // (each group's result is written whole or not at all).
    const int64_t n = static_cast<int64_t>(gruppen.size());
    int64_t berechnet = 0;
    bool gestoppt = false;
    {
        // The inner block ends the life of arbeit before a message box opens; gestoppt therefore
        // has to be read inside it.
        core::LangeArbeit arbeit(QStringLiteral("Statik aller Gruppen"));
        for (int32_t g : gruppen) {
            // Asked before each group with the number already finished, so berechnet is also right
            // for the message when the loop ends early.
            if (!arbeit.weiter(berechnet, n))
                break;
            machStatik(g);
            ++berechnet;
        }
        gestoppt = arbeit.gestoppt();
    }
    if (gestoppt)
        statikMeldung(befehlstext::Gestoppt.arg(berechnet).arg(n));
    else
        statikMeldung(befehlstext::AlleBerechnet);
    // Runs after a stop as well, because the groups finished until then have new results. An unset
    // service is skipped.
    if (const auto& f = drawing::state().dienste.allesneu)
        f(0);
}

void zeigLast(int k)
{
    // Indexed by k, so k = 3 gives 180 degrees. Element 0 only fills the place: k = 0 goes to
    // zeigeLastflaechen and never reads it.
    static constexpr int32_t Richtungen[5] = {-1, 0, 90, 180, 270};
    if (k < 0 || k > 4)
        return;
    // Areas of another roof must never be placed here, nor the roof's own ones deleted for
    // none.
    if (!zonenDesAktuellenDachs()) {
        statikMeldung(befehlstext::KeineLastflaechen);
        return;
    }
    loescheLayer(layer::L_AREA);
    if (k == 0)
        zeigeLastflaechen();
    else
        zeigeWindzonen(Richtungen[k]);
    core::optionen().setzeCLayer(layer::L_AREA, 1);
}

QString CheckAreaX()
{
    const State& s = state();
    // Element 0 is no area, hence size - 1; an empty vector gives -1 and neither loop runs.
    const int32_t n = std::min<int32_t>(s.AnzahlLastflaechen, static_cast<int32_t>(s.Lastflaechen.size()) - 1);
    QString paare;
    for (int32_t i = 1; i < n; ++i) {
        // Starting at i + 1 tests each pair once and no area against itself: 35 areas make 595
        // tests.
        for (int32_t j = i + 1; j <= n; ++j) {
            if (mounting::ueberlappen(s.Lastflaechen[static_cast<size_t>(i)].Rechteck,
                                      s.Lastflaechen[static_cast<size_t>(j)].Rechteck))
                paare += zahlTextL(i) + QStringLiteral("/") + zahlTextL(j) + QStringLiteral(" ");
        }
    }
    return paare;
}

// No value means there was nothing to test; an empty text means the test ran and found no overlap.
std::optional<QString> lastflaechenTest()
{
    if (!zonenDesAktuellenDachs() || state().AnzahlLastflaechen == 0) {
        statikMeldung(befehlstext::KeineLastflaechen);
        return std::nullopt;
    }
    return CheckAreaX();
}

// The arrow points the way the wind blows, while the text names the side it comes from: '>' is
// wind from the left.
QString richtungsText(QChar pfeil)
{
    switch (pfeil.unicode()) {
    case '^': return QStringLiteral("0 Grad / unten");
    case '>': return QStringLiteral("90 Grad / links");
    case 'v':
    case 'V': return QStringLiteral("180 Grad / oben");
    case '<': return QStringLiteral("270 Grad / rechts");
    default: return {};
    }
}

QStringList lastinfoZeilen(const QString& kommentar, int layer, int32_t nr)
{
    if (layer == layer::L_MODUL)
        return modulZeilen(kommentar, nr);
    if (layer != layer::L_AREA || !kommentar.startsWith(QLatin1Char('#')))
        return {};
    // Both kinds of area comment begin with "#"; only the "W=" of the wind angle tells a zone of
    // one direction from a resultant area.
    return kommentar.contains(QStringLiteral("W=")) ? windzonenZeilen(kommentar) : resultierendeZeilen(kommentar);
}

QStringList lastinfoZeilen(int32_t nr)
{
    const core::State& cs = core::state();
    if (nr <= 0 || nr > cs.AnzahlBauteile || nr >= static_cast<int32_t>(cs.Bauteile.size()))
        return {};
    const Bauteil& b = cs.Bauteile[static_cast<size_t>(nr)];
    return lastinfoZeilen(b.TextKommentar, b.Layer, nr);
}

} // namespace statics
