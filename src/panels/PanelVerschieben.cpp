/*
 * Moves side panels between the bars of a Seitenleisten model and runs the panel-alone mode.
 * c_dragdrop and legeAnsEnde fetch the lists of both bars, change the places and report the
 * outcome in a DropErgebnis; schieb2 does the list work for a drop on another panel. A panel's
 * reihe serves as the index into its bar's list, so lists and places must agree on entry. A swap
 * changes only the places; the lists follow when check_containers rebuilds them.
 */
#include "PanelVerschieben.h"

namespace panels {

namespace {

// Also false for an empty element, so a panel that passes may be dereferenced.
bool gueltig(const std::vector<SeitenPanel*>& liste, int i)
{
    return i >= 0 && static_cast<size_t>(i) < liste.size() && liste[static_cast<size_t>(i)];
}

} // namespace

SeitenPanel* schieb2(std::vector<SeitenPanel*>& cvon, int ivon, std::vector<SeitenPanel*>& cnach, int inach,
                     bool anhaengen)
{
    if (!gueltig(cvon, ivon))
        return gueltig(cnach, inach) ? cnach[static_cast<size_t>(inach)] : nullptr;
    SeitenPanel* gezogen = cvon[static_cast<size_t>(ivon)];
    // 1. One bar: the two change places.
    if (&cvon == &cnach || (gueltig(cnach, inach) && cnach[static_cast<size_t>(inach)]->ziel() == gezogen->ziel())) {
        if (gueltig(cvon, inach)) {
            SeitenPanel* anderer = cvon[static_cast<size_t>(inach)];
            // Only the places are exchanged, the list stays as it is: with place 0 dropped on 2
            // the dragged panel gets 2 and the other one 0.
            gezogen->setReihe(static_cast<int16_t>(inach));
            anderer->setReihe(static_cast<int16_t>(ivon));
        }
        return gezogen;
    }
    if (!gueltig(cnach, inach))
        return nullptr;
    // 2. The target bar grows by one.
    SeitenPanel* fallziel = cnach[static_cast<size_t>(inach)];
    // Read before the loop below raises the place of the panel dropped on.
    const int16_t zielLeiste = fallziel->ziel();
    const int16_t zielReihe = fallziel->reihe();
    const size_t n = cnach.size();
    cnach.push_back(nullptr);
    if (anhaengen) {
        // 3. At its end.
        cnach[n] = gezogen;
        gezogen->setZiel(zielLeiste);
        gezogen->setReihe(static_cast<int16_t>(n));
    } else {
        // 4. In front of the panel dropped on; the rest one place back.
        for (size_t k = n; k > static_cast<size_t>(inach); --k) {
            // From the back, so no element is overwritten before it is copied. With 3 panels and
            // inach 1, place 2 goes to 3 and 1 to 2, then the dragged panel takes 1.
            cnach[k] = cnach[k - 1];
            if (cnach[k])
                cnach[k]->setReihe(static_cast<int16_t>(cnach[k]->reihe() + 1));
        }
        cnach[static_cast<size_t>(inach)] = gezogen;
        gezogen->setZiel(zielLeiste);
        gezogen->setReihe(zielReihe);
    }
    // 5. Out of its source bar; the ones behind it move up.
    for (size_t k = static_cast<size_t>(ivon); k + 1 < cvon.size(); ++k) {
        // The first step overwrites the dragged panel's own element, so its new place is not
        // lowered here.
        cvon[k] = cvon[k + 1];
        if (cvon[k])
            cvon[k]->setReihe(static_cast<int16_t>(cvon[k]->reihe() - 1));
    }
    cvon.pop_back();
    return cnach[static_cast<size_t>(inach)];
}

DropErgebnis c_dragdrop(Seitenleisten& s, SeitenPanel& ziel, SeitenPanel* quelle)
{
    DropErgebnis e;
    if (!quelle) {
        e.fehler = QStringLiteral("Das gezogene Objekt ist kein Panel");
        return e;
    }
    // A hidden panel has ziel 0 and so no list; the result then says nothing moved and carries no
    // error text.
    std::vector<SeitenPanel*>* cvon = s.container(quelle->ziel());
    std::vector<SeitenPanel*>* cnach = s.container(ziel.ziel());
    if (!cvon || !cnach)
        return e;
    e.anwenden = schieb2(*cvon, quelle->reihe(), *cnach, ziel.reihe(), false);
    e.bewegt = true;
    return e;
}

DropErgebnis legeAnsEnde(Seitenleisten& s, int ziel, SeitenPanel* quelle)
{
    DropErgebnis e;
    if (!quelle) {
        e.fehler = QStringLiteral("Das gezogene Objekt ist kein Panel");
        return e;
    }
    std::vector<SeitenPanel*>* cvon = s.container(quelle->ziel());
    std::vector<SeitenPanel*>* cnach = s.container(ziel);
    if (!cvon || !cnach)
        return e;
    const int ivon = quelle->reihe();
    if (gueltig(*cvon, ivon) && (*cvon)[static_cast<size_t>(ivon)] == quelle) {
        // Out of its place, the ones behind it move up.
        cvon->erase(cvon->begin() + ivon);
        for (size_t k = static_cast<size_t>(ivon); k < cvon->size(); ++k)
            if ((*cvon)[k])
                (*cvon)[k]->setReihe(static_cast<int16_t>(k));
    }
    quelle->setZiel(static_cast<int16_t>(ziel));
    // The size is taken after the removal: in a bar of 4 a panel from place 1 leaves 3 behind and
    // gets place 3.
    quelle->setReihe(static_cast<int16_t>(cnach->size()));
    cnach->push_back(quelle);
    e.anwenden = quelle;
    e.bewegt = true;
    return e;
}

void check_FlipAllein(Seitenleisten& s, int ziel, int reihe)
{
    std::vector<SeitenPanel*>* B = s.container(ziel);
    const Leiste* leiste = s.leiste(ziel);
    if (!B)
        return;
    AlleinZustand& z = s.allein[static_cast<size_t>(ziel - 1)];
    const auto setze = [&](int i, uint8_t status) {
        if (gueltig(*B, i))
            (*B)[static_cast<size_t>(i)]->setStatus(status);
    };
    const int n = static_cast<int>(B->size());
    if (z.AlleinAktiv && z.AlleinZiel == ziel && z.AlleinReihe == reihe) {
        // The second click on the panel alone: the states as they were, by place.
        z.AlleinAktiv = false;
        for (int i = 0; i < n; ++i)
            setze(i, i < z.AlleinStatus.size() && z.AlleinStatus[i] == QLatin1Char('1') ? 1 : 0);
    } else if (z.AlleinAktiv) {
        // AlleinStatus keeps the states from before the mode began, not the collapsed ones of now.
        for (int i = 0; i < n; ++i)
            setze(i, 1);
        setze(reihe, 0);
        z.AlleinZiel = ziel;
        z.AlleinReihe = reihe;
    } else {
        z.AlleinAktiv = true;
        z.AlleinStatus.clear();
        for (int i = 0; i < n; ++i) {
            const SeitenPanel* p = (*B)[static_cast<size_t>(i)];
            // Recorded before setze overwrites it. An empty element gives a 0 too, so the
            // character index stays the place: states 0, 1, 0 become "010".
            z.AlleinStatus.append(p && p->Status() != 0 ? QLatin1Char('1') : QLatin1Char('0'));
            setze(i, 1);
        }
        setze(reihe, 0);
        z.AlleinZiel = ziel;
        z.AlleinReihe = reihe;
    }
    if (leiste)
        check_cx(*B, *leiste);
}

} // namespace panels
