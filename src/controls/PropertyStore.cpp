/*
 * Keeps a control's properties as a vector of key and value pairs and turns the loosely typed
 * values back into the types the members need. Every lookup goes through one linear search that
 * ignores letter case, and the write that takes a default uses the equality test to choose between
 * storing and removing. The numeric conversions share one path: a value first becomes a finite
 * double or nothing, then it is rounded, range-checked or tested against zero for its target type.
 */
#include "PropertyStore.h"
#include "core/Syntax.h"
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <limits>

namespace controls {

namespace {

// Bool counts as a number here, so code that needs to treat it differently, such as alsText, has
// to test for it first.
bool istZahl(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool istText(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString;
}

// Accepts guarded pointers as objektWert makes them and raw QObject pointers, the two forms
// alsObjekt can unpack.
bool istObjekt(const QVariant& v)
{
    return v.canConvert<QPointer<QObject>>() || v.metaType().id() == QMetaType::QObjectStar;
}

// No value: nothing stored, no object, an empty picture.
bool istNichts(const QVariant& v)
{
    if (!v.isValid())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QPixmap:
        return v.value<QPixmap>().isNull();
    case QMetaType::QImage:
        return v.value<QImage>().isNull();
    default:
        return false;
    }
}

// A Boolean counts as -1 (true) and 0.
double zahlVon(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    return v.toDouble();
}

// A number written as text: blanks round it allowed, nothing else.
std::optional<double> textZahl(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// Gives nothing for a missing value, a font, a picture or an object. The text "True" yields -1
// like a stored true, so gleich finds the two equal.
std::optional<double> zahl(const QVariant& v)
{
    if (istZahl(v)) {
        const double d = zahlVon(v);
        if (!std::isfinite(d))
            return std::nullopt;
        return d;
    }
    if (istText(v)) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0.0;
        return textZahl(t);
    }
    return std::nullopt;
}

template <class T>
std::optional<T> ganzzahl(const QVariant& v)
{
    const auto d = zahl(v);
    if (!d)
        return std::nullopt;
    // The range is judged on the double, before narrowing: 40000 gives nothing for an int16_t
    // instead of a wrapped number.
    return rundePassend<T>(*d);
}

} // namespace

int PropertyStore::finde(const QString& key) const
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant PropertyStore::read(const QString& key, const QVariant& defaultValue) const
{
    const int i = finde(key);
    return i < 0 ? defaultValue : entries_[static_cast<size_t>(i)].second;
}

bool PropertyStore::contains(const QString& key) const { return finde(key) >= 0; }

void PropertyStore::write(const QString& key, const QVariant& value)
{
    const int i = finde(key);
    // Replacing keeps the position but takes over the new spelling of the key.
    if (i >= 0)
        entries_[static_cast<size_t>(i)] = {key, value};
    else
        entries_.emplace_back(key, value);
}

void PropertyStore::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    // A removed entry loses its place, so a later value that differs from the default goes to the
    // end.
    if (gleich(value, defaultValue))
        remove(key);
    else
        write(key, value);
}

void PropertyStore::remove(const QString& key)
{
    const int i = finde(key);
    if (i >= 0)
        entries_.erase(entries_.begin() + i);
}

QStringList PropertyStore::keys() const
{
    QStringList k;
    for (const auto& e : entries_)
        k << e.first;
    return k;
}

bool PropertyStore::gleich(const QVariant& a, const QVariant& b)
{
    // Objects are tested first, and a missing value counts as a null object: a reference to a
    // deleted object equals no value at all.
    if (istObjekt(a) || istObjekt(b)) {
        const bool objA = istObjekt(a) || !a.isValid();
        const bool objB = istObjekt(b) || !b.isValid();
        return objA && objB && alsObjekt(a) == alsObjekt(b);
    }
    // A missing value equals an empty picture, but neither equals 0 or an empty text.
    if (istNichts(a) || istNichts(b))
        return istNichts(a) && istNichts(b);
    if ((istZahl(a) || istText(a)) && (istZahl(b) || istText(b))) {
        // Two texts must match exactly, so "1" and "1.0" differ, while the number 1 equals the
        // text "1.0". A stored true equals -1, not 1.
        if (istText(a) && istText(b))
            return a.toString() == b.toString();
        const auto za = zahl(a);
        const auto zb = zahl(b);
        return za && zb && *za == *zb;
    }
    return a == b;
}

QVariant objektWert(QObject* objekt) { return QVariant::fromValue(QPointer<QObject>(objekt)); }

QObject* alsObjekt(const QVariant& wert)
{
    if (!wert.isValid())
        return nullptr;
    if (wert.metaType().id() == QMetaType::QObjectStar)
        return wert.value<QObject*>();
    if (wert.canConvert<QPointer<QObject>>())
        return wert.value<QPointer<QObject>>().data();
    return nullptr;
}

std::optional<int16_t> alsInteger(const QVariant& wert) { return ganzzahl<int16_t>(wert); }
std::optional<int32_t> alsLong(const QVariant& wert) { return ganzzahl<int32_t>(wert); }
std::optional<uint8_t> alsByte(const QVariant& wert) { return ganzzahl<uint8_t>(wert); }

std::optional<double> alsDouble(const QVariant& wert) { return zahl(wert); }

std::optional<float> alsSingle(const QVariant& wert)
{
    const auto d = zahl(wert);
    // The limit is checked before the cast, because converting a double beyond the float range is
    // undefined.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> alsBoolean(const QVariant& wert)
{
    const auto d = zahl(wert);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

std::optional<QString> alsText(const QVariant& wert)
{
    // A missing value is a success with an empty text, so the caller's member is cleared rather
    // than left alone.
    if (!wert.isValid())
        return QString();
    if (istText(wert))
        return wert.toString();
    // Has to come before the istZahl branch, which would turn true into "1".
    if (wert.metaType().id() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 becomes "0.3".
    if (istZahl(wert))
        return QString::number(wert.toDouble(), 'g', 15);
    return std::nullopt;
}

} // namespace controls
