/*
 * Supplies the toolbox editor with list lines and check marks, and moves changes back into the
 * library held in core::state().ToolBauteile. Check marks and the Blendaus flags are separate
 * copies that the functions here bring into step. saveBlendaus writes the flags and not the marks,
 * so marks changed in the list must first go through BLendMarkierteAus. Component texts take
 * another path: they are read from and written to the component folder, and a saved text is loaded
 * again and placed in the library.
 */
#include "ToolEditor.h"
#include "Bibliothek.h"
#include "core/BauteilText.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include <QRegularExpression>
#include <algorithm>

namespace library {

namespace {

int32_t anzahlTool()
{
    const auto& st = core::state();
    // Gives -1 when the vector has no elements at all, so callers that turn it into a size must
    // clamp it first.
    return std::min<int32_t>(st.AnzahlToolBauteile, static_cast<int32_t>(st.ToolBauteile.size()) - 1);
}

// No range check: nr must lie between 1 and anzahlTool().
Bauteil& tool(int32_t nr) { return core::state().ToolBauteile[static_cast<size_t>(nr)]; }

} // namespace

QString toolEditorZeile(int32_t nr)
{
    const Bauteil& b = tool(nr);
    // Three leading blanks make sure right(3) has enough characters: 7 becomes "  7", 1234 becomes
    // "234".
    const QString nummer = QStringLiteral("   ") + zahlTextL(nr);
    return nummer.right(3) + QLatin1Char(' ') + b.Id.leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') +
           b.Name;
}

QStringList toolEditorZeilen()
{
    QStringList zeilen;
    const int32_t n = anzahlTool();
    zeilen.reserve(n);
    for (int32_t i = 1; i <= n; ++i)
        zeilen.append(toolEditorZeile(i));
    return zeilen;
}

std::vector<bool> toolEditorHaken()
{
    std::vector<bool> haken(static_cast<size_t>(std::max(anzahlTool(), 0)));
    for (size_t k = 0; k < haken.size(); ++k)
        haken[k] = tool(static_cast<int32_t>(k) + 1).Blendaus != 0;
    return haken;
}

void BLendMarkierteAus(const std::vector<bool>& haken)
{
    // The shorter side decides: components without a check mark keep their flag, surplus marks are
    // ignored.
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(haken.size()), anzahlTool());
    for (int32_t k = 0; k < n; ++k)
        tool(k + 1).Blendaus = haken[static_cast<size_t>(k)] ? 1 : 0;
}

// Only adds marks; components of other categories keep both mark and flag.
void alleModuleAus(std::vector<bool>& haken)
{
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(haken.size()), anzahlTool());
    for (int32_t k = 0; k < n; ++k) {
        Bauteil& b = tool(k + 1);
        const QString kat = b.Kategorie.toUpper();
        if (kat == QLatin1String("R1MODULE") || kat == QLatin1String("R2MODULE")) {
            haken[static_cast<size_t>(k)] = true;
            b.Blendaus = 1;
        }
    }
}

void alleEinblenden(std::vector<bool>& haken)
{
    const int32_t n = std::min<int32_t>(static_cast<int32_t>(haken.size()), anzahlTool());
    std::fill(haken.begin(), haken.end(), false);
    for (int32_t k = 1; k <= n; ++k)
        tool(k).Blendaus = 0;
}

bool saveBlendaus(QString* fehler)
{
    platform::TextFileWriter w;
    const int32_t n = anzahlTool();
    for (int32_t i = 1; i <= n; ++i)
        if (tool(i).Blendaus != 0)
            w.line(tool(i).Id);
    if (w.save(QStringLiteral("Blendaus.dat")))
        return true;
    schreibProt(QStringLiteral("F:saveBlendaus ") + w.errorString());
    if (fehler)
        *fehler = w.errorString();
    return false;
}

BauText leseBauText(int32_t nr)
{
    BauText t;
    // An index out of range gives a result with all fields empty, the message included.
    if (nr < 1 || nr > anzahlTool())
        return t;
    t.pfad = bauteilDateiPfad(tool(nr).Id + QStringLiteral(".bau"));
    platform::TextLineReader r;
    if (!existiertDatei(t.pfad) || !r.open(t.pfad)) {
        t.meldung = QStringLiteral("Die Datei ") + t.pfad + QStringLiteral(" wurde nicht gefunden");
        return t;
    }
    t.text = r.lines().join(QStringLiteral("\r\n"));
    return t;
}

BauTextGespeichert speichereBauText(const QString& dateiname, const QString& text)
{
    BauTextGespeichert e;
    e.meldung = bauteilNamenFehler(dateiname, QStringLiteral("Dateiname"), true);
    if (!e.meldung.isEmpty())
        return e;
    const QString pfad = bauteilDateiPfad(dateiname);
    // Has to be asked before saving, since afterwards the file exists in either case. The picture
    // is checked only when an existing file was replaced.
    const bool existierte = existiertDatei(pfad);
    platform::TextFileWriter w;
    // A text box may hand over LF, CR LF or CR: every line ends with CR LF in the file.
    for (const QString& zeile : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        w.line(zeile);
    if (!w.save(pfad)) {
        schreibProt(QStringLiteral("F:Command3Click ") + w.errorString());
        e.meldung = QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht gespeichert werden: ") +
                    w.errorString();
        return e;
    }
    e.gespeichert = true;
    if (!LadeBauteil(pfad))
        schreibProt(QStringLiteral("F:Command3Click ") + pfad);
    // A reference into the shared load buffer, so it shows whatever LadeBauteil last put there.
    const Bauteil& gelesen = core::state().geladenesBauteil;
    const QString bild = bauteilBildPfad(gelesen.Bildname);
    if (existierte && !existiertDatei(bild))
        e.meldung = QStringLiteral("Das Bild ") + bild + QStringLiteral(" existiert nicht !");
    e.nr = setzeInBibliothek(gelesen, &e.angehaengt);
    return e;
}

} // namespace library
