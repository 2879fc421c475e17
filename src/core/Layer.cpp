/*
 * Holds the fixed tables behind the layer numbers and turns a key back into its number. Entry i of
 * both tables belongs to the layer whose enum value is i, so the order of the lines is part of the
 * data.
 */
#include "Layer.h"

namespace layer {

const std::array<QString, Anzahl>& LayerKeys()
{
    static const std::array<QString, Anzahl> keys = {
        QStringLiteral("L_DESK"), QStringLiteral("L_SPARREN"), QStringLiteral("L_MONT0"),
        QStringLiteral("L_EINDECKUNG"), QStringLiteral("L_MONT1"), QStringLiteral("L_MONT2"),
        QStringLiteral("L_NUTZ"), QStringLiteral("L_SPERR"), QStringLiteral("L_MODUL"),
        QStringLiteral("L_AREA"), QStringLiteral("L_MONTAGELINIE"), QStringLiteral("L_MONT3"),
        QStringLiteral("L_MONT4"),
    };
    return keys;
}

const std::array<QString, Anzahl>& LayerNamenStandard()
{
    static const std::array<QString, Anzahl> names = {
        QStringLiteral("Raster"), QStringLiteral("Sparren"), QStringLiteral("Halter"),
        QStringLiteral("Eindeckung"), QStringLiteral("Montage 1"), QStringLiteral("Montage 2"),
        QStringLiteral("Nutzfläche"), QStringLiteral("Sperrfläche"), QStringLiteral("Module "),
        QStringLiteral("Lastflächen"), QStringLiteral("MontageLinie"), QStringLiteral("Befestiger"),
        QStringLiteral("Schrauben"),
    };
    return names;
}

int LayerMitTeilen(int nr)
{
    switch (nr) {
    case L_MONT0: case L_MONT1: case L_MONT2: case L_MODUL: case L_MONT3: case L_MONT4:
        return 1;
    default:
        return 0;
    }
}

} // namespace layer

// The rename comes before the search because the table holds just the new key: "L_MONTAGEBAND"
// turns into "L_MONTAGELINIE" and gives 10. 0 is also the number of L_DESK, so the result alone
// does not tell an unknown key from that layer.
int LayerNrAusKey(QString& key)
{
    if (key == QLatin1String("L_MONTAGEBAND"))
        key = QStringLiteral("L_MONTAGELINIE");
    const auto& keys = layer::LayerKeys();
    for (int i = 0; i < layer::Anzahl; ++i)
        if (keys[i] == key)
            return i;
    return 0;
}
