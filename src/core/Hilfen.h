#pragma once
#include "Bauteil.h"
#include <QString>
#include <cstdint>
#include <optional>

// Small shared helpers: number texts, length entries, text and file-name pieces, rectangles,
// file comparison, free numbered file names, system and program queries, the mouse pointer,
// the status text, message boxes that keep out of the splash window's way and the event pause.

// ---- Numbers and texts ----

// The line end of every data file and message text this program writes.
inline const QString CrLf = QStringLiteral("\r\n");

// Number text cut down (towards minus infinity) to two decimals: 1.239 gives " 1.23".
QString nk2(float x);
// nk2 of a total added in double (weights, lengths, areas of a roof): below 100 000 exactly nk2
// of the single, from 100 000 on with its hundredths (a single keeps seven digits: 263812.65 kg
// printed 263812.6); the total is first taken to thousandths, the grams and millimetres it adds.
QString nk2Summe(double x);
// Text with exactly three decimals: 0.5 gives " 0.500", -0.25 gives "-0.250".
QString nk3(double x);
// The same characters (Latin-1) into out, which holds at least Nk3ZeichenMax bytes; the length.
// For writers of large files, which need no text per number.
constexpr int Nk3ZeichenMax = 64;
int nk3Zeichen(double x, char* out);
// Number text without its leading blank.
QString sngText(float x);
// The plain form of a number as text boxes show it: no leading blank, the German decimal comma.
QString klarText(float x);
// A text box's number in the German notation; nothing when the text is no number.
std::optional<double> deutscheZahl(const QString& text);
double mmZuMeter(int32_t value);
// Base-10 logarithm; 0 when it cannot be formed.
double Log10(double x);
// Normalises a length typed into a text box (metres with "m" or a decimal point become
// millimetres); returns the text the box shows afterwards.
QString laengeInMm(const QString& text);
// Converts by the German number format after turning the first "." into ","; 0 on failure.
float checkcSng(const QString& text);
QString ohneQuotes(const QString& text);
// A text that goes into a data file between double quotes cannot hold a double quote or a
// line break. Returns the message for the field with that caption, or empty when the text
// is fine.
QString dateiTextFehler(const QString& beschriftung, const QString& text);
// Replaces search until none is left; unchanged when the replacement holds search.
QString ersetzeAlle(const QString& text, const QString& search, const QString& replacement);
// Replaces what follows the first "." of the file name (last path component) by extension.
QString ersetzeEndung(const QString& name, const QString& extension);
// The file name of a path without folder and extension (cut at the name's first ".").
QString dateiBasisName(const QString& path);
// 1-based position of the last occurrence of search; 0 when there is none.
int32_t instrRueckwaerts(const QString& text, const QString& search);
QString bisNullZeichen(const QString& text);
// The larger of two values; b when they are equal.
int32_t maxWert(int32_t a, int32_t b);

// ---- Rectangles ----

// Clips x/w against 0..limitX and y/h against 0..limitY; 1 when both sizes stay above 0.
int clipRechteck(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t limitX, int32_t limitY);
// Left/Top from the first point, Right/Bottom from the second; corners are not put in order.
RECTL rechteckAusPunkten(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ---- Files ----

// True when both files exist and hold the same bytes. A file that cannot be read gives
// false and, when asked for, the reason.
bool dateienGleich(const QString& path1, const QString& path2, QString* fehler = nullptr);
// The first of name1.ext, name2.ext, ... that does not exist; name receives it too.
QString freierDateiname(QString& name, int32_t& nummer);
// True when teil can stand inside a file name as it is: no folder separator, no drive colon,
// no "..", no control character. An empty text is plain too.
bool istSchlichterNamensteil(const QString& teil);

// ---- System and program ----

QString holWindowsBenutzer();
// Major and minor version of the system as one number (kernel version here).
float holeWinVersion();
// Major version, asked once per run.
int32_t holeWinHauptversion();
struct ProgrammVersion {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
ProgrammVersion programmVersion();
// The program's title as message boxes show it.
QString programmTitel();
// "V." and major, minor and revision joined by ".".
QString gibVersionText();

// ---- Pointer, status and message boxes ----

void setzeSanduhr();
void setzeNormalZeiger();
void setzePfeilZeiger();
void zeigStatus(const QString& text);
void msgboxOhneSplash(const QString& prompt);
// buttons: the message-box code (button set + icon + default button, see msgCode).
int msgboxOhneSplashFrage(const QString& prompt, int buttons);

// Message-box codes as the program's routines combine them.
namespace msgCode {
constexpr int OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512;
} // namespace msgCode
// Shows a message box described by a message-box code; returns the answer (platform::MsgAnswer).
int zeigMsgBoxCode(const QString& prompt, int code, const QString& title);
// A message with the OK button under the program's title; icon: a message-box code's icon part.
void zeigMeldung(const QString& text, int icon = 0);

// ---- Event loop and windows ----

void machDoEvents();
// Processes events until more than t + 1000 ms have passed.
void warteMitDoEvents(float t);
void entladeAlleFormen();
void entladeAlles();

// ---- Colour set ----

// Rebuilds the settings' colour-set text FARBSET from the six gradient colours of the panel
// colours: 18 numbers, each followed by "/", in the order start 1, end 1, start 2, end 2,
// start 3, end 3 (red, green, blue within each).
void machFarbset();
// Reads FARBSET into the six gradient colours; missing numbers give 0. A number that no
// Integer can hold leaves the colours unchanged and gives false.
bool leseFarbset();
