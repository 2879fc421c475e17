#pragma once
#include "Bauteil.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The binary component file "bauteile.baz" (the whole component array record by record,
// little-endian, no header) and its count file "bauteile.dai" ("Bauteile; <n>").

// Appends the record of b. False (nothing appended) when a text is longer than the 65535
// bytes its length field can hold.
bool schreibBauteilBinaer(QByteArray& out, const Bauteil& b, QString* error = nullptr);
// Reads one record at pos and moves pos behind it. Every length, array descriptor and count is
// checked against the bytes left: false with the reason when the record is cut off or corrupt.
bool leseBauteilBinaer(const QByteArray& bytes, qsizetype& pos, Bauteil& b, QString* error = nullptr);
// Reads the records 0..anzahl (anzahl + 1 of them) from the start of bytes; bytes behind them
// are ignored. A file that holds only record 0 stands for a roof whose components were all
// deleted: the missing records are fresh ones. False with the reason otherwise when records are
// missing or corrupt; out is then left empty. The records are read over the elements out holds
// (their storage is reused; what they held before does not show through).
// ende receives the position behind the records read.
bool leseBauteileBinaer(const QByteArray& bytes, int32_t anzahl, std::vector<Bauteil>& out,
                        QString* error = nullptr, qsizetype* ende = nullptr);
// The component records that stand whole behind position ende up to the end of the file, fresh
// fill-up records not counted; 0 also when the rest is no sequence of whole records (a longer
// file of the first save method was overwritten from its start and keeps its old tail).
int64_t ungezaehlteSaetze(const QByteArray& bytes, qsizetype ende);

// The count file beside a binary file: the path with its last three characters replaced by "dai".
QString dimsPfad(const QString& bazPath);

// The bytes of the binary file as a save method builds them: the first (neu false) writes
// element 0 = Bauteile(0), then the kept components, then fresh records up to AnzahlBauteile + 1
// records; the second a fresh record 0 and the kept components, passed through the local copy
// "dummy.bin" in the working folder. Kept: every component that is not deleted (Loeschflag 1)
// and not an empty layer-0 element. count receives their number. False (with the reason, also
// in the protocol) when a component does not fit the format.
bool baueBauteileBinaer(bool neu, QByteArray& out, int32_t& count, QString* error = nullptr);
// The German reason why the components a save keeps (neither deleted nor an empty layer-0
// element) cannot be written: more than kBauteileObergrenze, the bound of both readers. Empty
// when they fit. baueBauteileBinaer, and so every save of a roof, asks it before it writes
// anything.
QString bauteilGrenzeFehler();
// The content of the count file for count kept components (see saveDims).
QByteArray dimsInhalt(int32_t count);
// The journal beside a binary file while it is replaced with its count file ("bauteile.jrn").
QString journalPfad(const QString& bazPath);

// First and second save method: the binary file and its count file are replaced as one
// (platform::AtomicFileSet), so that a failure never leaves a new binary file with an old
// count. false (with the reason, also in the protocol) when they were not written.
bool SaveBauteileQuick(const QString& path, int32_t& count, QString* error = nullptr);
bool SaveBauteileQuickNeu(const QString& path, int32_t& count, QString* error = nullptr);

// Loads the binary file into Bauteile. The caller sets AnzahlBauteile to the count that
// loadDims gave; the loader sizes Bauteile itself. Empty layer-0 elements behind the last
// component are fill-up records (no save keeps such an element), not components: they are
// dropped and AnzahlBauteile ends at the last component, so that a roof saved with every
// component deleted loads empty. On success every component has its picture control and
// rectangle, pBauteilMax = AnzahlBauteile, and oversized roofs are thinned out (with messages). On a cut-off or corrupt file, or one that holds more whole records than the
// count (ungezaehlteSaetze): protocol line and message, Bauteile holds
// element 0 only, AnzahlBauteile 0, and the result is false with the reason.
bool LadeAlleBauteileQ(const QString& path, QString* error = nullptr);

// Writes the count file; a count of 0 writes the upper bound of Bauteile instead (so that an
// all-deleted roof is not read from an older text file). Atomic; false when not written.
bool saveDims(const QString& path, int32_t count, QString* error = nullptr);
// The count in the file; 0 when it cannot be read. ok tells a readable count (also a real 0)
// from a missing, unreadable or garbled file.
int32_t loadDims(const QString& path, bool* ok = nullptr);

// The numbers of the backup copies "bauteile<n>.baz" of the current roof, each followed by a
// blank, in name order.
QString listeBauteilSicherungen();

// Components above this count are thinned out on load.
constexpr int32_t kBauteileObergrenze = 32766;
