#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// The component library: every "<NetzWerkPfad>bauteile\*.bau" read into
// core::state().ToolBauteile (element 0 empty, element 1 the desk component of desk.bau,
// then the folder's files in name order), and the small services on it.

// Loads the library anew. 1 when the component folder holds at least one "*.bau" file,
// else 0 (the library then holds the desk element only). Test components are left out
// unless the user code is library::EntwicklerKuerzel. Blendaus.dat in the working folder
// hides the components whose Id it lists (exact spelling).
int16_t ladeBauteileTool();

// Index of the first library component whose Id equals id exactly (letter case included);
// 0 when there is none.
int32_t sucheToolNachId(const QString& id);
// Index of the first library component whose Id equals text ignoring case, else of the first
// whose Name does; -1 when there is neither.
int32_t sucheToolNachIdOderName(const QString& text);

// Refreshes the library-owned fields of placed component n (Dicke, Gewicht, Leistung,
// Leistungen, Kategorie, Bildname) from the library component of its library Id (the part of
// its Id before the first "@"). False when the library no longer holds that component: the
// placed one stays as it was. A component without an Id names no library component (true).
bool aktualisiereAusTool(int32_t n);

// The lines of the component list: one per live placed component, " <i> <Bildname>".
QStringList alleBauteileZeilen();
// Clears the list and fills it with alleBauteileZeilen().
void alleBauteileInListe(QStringList& liste);

// File path of a component picture name: "*<path>" gives <path>; "KELMO" (any case) gives
// "<NetzWerkPfad>bauteile\<name>4.bmp"; every other name "<NetzWerkPfad>bauteile\<name>.jpg".
QString bauteilBildPfad(const QString& name);

// Component command lines ("NEU;<Id or name>;x;y;width;height"): a batch starts with
// starteBauteilBefehle, lines are queued with merkeBauteilBefehl and run in order by
// fuehreBauteilBefehleAus (the lines stay queued). Each "NEU" line appends a copy of the
// library component through the editing service neuesBauteilAusb2. A "NEU" line whose
// component the library knows neither by Id nor by name places nothing: it gets a protocol
// line, and after the batch one message names every such component once. Returns those
// names (empty when every line found its component).
void starteBauteilBefehle();
void merkeBauteilBefehl(const QString& line);
QStringList fuehreBauteilBefehleAus();

// The path of a file of the component folder: "<NetzWerkPfad>bauteile\<dateiname>".
QString bauteilDateiPfad(const QString& dateiname);

// A name that becomes a file of the component folder must be one plain name: not empty, no
// folder separator, no "..", no drive, no control character and none of < > : " | ? *; an Id
// (mitPunkt false) also holds no "." (the reader takes the Id up to the first "."). Returns
// the message naming the field beschriftung, or empty when the name is fine.
QString bauteilNamenFehler(const QString& name, const QString& beschriftung, bool mitPunkt);

// Puts b into the library: over the first component with its Id, else as a new last
// component. The library index; *angehaengt tells which.
int32_t setzeInBibliothek(const Bauteil& b, bool* angehaengt = nullptr);
