// Feeds arbitrary bytes to the reader of a roof kind's wind table and gives its rows to the
// zones of every roof form and to load areas over them. The reader takes every row it counts,
// and a table of finite values gives the zones and areas finite coefficients.
#include "FuzzDatei.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "statics/Beiwerte.h"
#include "statics/DachParameter.h"
#include "statics/StaticsState.h"
#include <QDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool endlich(const statics::Lastzone& z)
{
    return std::isfinite(z.Druck) && std::isfinite(z.Sog10) && std::isfinite(z.Sog1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static const bool ordner = QDir().mkpath(QStringLiteral("settings"));
    (void)ordner;
    if (!schreibeFuzzDatei(QStringLiteral("settings/dach_fuzz.par"), bytes))
        return 0;
    platform::ScopedScriptedUi ui;
    statics::State& st = statics::state();
    const int32_t n = statics::ladeDachParameter(QStringLiteral("dach_fuzz.par"));
    if (n != st.AnzahlDachParameter || n != static_cast<int32_t>(st.DachParameter.size()) - 1)
        std::abort();
    // Values beyond a single's range are no finite coefficient to begin with.
    bool tabelleEndlich = true;
    for (int32_t i = 1; i <= n; ++i) {
        const statics::DachParameterZeile& z = st.DachParameter[static_cast<size_t>(i)];
        for (float v : {z.Winkel, z.Druck, z.Sog10, z.Sog1})
            tabelleEndlich = tabelleEndlich && std::isfinite(v) && std::fabs(v) < 1e30f;
    }

    project::Dach& dach = project::state().dach;
    dach.VariablenTyp = n >= 1 ? st.DachParameter[1].Parametertyp : QStringLiteral("Grad");
    dach.Dachwinkel = n >= 1 ? st.DachParameter[1].Winkel + 0.5f : 30.0f;
    dach.Dachwinkel90 = 20;
    for (statics::Dachform form : {statics::Dachform::Flach, statics::Dachform::Pult, statics::Dachform::Sattel,
                                   statics::Dachform::Walm}) {
        st.Windzonen.assign(1, statics::Lastzone{});
        for (int32_t richtung : {0, 90, 180, 270})
            for (const char* name : {"F", "G", "H", "I", "J"})
                st.Windzonen.push_back({QString::fromLatin1(name), richtung, RECTL{0, 0, 1000, 1000}, 0, 0, 0});
        st.AnzahlWindzonen = static_cast<int32_t>(st.Windzonen.size()) - 1;
        st.Lastflaechen.assign(1, statics::Lastzone{});
        st.Lastflaechen.push_back({QStringLiteral("A"), 0, RECTL{500, 500, 1500, 1500}, 0, 0, 0});
        st.AnzahlLastflaechen = 1;
        statics::beiwerteDerZonen(form);
        statics::beiwerteDerLastflaechen();
        if (tabelleEndlich) {
            for (const statics::Lastzone& z : st.Windzonen)
                if (!endlich(z))
                    std::abort();
            if (!endlich(st.Lastflaechen[1]))
                std::abort();
        }
    }
    statics::resetState();
    project::resetState();
    core::resetProtokoll();
    return 0;
}
