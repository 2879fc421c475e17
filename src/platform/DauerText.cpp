#include "DauerText.h"
#include <QHash>
#include <QMutex>

namespace platform {

namespace {

// Enough for every text of a large component library several times over.
constexpr qsizetype kZeichenMax = qsizetype(1) << 21;

struct Vorrat {
    QMutex mutex;
    // Key: the owning copy, never removed; value: the literal-like text over the key's characters
    // (a rehash moves the keys' handles, not their characters).
    QHash<QString, QString> texte;
    qsizetype zeichen = 0;
};

// Deliberately outlives everything and has no reset: texts handed out may live until exit.
Vorrat& vorrat()
{
    static Vorrat* v = new Vorrat;
    return *v;
}

} // namespace

QString dauerText(const QString& text)
{
    if (text.isEmpty())
        return text;
    Vorrat& v = vorrat();
    QMutexLocker lock(&v.mutex);
    if (const auto it = v.texte.constFind(text); it != v.texte.cend())
        return it.value();
    if (v.zeichen + text.size() > kZeichenMax)
        return text;
    // A deep copy of its own: `text` may stand over characters that someone else owns and frees.
    QString eigen(text.constData(), text.size());
    const QString literal = QString::fromRawData(eigen.constData(), eigen.size());
    v.texte.insert(eigen, literal);
    v.zeichen += text.size();
    return literal;
}

} // namespace platform
