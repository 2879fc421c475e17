/*
 * Runs poppler's command line tools as child processes and turns what they print or draw into page
 * sizes, ink flags and text. All calls go through one helper that returns an empty string on
 * failure, so a failed tool looks like one that printed nothing. The page list comes from pdfinfo
 * alone; the pictures of pdftoppm only fill in the ink flag by position.
 */
#include "PdfPruefung.h"
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace testsupport {

namespace {

QString lauf(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool hatTinte(const QImage& bild)
{
    // White is 255; the limit of 240 keeps near-white shades from counting as ink. A picture that
    // could not be loaded has no pixels and so no ink.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 240)
                return true;
    return false;
}

} // namespace

std::vector<PdfSeite> pdfSeiten(const QString& pdf)
{
    std::vector<PdfSeite> seiten;
    const QString info = lauf(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("100000"), pdf});
    // For example "Page    1 size: 595.276 x 841.89 pts" gives 595 x 842 after rounding.
    static const QRegularExpression groesse(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                            QRegularExpression::MultilineOption);
    for (auto it = groesse.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        seiten.push_back({QSizeF(std::round(m.captured(1).toDouble()), std::round(m.captured(2).toDouble())), false});
    }
    if (seiten.empty())
        return seiten;
    QTemporaryDir bilder;
    lauf(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
                                      bilder.filePath(QStringLiteral("s"))});
    // pdftoppm numbers the pictures with as many digits as the last page needs.
    const QStringList dateien = QDir(bilder.path()).entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name);
    // A page without a picture keeps tinte false.
    for (int i = 0; i < dateien.size() && i < static_cast<int>(seiten.size()); ++i)
        seiten[static_cast<size_t>(i)].tinte = hatTinte(QImage(bilder.filePath(dateien[i])));
    return seiten;
}

QString pdfText(const QString& pdf)
{
    return lauf(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace testsupport
