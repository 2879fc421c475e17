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

namespace {

// Latin-1 into distinct buffers, in a loop the compiler widens many bytes at a time; true when
// the bytes hold any of 0x80..0x9F, where Windows-1252 differs.
bool latin1(const unsigned char* __restrict b, qsizetype n, char16_t* __restrict d)
{
    bool hoch = false;
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = b[i];
        hoch |= static_cast<unsigned char>(b[i] - 0x80u) < 0x20u;
    }
    return hoch;
}

// The second pass: the bytes 0x80..0x9F that Windows-1252 maps elsewhere.
void hoheZeichen(const unsigned char* b, qsizetype n, char16_t* d)
{
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0)
            d[i] = kHigh[c - 0x80];
    }
}

} // namespace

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
    if (hoch)
        hoheZeichen(b, n, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

void fromCp1252(const char* bytes, qsizetype n, QString& ziel)
{
    if (!ziel.isDetached() || ziel.capacity() < n) {
        ziel = fromCp1252(QByteArray::fromRawData(bytes, n));
        return;
    }
    ziel.resize(n);
    auto* d = reinterpret_cast<char16_t*>(ziel.data());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    if (latin1(b, n, d))
        hoheZeichen(b, n, d);
}

bool gleichCp1252(const char* bytes, qsizetype n, QStringView text)
{
    if (text.size() != n)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const char16_t* t = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = b[i];
        const char16_t u = c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : c;
        if (u != t[i])
            return false;
    }
    return true;
}

namespace {

char hochesByte(char16_t u)
{
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == u || (kHigh[k] == 0 && u == 0x80 + k))
            return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

qsizetype schreibCp1252(QStringView text, char* ziel)
{
    const qsizetype n = text.size();
    char* __restrict d = ziel;
    const char16_t* __restrict s = text.utf16();
    // Latin-1 in one loop the compiler widens; the rare other characters in a second pass.
    bool andere = false;
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = static_cast<char>(s[i]);
        andere |= s[i] > 0xFF || static_cast<char16_t>(s[i] - 0x80u) < 0x20u;
    }
    if (andere) {
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = s[i];
            if (u > 0xFF || (u >= 0x80 && u < 0xA0))
                d[i] = hochesByte(u);
        }
    }
    return n;
}

void appendCp1252(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return;
    const qsizetype alt = out.size();
    out.resize(alt + n);
    schreibCp1252(text, out.data() + alt);
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    appendCp1252(out, text);
    return out;
}

} // namespace platform
