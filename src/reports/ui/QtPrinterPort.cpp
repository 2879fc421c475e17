/*
 * Drives one QPrinter either as a system printer or as a printer that writes PDF files. On a
 * system printer each document is a job of its own: maler() begins a painter, neueSeite() adds
 * pages and endeDokument() ends the painter. In a file run one painter stays open across the
 * documents until the run is closed or dropped; endeDokument() then only marks the page as done,
 * and the next maler() call starts a new one. The pages go to a temporary file whose bytes reach
 * the target in schliesseLauf(). For the file printer oeffneLauf() has to come before the first
 * maler() call.
 */
#include "QtPrinterPort.h"
#include "platform/Dateitor.h"
#include "platform/TextFile.h"
#include "platform/ui/Drucker.h"
#include <QFile>
#include <QTemporaryFile>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

// The print job's bin codes run one above Qt's paper sources (DMBIN_UPPER 1 is QPrinter::Upper 0).
QPrinter::PaperSource alsQuelle(int32_t code)
{
    return static_cast<QPrinter::PaperSource>(code - 1);
}

} // namespace

QtPrinterPort::QtPrinterPort(QPrinter& drucker) : drucker_(drucker)
{
    // Where the system has no printer, the file printer is the current one.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        dateiDrucker_ = true;
        drucker_.setOutputFormat(QPrinter::PdfFormat);
    }
}

QtPrinterPort::~QtPrinterPort()
{
    // The painter ends first, as it still writes to the temporary file that the next step removes.
    if (maler_ && maler_->isActive())
        maler_->end();
    verwirfZwischendatei();
}

bool QtPrinterPort::dateiDrucker() const
{
    // The flag records the choice, but the QPrinter's own state can overrule it: once it has
    // native output and a printer name, the second test fails and the file printer no longer
    // counts as current, although the flag stays true.
    return dateiDrucker_ && (drucker_.outputFormat() == QPrinter::PdfFormat || drucker_.printerName().isEmpty());
}

bool QtPrinterPort::hatDrucker() const
{
    return dateiDrucker() || !drucker_.printerName().isEmpty();
}

QStringList QtPrinterPort::druckerNamen() const
{
    // The file entry has to stay last: waehleDrucker() recognises it by its index alone.
    return QPrinterInfo::availablePrinterNames() << PdfDateiName;
}

bool QtPrinterPort::waehleDrucker(int index, QString* fehler)
{
    const QStringList namen = druckerNamen();
    if (index < 0 || index >= namen.size()) {
        if (fehler)
            *fehler = KeinDruckerText;
        return false;
    }
    const bool datei = index == namen.size() - 1;
    // Worked out ahead of the lock below, so that choosing the current printer again succeeds even
    // while a run is open.
    const bool gleich = datei ? dateiDrucker() : !dateiDrucker() && drucker_.printerName() == namen.at(index);
    // A run keeps its printer: the documents it has printed and will print belong together.
    if (!gleich && (dokumentOffen() || lauf().offen())) {
        if (fehler)
            *fehler = QStringLiteral("Ein Druck läuft noch");
        return false;
    }
    if (gleich)
        return true;
    dateiDrucker_ = datei;
    if (datei) {
        drucker_.setOutputFormat(QPrinter::PdfFormat);
    } else {
        // QPrinter prints to a file as long as it has an output file name, so the name of an
        // earlier PDF run must go before a system printer is used.
        drucker_.setOutputFileName(QString());
        drucker_.setOutputFormat(QPrinter::NativeFormat);
        drucker_.setPrinterName(namen.at(index));
    }
    return true;
}

QString QtPrinterPort::geraeteName() const
{
    return dateiDrucker() ? PdfDateiName : drucker_.printerName();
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
        // The raw code is given back only while it still stands for the printer's page size. If 9
        // (A4) was set and the QPrinter has since been changed to A5, the ids differ and the
        // answer is A5's own Windows code, 11.
        const int32_t code = codes_.value(wert, 0);
        if (code > 0 && QPageSize::id(code) == id)
            return code;
        return QPageSize::windowsId(id);
    }
    case DruckerWert::PaperBin:
        // The + 1 undoes the shift of alsQuelle() when no code has been set yet.
        return codes_.value(wert, static_cast<int32_t>(drucker_.paperSource()) + 1);
    case DruckerWert::PrintQuality:
        return codes_.value(wert, drucker_.resolution());
    case DruckerWert::Copies:
        // The copy count of a file printer lives in codes_ only, since setze() does not pass it
        // on; a system printer is asked itself, so a count changed directly on the QPrinter shows
        // up here.
        return dateiDrucker() ? codes_.value(wert, drucker_.copyCount()) : drucker_.copyCount();
    }
    return std::nullopt;
}

bool QtPrinterPort::akzeptiert(DruckerWert wert, int32_t code) const
{
    if (!hatDrucker() || !wertMoeglich(wert, code))
        return false;
    if (dateiDrucker())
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
        // An empty list means that the printer names no resolutions, so there is nothing to refuse
        // a code by.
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
    // A PDF takes a page of another size or orientation for its next page, while its painter is
    // open; bin, quality and copies mean nothing to a file, and its pages keep one resolution.
    const bool pdfOffen = dateiDrucker() && maler_ && maler_->isActive();
    switch (wert) {
    case DruckerWert::Orientation:
        drucker_.setPageOrientation(code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        break;
    case DruckerWert::PaperSize:
        // A size the printer refuses returns before codes_ is written, so lies() goes on reporting
        // the earlier one.
        if (!drucker_.setPageSize(QPageSize(QPageSize::id(code)))) {
            if (fehler)
                *fehler = UngueltigText;
            return false;
        }
        break;
    case DruckerWert::PaperBin:
        if (!pdfOffen)
            drucker_.setPaperSource(alsQuelle(code));
        break;
    case DruckerWert::PrintQuality:
        // Draft to high (-1..-4) leave the resolution to the printer; dots per inch set it.
        if (code > 0 && !pdfOffen)
            drucker_.setResolution(code);
        break;
    case DruckerWert::Copies:
        if (!dateiDrucker())
            drucker_.setCopyCount(code);
        break;
    }
    // Stored even where the printer itself was left alone, such as copies for a file or a quality
    // level below 0, so that lies() returns the code the caller set.
    codes_[wert] = code;
    return true;
}

QSizeF QtPrinterPort::seiteTwips() const
{
    if (!hatDrucker())
        return {};
    // A point is 20 twips: a page of 595 by 842 points gives 11900 by 16840.
    return drucker_.pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
}

QPainter* QtPrinterPort::maler(QString* fehler)
{
    // While a document is open, repeated calls return the same painter and start no page. After
    // endeDokument() in a file run the painter is still active but its page is done, so this call
    // opens the next document.
    if (maler_ && maler_->isActive())
        return seiteFertig_ ? naechsteSeite(fehler) : maler_.get();
    const auto scheitert = [&](const QString& grund) -> QPainter* {
        notiereFehler(grund);
        if (fehler)
            *fehler = grund;
        return nullptr;
    };
    if (!hatDrucker())
        return scheitert(KeinDruckerText);
    QString datei;
    if (dateiDrucker()) {
        // The file comes from the run: without one there is no name to write to.
        if (!dateiLauf())
            return scheitert(QStringLiteral("Für den Druck in eine PDF-Datei ist keine Datei gewählt"));
        datei = zwischenDatei_;
        // Set again because dateiDrucker() also holds for a printer without a name whose format is
        // not PDF.
        drucker_.setOutputFormat(QPrinter::PdfFormat);
        drucker_.setOutputFileName(datei);
    }
    // Kept local until begin() succeeds, so a failed start leaves no half-begun painter in maler_.
    auto p = std::make_unique<QPainter>();
    if (!p->begin(&drucker_)) {
        return scheitert(datei.isEmpty() ? QStringLiteral("Der Drucker kann nicht beginnen")
                                         : QStringLiteral("Die Datei kann nicht angelegt werden: ") + datei);
    }
    maler_ = std::move(p);
    // This saved state is the clean one for each document. It is paired with one restore(), done
    // by endeDokument() or, if the document is still open, by schliesseLauf() or verwirfLauf().
    if (dateiLauf())
        maler_->save();
    seiteFertig_ = false;
    notiereDokument();
    return maler_.get();
}

QPainter* QtPrinterPort::naechsteSeite(QString* fehler)
{
    // On failure seiteFertig_ stays true, so the next maler() call tries for a new page again.
    if (!drucker_.newPage()) {
        const QString grund = QStringLiteral("Keine neue Seite möglich");
        notiereFehler(grund);
        if (fehler)
            *fehler = grund;
        return nullptr;
    }
    // Each document of the run begins with the painter as a fresh one would be.
    maler_->save();
    seiteFertig_ = false;
    notiereDokument();
    return maler_.get();
}

QRectF QtPrinterPort::malFlaeche() const
{
    // Only the size is taken, because the painter's origin already lies at the corner of the
    // printable area.
    return QRectF(QPointF(0, 0), drucker_.pageLayout().paintRectPixels(drucker_.resolution()).size());
}

double QtPrinterPort::aufloesung() const
{
    return drucker_.resolution();
}

bool QtPrinterPort::neueSeite(QString* fehler)
{
    // Adds a page within the open document; the painter's state carries over. Between two
    // documents of a file run it is refused, since maler() starts that page itself.
    if (!dokumentOffen() || !drucker_.newPage()) {
        const QString grund = QStringLiteral("Keine neue Seite möglich");
        notiereFehler(grund);
        if (fehler)
            *fehler = grund;
        return false;
    }
    return true;
}

bool QtPrinterPort::endeDokument(QString* fehler)
{
    // Ending when no document is open counts as success, so callers may do it twice.
    if (!dokumentOffen())
        return true;
    if (dateiLauf()) {
        // The document is a page of the run's file; the page is done, the file goes on.
        maler_->restore();
        seiteFertig_ = true;
        return true;
    }
    const bool ok = maler_->end();
    // Dropped whether or not end() succeeded, so the next maler() call begins a new job.
    maler_.reset();
    if (!ok) {
        const QString grund = QStringLiteral("Der Druck konnte nicht abgeschlossen werden");
        notiereFehler(grund);
        if (fehler)
            *fehler = grund;
    }
    return ok;
}

bool QtPrinterPort::dokumentOffen() const
{
    return maler_ && maler_->isActive() && !seiteFertig_;
}

bool QtPrinterPort::druecktInDatei() const
{
    return dateiDrucker();
}

bool QtPrinterPort::oeffneLauf(const QString& datei, QString* fehler)
{
    if (!druecktInDatei())
        return true;
    const auto scheitert = [&](const QString& grund) {
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (datei.isEmpty())
        return scheitert(QStringLiteral("Für den Druck in eine PDF-Datei ist keine Datei gewählt"));
    // Qt writes the file as it prints; the target is replaced only by the whole file.
    QTemporaryFile zwischen(QDir::temp().filePath(QStringLiteral("tegrion-druck-XXXXXX.pdf")));
    // The file must outlive this QTemporaryFile, which only supplies a unique name for the painter
    // to write to; verwirfZwischendatei() removes it later.
    zwischen.setAutoRemove(false);
    if (!zwischen.open())
        return scheitert(QStringLiteral("Die Zwischendatei kann nicht angelegt werden: ") + zwischen.errorString());
    zwischenDatei_ = zwischen.fileName();
    seiteFertig_ = false;
    return true;
}

bool QtPrinterPort::schliesseLauf(QString* fehler)
{
    // On a system printer the ended documents are already out as jobs, so at most the one still
    // open is left to end.
    if (!dateiLauf())
        return endeDokument(fehler);
    const auto scheitert = [&](const QString& grund) {
        verwirfZwischendatei();
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (!maler_ || !maler_->isActive())
        return scheitert(QStringLiteral("Es wurde keine Seite gedruckt"));
    if (!seiteFertig_)
        maler_->restore();
    seiteFertig_ = false;
    // The PDF is complete only after end(), so reading the temporary file has to wait for it. If a
    // step from here on fails, scheitert() removes the temporary file and reports the reason.
    const bool ok = maler_->end();
    maler_.reset();
    if (!ok)
        return scheitert(QStringLiteral("Die PDF-Datei konnte nicht abgeschlossen werden"));
    QByteArray inhalt;
    QString grund;
    if (!platform::readFileBytes(zwischenDatei_, inhalt, &grund))
        return scheitert(grund);
    if (!platform::writeFileAtomic(lauf().datei, inhalt, &grund))
        return scheitert(grund);
    verwirfZwischendatei();
    return true;
}

void QtPrinterPort::verwirfLauf()
{
    // What a system printer has been given cannot be taken back here; an open document is simply
    // ended. A file run is thrown away whole, and its target is not written.
    if (!dateiLauf()) {
        endeDokument(nullptr);
        return;
    }
    if (maler_ && maler_->isActive()) {
        if (!seiteFertig_)
            maler_->restore();
        maler_->end();
    }
    maler_.reset();
    seiteFertig_ = false;
    verwirfZwischendatei();
}

void QtPrinterPort::verwirfZwischendatei()
{
    if (!zwischenDatei_.isEmpty())
        platform::entferneDatei(zwischenDatei_);
    // With the name cleared a further call, such as the destructor's after a closed run, removes
    // nothing.
    zwischenDatei_.clear();
}

QtPrinterPort& programmDruckerPort()
{
    // Built at the first call and the same object from then on, so installiereDruckerPort()
    // installs the very port that other callers get.
    static QtPrinterPort port(platform::drucker());
    return port;
}

void installiereDruckerPort()
{
    setzeDruckerPort(&programmDruckerPort());
}

} // namespace reports
