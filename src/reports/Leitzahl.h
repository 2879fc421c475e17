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

} // namespace reports
