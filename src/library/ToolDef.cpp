/*
 * Turns tool definition text into the toolbox map and the map back into text. Loading picks the
 * file, decodes it from code page 1252, splits it into entries and resolves each one against
 * core::state().ToolBauteile, so the library has to be filled first. Saving walks the map and
 * writes the personal path. Insert and delete shift cells in place and must keep ToolMap one
 * element longer than AnzahlToolMap, because element 0 is unused. Grid redraws and the filling of
 * an inserted cell go through the services in library::state().dienste.
 */
#include "ToolDef.h"
#include "LibraryState.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QHash>

namespace {

// Lower bound for a loaded map: shorter definitions are padded up to it, longer ones keep all
// their cells.
constexpr int32_t MindestZellen = 40;
// Upper bound for the generated default list; it does not limit what a file may hold.
constexpr int32_t StandardZellen = 40;
const QString LeerId = QStringLiteral("leer");
const QString DeskId = QStringLiteral("DESK");

bool istTrenner(QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// One message for a toolbox definition that could not be written: what, the file, the reason
// and what that means for the session.
void meldeNichtGespeichert(const QString& was, const QString& grund, const QString& nachsatz)
{
    platform::ui().messageBox(was + QStringLiteral(" konnte nicht gespeichert werden:\n") + toolDefPfadPersoenlich() +
                                  QStringLiteral("\n") + grund + QStringLiteral("\n\n") + nachsatz,
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Toolbox"), 1);
}

void toolbarNeu()
{
    // Calling an empty std::function throws, so a service that was cleared is skipped.
    const auto& d = library::state().dienste;
    if (d.machToolbar)
        d.machToolbar(0);
}

} // namespace

QString toolDefPfadGemeinsam()
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\tool.def");
}

QString toolDefPfadPersoenlich()
{
    const QString& name = core::einstellungen().UserToolDef;
    if (!istSchlichterNamensteil(name)) {
        // The setting is pasted into a path: "/../../x" would reach outside the settings folder.
        QString& gemeldet = library::state().gemeldeterToolDefName;
        // Only the last rejected name is remembered: the same name stays quiet on later calls,
        // while switching to another bad name and back reports it again.
        if (gemeldet != name) {
            // Stored before the message goes out, so a call made while the box is open finds the
            // name already told.
            gemeldet = name;
            schreibProt(QStringLiteral("F:UserToolDef:ungültiger Name ") + name);
            platform::ui().messageBox(
                QStringLiteral("Die persönliche Toolbox-Kennung \"") + name +
                    QStringLiteral("\" ist kein einfacher Dateiname (Trennzeichen, \"..\", Laufwerk oder "
                                   "Steuerzeichen).\nEs wird die gemeinsame Toolbox-Definition tool.def verwendet."),
                platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Toolbox"), 1);
        }
        // With a rejected name both path functions give the same file, so saving then writes the
        // shared definition too.
        return toolDefPfadGemeinsam();
    }
    return core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\tool") + name + QStringLiteral(".def");
}

QString toolDefLesePfad()
{
    if (existiertDatei(toolDefPfadPersoenlich()))
        return toolDefPfadPersoenlich();
    if (existiertDatei(toolDefPfadGemeinsam()))
        return toolDefPfadGemeinsam();
    return {};
}

// A single forward scan in which each round takes one entry and its separator. For example, the
// text "A, B",C gives the two entries A, B and C, since the comma inside the quotes does not
// split.
QStringList leseToolDefEintraege(const QString& text)
{
    QStringList eintraege;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        QString eintrag;
        if (i < n && text[i] == QLatin1Char('"')) {
            const qsizetype ende = text.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the entry runs to the end of the text, across line ends as
            // well.
            const qsizetype stop = ende < 0 ? n : ende;
            eintrag = text.mid(i + 1, stop - i - 1);
            i = stop + 1;
            // Whatever stands between the closing quote and the next separator is dropped.
            while (i < n && !istTrenner(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && !istTrenner(text[i]))
                ++i;
            eintrag = text.mid(start, i - start).trimmed();
        }
        // In a CR LF pair the CR ends the entry and the LF then ends an empty one; dropping
        // empties here keeps line ends from producing extra cells.
        if (!eintrag.isEmpty())
            eintraege.append(eintrag);
        ++i;   // past the separator
    }
    return eintraege;
}

void baueToolMap(const QStringList& eintraege)
{
    auto& lib = library::state();
    const auto& st = core::state();
    lib.ToolMap.assign(1, ToolRef());
    lib.AnzahlToolMap = 0;
    for (const QString& id : eintraege) {
        ToolRef r;
        r.Id = id;
        lib.ToolMap.push_back(r);
    }
    // The size minus 1 is the number of cells, since element 0 does not count. A file with 12
    // entries gets 28 filler cells.
    while (static_cast<int32_t>(lib.ToolMap.size()) - 1 < MindestZellen) {
        ToolRef r;
        r.Id = LeerId;
        lib.ToolMap.push_back(r);
    }
    lib.AnzahlToolMap = static_cast<int32_t>(lib.ToolMap.size()) - 1;

    // Upper-case Id to library index; later components overwrite earlier ones, so the last
    // match wins (the desk, listed twice, resolves to its second copy).
    const int32_t nTool =
        std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    QHash<QString, int32_t> index;
    index.reserve(nTool);
    for (int32_t k = 1; k <= nTool; ++k)
        index.insert(st.ToolBauteile[static_cast<size_t>(k)].Id.toUpper(), k);

    // Every cell is resolved, also those beyond the 40th.
    for (int32_t i = 1; i <= lib.AnzahlToolMap; ++i) {
        ToolRef& r = lib.ToolMap[static_cast<size_t>(i)];
        const auto it = index.constFind(r.Id.toUpper());
        // On a match only Nr is set and the Id keeps the spelling of the file. Without one the Id
        // is replaced too, so the next save writes the Id of component 1 instead of the unknown
        // one. With an empty library neither branch runs and the cell keeps its entry's Id.
        if (it != index.constEnd()) {
            r.Nr = it.value();
        } else if (nTool >= 1) {
            r.Nr = 1;
            r.Id = st.ToolBauteile[1].Id;
        }
    }
}

void LadeToolRef()
{
    auto& lib = library::state();
    // Cleared before the path is looked up, so a missing file leaves an empty map and not the
    // previous one.
    lib.ToolMap.assign(1, ToolRef());
    lib.AnzahlToolMap = 0;
    const QString pfad = toolDefLesePfad();
    if (pfad.isEmpty())
        return;
    QByteArray bytes;
    QString fehler;
    // A read error is only logged; if no bytes arrived, baueToolMap still lays out the 40 padded
    // cells.
    if (!platform::readFileBytes(pfad, bytes, &fehler))
        schreibProt(QStringLiteral("F:LadeToolRef:") + fehler);
    baueToolMap(leseToolDefEintraege(platform::fromCp1252(bytes)));
}

namespace {

QStringList toolDefZeilen()
{
    const auto& lib = library::state();
    QStringList zeilen;
    bool deskGeschrieben = false;
    const int32_t n = std::min<int32_t>(lib.AnzahlToolMap, static_cast<int32_t>(lib.ToolMap.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        const QString& id = lib.ToolMap[static_cast<size_t>(i)].Id;
        // Padding and unknown Ids become copies of component 1 in baueToolMap. Where that is the
        // desk, writing each copy would fill the file with desk lines; the padding is made anew on
        // the next load.
        if (id.toUpper() == DeskId) {
            if (deskGeschrieben)
                continue;
            deskGeschrieben = true;
        }
        zeilen.append(id);
    }
    return zeilen;
}

} // namespace

bool saveTooldef(QString* fehler)
{
    platform::TextFileWriter w;
    for (const QString& z : toolDefZeilen())
        w.line(z);
    if (w.save(toolDefPfadPersoenlich()))
        return true;
    schreibProt(QStringLiteral("F:saveTooldef:") + w.errorString());
    if (fehler)
        *fehler = w.errorString();
    return false;
}

bool sichereTooldef()
{
    QString fehler;
    if (saveTooldef(&fehler))
        return true;
    meldeNichtGespeichert(QStringLiteral("Die Toolbox"), fehler, QStringLiteral("Die Änderung gilt nur bis zum Ende dieser Sitzung."));
    return false;
}

void suchmodul(int32_t anzahl, int32_t layer, QStringList& zeilen, std::vector<uint8_t>& used,
               int32_t& total, int32_t max)
{
    const auto& st = core::state();
    const int32_t nTool =
        std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    // Grown on demand with zeros, so the flags of earlier passes survive and index i stays valid
    // for every component visited.
    if (static_cast<int32_t>(used.size()) < nTool + 1)
        used.resize(static_cast<size_t>(nTool) + 1, 0);
    int32_t gezaehlt = 0;
    // Three limits end the pass: the end of the library, this pass's own quota, and the total
    // shared by all passes. gezaehlt starts at 0 in each call, while total and used carry over.
    for (int32_t i = 1; i <= nTool && gezaehlt < anzahl && total < max; ++i) {
        const Bauteil& b = st.ToolBauteile[static_cast<size_t>(i)];
        if ((layer != -1 && b.Layer != layer) || used[static_cast<size_t>(i)])
            continue;
        zeilen.append(b.Id);
        used[static_cast<size_t>(i)] = 1;
        ++gezaehlt;
        ++total;
    }
}

QStringList standardToolDef()
{
    // The passes before the open one ask for at most 1 + 3 + 3 + 22 + 2 = 31 components, so at
    // least 9 of the 40 places remain for the last. Its 99 is above any remainder, which leaves
    // StandardZellen as the real limit.
    struct Durchgang {
        int32_t layer;
        int32_t anzahl;
    };
    // Raster, Sperrfläche, Eindeckung, Module, Montage 2, then everything else.
    static const Durchgang durchgaenge[] = {{0, 1}, {7, 3}, {3, 3}, {8, 22}, {5, 2}, {-1, 99}};
    std::vector<uint8_t> used(static_cast<size_t>(std::max<int32_t>(core::state().AnzahlToolBauteile, 0)) + 1, 0);
    int32_t total = 0;
    QStringList zeilen;
    for (const Durchgang& d : durchgaenge)
        suchmodul(d.anzahl, d.layer, zeilen, used, total, StandardZellen);
    return zeilen;
}

bool resetToolDef()
{
    const QStringList zeilen = standardToolDef();
    platform::TextFileWriter w;
    for (const QString& z : zeilen)
        w.line(z);
    const QString pfad = toolDefPfadPersoenlich();
    bool ok = w.save(pfad);
    if (ok) {
        // Reading the file back resolves the Ids to library indices; the list in zeilen holds only
        // text.
        LadeToolRef();
    } else {
        // The toolbox must not stay empty: the map is built from the same text the file
        // would have held.
        schreibProt(QStringLiteral("F:resetToolDef:") + w.errorString());
        baueToolMap(leseToolDefEintraege(platform::fromCp1252(w.bytes())));
        meldeNichtGespeichert(QStringLiteral("Die Standard-Toolbox"), w.errorString(),
                              QStringLiteral("Die Toolbox wird für diese Sitzung trotzdem angezeigt."));
    }
    toolbarNeu();
    return ok;
}

void toolboxInsert(int32_t zelle, int32_t bauteil, int noMach)
{
    auto& lib = library::state();
    if (zelle < 1 || zelle > lib.AnzahlToolMap + 1) {
        schreibProt(QStringLiteral("F:toolboxInsert:Zelle ") + zahlTextL(zelle) + QStringLiteral(" gibt es nicht"));
        return;
    }
    // Old count + 2 elements: the unused element 0, the old cells and the new one.
    lib.ToolMap.resize(static_cast<size_t>(lib.AnzahlToolMap) + 2);
    // Raised before the service call, because the default toolboxChange rejects a cell beyond
    // AnzahlToolMap.
    ++lib.AnzahlToolMap;
    // Runs from the end downwards so that no cell is overwritten before it has been copied.
    // Inserting at 2 into 3 cells copies 3 to 4, then 2 to 3; cell 2 keeps its old content until
    // toolboxChange fills it.
    for (int32_t i = lib.AnzahlToolMap; i >= zelle + 1; --i)
        lib.ToolMap[static_cast<size_t>(i)] = lib.ToolMap[static_cast<size_t>(i - 1)];
    if (lib.dienste.toolboxChange)
        lib.dienste.toolboxChange(zelle, bauteil);
    if (noMach == 0)
        toolbarNeu();
}

void toolboxDelete(int32_t zelle, int noMach)
{
    auto& lib = library::state();
    if (zelle < 1 || zelle > lib.AnzahlToolMap) {
        schreibProt(QStringLiteral("F:toolboxDelete:Zelle ") + zahlTextL(zelle) + QStringLiteral(" gibt es nicht"));
        return;
    }
    // Runs upwards, the reverse of the insert, for the same reason: deleting cell 1 of 3 copies 2
    // to 1, then 3 to 2. The leftover last element is cut off by the resize below.
    for (int32_t i = zelle + 1; i <= lib.AnzahlToolMap; ++i)
        lib.ToolMap[static_cast<size_t>(i - 1)] = lib.ToolMap[static_cast<size_t>(i)];
    --lib.AnzahlToolMap;
    lib.ToolMap.resize(static_cast<size_t>(lib.AnzahlToolMap) + 1);
    if (noMach == 0)
        toolbarNeu();
}
