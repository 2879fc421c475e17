/*
 * Offers the power classes of a module, applies the chosen one and builds class lists from a
 * range. LeistungsWahl works on a copy: SetBauteil takes it from the placed or library list,
 * waehle remembers a power, and uebernehmen writes it to the one component, its group or the whole
 * roof. Entries are compared as numbers through fuehrendeZahl. The list functions at the end keep
 * no state and work on the texts of the fields alone.
 */
#include "Leistungsklassen.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <algorithm>

namespace library {

namespace {

// At most this many classes are offered, and at most one more value is built.
constexpr int MaxKlassen = 100;
constexpr int MaxWerte = 101;

// Returns a pointer into the live list, valid only until that list is resized, or nullptr for an
// unknown typ or an index outside count or array. Element 0 is allowed.
Bauteil* ziel(int typ, int32_t nummer)
{
    auto& st = core::state();
    auto& liste = typ == 0 ? st.Bauteile : st.ToolBauteile;
    const int32_t anzahl = typ == 0 ? st.AnzahlBauteile : st.AnzahlToolBauteile;
    if ((typ != 0 && typ != 1) || nummer < 0 || nummer > anzahl || nummer >= static_cast<int32_t>(liste.size()))
        return nullptr;
    return &liste[static_cast<size_t>(nummer)];
}

QString ohneAlleBlanks(const QString& t) { return QString(t).remove(QLatin1Char(' ')); }

} // namespace

bool hatLeistungsklasse(const QString& leistungen, float leistung)
{
    for (const QString& eintrag : leistungen.split(QLatin1Char(';'))) {
        // A blank entry is no class, so the gap in "240;;250" cannot match a power.
        if (!eintrag.trimmed().isEmpty() && fuehrendeZahl(eintrag) == leistung)
            return true;
    }
    return false;
}

void LeistungsWahl::SetBauteil(int typ, int32_t nummer)
{
    if (typ != 0 && typ != 1)
        return;
    // When the index is not valid the old copy stays, but typ and number are still taken over;
    // take then finds no target and writes nothing.
    if (const Bauteil* b = ziel(typ, nummer))
        bauteilKopie = *b;
    bauteilTyp = typ;
    bauteilNummer = nummer;
}

void LeistungsWahl::take()
{
    // Writes the whole component, not just its power. Changes made to the original since the copy
    // was taken are overwritten.
    if (Bauteil* b = ziel(bauteilTyp, bauteilNummer))
        *b = bauteilKopie;
}

QString LeistungsWahl::infoZeile() const
{
    return QStringLiteral("Nr:") + zahlTextL(bauteilNummer) + QStringLiteral(" Leistung:") +
           klarText(bauteilKopie.Leistung);
}

QStringList LeistungsWahl::klassen() const
{
    QString liste = bauteilKopie.Leistungen;
    // The number text can contain blanks, which must not show up in the option.
    if (liste.isEmpty())
        liste = ohneAlleBlanks(zahlTextS(bauteilKopie.Leistung));
    FeldListe f;
    const int n = splitkurz(liste, f, MaxKlassen, QStringLiteral(";"));
    // The entries are taken from index 1, so option 0 is the first class.
    return f.mid(1, n);
}

int LeistungsWahl::vorwahl() const
{
    const QStringList k = klassen();
    if (k.size() < 2)
        return -1;
    for (int i = 0; i < k.size(); ++i)
        if (fuehrendeZahl(k[i]) == bauteilKopie.Leistung)
            return i;
    return -1;
}

void LeistungsWahl::waehle(int option)
{
    const QStringList k = klassen();
    if (option >= 0 && option < k.size())
        neueLeistung = fuehrendeZahl(k[option]);
}

LeistungsWahl::Ergebnis LeistungsWahl::uebernehmen(int k, bool option0Gewaehlt)
{
    Ergebnis e;
    if (k < 0 || k > 2)
        return e;
    // A power of 0 stands for no choice yet. The first option can be selected without waehle
    // having run, so it is taken up here; a class of 0 still ends in the message below.
    if (neueLeistung == 0 && option0Gewaehlt)
        waehle(0);
    if (neueLeistung == 0) {
        e.meldung = QStringLiteral("Kann nicht sein !");
        return e;
    }
    int32_t geaendert = 0;
    int32_t nichtMoeglich = 0;
    // The single component gets the power without a class check; group and roof check each module.
    // For a library component k 1 and 2 change nothing and leave the message empty.
    if (k == 0) {
        bauteilKopie.Leistung = neueLeistung;
        take();
        geaendert = 1;
    } else if (bauteilTyp == 0) {
        auto& st = core::state();
        const int32_t gruppe = bauteilKopie.MontageNummer;
        const int32_t n = std::min<int32_t>(st.AnzahlBauteile, static_cast<int32_t>(st.Bauteile.size()) - 1);
        for (int32_t i = 1; i <= n; ++i) {
            Bauteil& b = st.Bauteile[static_cast<size_t>(i)];
            // Deleted components, other groups (k 1 only) and non-modules appear in neither count.
            if (b.Loeschflag != 0 || (k == 1 && b.MontageNummer != gruppe) || b.Layer != layer::L_MODUL)
                continue;
            // A module that already has the power counts as changed even if its list lacks it.
            // With the list "240;260", a new power of 250 is otherwise counted as not possible.
            if (b.Leistung != neueLeistung && !hatLeistungsklasse(b.Leistungen, neueLeistung)) {
                ++nichtMoeglich;
                continue;
            }
            b.Leistung = neueLeistung;
            ++geaendert;
        }
        // The copy follows its component, so that a later take() keeps the new power.
        if (const Bauteil* b = ziel(0, bauteilNummer))
            bauteilKopie = *b;
    }
    if (geaendert + nichtMoeglich > 0) {
        e.meldung = QStringLiteral("Es wurde ") + zahlTextL(geaendert) + QStringLiteral(" Module geändert auf die Leistung: ") +
                    zahlTextS(neueLeistung) + QStringLiteral(" Watt\r\n");
        if (nichtMoeglich > 0)
            e.meldung += QStringLiteral("Es konnten ") + zahlTextL(nichtMoeglich) + QStringLiteral(" Module nicht auf ") +
                         zahlTextS(neueLeistung) + QStringLiteral(" umgestellt werden");
    }
    // Reported once after the loop rather than per module, and only when a hook is set.
    if (const auto& geaendertMelden = core::hooks().dachGeaendert)
        geaendertMelden();
    e.schliessen = true;
    return e;
}

LeistungsListe baueLeistungsListe(const QString& ab, const QString& bis, const QString& schritt)
{
    LeistungsListe l;
    const int64_t a = rundeBegrenzt(fuehrendeZahl(ab));
    const int64_t b = rundeBegrenzt(fuehrendeZahl(bis));
    const int64_t s = rundeBegrenzt(fuehrendeZahl(schritt));
    // A step that rounds to 0 would repeat the start; one away from "bis" would never reach it.
    if (s == 0 || (s > 0 && a > b) || (s < 0 && a < b))
        return l;
    QStringList werte;
    // Runs in both directions: 240 to 260 by 10 gives "240;250;260", 260 to 240 by -10 the
    // reverse. Equal ends give one value.
    for (int64_t v = a; s > 0 ? v <= b : v >= b; v += s) {
        werte.append(QString::number(v));
        // The flag is set on reaching the 101st value even when it is the last: 0 to 100 by 1 is
        // complete and still sets zuViele.
        if (werte.size() == MaxWerte) {
            l.zuViele = true;
            break;
        }
    }
    l.text = werte.join(QLatin1Char(';'));
    return l;
}

QString korrigiertesBis(const QString& ab, const QString& bis)
{
    // Compares numbers but returns one of the texts unchanged: "300" and "250" give "300".
    return fuehrendeZahl(bis) < fuehrendeZahl(ab) ? ab : bis;
}

QString schrittFeld(const QString& text, int delta)
{
    const std::optional<double> v = deutscheZahl(text);
    // There is no lower limit: "3" with delta -5 goes below zero.
    return v ? klarText(static_cast<float>(*v + delta)) : text;
}

} // namespace library
