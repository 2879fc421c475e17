#pragma once
#include <QByteArray>
#include <QString>

// Appending to a file the program keeps adding to (its protocol, the event log), found as every
// save finds the file it replaces.
namespace platform {

// Appends bytes to the file at path, made where it is missing. The file is found as a save finds
// its own (findeSchreibziel): its folders walked one name at a time from a held descriptor, every
// link on the way and at the end judged (a link another user planted in a shared folder is
// refused) and followed as the system follows it; the file is opened from its held folder
// (openat, O_NOFOLLOW) and made there with the rights of a new file of a save (0666 less the
// umask, and the folder's default list), never through a link: a link that leads to no file is
// refused, and so is anything but a plain file in its place. An existing file is opened as it is,
// never with O_CREAT, and a missing one made exclusively (O_CREAT|O_EXCL). In a shared folder
// (istGeteilterOrdner) only the user's own plain file with one name is appended to: another
// user's file there, or a hard link to a file elsewhere, is refused before a byte is written,
// with its reason. No open waits (O_NONBLOCK). A write that fails is taken back
// (the file cut to its old length), so that the next try does not repeat half of the lines.
// False with the reason in German where nothing was appended; the bytes never go anywhere else.
bool haengeAnDatei(const QString& path, const QByteArray& bytes, QString* fehler = nullptr);

} // namespace platform
