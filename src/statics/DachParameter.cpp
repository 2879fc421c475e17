#include "DachParameter.h"
#include "StaticsState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <array>

namespace statics {

namespace {

// A row has seven columns; fields beyond them are not read.
constexpr int Spalten = 7;

float zahl(QStringView feld) { return static_cast<float>(zahlWert(feld)); }

} // namespace

int32_t ladeDachParameter(const QString& Dateiname)
{
    State& st = state();
    st.DachParameter.assign(1, DachParameterZeile());
    st.AnzahlDachParameter = 0;

    const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("settings\\") + Dateiname;
    if (!existiertDatei(pfad)) {
        platform::ui().messageBox(dachparametertext::Fehlen + Dateiname, platform::MsgButtons::Ok,
                                  platform::MsgIcon::None, QString(), 1);
        return 0;
    }
    platform::TextLineReader leser;
    if (!leser.open(pfad)) {
        schreibProt(QStringLiteral("F:ladeDachParameter ") + Dateiname + QStringLiteral(" ") + leser.errorString());
        return 0;
    }
    for (const QString& zeile : leser.lines()) {
        // Fresh fields for every line: a short row must not take its missing columns from the
        // row before it. The fields are views into the line; only the two names become texts.
        std::array<QStringView, Spalten + 1> f{};
        splitMitQuotesAnsichten(zeile, u";", Spalten, f.data());
        const QStringView erstes = f[1];
        if (erstes.isEmpty() || erstes.startsWith(QLatin1Char('\'')))
            continue;
        DachParameterZeile z;
        z.Richtung = rundeBegrenzt(zahlWert(erstes));
        z.Parametertyp = f[2].trimmed().toString();
        z.Winkel = zahl(f[3]);
        z.Zone = f[4].trimmed().toString();
        z.Druck = zahl(f[5]);
        z.Sog10 = zahl(f[6]);
        z.Sog1 = zahl(f[7]);
        // Either suction column stands in for the other when it is empty.
        if (z.Sog1 == 0.0f)
            z.Sog1 = z.Sog10;
        if (z.Sog10 == 0.0f)
            z.Sog10 = z.Sog1;
        st.DachParameter.push_back(z);
    }
    st.AnzahlDachParameter = static_cast<int32_t>(st.DachParameter.size()) - 1;
    return st.AnzahlDachParameter;
}

} // namespace statics
