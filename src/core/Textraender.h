#pragma once
#include <QString>
#include <QStringView>

// The edges of a text as the readers take them: the blanks trimmed off a field or value, and
// the number its first word gives (the leading-number readers of core/Syntax.h).

// [a, b) without the blanks (" " only, no tab) at either end, for bytes and for text alike.
// Inline: the component reader trims every field with it.
inline constexpr bool istBlank(char c) { return c == ' '; }
inline constexpr bool istBlank(QChar c) { return c.unicode() == u' '; }
template <typename Zeichen>
inline void ohneBlanks(const Zeichen*& a, const Zeichen*& b)
{
    while (a < b && istBlank(*a))
        ++a;
    while (b > a && istBlank(b[-1]))
        --b;
}
inline QStringView ohneBlanks(QStringView s)
{
    const QChar* a = s.data();
    const QChar* b = a + s.size();
    ohneBlanks(a, b);
    return QStringView(a, b);
}
inline QString ohneBlanks(const QString& s) { return ohneBlanks(QStringView(s)).toString(); }

// The number at the start of a text, the rule of fuehrendeZahl in full precision (so that large
// Long values come back exactly): blanks before it passed over, read up to the blank after it;
// a text of one word whose number is 0 without a leading "0" is read from its second character
// on (one leading letter passed over, "W12" is 12). fuehrendeZahlLong reads the same first word
// without passing a letter over.
double fuehrendeZahlGenau(const QString& text);
