#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// Data files are Windows-1252 text; inside the program texts are QString.
QString fromCp1252(const QByteArray& bytes);
// The same into `ziel`: its own characters are overwritten when it holds them alone and has
// room, so that decoding over an old value of about the same length allocates nothing.
void fromCp1252(const char* bytes, qsizetype n, QString& ziel);
// Whether the n bytes decode to exactly the characters of text (without decoding them into a
// text of their own: readers of large files compare with texts they made before).
bool gleichCp1252(const char* bytes, qsizetype n, QStringView text);
// Characters that Windows-1252 cannot hold become '?'.
QByteArray toCp1252(const QString& text);
// The same bytes appended to out, without a text of their own (writers of large files).
void appendCp1252(QByteArray& out, QStringView text);
// The same bytes written to ziel, which has room for text.size() bytes; their number.
qsizetype schreibCp1252(QStringView text, char* ziel);

} // namespace platform
