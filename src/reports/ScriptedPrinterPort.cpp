/*
 * Plays a printer in memory: the settings live in the ScriptedDrucker that aktuell selects, and
 * each page is a QImage. maler opens a document in offen_ and paints on its last page, neueSeite
 * moves the painter to a further page, and endeDokument hands the finished document to dokumente.
 * An active maler_ is what marks a document as open, so these methods test it first.
 */
#include "ScriptedPrinterPort.h"
#include <QPageSize>
#include <QPainter>

namespace reports {

namespace {

// Pages are pictures at 96 dots per inch: 15 twips a pixel.
constexpr double TwipsJePixel = 15.0;

// Maps a setting to the member that holds it, so lies and setze share one table. Copies leaves the
// switch and takes the final return, which gives every path a result.
int32_t ScriptedDrucker::*feld(DruckerWert w)
{
    switch (w) {
    case DruckerWert::Orientation:
        return &ScriptedDrucker::orientation;
    case DruckerWert::PaperSize:
        return &ScriptedDrucker::papersize;
    case DruckerWert::PaperBin:
        return &ScriptedDrucker::paperbin;
    case DruckerWert::PrintQuality:
        return &ScriptedDrucker::quality;
    case DruckerWert::Copies:
        break;
    }
    return &ScriptedDrucker::copies;
}

} // namespace

QSizeF papierTwips(int32_t code)
{
    if (code <= 0 || code > 0xFFFF)
        return {};
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return {};
    // A point is 20 twips: A4 (code 9) is 595 x 842 points, so 11900 x 16840 twips.
    return QPageSize(id).size(QPageSize::Point) * 20.0;
}

ScriptedPrinterPort::ScriptedPrinterPort() = default;
ScriptedPrinterPort::~ScriptedPrinterPort()
{
    // offen_ is declared after maler_ and so destroyed before it; the painter has to let go of the
    // page image while that still exists.
    if (maler_ && maler_->isActive())
        maler_->end();
}

const ScriptedDrucker* ScriptedPrinterPort::akt() const
{
    return aktuell >= 0 && aktuell < static_cast<int>(drucker.size()) ? &drucker[static_cast<size_t>(aktuell)] : nullptr;
}

ScriptedDrucker* ScriptedPrinterPort::akt()
{
    return aktuell >= 0 && aktuell < static_cast<int>(drucker.size()) ? &drucker[static_cast<size_t>(aktuell)] : nullptr;
}

QStringList ScriptedPrinterPort::druckerNamen() const
{
    QStringList namen;
    for (const ScriptedDrucker& d : drucker)
        namen.append(d.name);
    return namen;
}

bool ScriptedPrinterPort::waehleDrucker(int index, QString* fehler)
{
    if (index < 0 || index >= static_cast<int>(drucker.size())) {
        if (fehler)
            *fehler = KeinDruckerText;
        return false;
    }
    aktuell = index;
    return true;
}

QString ScriptedPrinterPort::geraeteName() const
{
    const ScriptedDrucker* d = akt();
    return d ? d->name : QString();
}

std::optional<int32_t> ScriptedPrinterPort::lies(DruckerWert wert, QString* fehler) const
{
    const ScriptedDrucker* d = akt();
    // Without a printer d is null; the reason below tells this case from a setting listed as
    // unreadable.
    if (!d || d->unlesbar.contains(wert)) {
        if (fehler)
            *fehler = d ? UngueltigText : KeinDruckerText;
        return std::nullopt;
    }
    return d->*feld(wert);
}

bool ScriptedPrinterPort::akzeptiert(DruckerWert wert, int32_t code) const
{
    const ScriptedDrucker* d = akt();
    // The general range comes first, so a printer's own list can narrow it but not widen it. An
    // empty list adds no limit.
    if (!d || !wertMoeglich(wert, code))
        return false;
    switch (wert) {
    case DruckerWert::PaperSize:
        return d->papierCodes.isEmpty() || d->papierCodes.contains(code);
    case DruckerWert::PaperBin:
        return d->schaechte.isEmpty() || d->schaechte.contains(code);
    case DruckerWert::PrintQuality:
        return d->qualitaeten.isEmpty() || d->qualitaeten.contains(code);
    default:
        return true;
    }
}

bool ScriptedPrinterPort::setze(DruckerWert wert, int32_t code, QString* fehler)
{
    ScriptedDrucker* d = akt();
    if (!d || !akzeptiert(wert, code)) {
        if (fehler)
            *fehler = d ? UngueltigText : KeinDruckerText;
        return false;
    }
    d->*feld(wert) = code;
    return true;
}

QSizeF ScriptedPrinterPort::seiteTwips() const
{
    const ScriptedDrucker* d = akt();
    if (!d)
        return {};
    const QSizeF s = papierTwips(d->papersize);
    // papierTwips answers portrait; landscape (2) swaps the sides, A4 becoming 16840 x 11900.
    return d->orientation == 2 ? s.transposed() : s;
}

QPainter* ScriptedPrinterPort::maler(QString* fehler)
{
    // Repeated calls answer the same painter, so one document counts once in the run.
    if (maler_ && maler_->isActive())
        return maler_.get();
    const QSizeF s = seiteTwips();
    // A paper code without a size fails here as well, since no page image could be made from it.
    if (!akt() || s.isEmpty() || beginnScheitert) {
        const QString grund = akt() ? QStringLiteral("Der Drucker kann nicht beginnen") : KeinDruckerText;
        notiereFehler(grund);
        if (fehler)
            *fehler = grund;
        return nullptr;
    }
    // Counted only after the checks, so a failed begin does not count as a document.
    notiereDokument();
    const ScriptedDrucker& d = *akt();
    // The settings are copied at the begin; a later setze does not change what this document
    // records.
    offen_ = ScriptedDokument{d.name, d.orientation, d.papersize, d.copies, {}};
    // At 15 twips a pixel, A4 portrait gives 793.3 x 1122.7, rounded to 793 x 1123 pixels.
    offen_.seiten.emplace_back((s / TwipsJePixel).toSize(), QImage::Format_RGB32);
    offen_.seiten.back().fill(Qt::white);
    maler_ = std::make_unique<QPainter>(&offen_.seiten.back());
    return maler_.get();
}

QRectF ScriptedPrinterPort::malFlaeche() const
{
    return QRectF(QPointF(0, 0), seiteTwips() / TwipsJePixel);
}

bool ScriptedPrinterPort::neueSeite(QString* fehler)
{
    if (!maler_ || !maler_->isActive()) {
        notiereFehler(QStringLiteral("Kein Dokument offen"));
        if (fehler)
            *fehler = QStringLiteral("Kein Dokument offen");
        return false;
    }
    // The painter must leave the old page before push_back, which may move the images in memory.
    // begin then starts on the new page with default pen, font and transformation, so the caller
    // has to set its own again.
    maler_->end();
    // The new page copies the size of the one before, so a document keeps one format even if the
    // settings change meanwhile.
    QImage seite(offen_.seiten.back().size(), QImage::Format_RGB32);
    seite.fill(Qt::white);
    offen_.seiten.push_back(seite);
    maler_->begin(&offen_.seiten.back());
    return true;
}

bool ScriptedPrinterPort::endeDokument(QString*)
{
    // Nothing open counts as success, so a run can be closed after its last document has already
    // ended.
    if (!maler_ || !maler_->isActive())
        return true;
    // The painter ends before the pages are moved out of offen_, as it paints on one of them.
    maler_->end();
    maler_.reset();
    dokumente.push_back(std::move(offen_));
    offen_ = {};
    return true;
}

bool ScriptedPrinterPort::dokumentOffen() const
{
    return maler_ && maler_->isActive();
}

} // namespace reports
