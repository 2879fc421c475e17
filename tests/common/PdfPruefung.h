#pragma once
#include <QSizeF>
#include <QString>
#include <vector>

// What poppler's tools (poppler-utils) tell of a PDF file, for the tests of printouts.
namespace testsupport {

struct PdfSeite {
    QSizeF punkte;       // the page's size in points, rounded to whole ones (A4: 595 x 842)
    bool tinte = false;  // whether anything but white is on it, rendered at 20 dpi
};

// The pages of the file in order; empty when pdfinfo cannot read it.
std::vector<PdfSeite> pdfSeiten(const QString& pdf);
// The file's text as pdftotext -layout gives it.
QString pdfText(const QString& pdf);

} // namespace testsupport
