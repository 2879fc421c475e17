#include "ContainerTabelle.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include <QRegularExpression>
#include <limits>
#include <optional>

namespace panels {

namespace {

QString wert(int64_t v) { return zahlTextL(v) + QLatin1Char(' '); }

// The numbers of the file in order, whether blanks or line ends part them.
class Zahlenleser {
public:
    explicit Zahlenleser(const QStringList& zeilen)
    {
        static const QRegularExpression trenner(QStringLiteral("[\\s]+"));
        for (const QString& z : zeilen)
            for (const QString& t : z.split(trenner, Qt::SkipEmptyParts))
                teile_.append(t);
    }

    // The next value within [min, max]; nullopt with the reason when the file has ended, the
    // text is no number or the value does not fit.
    std::optional<int32_t> naechster(int64_t min, int64_t max)
    {
        static const QRegularExpression zahl(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
        if (pos_ >= teile_.size()) {
            fehler = QStringLiteral("Eingabe nach Dateiende");
            return std::nullopt;
        }
        const QString& t = teile_[pos_++];
        if (!zahl.match(t).hasMatch()) {
            fehler = QStringLiteral("Typen unverträglich");
            return std::nullopt;
        }
        // A value with a fraction rounds, halves to even, as a whole-number field takes it.
        const double r = rundeGerade(zahlWert(t));
        if (!(r >= static_cast<double>(min) && r <= static_cast<double>(max))) {
            fehler = QStringLiteral("Überlauf");
            return std::nullopt;
        }
        return static_cast<int32_t>(r);
    }

    QString fehler;

private:
    QStringList teile_;
    qsizetype pos_ = 0;
};

constexpr int64_t IntMin = std::numeric_limits<int16_t>::min();
constexpr int64_t IntMax = std::numeric_limits<int16_t>::max();
constexpr int64_t LongMin = std::numeric_limits<int32_t>::min();
constexpr int64_t LongMax = std::numeric_limits<int32_t>::max();

// Reads the panels' and holders' values; false with the reason in the reader on an error.
bool leseWerte(Seitenleisten& s, Zahlenleser& l, int64_t& summe)
{
    for (std::vector<SeitenPanel*>& feld : s.felder) {
        const std::optional<int32_t> n = l.naechster(IntMin, IntMax);
        if (!n)
            return false;
        // A count that names panels this window does not have would overrun the array.
        if (*n >= static_cast<int64_t>(feld.size())) {
            l.fehler = QStringLiteral("Index außerhalb des gültigen Bereichs");
            return false;
        }
        for (int32_t i = 0; i <= *n; ++i) {
            // Each value must fit its property: ziel and reihe are Integers, Status a Byte.
            const std::optional<int32_t> ziel = l.naechster(IntMin, IntMax);
            if (!ziel)
                return false;
            const std::optional<int32_t> reihe = l.naechster(IntMin, IntMax);
            if (!reihe)
                return false;
            const std::optional<int32_t> status = l.naechster(0, 255);
            if (!status)
                return false;
            SeitenPanel* p = feld[static_cast<size_t>(i)];
            if (!p)
                continue;
            p->setZiel(static_cast<int16_t>(*ziel));
            p->setReihe(static_cast<int16_t>(*reihe));
            p->setStatus(static_cast<uint8_t>(*status));
            summe += *ziel;
        }
    }
    // The 0 line, then the holders top, left, right, bottom, each taken as a byte.
    if (!l.naechster(LongMin, LongMax))
        return false;
    for (LeistenHalter* h : s.halter) {
        const std::optional<int32_t> status = l.naechster(0, 255);
        if (!status)
            return false;
        if (h)
            h->setStatus(static_cast<uint8_t>(*status));
    }
    return true;
}

} // namespace

QStringList containerTabelle(const Seitenleisten& s)
{
    QStringList z;
    for (const std::vector<SeitenPanel*>& feld : s.felder) {
        z << wert(static_cast<int64_t>(feld.size()) - 1);
        for (const SeitenPanel* p : feld) {
            z << wert(p ? p->ziel() : 0);
            z << wert(p ? p->reihe() : 0);
            z << wert(p ? p->Status() : 0);
        }
    }
    z << wert(0);
    for (const LeistenHalter* h : s.halter)
        z << wert(h ? h->Status() : 0);
    return z;
}

bool writeContainerTabelle(const Seitenleisten& s, const QString& pfad, QString* fehler)
{
    platform::TextFileWriter w;
    for (const QString& z : containerTabelle(s))
        w.line(z);
    if (w.save(pfad))
        return true;
    schreibProt(QStringLiteral("F:writeContainerTabelle ") + w.errorString());
    if (fehler)
        *fehler = w.errorString();
    return false;
}

void readContainerTabelle(Seitenleisten& s, const QString& pfad)
{
    if (!existiertDatei(pfad)) {
        belegeContainerGrund(s);
    } else {
        platform::TextLineReader r;
        if (!r.open(pfad)) {
            schreibProt(QStringLiteral("F:ReadContainerTabelle ") + r.errorString());
        } else {
            Zahlenleser l(r.lines());
            int64_t summe = 0;
            if (!leseWerte(s, l, summe))
                schreibProt(QStringLiteral("F:ReadContainerTabelle ") + l.fehler);
            else if (summe < 3)
                belegeContainerGrund(s);
        }
    }
    // Places with gaps or repeats would leave panels out of every bar.
    nummeriereLeistenNeu(s);
}

} // namespace panels
