/*
 * Holds the fixed table of mounting type texts and turns a type number into its long text. The
 * number is 1-based and the table 0-based, so montageTypText checks the range before it indexes
 * what montageTypen returns.
 */
#include "MontageTypen.h"

namespace mounting {

const std::array<MontageTyp, 11>& montageTypen()
{
    // Built once, on the first call, so the returned reference stays valid. The order of the rows
    // is part of the lookup: a row moved or inserted shifts the text of the types after it.
    static const std::array<MontageTyp, 11> t{{
        {"1 Kreuzmont.Sparren Mod.Senkrecht", "1 Kreuzmontage", "Sparren Mod.Senkrecht"},
        {"2 Kreuzmont.Sparren Mod.Waagerecht", "2 Kreuzmontage", "Sparren Mod.Waagerecht"},
        {"3 Kreuzmont.Pfetten Mod.Senkrecht", "3 Kreuzmontage", "Pfetten Mod.Senkrecht"},
        {"4 Kreuzmont.Pfetten Mod.Waagerecht", "4 Kreuzmontage", "Pfetten Mod.Waagerecht"},
        {"5 Einfachmont.Sparren Mod.Senkrecht", "5 Einfachmontage", "Sparren Mod.Senkrecht"},
        {"6 Einfachmont.Pfetten Mod.Waagerecht", "6 Einfachmontage", "Pfetten Mod.Waagerecht"},
        {"7 Einlegesystem Sparren/Pfetten Mod.Senk/Waagrecht Eck", "7 Einlegesystem",
         "Sparren/Pfetten Mod.Senk/Waagrecht Eck"},
        {"8 Einlegesystem Trapez Einfach Pfettendach Eck", "8 Einlegesystem", "Trapez Einfach Pfettendach Eck"},
        {"9 Einlegesystem Eingerückt Sparren/Pfetten Mod.Senk/Waagrecht", "9 Einlegesystem",
         "Eingerückt Sparren/Pfetten Mod.Senk/Waagrecht"},
        {"10 Einlegesystem Eingerückt Trapez Einfach Pfettendach", "10 Einlegesystem",
         "Eingerückt Trapez Einfach Pfettendach"},
        {"11:Einfachsystem Sparren Längsschienen Mod.Waagerecht Eingerückt", "11 Einfachsystem",
         "Einfachsystem Sparren Längsschienen Mod.Waagerecht Eingerückt"},
    }};
    return t;
}

std::optional<QString> montageTypText(int32_t t)
{
    if (t < 0 || t > 11)
        return std::nullopt;
    if (t == 0)
        return QString();
    // Type 7 reads element 6, "7 Einlegesystem ...". Without the check for 0 above, t - 1 would be
    // -1 and wrap to a huge index.
    return QString::fromUtf8(montageTypen()[static_cast<size_t>(t - 1)].text);
}

} // namespace mounting
