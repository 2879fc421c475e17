#pragma once
#include <QIcon>

// The pictures of the quick tool bar's buttons, drawn in code.
namespace app {

QIcon symbolPapierkorb();
QIcon symbolUndo();
QIcon symbolVerteilen();
QIcon symbolGruppen();
QIcon symbolMontieren();
// The program's own sign: a roof with solar modules (about box, window icon).
QPixmap programmBild(int groesse);

} // namespace app
