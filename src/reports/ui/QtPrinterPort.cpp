#include "QtPrinterPort.h"
#include "platform/ui/Drucker.h"
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

// Windows bin codes run one above Qt's paper sources (DMBIN_UPPER 1 is QPrinter::Upper 0).
QPrinter::PaperSource alsQuelle(int32_t code)
{
    return static_cast<QPrinter::PaperSource>(code - 1);
}

} // namespace

QtPrinterPort::QtPrinterPort(QPrinter& drucker) : drucker_(drucker) {}

QtPrinterPort::~QtPrinterPort()
{
    if (maler_ && maler_->isActive())
        maler_->end();
}

void QtPrinterPort::setzePdfOrdner(const QString& ordner)
{
    pdfOrdner_ = ordner;
    if (ordner.isEmpty()) {
        drucker_.setOutputFileName(QString());
        drucker_.setOutputFormat(QPrinter::NativeFormat);
        const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
        if (!standard.isNull())
            drucker_.setPrinterName(standard.printerName());
    } else {
        drucker_.setOutputFormat(QPrinter::PdfFormat);
    }
}

bool QtPrinterPort::hatDrucker() const
{
    return !pdfOrdner_.isEmpty() || !drucker_.printerName().isEmpty();
}

QStringList QtPrinterPort::druckerNamen() const
{
    if (!pdfOrdner_.isEmpty())
        return {PdfName};
    return QPrinterInfo::availablePrinterNames();
}

bool QtPrinterPort::waehleDrucker(int index, QString* fehler)
{
    const QStringList namen = druckerNamen();
    if (index < 0 || index >= namen.size()) {
        if (fehler)
            *fehler = KeinDruckerText;
        return false;
    }
    if (dokumentOffen()) {
        if (fehler)
            *fehler = QStringLiteral("Ein Druck läuft noch");
        return false;
    }
    if (pdfOrdner_.isEmpty())
        drucker_.setPrinterName(namen.at(index));
    return true;
}

QString QtPrinterPort::geraeteName() const
{
    return pdfOrdner_.isEmpty() ? drucker_.printerName() : PdfName;
}

std::optional<int32_t> QtPrinterPort::lies(DruckerWert wert, QString* fehler) const
{
    if (!hatDrucker()) {
        if (fehler)
            *fehler = KeinDruckerText;
        return std::nullopt;
    }
    switch (wert) {
    case DruckerWert::Orientation:
        return drucker_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    case DruckerWert::PaperSize: {
        const QPageSize::PageSizeId id = drucker_.pageLayout().pageSize().id();
        const int32_t code = codes_.value(wert, 0);
        if (code > 0 && QPageSize::id(code) == id)
            return code;
        return QPageSize::windowsId(id);
    }
    case DruckerWert::PaperBin:
        return codes_.value(wert, static_cast<int32_t>(drucker_.paperSource()) + 1);
    case DruckerWert::PrintQuality:
        return codes_.value(wert, drucker_.resolution());
    case DruckerWert::Copies:
        return drucker_.copyCount();
    }
    return std::nullopt;
}

bool QtPrinterPort::akzeptiert(DruckerWert wert, int32_t code) const
{
    if (!hatDrucker() || !wertMoeglich(wert, code))
        return false;
    if (!pdfOrdner_.isEmpty())
        return true;
    const QPrinterInfo info(drucker_);
    switch (wert) {
    case DruckerWert::PaperSize: {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        for (const QPageSize& s : info.supportedPageSizes())
            if (s.id() == id)
                return true;
        return false;
    }
    case DruckerWert::PaperBin:
        // Qt tells a printer's bins on Windows only; elsewhere every bin is taken and the
        // printer's driver picks the nearest.
        return true;
    case DruckerWert::PrintQuality: {
        if (code < 0)
            return true;
        const QList<int> aufloesungen = info.supportedResolutions();
        return aufloesungen.isEmpty() || aufloesungen.contains(code);
    }
    default:
        return true;
    }
}

bool QtPrinterPort::setze(DruckerWert wert, int32_t code, QString* fehler)
{
    if (!hatDrucker() || !akzeptiert(wert, code)) {
        if (fehler)
            *fehler = hatDrucker() ? UngueltigText : KeinDruckerText;
        return false;
    }
    switch (wert) {
    case DruckerWert::Orientation:
        drucker_.setPageOrientation(code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        break;
    case DruckerWert::PaperSize:
        if (!drucker_.setPageSize(QPageSize(QPageSize::id(code)))) {
            if (fehler)
                *fehler = UngueltigText;
            return false;
        }
        break;
    case DruckerWert::PaperBin:
        drucker_.setPaperSource(alsQuelle(code));
        break;
    case DruckerWert::PrintQuality:
        // Draft to high (-1..-4) leave the resolution to the printer; dots per inch set it.
        if (code > 0)
            drucker_.setResolution(code);
        break;
    case DruckerWert::Copies:
        drucker_.setCopyCount(code);
        break;
    }
    codes_[wert] = code;
    return true;
}

QSizeF QtPrinterPort::seiteTwips() const
{
    if (!hatDrucker())
        return {};
    return drucker_.pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
}

QPainter* QtPrinterPort::maler(QString* fehler)
{
    if (maler_ && maler_->isActive())
        return maler_.get();
    if (!hatDrucker()) {
        if (fehler)
            *fehler = KeinDruckerText;
        return nullptr;
    }
    QString datei;
    if (!pdfOrdner_.isEmpty()) {
        const QDir ordner(pdfOrdner_);
        for (int n = static_cast<int>(pdfDateien_.size()) + 1;; ++n) {
            datei = ordner.filePath(QStringLiteral("Druck%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
            if (!QFileInfo::exists(datei))
                break;
        }
        drucker_.setOutputFormat(QPrinter::PdfFormat);
        drucker_.setOutputFileName(datei);
    }
    auto p = std::make_unique<QPainter>();
    if (!p->begin(&drucker_)) {
        if (fehler)
            *fehler = datei.isEmpty() ? QStringLiteral("Der Drucker kann nicht beginnen")
                                      : QStringLiteral("Die Datei kann nicht angelegt werden: ") + datei;
        return nullptr;
    }
    if (!datei.isEmpty())
        pdfDateien_.append(datei);
    maler_ = std::move(p);
    return maler_.get();
}

QRectF QtPrinterPort::malFlaeche() const
{
    return QRectF(QPointF(0, 0), drucker_.pageLayout().paintRectPixels(drucker_.resolution()).size());
}

double QtPrinterPort::aufloesung() const
{
    return drucker_.resolution();
}

bool QtPrinterPort::neueSeite(QString* fehler)
{
    if (!dokumentOffen() || !drucker_.newPage()) {
        if (fehler)
            *fehler = QStringLiteral("Keine neue Seite möglich");
        return false;
    }
    return true;
}

bool QtPrinterPort::endeDokument(QString* fehler)
{
    if (!dokumentOffen())
        return true;
    const bool ok = maler_->end();
    maler_.reset();
    if (!ok && fehler)
        *fehler = QStringLiteral("Der Druck konnte nicht abgeschlossen werden");
    return ok;
}

bool QtPrinterPort::dokumentOffen() const
{
    return maler_ && maler_->isActive();
}

QtPrinterPort& programmDruckerPort()
{
    static QtPrinterPort port(platform::drucker());
    return port;
}

void installiereDruckerPort()
{
    setzeDruckerPort(&programmDruckerPort());
}

} // namespace reports
