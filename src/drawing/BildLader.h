#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace drawing {

// One line of the picture substitute table: a picture name and the name to use instead.
struct ErsatzBild {
    QString Name;
    QString Ersatz;
};

// The component pictures loaded so far and the substitute table. Both live for the whole run.
struct BildSpeicher {
    // Picture cache, 1-based: entry i is the picture Img[i] under the name ImgNames[i];
    // element 0 holds no picture (the empty name) and is no entry. A name beginning with "@"
    // is the quarter-turned copy of the picture of the rest of the name.
    std::vector<QImage> Img = std::vector<QImage>(1);
    QStringList ImgNames = QStringList(QString());
    int32_t ImgZahl = 0;

    // Substitute table from ErsatzBilder.txt, 1-based (element 0 unused).
    std::vector<ErsatzBild> ErsatzBildListe = std::vector<ErsatzBild>(1);
    int32_t ErsatzBildZahl = 0;

    // Working picture: the unturned picture before a quarter turn.
    QImage PDreh;
};

} // namespace drawing

// Puts the picture of a component picture name into target. The name is first mapped by the
// fixed alias list; then the cache, the picture file of the component folder, the substitute
// table and, for names beginning with "@" (or ending in "Q"), the quarter-turned picture of
// the rest are tried; the last resort is the warning picture "vorsicht". A picture file that
// cannot be read counts as missing. On return name holds the name under which the picture
// was found and cached. An empty name gives an empty picture and caches nothing.
void doLoadPicture(QImage& target, QString& name);

// Reads the substitute table from "<NetzWerkPfad>settings\ErsatzBilder.txt", else from
// "<NetzWerkPfad>bauteile\ErsatzBilder.txt"; lines "name=substitute".
void LoadErsatzBilder();
// The substitute of the first table line whose name equals name ignoring case; name itself
// when there is none.
QString suchErsatzBild(const QString& name);

// Forgets the first cached picture named name or "*" + name; the next request reads the
// file again.
void removeFromImgNames(const QString& name);

// The picture turned a quarter turn clockwise (width and height swapped).
QImage dreheBild(const QImage& source);

// path when the file exists, else the empty text.
QString Bild(const QString& path);
