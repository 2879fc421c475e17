#include "DachParameter.h"
#include "StaticsState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace statics {

namespace {

constexpr int MaxFelder = 1000;

float zahl(const QString& feld) { return static_cast<float>(zahlWert(feld)); }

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
        // A fresh field list for every line: a short row must not take its missing columns
        // from the row before it.
        FeldListe f;
        splitMitQuotes(zeile, f, MaxFelder, QStringLiteral(";"));
        const QString erstes = f.value(1);
        if (erstes.isEmpty() || erstes.startsWith(QLatin1Char('\'')))
            continue;
        DachParameterZeile z;
        z.Richtung = rundeBegrenzt(zahlWert(erstes));
        z.Parametertyp = f.value(2).trimmed();
        z.Winkel = zahl(f.value(3));
        z.Zone = f.value(4).trimmed();
        z.Druck = zahl(f.value(5));
        z.Sog10 = zahl(f.value(6));
        z.Sog1 = zahl(f.value(7));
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
