#pragma once
#include "reports/PrinterPort.h"
#include <QMap>
#include <memory>

class QPrinter;

// The printer port on the program's one QPrinter (platform::drucker()): the system's printers
// and, always after them, the printer "PDF-Datei", which writes each print run as one PDF file
// (the current printer where the system has none). Pointed at a folder (tests, screenshots) it
// prints to PDF instead: the one printer is then "PDF", and every ended document becomes the next
// numbered file "Druck001.pdf", "Druck002.pdf", ... there.
namespace reports {

class QtPrinterPort : public PrinterPort {
public:
    explicit QtPrinterPort(QPrinter& drucker);
    ~QtPrinterPort() override;

    // An empty folder prints to the system's printers again.
    void setzePdfOrdner(const QString& ordner);
    QString pdfOrdner() const { return pdfOrdner_; }
    // The files written so far in the PDF folder or by the file printer, in order.
    const QStringList& pdfDateien() const { return pdfDateien_; }

    QStringList druckerNamen() const override;
    bool waehleDrucker(int index, QString* fehler) override;
    QString geraeteName() const override;
    std::optional<int32_t> lies(DruckerWert wert, QString* fehler) const override;
    bool setze(DruckerWert wert, int32_t code, QString* fehler) override;
    bool akzeptiert(DruckerWert wert, int32_t code) const override;
    QSizeF seiteTwips() const override;
    QPainter* maler(QString* fehler) override;
    QRectF malFlaeche() const override;
    double aufloesung() const override;
    bool neueSeite(QString* fehler) override;
    bool endeDokument(QString* fehler) override;
    bool dokumentOffen() const override;
    bool druecktInDatei() const override;
    bool beginneLauf(const QString& datei, QString* fehler) override;
    bool endeLauf(QString* fehler) override;
    void brecheLaufAb() override;

    static inline const QString PdfName = QStringLiteral("PDF");

private:
    bool hatDrucker() const;
    // PDF rather than paper: the folder or the file printer.
    bool pdf() const { return !pdfOrdner_.isEmpty() || dateiDrucker(); }
    // The file printer is current; a system printer chosen in the system's own set-up dialog
    // (which sets the QPrinter directly) ends that.
    bool dateiDrucker() const;
    bool dateiLauf() const { return lauf_ && druecktInDatei(); }
    // The first page of a file run, or the next one: the painter as a new document finds it.
    QPainter* naechsteSeite(QString* fehler);
    void verwirfZwischendatei();
    QPrinter& drucker_;
    std::unique_ptr<QPainter> maler_;
    QString pdfOrdner_;
    QStringList pdfDateien_;
    bool dateiDrucker_ = false;
    // The run underway; for the file printer its target, the file Qt writes meanwhile, and
    // whether the page of the last ended document is done (the next document starts a page).
    bool lauf_ = false;
    QString laufDatei_;
    QString zwischenDatei_;
    bool seiteFertig_ = false;
    // The codes as set: the printer keeps Qt's values, the job the raw codes.
    QMap<DruckerWert, int32_t> codes_;
};

// The port of the program: the Qt printer, installed as druckerPort().
QtPrinterPort& programmDruckerPort();
void installiereDruckerPort();

} // namespace reports
