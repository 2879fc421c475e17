#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The toolbox editor without its window: the lines of its list, the hidden flags and
// Blendaus.dat, the text of a component file and saving it back into the library. The list
// line k (0-based) stands for library component k + 1; a checked line means hidden.
namespace library {

// The list line of library component nr: the number right-aligned in three characters (from
// 1000 on only its last three digits), a blank, the Id padded or cut to 20 characters, a
// blank and the Name.
QString toolEditorZeile(int32_t nr);
// One line per library component, in library order.
QStringList toolEditorZeilen();
// The hidden flags of the library components as check marks, one per line.
std::vector<bool> toolEditorHaken();

// Sets the hidden flag of library component k + 1 to check mark k.
void BLendMarkierteAus(const std::vector<bool>& haken);
// Checks every line whose component is a module ("R1MODULE" or "R2MODULE" in any case) and
// hides that component.
void alleModuleAus(std::vector<bool>& haken);
// Clears every check mark and every hidden flag of the components the lines stand for.
void alleEinblenden(std::vector<bool>& haken);

// Writes Blendaus.dat into the working folder: the Id of every hidden library component, one
// a line with CR LF, in library order (empty when none is hidden). The file is replaced as a
// whole; a failure leaves the old file, writes "F:saveBlendaus " with the reason to the
// protocol and gives false with the reason.
bool saveBlendaus(QString* fehler = nullptr);

// Takes a library index and does nothing: the place where a later view of the component
// would hook in.
inline void zeiglist2(int32_t) {}

// The text of the component file of library component nr: its lines joined by CR LF. A file
// that is missing gives an empty text and the message "Die Datei <path> wurde nicht gefunden".
struct BauText {
    QString pfad;
    QString text;
    QString meldung;
};
BauText leseBauText(int32_t nr);

// Saving the editor's text under a file name of the component folder.
struct BauTextGespeichert {
    bool gespeichert = false;
    // Refusal or write failure (nothing written, the library unchanged), or, after replacing
    // a file, the missing picture of the component taken over all the same.
    QString meldung;
    // The library index of the component read back, and whether it was appended.
    int32_t nr = 0;
    bool angehaengt = false;
};
// Writes text plus a final CR LF to "<NetzWerkPfad>bauteile\<dateiname>" (lines ended by
// CR LF whatever the editor used), reads it back and puts the component into the library:
// over the component with its Id, else as the last one. A name that is no plain file name or a
// failed write leaves the disk and the library as they were.
BauTextGespeichert speichereBauText(const QString& dateiname, const QString& text);

} // namespace library
