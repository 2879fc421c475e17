#pragma once
#include "reports/PrinterPort.h"
#include <QMap>
#include <memory>

class QPrinter;

// The printer port on the program's one QPrinter (platform::drucker()): the system's printers
// and, always after them, the printer "PDF-Datei", which writes each print run as one PDF file
// (the current printer where the system has none).
namespace reports {

class QtPrinterPort : public PrinterPort {
public:
    explicit QtPrinterPort(QPrinter& drucker);
    ~QtPrinterPort() override;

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

protected:
    bool oeffneLauf(const QString& datei, QString* fehler) override;
    bool schliesseLauf(QString* fehler) override;
    void verwirfLauf() override;

private:
    bool hatDrucker() const;
    // The file printer is current; a system printer chosen in the system's own set-up dialog
    // (which sets the QPrinter directly) ends that.
    bool dateiDrucker() const;
    // A run of the file printer is open: its documents are the pages of one file.
    bool dateiLauf() const { return lauf().offen() && druecktInDatei(); }
    // The first page of a file run, or the next one: the painter as a new document finds it.
    QPainter* naechsteSeite(QString* fehler);
    void verwirfZwischendatei();
    QPrinter& drucker_;
    std::unique_ptr<QPainter> maler_;
    bool dateiDrucker_ = false;
    // A file run: the file Qt writes meanwhile (the run's file is replaced only by the whole
    // of it at the end), and whether the page of the last ended document is done (the next
    // document starts a page).
    QString zwischenDatei_;
    bool seiteFertig_ = false;
    // The codes as set: the printer keeps Qt's values, the job the raw codes.
    QMap<DruckerWert, int32_t> codes_;
};

// The port of the program: the Qt printer, installed as druckerPort().
QtPrinterPort& programmDruckerPort();
void installiereDruckerPort();

} // namespace reports
