#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace controls {

// Values of the Integer and Byte properties, typed as the stored files hold them.
inline QVariant integerWert(int16_t v) { return QVariant::fromValue<int16_t>(v); }
inline QVariant byteWert(uint8_t v) { return QVariant::fromValue<uint8_t>(v); }

// The stored properties of one own control, as its host keeps them: named values in the
// order they were written, names matched without regard to letter case. Windows build their
// controls from design tables, so the store lives in memory only.
//
// A control restores itself with read(key, default) and saves itself by writing its keys in
// its own order; write with a default leaves out a value equal to that default.
class PropertyStore {
public:
    // The stored value, or the default when the key is missing.
    QVariant read(const QString& key, const QVariant& defaultValue = {}) const;
    bool contains(const QString& key) const;

    // Stores the value under the key (in place when the key is there, else at the end).
    void write(const QString& key, const QVariant& value);
    // As above, but a value equal to the default is left out (and an older value removed).
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue);

    void remove(const QString& key);
    void clear() { entries_.clear(); }
    // The keys in the order written, spelled as written.
    QStringList keys() const;
    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }

    // Equality of stored values: numbers (and Booleans) by value whatever their type, texts
    // as texts, object references by the object, pictures and fonts by their own comparison.
    static bool gleich(const QVariant& a, const QVariant& b);

private:
    int finde(const QString& key) const;
    std::vector<std::pair<QString, QVariant>> entries_;
};

// An object reference as the store keeps it: a guarded pointer, so a value never outlives
// its object (a deleted object reads as none).
QVariant objektWert(QObject* objekt);
QObject* alsObjekt(const QVariant& wert);
template <class T>
T* alsObjekt(const QVariant& wert)
{
    return qobject_cast<T*>(alsObjekt(wert));
}

// Conversions of stored values into the members that take them. Numbers round halves to
// the even neighbour; texts must hold a whole number text ("12", " 1.5"); Booleans count
// as -1 and 0. Nothing when the value does not fit the member, so the caller skips the step
// and the member keeps its value.
std::optional<int16_t> alsInteger(const QVariant& wert);
std::optional<int32_t> alsLong(const QVariant& wert);
std::optional<uint8_t> alsByte(const QVariant& wert);
std::optional<float> alsSingle(const QVariant& wert);
std::optional<double> alsDouble(const QVariant& wert);
// Numbers: non-zero is true; texts "True"/"False" (any case) or a number text.
std::optional<bool> alsBoolean(const QVariant& wert);
// Texts as they stand, numbers as their number text, Booleans "True"/"False".
std::optional<QString> alsText(const QVariant& wert);

} // namespace controls
