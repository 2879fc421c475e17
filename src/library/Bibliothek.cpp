/*
 * Holds the component library: loads the .bau files into ToolBauteile, finds entries by Id or
 * name, refreshes placed components from it and places new ones from queued command lines.
 * ladeBauteileTool has to run first, as the lookups search what it filled. Element 0 of
 * ToolBauteile and of the command queue is a placeholder, so real entries start at 1. For the
 * queue, starteBauteilBefehle empties it, merkeBauteilBefehl adds lines and
 * fuehreBauteilBefehleAus works through them.
 */
#include "Bibliothek.h"
#include "LibraryState.h"
#include "core/BauteilText.h"
#include "core/Benutzer.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>

namespace {

// Applies Blendaus.dat of the working folder: each whole line (untrimmed) that is a library
// Id hides the first component with exactly that Id.
void blendausAnwenden()
{
    // The file is optional: without it nothing is hidden and nothing is logged.
    if (!existiertDatei(QStringLiteral("Blendaus.dat")))
        return;
    platform::TextLineReader r;
    if (!r.open(QStringLiteral("blendaus.dat"))) {
        schreibProt(QStringLiteral("F:ladeBauteileTool ") + r.errorString());
        return;
    }
    auto& tool = core::state().ToolBauteile;
    for (const QString& zeile : r.lines()) {
        const int32_t k = sucheToolNachId(zeile);
        if (k != 0)
            tool[static_cast<size_t>(k)].Blendaus = 1;
    }
}

} // namespace

// Rebuilds the library from scratch. Returns 1 if the folder listing held at least one file, even
// if all were left out as tests, and 0 otherwise.
int16_t ladeBauteileTool()
{
    auto& st = core::state();
    const QString ordner = core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\");
    // Name order: the tool definition refers to components by Id, so any stable order serves.
    const QStringList dateien = platform::matchingFiles(ordner + QStringLiteral("*.bau"));

    // Placeholder 0 plus the desk. AnzahlToolBauteile leaves out the placeholder, so the list is
    // one longer than the count.
    st.ToolBauteile.assign(2, Bauteil());
    st.AnzahlToolBauteile = 1;
    // The desk is element 1 whatever the listing holds; the test rule does not apply to it.
    LadeBauteil(ordner + QStringLiteral("desk.bau"));
    st.ToolBauteile[1] = st.geladenesBauteil;

    const bool mitTests = core::benutzer().Benutzerkuerzel == library::EntwicklerKuerzel;

    int16_t ergebnis = 0;
    st.ToolBauteile.reserve(static_cast<size_t>(dateien.size()) + 2);
    for (const QString& datei : dateien) {
        ergebnis = 1;
        LadeBauteil(datei);
        // Components marked as tests are kept only for the user whose Benutzerkuerzel is
        // EntwicklerKuerzel.
        if (!mitTests && st.geladenesBauteil.Test != 0)
            continue;
        st.ToolBauteile.push_back(st.geladenesBauteil);
        ++st.AnzahlToolBauteile;
    }

    // Comes last because it looks the Ids up in the finished list.
    blendausAnwenden();
    return ergebnis;
}

// Exact match, upper and lower case included. With duplicate Ids the lowest index wins; 0 means
// not found.
int32_t sucheToolNachId(const QString& id)
{
    const auto& st = core::state();
    // The smaller of count and last index, so neither a count that is too high nor an empty list
    // leads outside.
    const int32_t n = std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        if (st.ToolBauteile[static_cast<size_t>(i)].Id == id)
            return i;
    return 0;
}

// Ids take precedence over the whole list: if element 2 has the text as its Name and element 5 as
// its Id, 5 is returned. Not found is -1 here, unlike the 0 of sucheToolNachId.
int32_t sucheToolNachIdOderName(const QString& text)
{
    const auto& st = core::state();
    const int32_t n = std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        if (st.ToolBauteile[static_cast<size_t>(i)].Id.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    for (int32_t i = 1; i <= n; ++i)
        if (st.ToolBauteile[static_cast<size_t>(i)].Name.compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// False means only that the library lacks the component; an index outside the list or an empty Id
// counts as nothing to do and gives true.
bool aktualisiereAusTool(int32_t n)
{
    auto& st = core::state();
    if (n < 0 || n >= static_cast<int32_t>(st.Bauteile.size()))
        return true;
    Bauteil& b = st.Bauteile[static_cast<size_t>(n)];
    // A placed component is named "<library Id>@<n>": its whole Id is no library Id, so looked
    // up whole it would never be refreshed.
    const QString id = b.Id.section(QLatin1Char('@'), 0, 0);
    if (id.isEmpty())
        return true;
    const int32_t k = sucheToolNachId(id);
    if (k == 0)
        return false;
    const Bauteil& t = st.ToolBauteile[static_cast<size_t>(k)];
    // Only these library values are renewed; position, size and Id of the placed component stay.
    b.Dicke = t.Dicke;
    b.Gewicht = t.Gewicht;
    b.Leistung = t.Leistung;
    b.Leistungen = t.Leistungen;
    b.Kategorie = t.Kategorie;
    b.Bildname = t.Bildname;
    return true;
}

QStringList alleBauteileZeilen()
{
    const auto& st = core::state();
    QStringList zeilen;
    const int32_t n = std::min<int32_t>(st.AnzahlBauteile, static_cast<int32_t>(st.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i) {
        const Bauteil& b = st.Bauteile[static_cast<size_t>(i)];
        // The number shown is the index in Bauteile, so deleted components leave gaps: with 2
        // deleted the rows start with 1 and 3.
        if (b.Loeschflag == 0)
            zeilen.append(zahlTextL(i) + QLatin1Char(' ') + b.Bildname);
    }
    return zeilen;
}

void alleBauteileInListe(QStringList& liste) { liste = alleBauteileZeilen(); }

QString bauteilBildPfad(const QString& name)
{
    // A leading star marks a path of its own: "*foto.png" gives "foto.png", while "foto" gives
    // foto.jpg in the bauteile folder. NetzWerkPfad is joined without a separator and has to end
    // with one.
    if (name.startsWith(QLatin1Char('*')))
        return name.mid(1);
    const QString endung = name.toUpper() == QLatin1String("KELMO") ? QStringLiteral("4.bmp")
                                                                    : QStringLiteral(".jpg");
    return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\") + name + endung;
}

void starteBauteilBefehle() { library::state().BauteilBefehle = QStringList(QString()); }

void merkeBauteilBefehl(const QString& line)
{
    QStringList& befehle = library::state().BauteilBefehle;
    if (befehle.isEmpty())
        befehle.append(QString());   // element 0 holds no command
    befehle.append(line);
}

// Places a component for each queued NEU line and returns the names the library lacks, each once.
// The queue is not emptied here, so a second call would run the same lines again.
QStringList fuehreBauteilBefehleAus()
{
    auto& lib = library::state();
    auto& st = core::state();
    FeldListe f;
    QStringList fehlende;
    // A copy: appending a component may run code that queues further lines.
    const QStringList befehle = lib.BauteilBefehle;
    for (qsizetype i = 1; i < befehle.size(); ++i) {
        splitMitQuotes(befehle[i], f, 10, QStringLiteral(";"));
        if (f.value(1).toUpper() != QLatin1String("NEU"))
            continue;
        const int32_t n = sucheToolNachIdOderName(f.value(2));
        if (n <= 0) {
            // A component the library lacks places nothing: the planner must learn why the
            // roof stays empty, not find it out from what is missing.
            schreibProt(QStringLiteral("F:fuehreBauteilBefehleAus:Bauteil nicht in der Bibliothek: ") + befehle[i]);
            if (!fehlende.contains(f.value(2), Qt::CaseInsensitive))   // the search ignores case too
                fehlende.append(f.value(2));
            continue;
        }
        // A full copy of the library entry, so nothing of the previous line's component remains in
        // the shared b2 that the service works from.
        st.b2 = st.ToolBauteile[static_cast<size_t>(n)];
        st.b2.PosX = zahlLong(f.value(3));
        st.b2.PosY = zahlLong(f.value(4));
        // Zero or no number keeps the library's size: field 5 as 0 and field 6 as 60 leave the
        // width and set the height to 60.
        if (zahlWert(f.value(5)) != 0)
            st.b2.Istbreite = zahlLong(f.value(5));
        if (zahlWert(f.value(6)) != 0)
            st.b2.Isthoehe = zahlLong(f.value(6));
        if (lib.dienste.neuesBauteilAusb2)
            lib.dienste.neuesBauteilAusb2(0);
    }
    // One message after the loop, so that several missing components do not stop the user again
    // and again.
    if (!fehlende.isEmpty()) {
        QStringList namen;
        for (const QString& name : fehlende)
            namen.append(QStringLiteral("\"") + name + QStringLiteral("\""));
        platform::ui().messageBox(
            (fehlende.size() == 1 ? QStringLiteral("Dieses Bauteil steht nicht in der Bibliothek und wurde nicht gesetzt:\n")
                                  : QStringLiteral("Diese Bauteile stehen nicht in der Bibliothek und wurden nicht gesetzt:\n")) +
                namen.join(QStringLiteral("\n")) + QStringLiteral("\n\nBauteilordner: ") +
                QDir(platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile"))).absolutePath(),
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, programmTitel(), 1);
    }
    return fehlende;
}

QString bauteilDateiPfad(const QString& dateiname)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\") + dateiname;
}

// Returns an empty string for a usable name, otherwise the message to show, which begins with
// beschriftung. With mitPunkt false "a.b" is refused, with true its dot is allowed.
QString bauteilNamenFehler(const QString& name, const QString& beschriftung, bool mitPunkt)
{
    if (name.trimmed().isEmpty())
        return beschriftung + QStringLiteral(": Bitte einen Namen eintragen !");
    static const QString verboten = QStringLiteral("<>:\"|?*");
    // A lone dot means the folder itself, so it is refused even where dots are allowed.
    bool schlicht = istSchlichterNamensteil(name) && name != QLatin1String(".");
    for (const QChar c : name)
        if (verboten.contains(c) || (!mitPunkt && c == QLatin1Char('.')))
            schlicht = false;
    if (schlicht)
        return {};
    return beschriftung + QStringLiteral(": \"") + name +
           (mitPunkt ? QStringLiteral("\" ist kein einfacher Dateiname. Nicht erlaubt sind Ordnerzeichen, \"..\", "
                                      "Laufwerke, Steuerzeichen und < > : \" | ? * !")
                     : QStringLiteral("\" ist kein einfacher Name. Nicht erlaubt sind Punkte, Ordnerzeichen, "
                                      "Laufwerke, Steuerzeichen und < > : \" | ? * !"));
}

// Replaces the entry with the same Id in place, so its index stays valid, or appends a new one.
// Returns the index in both cases.
int32_t setzeInBibliothek(const Bauteil& b, bool* angehaengt)
{
    auto& st = core::state();
    int32_t k = sucheToolNachId(b.Id);
    if (angehaengt)
        *angehaengt = k == 0;
    if (k == 0) {
        // Elements beyond the count (none normally) are overwritten, never left between.
        st.ToolBauteile.resize(static_cast<size_t>(st.AnzahlToolBauteile) + 1);
        // With a count of 5 the list is cut to indices 0 to 5, the new entry lands at 6 and the
        // count becomes 6. Appending may move the list in memory, so references into it do not
        // survive.
        st.ToolBauteile.push_back(b);
        k = ++st.AnzahlToolBauteile;
    } else {
        st.ToolBauteile[static_cast<size_t>(k)] = b;
    }
    return k;
}
