// Feeds arbitrary bytes to the loader of the location database (wsx.dat, wsy.dat, wsz.dat) and
// works the zone finder over what it loaded: the project's place is looked up by postcode and
// name, chosen, its surroundings listed, the map drawn with the names of the large places, the
// mouse moved over it and the values taken over. The input's last two bytes give the number of
// district and state records at its end; the places come before them.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "statics/Ortsdatenbank.h"
#include "statics/Zonenfinder.h"
#include <QDir>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size) - 2);
    const qsizetype laender = std::min<qsizetype>(static_cast<uint8_t>(data[size - 1]) % 16 * 58, bytes.size());
    const qsizetype kreise =
        std::min<qsizetype>(static_cast<uint8_t>(data[size - 2]) % 32 * 58, bytes.size() - laender);
    const qsizetype orte = bytes.size() - laender - kreise;
    static const bool ordner = QDir().mkpath(QStringLiteral("settings"));
    (void)ordner;
    if (!schreibeFuzzDatei(QStringLiteral("settings/wsx.dat"), bytes.left(orte)) ||
        !schreibeFuzzDatei(QStringLiteral("settings/wsy.dat"), bytes.mid(orte, kreise)) ||
        !schreibeFuzzDatei(QStringLiteral("settings/wsz.dat"), bytes.right(laender)))
        return 0;
    platform::ScopedScriptedUi ui;

    // The project names the first place, as a project made with this database would.
    {
        statics::Ortsdatenbank db;
        statics::ladeOrtsdatenbank(db);
        if (db.AnzahlOrte != orte / 137 || db.AnzahlKreise != kreise / 58 || db.AnzahlLaender != laender / 58)
            std::abort();
        project::Projekt& pe = project::state().ProjektEingabe;
        if (db.AnzahlOrte >= 1) {
            pe.KPlz = rundeBegrenzt(zahlWert(statics::feldText(db.Orte[1].PLZ)));
            pe.KOrt = statics::ortsname(db.Orte[1]).left(4);
        }
    }
    statics::Zonenfinder z;
    z.oeffnen();
    for (const statics::ListenZeile& l : z.List2)
        if (l.ortNr < 1 || l.ortNr > z.db.AnzahlOrte)
            std::abort();
    z.text9Change(QStringLiteral("200"));
    z.list4Click(0);
    z.check1Click(true);
    if (z.aktOrtNr >= 1) {
        const statics::Ort& o = z.db.Orte[static_cast<size_t>(z.aktOrtNr)];
        z.picture11MouseMove(static_cast<float>(o.GeoLaenge), static_cast<float>(o.GeoBreite), false, false);
        z.picture11MouseDown(1, 1, false);
        z.picture11MouseUp(1, 1);
    }
    z.command101Click();

    project::resetState();
    core::resetProtokoll();
    return 0;
}
