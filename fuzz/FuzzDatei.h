#pragma once
// Writing a fuzz input to the file a reader under test opens, and cutting one input into the
// several files a reader takes.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// Plain writes: the targets read back what they wrote; syncing each input would slow them down.
inline bool schreibeFuzzDatei(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The byte that separates the parts of an input for readers of several files or texts (the
// group separator, which none of the text formats uses).
constexpr char FuzzTrenner = '\x1d';

// The input cut at its first n - 1 separators into exactly n parts; missing parts are empty,
// so every input feeds every reader.
inline QList<QByteArray> fuzzTeile(const QByteArray& bytes, int n)
{
    QList<QByteArray> teile;
    qsizetype von = 0;
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype bis = von <= bytes.size() ? bytes.indexOf(FuzzTrenner, von) : -1;
        if (bis < 0)
            break;
        teile.append(bytes.mid(von, bis - von));
        von = bis + 1;
    }
    teile.append(von <= bytes.size() ? bytes.mid(von) : QByteArray());
    while (teile.size() < n)
        teile.append(QByteArray());
    return teile;
}
