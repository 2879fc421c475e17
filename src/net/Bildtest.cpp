/*
 * Runs a picture through two byte tables in a chain: bild1 stays as loaded, brightness makes bild2
 * from it, contrast makes bild3 from bild2. Each slider step starts from the picture before it, so
 * repeated moves do not add up. Both steps share one table field, which has to be filled before
 * MakeBitmap runs.
 */
#include "Bildtest.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include "platform/Ui.h"
#include <QImageReader>

namespace net {

int bitsProPixel(const QImage& bild) { return bild.isNull() ? 0 : bild.depth(); }

void Bildtest::lade(const QString& pfad)
{
    // Read through the platform's walk, decoded from memory.
    QByteArray bytes;
    // A failed read or decode returns before any assignment, so pictures loaded earlier stay.
    if (!platform::readFileBytes(platform::resolvePath(pfad), bytes))
        return;
    QBuffer puffer(&bytes);
    QImageReader leser(&puffer);
    QImage b = leser.read();
    if (b.isNull())
        return;
    // Gives all three pictures the 24-bit depth and equal layout that MakeBitmap checks for.
    b.convertTo(QImage::Format_RGB888);
    bild1 = b;
    bild2 = b;
    bild3 = b;
}

namespace {

QString captionText(int hell, int kontr)
{
    return QStringLiteral("Bri:") + zahlTextL(hell) + QStringLiteral(" Kon:") + zahlTextL(kontr);
}

} // namespace

void Bildtest::HScroll1_Change(int v)
{
    HScroll1 = v;
    caption = captionText(HScroll1, HScroll2);
    tabelle = drawing::helligkeitsTabelle(v);
    MakeBitmap(bild2, bild1);
    // bild3 is derived from bild2, so it is rebuilt with the unchanged contrast value; afterwards
    // tabelle holds the contrast table.
    HScroll2_Change(HScroll2);
}

void Bildtest::HScroll2_Change(int v)
{
    HScroll2 = v;
    caption = captionText(HScroll1, HScroll2);
    tabelle = drawing::kontrastTabelle(v);
    MakeBitmap(bild3, bild2);
}

void Bildtest::MakeBitmap(QImage& ziel, const QImage& quelle)
{
    if (ziel.isNull() || quelle.isNull())
        return;
    const int bits = bitsProPixel(ziel);
    if (bits != 24) {
        if (antwort == 0) {
            // Set before the boxes open, so a call arriving meanwhile neither asks again nor
            // changes a picture.
            antwort = 1;
            platform::ui().messageBox(bildtesttext::Nur24Bit + zahlTextL(bits), platform::MsgButtons::Ok,
                                      platform::MsgIcon::None, programmTitel(), 1);
            platform::ui().messageBox(bildtesttext::NichtKorrekt, platform::MsgButtons::Ok, platform::MsgIcon::None,
                                      programmTitel(), 1);
            schreibProt(bildtesttext::Warnung);
            const int a = platform::ui().messageBox(bildtesttext::Versuchen, platform::MsgButtons::YesNo,
                                                    platform::MsgIcon::None, programmTitel(), 1);
            antwort = a == platform::Yes ? 6 : 1;
        } else {
            schreibProt(QStringLiteral("MakeBitmap nur 24bit...(hat") + zahlTextL(bits) + QLatin1Char(')'));
        }
        // After Yes (6) later calls only log the depth and go on; after No (1) they log it and
        // stop here.
        if (antwort == 1)
            return;
    }
    // Bytes of one picture are read at the places of the other: only the same size and
    // layout keep every read inside the source.
    if (ziel.size() != quelle.size() || ziel.format() != quelle.format() ||
        ziel.bytesPerLine() != quelle.bytesPerLine())
        return;
    if (ziel.format() == QImage::Format_RGB888) {
        drawing::MakeBitmap(ziel, quelle, tabelle);
        return;
    }
    // Counts bytes, not pixels, padding included: a 32-bit line of 10 pixels has 40.
    const qsizetype breite = ziel.bytesPerLine();
    for (int y = 0; y < ziel.height(); ++y) {
        uchar* z = ziel.scanLine(y);
        const uchar* s = quelle.constScanLine(y);
        for (qsizetype x = 0; x < breite; ++x)
            z[x] = tabelle[s[x]];
    }
}

} // namespace net
