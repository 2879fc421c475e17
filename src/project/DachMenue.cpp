#include "DachMenue.h"
#include "DachBauteile.h"
#include "DachDatei.h"
#include "DachWechsel.h"
#include "DienstVorgabe.h"
#include "ProjectState.h"
#include "ProjektDatei.h"
#include "ProjektDialogLogik.h"
#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "ProjektLoeschen.h"
#include "Umnummerierung.h"
#include "core/BauteilBinaer.h"
#include "core/CoreState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/Dateitor.h"
#include "platform/Ui.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace project {

namespace {

// A yes/no question; defaultNein makes "Nein" the default button.
bool frageJa(const QString& text, bool defaultNein)
{
    const int code = msgCode::YesNo | msgCode::Question | (defaultNein ? msgCode::DefaultButton2 : 0);
    return zeigMsgBoxCode(text, code, programmTitel()) == platform::Yes;
}

int32_t dachNrAusEintrag(const QString& eintrag)
{
    return rundeBegrenzt(fuehrendeZahl(eintrag));
}

// Whether roof n of the current project has its roof file or its folder.
bool dachVorhanden(int32_t n)
{
    const int32_t p = state().projekt.Projektnummer;
    return existiertDatei(dachDateiPfad(p, n)) || platform::dirExists(dachOrdner(p, n)) ||
           QFileInfo::exists(platform::resolvePath(dachDateiPfad(p, n))) ||
           QFileInfo::exists(platform::resolvePath(dachDateiPfad(p, n) + QStringLiteral(".neu"))) ||
           QFileInfo::exists(platform::resolvePath(dachDateiPfad(p, n) + QStringLiteral(".alt")));
}

// The roof list selects roof nr again without loading it.
void waehleOhneLaden(int32_t nr)
{
    state().Combo2ListIndex = dachListenPosition(nr);
    dienste().dachListeGeaendert();
}

} // namespace

DachMenueDienste DachMenueDienste::standard()
{
    DachMenueDienste d;
    d.loeschDach = project::loeschDach;
    return d;
}

DachMenueDienste& dachMenueDienste() { return dienstInstanz<DachMenueDienste>(); }

void resetDachMenueDienste() { dienstZuruecksetzen<DachMenueDienste>(); }

void m_dach_dachoeffnenClick()
{
    const QString liste = listeBauteilSicherungen();
    if (liste.trimmed().isEmpty()) {
        zeigMeldung(dachmenue::KeineSicherung);
        return;
    }
    bool abgebrochen = false;
    const QString antwort =
        platform::ui().inputBox(QStringLiteral("Sicherung laden\nAuswahl aus: \n") + liste, dachmenue::SicherungTitel,
                                QStringLiteral("0"), &abgebrochen);
    if (abgebrochen)
        return;
    const double wert = rundeGerade(zahlWert(antwort));
    if (wert == 0)
        return;
    // Only a listed copy: any other number would load whatever the loader finds for it.
    for (const QString& n : liste.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool zahl = false;
        const qlonglong v = n.toLongLong(&zahl);
        if (zahl && static_cast<double>(v) == wert) {
            dachLadenCombo2(0, static_cast<int>(v));
            return;
        }
    }
    zeigMeldung(QStringLiteral("Es ist keine Sicherung ") + antwort.trimmed() + QStringLiteral(" vorhanden !"));
}

void m_dach_dachspeichernClick() { savedach(); }

void m_dach_dachspeichernSikoClick()
{
    if (state().dach.DachNummer < 1)
        return;
    int32_t nummer = 1;
    if (savedach(QString(), false, false, &nummer))
        zeigMeldung(QStringLiteral("Es wurde die Sicherung Nummer ") + zahlTextL(nummer) + QStringLiteral(" erstellt"));
}

void m_dach_dachspeichernunterClick()
{
    State& s = state();
    if (s.dach.DachNummer < 1 || !savedach())
        return;
    const int32_t alt = s.dach.DachNummer;
    bool abgebrochen = false;
    const QString antwort = platform::ui().inputBox(dachmenue::SpeichernUnterFrage, dachmenue::SpeichernUnterTitel,
                                                    zahlTextL(sucheneueDachnummer()), &abgebrochen);
    if (abgebrochen || antwort.trimmed().isEmpty())
        return;
    const std::optional<int32_t> wert = zahlLongPruef(antwort);
    if (!wert || *wert < 1) {
        zeigMeldung(dachmenue::DachnummerUngueltig);
        return;
    }
    const int32_t neu = *wert;
    if (neu == alt)
        return;
    // A number that holds part of a split roof, or that a waiting renumbering names, is written by
    // no road: replaced, the roof's parts kept there would be lost.
    if (const QString gehalten = dachnummerGehalten(s.projekt.Projektnummer, neu); !gehalten.isEmpty()) {
        schreibProt(QStringLiteral("F:dachspeichernunter:") + gehalten);
        zeigMeldung(QStringLiteral("Das Dach wurde nicht als Dach ") + QString::number(neu) +
                    QStringLiteral(" gespeichert:\n") + gehalten);
        return;
    }
    if (dachVorhanden(neu) && !frageJa(QStringLiteral("Das Dach ") + QString::number(neu) +
                                           QStringLiteral(" gibt es schon. Soll es überschrieben werden?"),
                                       true))
        return;
    // The mounting files go with the roof in the same save; an old roof under that number goes
    // only in the step that puts this one in its place.
    const QString quelle = dachOrdner(s.projekt.Projektnummer, alt);
    // Each with its read limit: the copy lets nobody read it whom the file did not let.
    std::vector<std::pair<QString, platform::Mitnahme>> mko;
    for (const QString& datei : platform::matchingFiles(quelle + QStringLiteral("*.mko"))) {
        platform::Mitnahme bytes;
        QString grund;
        if (!platform::liesMitnahme(datei, bytes, &grund)) {
            schreibProt(QStringLiteral("F:dachspeichernunter:") + datei + QStringLiteral(": ") + grund);
            zeigMeldung(QStringLiteral("Das Dach wurde nicht als Dach ") + QString::number(neu) +
                        QStringLiteral(" gespeichert: die Datei ") + platform::toSlashes(datei) +
                        QStringLiteral(" ließ sich nicht lesen (") + grund + QStringLiteral(")."));
            return;
        }
        mko.emplace_back(QFileInfo(datei).fileName(), bytes);
    }
    if (!savedachAnStelle(neu, mko)) {
        // The roof stays under its old number, which holds what step one saved.
        fuelleDachListe();
        waehleOhneLaden(alt);
        return;
    }
    fuelleDachListe();
    sucheDach(neu);
}

void m_dach_dachperemailsendenClick()
{
    const DachMenueDienste& d = dachMenueDienste();
    if (!d.dachexportieren || !d.zeigEMail)
        return;
    d.dachexportieren();
    d.zeigEMail(1);
    dienste().leftBarFokus();
}

// An unchanged roof is on the disk already: saving it again could only fail (a full disk) and
// ask whether to quit without what is not lost.
bool m_dach_dateibeendenClick() { return programmDarfEnden(!dienste().dachGeaendert() || savedach()); }

void m_dach_loeschenClick()
{
    State& s = state();
    if (!frageJa(dachmenue::LoeschenFrage, false))
        return;
    const int32_t k = dachNrAusEintrag(s.Combo2.value(s.Combo2ListIndex));
    const auto& loesche = dachMenueDienste().loeschDach;
    if (k >= 1 && loesche) {
        if (const QString grund = loesche(k); !grund.isEmpty()) {
            schreibProt(QStringLiteral("F:loeschDach:") + grund);
            zeigMeldung(dachmenue::NichtGeloescht + CrLf + grund);
        }
    }
    // No roof is current now: nothing may save the deleted roof again, show it or undo into it.
    dachLoslassen();
    fuelleDachListe();
    if (s.Combo2.isEmpty()) {
        dienste().versteckeDesk();
        return;
    }
    waehleDach(0);
}

void m_dach_leereloeschenClick()
{
    if (dachMenueDienste().LeereDaecherLoeschen)
        dachMenueDienste().LeereDaecherLoeschen();
}

void m_dach_montageteiledergruppeloeschenClick()
{
    const DachMenueDienste& d = dachMenueDienste();
    const core::State& cs = core::state();
    const int32_t nr = d.aktBauteilNr ? d.aktBauteilNr() : 0;
    const int32_t gruppe =
        nr >= 0 && nr < static_cast<int32_t>(cs.Bauteile.size()) ? cs.Bauteile[static_cast<size_t>(nr)].MontageNummer : 0;
    if (gruppe > 0) {
        if (d.montageTeileLoeschen)
            d.montageTeileLoeschen(gruppe);
        return;
    }
    zeigMeldung(dachmenue::KeineGruppe);
}

void m_dach_justierenClick(int index)
{
    const DachMenueDienste& d = dachMenueDienste();
    const int32_t nr = d.aktBauteilNr ? d.aktBauteilNr() : 0;
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
        if (d.adjustSelection)
            d.adjustSelection(nr, 0, 0, 0, index == 1 ? 1 : 0, index == 2 ? 1 : 0, index == 3 ? 1 : 0);
        break;
    case 4:
        if (d.adjustLuft)
            d.adjustLuft(nr);
        break;
    case 5:
        if (d.setzeBauteileJustiert) {
            d.setzeBauteileJustiert();
            zeigMeldung(dachmenue::Justiert);
        }
        break;
    default:
        break;
    }
}

void m_dach_neuesprojektClick() { MachNeuesProjekt(0); }

void m_dach_projektoeffnenClick() { zeigMeldung(dachmenue::ProjektOeffnen); }

void m_dach_StuecklisteClick(int index)
{
    if (index >= 0 && index <= 4 && dachMenueDienste().zeigListe)
        dachMenueDienste().zeigListe(index);
}

} // namespace project
