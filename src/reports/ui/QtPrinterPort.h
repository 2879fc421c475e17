#pragma once
#include "reports/PrinterPort.h"
#include <QMap>
#include <memory>

class QPrinter;

// The printer port on the program's one QPrinter (platform::drucker()). Pointed at a folder,
// it prints to PDF instead: the one printer is then "PDF", and every ended document becomes
// the next numbered file "Druck001.pdf", "Druck002.pdf", ... there (tests, screenshots, and
// machines without a printer).
namespace reports {

class QtPrinterPort : public PrinterPort {
public:
    explicit QtPrinterPort(QPrinter& drucker);
    ~QtPrinterPort() override;

    // An empty folder prints to the system's printers again.
    void setzePdfOrdner(const QString& ordner);
    QString pdfOrdner() const { return pdfOrdner_; }
    // The files written so far in the PDF folder, in order.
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

    static inline const QString PdfName = QStringLiteral("PDF");

private:
    bool hatDrucker() const;
    QPrinter& drucker_;
    std::unique_ptr<QPainter> maler_;
    QString pdfOrdner_;
    QStringList pdfDateien_;
    // The codes as set: the printer keeps Qt's values, the job the raw codes.
    QMap<DruckerWert, int32_t> codes_;
};

// The port of the program: the Qt printer, installed as druckerPort().
QtPrinterPort& programmDruckerPort();
void installiereDruckerPort();

} // namespace reports
