#pragma once
#include <QString>

namespace reports {

// The leading number of a parts or price text as written: leading blanks skipped, digits with
// at most one decimal point, up to the first other character. " 12:4711:x" gives "12", "3,5"
// gives "3", "12.50" gives "12.50"; a text without one gives an empty view.
inline QStringView leitZahlText(QStringView t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    const qsizetype a = i;
    bool punkt = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !punkt)
            punkt = true;
        else if (!c.isDigit() || c.unicode() > '9')
            break;
    }
    return t.sliced(a, i - a);
}

// The leading-number rule of the parts texts: the value of leitZahlText; no number gives 0.
// " 12:4711:x" gives 12, "3,5" gives 3, "12.50" gives 12.5.
inline double leitZahl(QStringView t)
{
    bool ok = false;
    const double v = leitZahlText(t).toString().toDouble(&ok);
    return ok ? v : 0.0;
}

// A quantity as the lists read it, typed with the German decimal comma or with a point alike:
// "84,5 m" is "84.5 m", "12,5" is "12.5". The comma of the leading number changes when digits
// stand on both sides of it and no further comma or point follows them; any other text stays as
// it is. The parts form converts what the planner types, the price list reads every quantity so:
// a row bills the number it prints (by the leading-number rule "84,5 m" was 84).
inline QString mengeMitPunkt(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    const auto ziffer = [&t](qsizetype k) { return k < t.size() && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    const qsizetype anfang = i;
    while (ziffer(i))
        ++i;
    if (i == anfang || i >= t.size() || t[i] != QLatin1Char(',') || !ziffer(i + 1))
        return t;
    qsizetype j = i + 1;
    while (ziffer(j))
        ++j;
    if (j < t.size() && (t[j] == QLatin1Char(',') || t[j] == QLatin1Char('.')))
        return t;
    QString m = t;
    m[i] = QLatin1Char('.');
    return m;
}

} // namespace reports
