#pragma once
#include "StreamWrite.h"
#include <QByteArray>
#include <QString>

// The user's trash as the desktop's trash convention places it, reached by descriptors only: the
// entry is moved out of the folder the door holds, never walked to again by a path. The door's
// inDenPapierkorb (Dateitor.h) is the entry point.
namespace platform {

// Moves the entry name of the held folder ordner (a link as the link; pfad its path, for the
// record and the messages) into the user's trash: the home trash ($XDG_DATA_HOME/Trash, else
// $HOME/.local/share/Trash) where it lies on the same mount as ordner, else $topdir/.Trash-<uid>
// at the top of ordner's mount. Each trash folder (the trash, files/, info/) is opened without
// following a link, made 0700 where missing and refused where it is not the user's own or anyone
// else may read, write or search it. The record info/<name>.trashinfo is made exclusively and
// written before the move and removed again where the move fails; the move is one renameat, never
// a copy (another file system: refused). False with the German reason where nothing moved.
bool verschiebeInPapierkorb(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& pfad,
                            QString* fehler);

} // namespace platform
