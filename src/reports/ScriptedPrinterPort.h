#pragma once
#include "PrinterPort.h"
#include <QImage>
#include <QList>
#include <memory>
#include <vector>

class QPainter;

// A printer port with printers the test describes: which settings each takes, what it holds,
// and the documents printed on it (each page a picture at 96 dots per inch). With no printer
// it answers as a system without any: every setting fails.
namespace reports {

struct ScriptedDrucker {
    QString name;
    int32_t orientation = 1;
    int32_t papersize = 9;
    int32_t paperbin = 7;
    int32_t quality = -4;
    int32_t copies = 1;
    // What the printer takes; empty: every paper size of the table, every bin from 1 to 15,
    // every quality from -4 to -1 and from 72 to 2400 dpi.
    QList<int32_t> papierCodes;
    QList<int32_t> schaechte;
    QList<int32_t> qualitaeten;
    // Settings whose reading fails (a printer whose driver does not tell).
    QList<DruckerWert> unlesbar;
};

// One printed document: the pages and the settings it was printed with.
struct ScriptedDokument {
    QString drucker;
    int32_t orientation = 0;
    int32_t papersize = 0;
    int32_t copies = 0;
    std::vector<QImage> seiten;
};

class ScriptedPrinterPort : public PrinterPort {
public:
    ScriptedPrinterPort();
    ~ScriptedPrinterPort() override;

    std::vector<ScriptedDrucker> drucker;
    int aktuell = -1;   // index into drucker; -1: none current
    std::vector<ScriptedDokument> dokumente;   // the ended documents
    // Makes the next begin of a document fail (a printer that is off line).
    bool beginnScheitert = false;

    QStringList druckerNamen() const override;
    bool waehleDrucker(int index, QString* fehler) override;
    QString geraeteName() const override;
    std::optional<int32_t> lies(DruckerWert wert, QString* fehler) const override;
    bool setze(DruckerWert wert, int32_t code, QString* fehler) override;
    bool akzeptiert(DruckerWert wert, int32_t code) const override;
    QSizeF seiteTwips() const override;
    QPainter* maler(QString* fehler) override;
    QRectF malFlaeche() const override;
    double aufloesung() const override { return 96.0; }
    bool neueSeite(QString* fehler) override;
    bool endeDokument(QString* fehler) override;
    bool dokumentOffen() const override;

private:
    const ScriptedDrucker* akt() const;
    ScriptedDrucker* akt();
    std::unique_ptr<QPainter> maler_;
    ScriptedDokument offen_;
};

// The page of a paper-size code (DMPAPER number) in twips, portrait; empty for a code without a size.
QSizeF papierTwips(int32_t code);

} // namespace reports
