#include "Cp1252.h"

namespace platform {

namespace {
// 0x80..0x9F; 0 marks the five codes that Windows-1252 leaves undefined (kept as C1 controls).
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}

QString fromCp1252(const QByteArray& bytes)
{
    // Outside 0x80..0x9F the code is Latin-1: Qt's converter does the bulk, and only a text
    // that holds such bytes gets a second pass.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    bool hoch = false;
    for (qsizetype i = 0; i < n; ++i)
        hoch |= static_cast<unsigned char>(b[i] - 0x80u) < 0x20u;
    QString out = QString::fromLatin1(bytes);
    if (!hoch)
        return out;
    QChar* d = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
            d[i] = QChar(kHigh[c - 0x80]);
    }
    return out;
}

void fromCp1252(const char* bytes, qsizetype n, QString& ziel)
{
    if (!ziel.isDetached() || ziel.capacity() < n) {
        ziel = fromCp1252(QByteArray::fromRawData(bytes, n));
        return;
    }
    ziel.resize(n);
    QChar* d = ziel.data();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        d[i] = QChar(c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : char16_t(c));
    }
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] == u || (kHigh[k] == 0 && u == 0x80 + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

} // namespace platform
