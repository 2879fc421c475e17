#pragma once
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QPainter;

// The one way to the printer: the installed printers, the current one and its settings, and a
// painter on the document being printed. The program installs the Qt printer
// (reports/ui/QtPrinterPort.h); tests install a ScriptedPrinterPort. Every document printed
// anywhere goes through the installed port, and every one is ended by printerenddoc.
namespace reports {

// The printer settings a print job carries, in the printer's own codes (the print job's: paper
// sizes and bins as DMPAPER_ and DMBIN_ numbers, quality as dots per inch or -1..-4).
enum class DruckerWert { Orientation, PaperSize, PaperBin, PrintQuality, Copies };

// A print run is everything one command prints, from its first document to its last. A printer
// prints each document as it ends; a printer that writes a file (druecktInDatei) gathers the
// documents of the run as the pages of one file and writes it when the run ends.
struct Drucklauf {
    enum class Stand {
        Keiner,    // not begun: none yet, the file dialog cancelled, or refused (grund says why)
        Offen,     // documents print into it
        Beendet,   // over: grund says why it failed, empty when all went to paper or file
    };
    Stand stand = Stand::Keiner;
    QString datei;       // the file the run writes; empty on a printer
    int dokumente = 0;   // the documents begun in it
    QString grund;       // the first failure it met
    bool offen() const { return stand == Stand::Offen; }
    bool gelungen() const { return stand == Stand::Beendet && grund.isEmpty(); }
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;

    // The device names of the installed printers, in the order the system lists them.
    virtual QStringList druckerNamen() const = 0;
    // Makes printer i of that list the current printer.
    virtual bool waehleDrucker(int index, QString* fehler) = 0;
    // The current printer's device name; empty when there is none.
    virtual QString geraeteName() const = 0;

    // A setting of the current printer; nothing (with the reason) when it cannot be read.
    virtual std::optional<int32_t> lies(DruckerWert wert, QString* fehler) const = 0;
    // Sets a setting; false with the reason when the printer refuses the value (a refused value
    // changes nothing).
    virtual bool setze(DruckerWert wert, int32_t code, QString* fehler) = 0;
    // Whether the current printer takes this paper size, bin or quality, without changing it.
    virtual bool akzeptiert(DruckerWert wert, int32_t code) const = 0;

    // The page of the current printer in twips (1440 per inch), as the orientation turns it;
    // empty without a printer.
    virtual QSizeF seiteTwips() const = 0;

    // The painter on the current document; the document begins with the first call and lasts
    // until endeDokument. Null with the reason when the printer cannot begin.
    virtual QPainter* maler(QString* fehler) = 0;
    // The printable part of the page in the painter's coordinates (origin at its top left).
    virtual QRectF malFlaeche() const = 0;
    // The painter's dots per inch (fonts and twips map through it).
    virtual double aufloesung() const = 0;
    // Starts the next page of the open document.
    virtual bool neueSeite(QString* fehler) = 0;
    // Ends the open document, which then goes to the printer; without one it does nothing.
    virtual bool endeDokument(QString* fehler) = 0;
    // Whether a document is open.
    virtual bool dokumentOffen() const = 0;
    // Whether the current printer writes a file ("PDF-Datei").
    virtual bool druecktInDatei() const { return false; }

    // The print run on this port (Drucklauf): none yet, the one open, or the last one ended.
    const Drucklauf& lauf() const { return lauf_; }
    // Begins a run; datei is the file the run writes (a file printer needs one, a printer
    // ignores it). Runs do not nest: while a run or a document is open a new run is refused
    // ("Ein Druck läuft noch") and the open one goes on alone. False with the reason, the run
    // as it was, also when the printer cannot print.
    bool beginneLauf(const QString& datei, QString* fehler);
    // Ends the open run and answers it, ended. A run that met a failure or began no document
    // writes no file (an old file stays); otherwise an open document ends and a file printer
    // writes its file, atomically. Without an open run: the run as it is.
    const Drucklauf& beendeLauf();
    // A failure of the printout into the open run; the first one is the one told. Outside a
    // run nothing is kept.
    void notiereFehler(const QString& grund);

protected:
    // Every document the port begins counts in the open run.
    void notiereDokument();
    // What the printer does at a run's begin, end and drop; the run is still open meanwhile.
    // A printer has nothing to prepare and ends its open document either way.
    virtual bool oeffneLauf(const QString& /*datei*/, QString* /*fehler*/) { return true; }
    virtual bool schliesseLauf(QString* fehler) { return endeDokument(fehler); }
    virtual void verwirfLauf() { endeDokument(nullptr); }

private:
    Drucklauf lauf_;
};

// The installed port. Without one, a port with no printer answers: every setting fails.
PrinterPort& druckerPort();
// Installs a port (not owned; null: the port without a printer).
void setzeDruckerPort(PrinterPort* port);

// The name of a setting as protocol lines give it ("quality", "orientation", ...).
QString druckerWertName(DruckerWert wert);

} // namespace reports

namespace reports {

// The values a printer can take at all: orientation 1 or 2, a paper code that names a size,
// a bin from 1 to 15, a quality of -4 to -1 or 72 to 2400 dpi, 1 to 9999 copies.
bool wertMoeglich(DruckerWert wert, int32_t code);
// The system's texts for a printer that is missing and a value it does not take.
inline const QString KeinDruckerText = QStringLiteral("Kein Drucker installiert");
inline const QString UngueltigText = QStringLiteral("Ungültiger Eigenschaftswert");
// The printer that writes PDF files: always offered after the system's printers.
inline const QString PdfDateiName = QStringLiteral("PDF-Datei");

} // namespace reports
