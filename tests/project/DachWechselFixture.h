#pragma once
#include "DachFixture.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjektDialogLogik.h"
#include "project/ProjektListe.h"

namespace dachtest {

// Project 5 with roofs on disk; every call of the switch into the window and the desk is
// recorded in ablauf.
class DachWechselFixture : public DachFixture {
protected:
    QStringList ablauf;
    QStringList status;
    bool planBereit = false;
    QList<int32_t> ohneBibliothek;   // components whose library component is gone

    void SetUp() override
    {
        DachFixture::SetUp();
        project::resetDachWechselDienste();
        project::resetDachMenueDienste();
        project::resetProjektDialogDienste();
        project::installiereDachWechsel();
        core::hooks().statusText = [this](const QString& t) { status << t; };

        project::DachWechselDienste& w = project::dachWechselDienste();
        w.leereListen = [this] { ablauf << "listen"; };
        w.datumMontageLeeren = [this] { ablauf << "datumMontage"; };
        w.datumStuecklisteLeeren = [this] { ablauf << "datumStueckliste"; };
        w.autobildspeichern = [this] {
            ablauf << QStringLiteral("bild:%1").arg(dach().DachNummer);
        };
        w.hauptdachMenueGeaendert = [this] { ablauf << "hauptdachMenue"; };
        w.aktualisiereAusTool = [this](int32_t i) {
            ablauf << QStringLiteral("tool:%1").arg(i);
            return !ohneBibliothek.contains(i);
        };
        w.allesneu = [this](int i) { ablauf << QStringLiteral("allesneu:%1:%2").arg(i).arg(dach().DachNummer); };
        w.zeigPictureBack = [this] { ablauf << "pictureBack"; };
        w.blinkenaus = [this] { ablauf << "blinkenaus"; };
        w.spielSound = [this](const QString& t) { ablauf << "sound:" + t; };
        w.planFensterBereit = [this] { return planBereit; };
        w.planZeigen = [this] { ablauf << "plan"; };
        project::ProjektDienste& d = project::dienste();
        d.versteckeDesk = [this] { ablauf << "versteckeDesk"; };
        d.leftBarFokus = [this] { ablauf << "fokus"; };
    }

    void TearDown() override
    {
        project::resetDachWechselDienste();
        project::resetDachMenueDienste();
        project::resetProjektDialogDienste();
        DachFixture::TearDown();
    }

    // Saves a roof nr with the given name, size and number of modules as roof files of
    // project 5, then leaves no roof current.
    static void legeDachAn(int32_t nr, const QString& name, int32_t breite, int32_t hoehe, int module)
    {
        dach() = project::Dach();
        dach().DachNummer = nr;
        dach().Name = name;
        dach().DachXmm = breite;
        dach().DachYmm = hoehe;
        std::vector<Bauteil> teile;
        for (int i = 1; i <= module; ++i)
            teile.push_back(modul(QStringLiteral("R1MODULE@%1").arg(i), 1020 * (i - 1)));
        setzeBauteile(teile);
        ASSERT_TRUE(project::savedach());
        dach() = project::Dach();
        setzeBauteile({});
    }

    // Fills the roof list and loads the roof at list position k as a choice in the list does.
    static void waehle(int32_t k)
    {
        project::fuelleDachListe();
        project::waehleDach(k);
    }

    QString texti(int i) const { return project::dachWechselDienste().texti(i); }
};

} // namespace dachtest
