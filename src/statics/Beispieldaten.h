#pragma once
#include <QString>
#include <QStringView>

// Our shipped sample data: the wind tables settings\dach_*.par and the location database
// (settings\wsx.dat, wsy.dat, wsz.dat) hold invented values. Each says so in the first line of
// its file (the database in settings\ortsdaten.txt beside it, since its own files are fixed
// records without a header), and a verdict that rests on them is no proof.
namespace statics {

namespace beispieltext {
inline const QString KeinNachweis = QStringLiteral("Beispielwerte – kein Nachweis");
// The file that marks the location database as our sample.
inline const QString OrtsdatenKennung = QStringLiteral("ortsdaten.txt");
} // namespace beispieltext

// A first line that marks its file as a sample: a comment ("'") that says "Beispielwerte".
bool istBeispielKopf(QStringView ersteZeile);

// Whether the location database of the data folder is our sample: settings\ortsdaten.txt is
// there and says so in its first line. A database that replaced it goes with that file deleted.
bool ortsdatenbankIstBeispiel();

} // namespace statics
