#pragma once
#include <QString>

namespace reports {

// The leading-number rule of the parts texts: leading blanks skipped, digits with at most one
// decimal point, reading stops at the first other character; no number gives 0. " 12:4711:x"
// gives 12, "3,5" gives 3, "12.50" gives 12.5.
inline double leitZahl(QStringView t)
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
    bool ok = false;
    const double v = t.sliced(a, i - a).toString().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace reports
