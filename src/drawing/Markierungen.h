#pragma once
#include "core/Bauteil.h"
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The tags drawn into the top-left corner of a composed component picture: selection and
// lock, component number, mounting group, power, and the comment on the module's weighting
// colour. The display option boxes and the detail view switch them.
namespace drawing {

// One text written onto the canvas: where, in which colour (red in the low byte), what.
struct MarkenText {
    QPoint pos;
    int32_t farbe = 0;
    QString text;
};

// The font of the tags: the picture box's "MS Sans Serif" 8.25 pt (11 pixels), else the
// nearest installed sans-serif face of that size.
QFont markenSchrift();

// Colour value of a module's weighting field for its two weightings; -1 for no field.
int32_t gewichtungsFarbe(float gewichtungD, float gewichtungS);

// The lines a comment is written in: each part between "§" on a line of its own, indented by
// three blanks.
QStringList kommentarZeilen(const QString& kommentar);

// Draws the tags of component b onto canvas. When texte is given, every text written is
// also listed there.
void zeichneMarken(QImage& canvas, int32_t b, const Bauteil& t, std::vector<MarkenText>* texte = nullptr);

} // namespace drawing
