/*
 * Carries the print settings between a text file, the shared state and the printer. Loading starts
 * from defaults, takes over what the current printer tells, lays the file's lines over that and
 * stores the result in state().aktPrintJob. Loading alone changes nothing on the printer:
 * applyPrintJob() has to follow, which selects the printer, passes on the settings and sets the
 * print area that drawing uses. Saving writes the same state back in a form the reader accepts.
 * Failures of the file or the printer go to the protocol and do not stop the run. The table of
 * paper sizes is also built here.
 */
#include "Druckauftrag.h"
#include "PrinterPort.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QLocale>
#include <array>
#include <cmath>
#include <limits>

namespace reports {

namespace {

// Letter S, the short name, the code and the display text, in the order the dialog lists them:
// C3, C4, C5 stand before their codes' order.
const std::array<const char*, 42> PapierLiterale = {
    "SLetter 1 US Letter, 8 1/2 x 11 Zoll",
    "SLetterSmall 2 US Letter Small, 8 1/2 x 11 Zoll",
    "STabloid 3 US Tabloid, 11 x 17 Zoll",
    "SLedger 4 US Ledger, 17 x 11 Zoll",
    "SLegal 5 US Legal, 8 1/2 x 14 Zoll.",
    "SStatement 6 US Statement, 5 1/2 x 8 1/2 Zoll",
    "SExecutive 7 Executive, 7 1/2 x 10 ½ Zoll",
    "SA3 8 DIN A3, 297 x 420 mm",
    "SA4 9 DINA4, 210 x 297 mm",
    "SA4Small 10 DIN A4 Small, 210 x 297 mm",
    "SA5 11 DIN A5, 148 x 210 mm",
    "SB4 12 DIN B4, 250 x 354 mm",
    "SB5 13 DIN B5, 182 x 257 mm",
    "SFolio 14 Folio, 8 1/2 x 13 Zoll",
    "SQuarto 15 Quarto, 215 x 275 mm",
    "S10x14 16 10 x 14 Zoll",
    "S11x17 17 11 x 17 Zoll",
    "SNote 18 US Note, 8 1/2 x 11 Zoll",
    "SEnv9 19 Umschlag 9, 3 7/8 x 8 7/8 Zoll",
    "SEnv10 20 Umschlag 10, 4 1/8 x 9 1/2 Zoll",
    "SEnv11 21 Umschlag 11, 4 1/2 x 10 3/8 Zoll",
    "SEnv12 22 Umschlag 12, 4 1/2 x 11 Zoll",
    "SEnv14 23 Umschlag 14, 5 x 11 1/2 Zoll",
    "SCSheet 24 Blatt in C-Größe",
    "SDSheet 25 Blatt in D-Größe",
    "SESheet 26 Blatt in E-Größe",
    "SEnvDL 27 Umschlag DL, 110 x 220 mm",
    "SEnvC3 29 Umschlag C3, 324 x 458 mm",
    "SEnvC4 30 Umschlag C4, 229 x 324 mm",
    "SEnvC5 28 Umschlag C5, 162 x 229 mm",
    "SEnvC6 31 Umschlag C6, 114 x 162 mm",
    "SEnvC65 32 Umschlag C65, 114 x 229 mm",
    "SEnvB4 33 Umschlag B4, 250 x 353 mm",
    "SEnvB5 34 Umschlag B5, 176 x 250 mm",
    "SEnvB6 35 Umschlag B6, 176 x 125 mm",
    "SEnvItaly 36 Umschlag, 110 x 230 mm",
    "SEnvMonarch 37 Umschlag Monarch, 3 7/8 x 7 1/2 Zoll",
    "SEnvPersonal 38 Umschlag, 3 5/8 x 6 1/2 Zoll",
    "SFanfoldUS 39 U.S. Standard Fanfold, 14 7/8 x 11 Zoll",
    "SFanfoldStdGerman 40 Deutsch Standard-Durchschlag, 8 1/2 x 12 Zoll",
    "SFanfoldLglGerman 41 Deutsch Legal-Durchschlag, 8 1/2 x 13 Zoll.",
    "SUser 256 Benutzerdefiniert",
};

const QString UeberlaufText = QStringLiteral("Überlauf");

// Letters and digits are meant in the Unicode sense, so umlauts pass, while dots, slashes, colons
// and blanks do not. An empty code passes too; printJobDatei() deals with it beforehand.
bool istSchlichterCode(const QString& code)
{
    for (QChar c : code)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    return true;
}

// A single in the user's number format, as the protocol shows values: "0,05", "49999".
QString faktorText(float v)
{
    // Seven significant digits hide the noise of a float widened to double: 0.05f is really about
    // 0.0500000007 and still shows as "0,05". toUpper() makes an exponent's letter a capital E.
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<double>(v), 'g', 7).toUpper();
}

// The two parts are joined without a separator, so callers end the routine's name with a blank.
void fehlerProt(const QString& routine, const QString& text)
{
    schreibProt(QStringLiteral("F:") + routine + text);
}

} // namespace

void initPapiergroessen()
{
    State& s = state();
    // Row 0 is an empty entry, so the sizes occupy rows 1 to 42, and a second call rebuilds the
    // table instead of extending it. A row's number is not its code: row 28 holds code 29 and row
    // 42 holds code 256, so look a size up by Code.
    s.Papiergroessen.assign(1, Papiergroesse{});
    for (const char* literal : PapierLiterale) {
        const QString t = QString::fromUtf8(literal);
        // The text before the first blank is dropped. "SA4 9 DINA4, 210 x 297 mm" leaves "9 DINA4,
        // 210 x 297 mm", whose next blank parts code 9 from the label "DINA4, 210 x 297 mm".
        const QString rest = t.mid(t.indexOf(QLatin1Char(' ')) + 1);
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        Papiergroesse z;
        z.Code = rundePassend<int16_t>(zahlWert(rest.left(blank))).value_or(0);
        z.Bezeichnung = rest.mid(blank + 1);
        s.Papiergroessen.push_back(z);
    }
    // Counts the sizes without the empty row 0, so it is also the highest valid row.
    s.AnzahlPapiergroessen = static_cast<int16_t>(PapierLiterale.size());
    drawing::Druckbereich& b = drawing::state().druckbereich;
    b.xvon = 0.02f;
    b.yvon = 0.02f;
    // The margin is taken off both sides: 1 - 2 * 0.02 = 0.96 of the width. These values hold
    // until applyPrintJob() puts the job's area in their place.
    b.xfaktor = 1 - 2 * b.xvon;
    b.yfaktor = 1 - 2 * b.yvon;
}

QString papierKomboText(const Papiergroesse& zeile)
{
    return zahlTextL(zeile.Code) + QLatin1Char('=') + zeile.Bezeichnung;
}

// Loading and saving both take the name from here, so a code leads to the same file both ways:
// "ab" gives "prab.ini".
QString printJobDatei(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("PrintJob.ini");
    if (!istSchlichterCode(code)) {
        schreibProt(QStringLiteral("Benutzerkürzel taugt nicht für einen Dateinamen, Druckauftrag in PrintJob.ini: ") + code);
        return QStringLiteral("PrintJob.ini");
    }
    return QStringLiteral("pr") + code + QStringLiteral(".ini");
}

PrintJob printJobVorgabe()
{
    PrintJob j;
    j.copies = 1;
    j.xvon = j.yvon = 0.05f;
    j.xfaktor = j.yfaktor = 0.9f;
    j.size = 90;
    PrinterPort& port = druckerPort();
    j.printername = port.geraeteName();
    // Leaves the field as it is when the printer gives no value or one that does not fit into 16
    // bits. That is why copies is set to 1 before the printer is asked.
    const auto hol = [&](DruckerWert w, int16_t& ziel) {
        if (const auto v = port.lies(w, nullptr))
            if (const auto k = rundePassend<int16_t>(*v))
                ziel = *k;
    };
    hol(DruckerWert::Orientation, j.orientation);
    hol(DruckerWert::PaperSize, j.papersize);
    hol(DruckerWert::PaperBin, j.quelle);
    hol(DruckerWert::PrintQuality, j.quality);
    hol(DruckerWert::Copies, j.copies);
    return j;
}

// Fields without a usable line keep what job brought in, and when a key occurs twice the later
// usable value wins. A size line has no effect on the result, because size is worked out again at
// the end: xfaktor 0.9 gives 90 even if the file says 50.
PrintJob lesePrintJob(const QStringList& zeilen, PrintJob job)
{
    FeldListe f;
    for (const QString& roh : zeilen) {
        QString zeile = roh;
        // Turning the first "=" into ";" lets "copies=2" and "copies;2" both split into the key
        // "copies" and the value "2".
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich >= 0)
            zeile[gleich] = QLatin1Char(';');
        // A fresh list: fields a line does not have are empty, not the last line's.
        f.clear();
        const int n = splitMitQuotes(zeile, f, 10, QStringLiteral(";"));
        if (n < 1)
            continue;
        const QString schluessel = f.value(1).trimmed().toLower();
        const QString text = f.value(2).trimmed();
        // The marker lines written by printJobZeilen() have no second field, so they end here as
        // well.
        if (text.isEmpty())
            continue;
        // Only the value of a number key is read as a number: the marker lines and the printer's
        // name are no values, and the program's own file must not report them as damaged.
        static const QStringList zahlSchluessel = {QStringLiteral("orientation"), QStringLiteral("papersize"),
                                                   QStringLiteral("copies"),      QStringLiteral("quelle"),
                                                   QStringLiteral("quality"),     QStringLiteral("xvon"),
                                                   QStringLiteral("yvon"),        QStringLiteral("xfaktor"),
                                                   QStringLiteral("yfaktor"),     QStringLiteral("size")};
        float v = 0;
        if (zahlSchluessel.contains(schluessel)) {
            // A value with a capital E, such as "5E-02", is converted by checkcSng(), with the raw
            // text and the result both logged. Other values go through zahlWert() without a
            // protocol line.
            if (text.contains(QLatin1Char('E'))) {
                schreibProt(QStringLiteral("CSng:") + text);
                v = checkcSng(text);
                schreibProt(QStringLiteral("->:") + faktorText(v));
            } else {
                v = static_cast<float>(zahlWert(text));
            }
        }
        // Reads v at the moment of the call, so v must be set before. A value beyond 16 bits, such
        // as 40000 copies where 32767 is the limit, is logged and the field keeps its former
        // value.
        const auto ganz = [&](int16_t& ziel) {
            if (const auto k = rundePassend<int16_t>(v))
                ziel = *k;
            else
                fehlerProt(QStringLiteral("LadePrintJob "), UeberlaufText);
        };
        if (schluessel == u"orientation")
            ganz(job.orientation);
        else if (schluessel == u"papersize")
            ganz(job.papersize);
        else if (schluessel == u"copies")
            ganz(job.copies);
        else if (schluessel == u"quelle")
            ganz(job.quelle);
        else if (schluessel == u"quality")
            ganz(job.quality);
        else if (schluessel == u"xvon")
            job.xvon = v;
        else if (schluessel == u"yvon")
            job.yvon = v;
        else if (schluessel == u"xfaktor")
            job.xfaktor = v;
        else if (schluessel == u"yfaktor")
            job.yfaktor = v;
        else if (schluessel == u"printername")
            job.printername = text;
        else if (schluessel == u"size")
            job.size = rundeBegrenzt(v);
    }
    // The size line is only a note: the area's width says what the default area is.
    job.size = rundeBegrenzt(static_cast<double>(job.xfaktor) * 100.0);
    return job;
}

// The keys must match those compared in lesePrintJob(), or a saved value is not read back. Blanks
// around a value do no harm, since the reader trims them.
QStringList printJobZeilen(const PrintJob& j)
{
    return {
        QStringLiteral("'START PRINTJOB"),
        QStringLiteral("orientation;") + zahlTextL(j.orientation),
        QStringLiteral("papersize;") + zahlTextL(j.papersize),
        QStringLiteral("copies;") + zahlTextL(j.copies),
        QStringLiteral("quelle;") + zahlTextL(j.quelle),
        QStringLiteral("quality;") + zahlTextL(j.quality),
        QStringLiteral("xvon;") + zahlTextS(j.xvon),
        QStringLiteral("yvon;") + zahlTextS(j.yvon),
        QStringLiteral("xfaktor;") + zahlTextS(j.xfaktor),
        QStringLiteral("yfaktor;") + zahlTextS(j.yfaktor),
        QStringLiteral("printername;") + j.printername,
        QStringLiteral("size;") + zahlTextL(j.size) + QLatin1Char(' '),
        QStringLiteral("'ENDE PRINTJOB"),
    };
}

void LadePrintJob(const QString& code)
{
    const QString datei = printJobDatei(code);
    // The defaults are complete before the file is looked at, so a missing file or one that cannot
    // be opened still yields a usable job. Only the failed opening is logged as an error.
    PrintJob job = printJobVorgabe();
    if (platform::fileExists(datei)) {
        platform::TextLineReader leser;
        if (leser.open(platform::resolvePath(datei)))
            job = lesePrintJob(leser.lines(), job);
        else
            fehlerProt(QStringLiteral("LadePrintJob "), leser.errorString());
    }
    State& s = state();
    s.aktPrintJob = job;
    // A reference into the state, so the correction of xvon below changes the stored job and not a
    // copy.
    PrintJob& a = s.aktPrintJob;
    schreibProt(QStringLiteral("Ladeprintjob"));
    schreibProt(QStringLiteral("copies:") + QString::number(a.copies));
    // The exact comparison works because a float holds 50000 without rounding. It runs before the
    // values are logged, so the protocol shows the xvon that will be used.
    if (a.xvon == 50000.0f) {
        a.xvon = 0.05f;
        schreibProt(QStringLiteral("xvon korrigiert 50000->0.05"));
    }
    schreibProt(QStringLiteral("xvon:") + faktorText(a.xvon));
    schreibProt(QStringLiteral("yvon:") + faktorText(a.yvon));
    schreibProt(QStringLiteral("xfak:") + faktorText(a.xfaktor));
    schreibProt(QStringLiteral("yfak:") + faktorText(a.yfaktor));
    schreibProt(QStringLiteral("pr.name:") + a.printername);
    schreibProt(QStringLiteral("orient:") + QString::number(a.orientation));
    schreibProt(QStringLiteral("papsize:") + QString::number(a.papersize));
    schreibProt(QStringLiteral("quelle:") + QString::number(a.quelle));
    schreibProt(QStringLiteral("quality:") + QString::number(a.quality));
}

// Writes the job as it stands in the state, without asking the printer for its current settings.
// On failure the reason goes to the protocol, and to fehler as well if the caller passed one.
bool SavePrintJob(const QString& code, QString* fehler)
{
    platform::TextFileWriter w;
    for (const QString& z : printJobZeilen(state().aktPrintJob))
        w.line(z);
    // Found without regard to case, so an older "printjob.ini" is the file replaced.
    if (w.save(platform::resolvePath(printJobDatei(code))))
        return true;
    fehlerProt(QStringLiteral("SavePrintJob "), w.errorString());
    if (fehler)
        *fehler = w.errorString();
    return false;
}

void applyPrintJob()
{
    // The printer is chosen before the settings are sent, because they go to whichever printer is
    // current. If the job's printer is not in the list, the current one stays selected and still
    // receives the job's settings.
    PrinterPort& port = druckerPort();
    const PrintJob& job = state().aktPrintJob;
    const QStringList namen = port.druckerNamen();
    const qsizetype treffer = namen.indexOf(job.printername);   // exact, same case
    if (treffer >= 0) {
        schreibProt(QStringLiteral("Apply Printjob Wähle:") + job.printername);
        QString f;
        if (!port.waehleDrucker(static_cast<int>(treffer), &f))
            fehlerProt(QStringLiteral("applyPrintJob:  "), f);
        schreibProt(QStringLiteral("Drucker gefunden und übernommen: ") + port.geraeteName());
    } else {
        schreibProt(QStringLiteral("Drucker nicht gefunden: ") + job.printername);
    }
    const std::array<std::pair<DruckerWert, int32_t>, 5> werte = {{
        {DruckerWert::PrintQuality, job.quality},
        {DruckerWert::Orientation, job.orientation},
        {DruckerWert::PaperBin, job.quelle},
        {DruckerWert::PaperSize, job.papersize},
        {DruckerWert::Copies, job.copies},
    }};
    // A refused setting is logged and the loop goes on, so a printer without a choice of paper
    // bins, for example, still gets its paper size and copies.
    for (const auto& [wert, code] : werte) {
        QString f;
        if (!port.setze(wert, code, &f))
            fehlerProt(QStringLiteral("applyPrintJob: ") + druckerWertName(wert) + QLatin1Char(' '), f);
    }
    schreibProt(QStringLiteral("Übernahme der Druckfaktoren:X:") + faktorText(job.xfaktor) + QStringLiteral(" Y:")
                + faktorText(job.yfaktor));
    // The area is set whether or not the printer accepted everything above. With xvon 0.05 and
    // xfaktor 0.9, a margin of 0.05 remains on the right as well.
    drawing::Druckbereich& b = drawing::state().druckbereich;
    b.xfaktor = job.xfaktor;
    b.yfaktor = job.yfaktor;
    b.xvon = job.xvon;
    b.yvon = job.yvon;
    b.size = job.size;
}

void printerenddoc()
{
    QString f;
    if (!druckerPort().endeDokument(&f))
        fehlerProt(QStringLiteral("printerenddoc "), f);
    // Runs even when ending the document failed, so the printer and the print area are set from
    // the job again in either case.
    applyPrintJob();
}

} // namespace reports
