// Feeds arbitrary bytes to the readers of the article list, the user's price list and the
// roof's parts list Teile.txt (three parts of the input), each as the server's answer and as the
// local copy, and prints the price list the report makes of them. The counts match the rows,
// a list never has more than the thousand lines the reader takes, and every part gets a row. A
// server text the check takes gives at least one entry, each with its order number (and price).
#include "FuzzDatei.h"
#include "core/Benutzer.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "platform/Cp1252.h"
#include "platform/Ui.h"
#include <QDir>
#include <cstdint>
#include <cstdlib>

namespace {

const QList<QByteArray>* antworten = nullptr;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> teile = fuzzTeile(bytes, 3);
    static const bool ordner = QDir().mkpath(QStringLiteral("bauteile")) &&
                               QDir().mkpath(QStringLiteral("projekte/pro1/dach1"));
    (void)ordner;
    // The local copies: a server answer the reader refuses (100 characters or fewer) falls back
    // on them.
    if (!schreibeFuzzDatei(QStringLiteral("bauteile/artikelliste.asc"), teile[0]) ||
        !schreibeFuzzDatei(QStringLiteral("bauteile/preisliste.asc"), teile[1]) ||
        !schreibeFuzzDatei(QStringLiteral("projekte/pro1/dach1/Teile.txt"), teile[2]))
        return 0;

    project::state().projekt.Projektnummer = 1;
    project::state().dach.DachNummer = 1;
    reports::ListenDienste& d = reports::listen().dienste;
    antworten = &teile;
    d.webPfad = [] { return QStringLiteral("http://127.0.0.1:9"); };
    d.webFolder = [] { return QStringLiteral("produkt"); };
    core::benutzer().BenutzerName = QStringLiteral("Müller");
    d.holeText = [](const QString& url) {
        reports::Abruf a;
        a.beantwortet = true;
        a.status = 200;
        a.text = platform::fromCp1252(url.contains(QLatin1String("preise")) ? (*antworten)[1] : (*antworten)[0]);
        return a;
    };
    // A refused server copy is told in a message: recorded here, and gone with the input.
    platform::ScopedScriptedUi ui;
    reports::initKategorien();
    reports::LadeArtikelListe();
    reports::LadePreisListe();
    reports::LadeTeileListe();

    const reports::Listen& l = reports::listen();
    if (reports::artikelListeFehler(platform::fromCp1252(teile[0])).isEmpty()) {
        if (l.AnzahlArtikel < 1)
            std::abort();
        for (int32_t i = 1; i <= l.AnzahlArtikel; ++i)
            if (l.ArtikelListe[static_cast<size_t>(i)].BestellNr.isEmpty())
                std::abort();
    }
    if (reports::preisListeFehler(platform::fromCp1252(teile[1])).isEmpty()) {
        if (l.AnzahlPreise < 1)
            std::abort();
        for (int32_t i = 1; i <= l.AnzahlPreise; ++i)
            if (l.PreisListe[static_cast<size_t>(i)].BestellNr.isEmpty() || l.PreisListe[static_cast<size_t>(i)].Preis.isEmpty())
                std::abort();
    }
    if (l.AnzahlArtikel != static_cast<int32_t>(l.ArtikelListe.size()) - 1 || l.AnzahlArtikel >= 1000 ||
        l.AnzahlPreise != static_cast<int32_t>(l.PreisListe.size()) - 1 || l.AnzahlPreise >= 1000 ||
        l.AnzahlTeile != static_cast<int32_t>(l.TeileListe.size()) - 1)
        std::abort();

    // The report's price list, as the program fills it from the parts list: a row per part and
    // the sum row, and after it at most the rows that explain its marks and name what it could
    // not sum.
    reports::Druckliste liste;
    reports::machPreisListe(liste, reports::preisTeileDerTeileListe());
    if (liste.AnzahlZeilen < l.AnzahlTeile + 4 || liste.AnzahlZeilen > 2 * l.AnzahlTeile + 6)
        std::abort();

    reports::resetListen();
    core::resetProtokoll();
    return 0;
}
