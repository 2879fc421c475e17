#include "DachParameter.h"
#include "Beispieldaten.h"
#include "StaticsState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace statics {

namespace dachparametertext {
QString zuLang(const QString& datei)
{
    return QStringLiteral("Die Tabelle ") + datei + QStringLiteral(" hat mehr als ") +
           QString::number(MaxDachParameterZeilen) + QStringLiteral(" Zeilen und wird nicht gelesen.");
}
QString keineZeile(const QString& datei)
{
    return QStringLiteral("Die Tabelle ") + datei + QStringLiteral(" hat keine lesbare Zeile");
}
} // namespace dachparametertext

namespace {

// A row has seven columns; fields beyond them are not read.
constexpr int Spalten = 7;
// Refused rows named one by one in the protocol; the rest are counted in one line.
constexpr int ProtokollZeilen = 20;

// The value of a number column: a number as the tables write it (sign, digits, "." as decimal
// point, an exponent), finite as the Single it is stored in. Anything else ("nan", "abc",
// "0,7", "1e39", an empty field) is no value: read as its leading number it would pass as a
// coefficient of 0, which turns a suction into none and a failed proof into a pass.
std::optional<double> zahl(QStringView feld)
{
    const QStringView t = feld.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    auto ziffern = [&] {
        const qsizetype von = i;
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            ++i;
        return i - von;
    };
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    qsizetype stellen = ziffern();
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        stellen += ziffern();
    }
    if (stellen == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (ziffern() == 0)
            return std::nullopt;
    }
    if (i != n || n > 64)
        return std::nullopt;
    const QByteArray b = t.toLatin1();
    const double v = std::strtod(b.constData(), nullptr);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        return std::nullopt;
    return v;
}

struct Leser {
    QString datei;
    int verworfen = 0;

    void verwirf(int32_t zeile, const QString& spalte, QStringView wert)
    {
        if (++verworfen > ProtokollZeilen)
            return;
        schreibProt(QStringLiteral("F:ladeDachParameter ") + datei + QStringLiteral(" Zeile ") + QString::number(zeile) +
                    QStringLiteral(": ") + spalte + QStringLiteral(" \"") + wert.toString() +
                    QStringLiteral("\" ist keine Zahl, Zeile übersprungen"));
    }
};

} // namespace

int32_t ladeDachParameter(const QString& Dateiname)
{
    State& st = state();
    st.DachParameter.assign(1, DachParameterZeile());
    st.AnzahlDachParameter = 0;
    st.DachParameterDatei = Dateiname;
    st.DachParameterBeispiel = false;
    st.DachParameterVerworfen.clear();
    st.DachParameterFehler.clear();

    const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\") + Dateiname;
    if (!existiertDatei(pfad)) {
        st.DachParameterFehler = dachparametertext::Fehlen + Dateiname;
        platform::ui().messageBox(st.DachParameterFehler, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(),
                                  1);
        return 0;
    }
    QByteArray bytes;
    QString grund;
    if (!platform::readFileBytes(pfad, bytes, &grund)) {
        schreibProt(QStringLiteral("F:ladeDachParameter ") + Dateiname + QStringLiteral(" ") + grund);
        st.DachParameterFehler = dachparametertext::keineZeile(Dateiname) + QStringLiteral(": ") + grund;
        return 0;
    }

    Leser leser{Dateiname};
    QString zeile;
    int32_t zeilenNr = 0;
    int32_t datenzeilen = 0;
    // Lines end at CR or CR LF, as in every data file; each is decoded when it is reached, so
    // an oversized table is refused after its first rows rather than held whole.
    const char* b = bytes.constData();
    const qsizetype n = bytes.size();
    for (qsizetype start = 0; start < n;) {
        qsizetype ende = start;
        while (ende < n && b[ende] != '\r')
            ++ende;
        platform::fromCp1252(b + start, ende - start, zeile);
        start = ende + 1;
        if (ende < n && start < n && b[start] == '\n')
            ++start;
        ++zeilenNr;
        if (zeilenNr == 1)
            st.DachParameterBeispiel = istBeispielKopf(zeile);

        // Fresh fields for every line: a short row must not take its missing columns from the
        // row before it. The fields are views into the line; only the two names become texts.
        std::array<QStringView, Spalten + 1> f{};
        splitMitQuotesAnsichten(zeile, u";", Spalten, f.data());
        const QStringView erstes = f[1];
        if (erstes.isEmpty() || erstes.startsWith(QLatin1Char('\'')))
            continue;
        if (++datenzeilen > MaxDachParameterZeilen) {
            st.DachParameter.assign(1, DachParameterZeile());
            st.DachParameterVerworfen.clear();
            st.DachParameterFehler = dachparametertext::zuLang(Dateiname);
            schreibProt(QStringLiteral("F:ladeDachParameter ") + st.DachParameterFehler);
            platform::ui().messageBox(st.DachParameterFehler, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                      QString(), 1);
            return 0;
        }

        DachParameterZeile z;
        z.Parametertyp = f[2].trimmed().toString();
        z.Zone = f[4].trimmed().toString();
        const std::optional<double> richtung = zahl(erstes);
        const std::optional<double> winkel = zahl(f[3]), druck = zahl(f[5]), sog10 = zahl(f[6]), sog1 = zahl(f[7]);
        // Either suction column may stay empty and take the other's value; a column that holds
        // something must hold a number.
        QString spalte;
        QStringView wert;
        if (!richtung || std::fabs(*richtung) > INT32_MAX) {
            spalte = QStringLiteral("Richtung");
            wert = erstes;
        } else if (!winkel) {
            spalte = QStringLiteral("Winkel");
            wert = f[3];
        } else if (!druck) {
            spalte = QStringLiteral("Druck");
            wert = f[5];
        } else if (!sog10 && !f[6].trimmed().isEmpty()) {
            spalte = QStringLiteral("Sog10");
            wert = f[6];
        } else if (!sog1 && !f[7].trimmed().isEmpty()) {
            spalte = QStringLiteral("Sog1");
            wert = f[7];
        } else if (!sog10 && !sog1) {
            spalte = QStringLiteral("Sog10/Sog1");
        }
        if (!spalte.isEmpty()) {
            leser.verwirf(zeilenNr, spalte, wert);
            VerworfeneZeile v;
            v.Zeile = zeilenNr;
            v.mitRichtung = richtung && std::fabs(*richtung) <= INT32_MAX;
            v.Richtung = v.mitRichtung ? rundeBegrenzt(*richtung) : 0;
            v.Parametertyp = z.Parametertyp;
            v.Zone = z.Zone;
            st.DachParameterVerworfen.push_back(v);
            continue;
        }
        z.Richtung = rundeBegrenzt(*richtung);
        z.Winkel = static_cast<float>(*winkel);
        z.Druck = static_cast<float>(*druck);
        z.Sog10 = static_cast<float>(sog10.value_or(0));
        z.Sog1 = static_cast<float>(sog1.value_or(0));
        // Either suction column stands in for the other when it is empty or 0.
        if (z.Sog1 == 0.0f)
            z.Sog1 = z.Sog10;
        if (z.Sog10 == 0.0f)
            z.Sog10 = z.Sog1;
        st.DachParameter.push_back(z);
    }
    if (leser.verworfen > ProtokollZeilen)
        schreibProt(QStringLiteral("F:ladeDachParameter ") + Dateiname + QStringLiteral(": ") +
                    QString::number(leser.verworfen - ProtokollZeilen) + QStringLiteral(" weitere Zeilen übersprungen"));
    st.AnzahlDachParameter = static_cast<int32_t>(st.DachParameter.size()) - 1;
    if (st.AnzahlDachParameter == 0)
        st.DachParameterFehler = dachparametertext::keineZeile(Dateiname);
    return st.AnzahlDachParameter;
}

} // namespace statics
