/*
 * Holds stateless helpers for number texts, length entries, file names and rectangles, followed by
 * wrappers around the platform layer and the program's hooks. The number helpers build on each
 * other: the basic conversions put a blank where a minus sign would stand, and the variants for
 * text boxes strip it. Message boxes all end in zeigMsgBoxCode, which splits a combined code into
 * buttons, icon and default button; the two splash variants first get the splash window out of the
 * way. Shared state lives in core::state(), core::hooks(), the settings and the panel colours, and
 * an uninstalled hook is skipped.
 */
#include "Hilfen.h"
#include "CoreHooks.h"
#include "CoreState.h"
#include "Einstellungen.h"
#include "Panelfarben.h"
#include "Protokoll.h"
#include "Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

namespace {

QString ohneFuehrendeBlanks(const QString& s)
{
    // Strips only blanks, not tabs or other white space, and gives an empty text when nothing else
    // is there.
    qsizetype a = 0;
    while (a < s.size() && s[a] == QLatin1Char(' '))
        ++a;
    return s.mid(a);
}

// Start of the last path component: folders are separated by "\" or "/".
qsizetype namensAnfang(const QString& path)
{
    // With no separator both searches give -1, so the name starts at 0. Searching for the "." from
    // here on keeps dots in folder names out of play.
    const qsizetype bs = path.lastIndexOf(QLatin1Char('\\'));
    const qsizetype sl = path.lastIndexOf(QLatin1Char('/'));
    return std::max(bs, sl) + 1;
}

// Position (0-based) of the first "." of the last path component; -1 when it has none.
qsizetype ersterPunktImNamen(const QString& path)
{
    return path.indexOf(QLatin1Char('.'), namensAnfang(path));
}

} // namespace

// ---- Numbers and texts ----

QString nk2(float x)
{
    // Single arithmetic as the values were measured in: 0.29 stays .29.
    const float hundert = std::floor(x * 100.0f);
    return zahlTextS(hundert / 100.0f);
}

QString nk2Summe(double x)
{
    // Written as a negated comparison so that NaN also takes the short way through nk2.
    if (!(std::fabs(x) >= 1e5))
        return nk2(static_cast<float>(x));
    // Rounding to thousandths first removes the binary error that would otherwise cost a hundredth
    // in the floor: 263812.65 becomes 263812650, then 26381265 hundredths, then 263812.65.
    return zahlTextStellen(std::floor(rundeGerade(x * 1000.0) / 10.0) / 100.0, 2);
}

static_assert(Nk3ZeichenMax >= ZahlZeichenMax + 5, "room for the 0 and the three decimals");

int nk3Zeichen(double x, char* out)
{
    // Adding 0.2 before the floor lifts a value only when it is at least about 0.8 of a thousandth
    // above the last one: 1.2347 gives 1234, 1.2349 gives 1235. It also absorbs small binary
    // errors just below a whole thousandth.
    const double tausendstel = std::floor(x * 1000.0 + 0.2);
    char t[ZahlZeichenMax];
    // Below 10^15 thousandths the digits are those of the whole number (false for NaN).
    const int n = std::fabs(tausendstel) < 1e15 ? zahlZeichenFestkomma(static_cast<int64_t>(tausendstel), 3, t)
                                                : zahlZeichenD(tausendstel / 1000.0, t);
    int k = 0;
    int ab = 0;
    // " .5" and "-.5" get their 0 before the point.
    if (n >= 2 && (t[0] == ' ' || t[0] == '-') && t[1] == '.') {
        out[k++] = t[0];
        out[k++] = '0';
        ab = 1;
    }
    // Position of the first point in out, not in t, since the inserted 0 shifts the two against
    // each other. It tells below how many decimals are there already.
    int punkt = -1;
    for (int i = ab; i < n; ++i) {
        if (t[i] == '.' && punkt < 0)
            punkt = k;
        out[k++] = t[i];
    }
    // " .5" has become " 0.5" by now and gets two more zeros; a text without a point, such as "
    // 5", gets the point and all three. No terminating zero is written, so callers must use the
    // returned length.
    if (punkt >= 0) {
        while (k - punkt - 1 < 3)
            out[k++] = '0';
    } else {
        for (const char c : {'.', '0', '0', '0'})
            out[k++] = c;
    }
    return k;
}

QString nk3(double x)
{
    char t[Nk3ZeichenMax];
    return QString::fromLatin1(t, nk3Zeichen(x, t));
}

QString sngText(float x) { return ohneFuehrendeBlanks(zahlTextS(x)); }

QString klarText(float x) { return sngText(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

std::optional<double> deutscheZahl(const QString& text)
{
    bool ok = false;
    const double v = QLocale(QLocale::German, QLocale::Germany).toDouble(text.trimmed(), &ok);
    // The finite check is needed besides ok, because QLocale also accepts words such as "inf" as
    // numbers.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double mmZuMeter(int32_t value) { return value / 1000.0; }

// The comparison is false for NaN too, so NaN gives 0 like zero and negative values.
double Log10(double x) { return x > 0 ? std::log10(x) : 0.0; }

namespace {

// Millimetres a length field holds: a Long. Beyond it (or not a number at all) a text is no
// length, and no conversion may be tried on it.
bool istFeldlaenge(double mm)
{
    // The bound is symmetric at 2147483647, so the lowest int32_t value is refused as well.
    // Testing here, before a cast, matters because converting an out-of-range double to an integer
    // is undefined.
    return std::isfinite(mm) && std::fabs(mm) <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

} // namespace

// A value beyond the millimetres a length field holds is no length: the text stays as typed,
// for the box's own check to refuse with the field's name.
QString laengeInMm(const QString& text)
{
    // Work happens on a copy, so each refusal can hand back the text exactly as typed, with its
    // comma.
    QString t = text;
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0)
        t[komma] = QLatin1Char('.');
    // Must be asked before the single "m", since "mm" ends in "m" too and would be taken for
    // metres. "12,7mm" becomes 12.7, is rounded and gives "13".
    if (t.endsWith(QLatin1String("mm"))) {
        // Millimetres with their unit: the unit goes, the length stays whole millimetres so
        // that the box does not read as metres when it is left again.
        const double mm = rundeGerade(zahlWert(t.chopped(2)));
        if (!istFeldlaenge(mm))
            return text;
        return ohneFuehrendeBlanks(zahlTextL(static_cast<int64_t>(mm)));
    }
    // A trailing "m" or a decimal point marks metres: "1,5m" and "1.5" both give 1500. A bare
    // "1500" has neither, counts as millimetres already and is returned untouched.
    double meter = 0;
    if (t.endsWith(QLatin1Char('m')))
        meter = zahlWert(t.chopped(1));
    else if (t.contains(QLatin1Char('.')))
        meter = zahlWert(t);
    else
        return text;
    const double mm = meter * 1000.0;
    if (!istFeldlaenge(mm))
        return text;
    return ohneFuehrendeBlanks(zahlTextD(mm));
}

float checkcSng(const QString& text)
{
    // Goes the opposite way to laengeInMm, because the German locale expects the comma: "1.5" is
    // read as "1,5". A text with both signs, such as "1.234,5", ends up with two commas and fails.
    QString t = text;
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    if (punkt >= 0)
        t[punkt] = QLatin1Char(',');
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    bool ok = false;
    const double d = deutsch.toDouble(t.trimmed(), &ok);
    // A failure also returns 0, so the caller cannot tell it from a typed 0; only the log entry
    // shows the difference.
    if (!ok) {
        schreibProt(QStringLiteral("F:checkcSng") + QStringLiteral("Typen unverträglich"));
        return 0;
    }
    // Tested while still a double, as narrowing a value beyond the float range is undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        schreibProt(QStringLiteral("F:checkcSng") + QStringLiteral("Überlauf"));
        return 0;
    }
    return static_cast<float>(d);
}

QString ohneQuotes(const QString& text)
{
    // The opening quote decides: without it a closing quote stays in place. With it, a missing
    // closing quote is tolerated, and a lone quote gives an empty text.
    if (!text.startsWith(QLatin1Char('"')))
        return text;
    QString t = text.mid(1);
    if (t.endsWith(QLatin1Char('"')))
        t.chop(1);
    return t;
}

QString dateiTextFehler(const QString& beschriftung, const QString& text)
{
    if (!text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return {};
    return beschriftung + QStringLiteral(": Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !");
}

QString ersetzeAlle(const QString& text, const QString& search, const QString& replacement)
{
    // A replacement that contains search would produce a new hit each time and the loop below
    // would never end. An empty search would be found everywhere.
    if (search.isEmpty() || replacement.contains(search))
        return text;
    QString t = text;
    // Each search starts at the beginning again, so hits formed by a replacement are caught too:
    // three blanks in a row, with two replaced by one, shrink to a single blank.
    for (qsizetype pos = t.indexOf(search); pos >= 0; pos = t.indexOf(search))
        t.replace(pos, search.size(), replacement);
    return t;
}

QString ersetzeEndung(const QString& name, const QString& extension)
{
    // The cut is at the first point of the name: "a.b\roof.old.bak" with "txt" gives
    // "a.b\roof.txt". The point is kept, so extension comes without one.
    const qsizetype punkt = ersterPunktImNamen(name);
    if (punkt < 0)
        return name;
    return name.left(punkt + 1) + extension;
}

QString dateiBasisName(const QString& path)
{
    const qsizetype anfang = namensAnfang(path);
    const qsizetype punkt = path.indexOf(QLatin1Char('.'), anfang);
    // A name that begins with a point, such as ".ini", gives an empty text.
    return punkt < 0 ? path.mid(anfang) : path.mid(anfang, punkt - anfang);
}

int32_t instrRueckwaerts(const QString& text, const QString& search)
{
    // Without this an empty search would count as found at the end of the text. Otherwise "abc" in
    // "abcabc" gives 3 + 1 = 4, and a miss gives -1 + 1 = 0.
    if (search.isEmpty() || search.size() > text.size())
        return 0;
    return static_cast<int32_t>(text.lastIndexOf(search) + 1);
}

QString bisNullZeichen(const QString& text)
{
    const qsizetype n = text.indexOf(QChar(0));
    return n < 0 ? text : text.left(n);
}

int32_t maxWert(int32_t a, int32_t b) { return a > b ? a : b; }

// ---- Rectangles ----

namespace {

// Clips one axis, origin o and size s, with sums in 64 bits so that large values cannot overflow.
// For o = -10, s = 30 and limit 15, the left cut gives o = 0, s = 20 and the right cut s = 15. A
// stretch wholly outside gets size 0 and keeps its origin.
void clipAchse(int32_t& o, int32_t& s, int32_t limit)
{
    if (o < 0) {
        if (static_cast<int64_t>(o) + s > 0) {
            s = static_cast<int32_t>(static_cast<int64_t>(s) + o);
            o = 0;
        } else {
            s = 0;
        }
    }
    if (o > limit)
        s = 0;
    else if (static_cast<int64_t>(o) + s > limit)
        s = static_cast<int32_t>(static_cast<int64_t>(limit) - o);
}

} // namespace

int clipRechteck(int32_t& x, int32_t& y, int32_t& w, int32_t& h, int32_t limitX, int32_t limitY)
{
    // Both axes are always clipped and written back, even when the result is 0, so callers must
    // not expect their old values then.
    clipAchse(x, w, limitX);
    clipAchse(y, h, limitY);
    return w > 0 && h > 0 ? 1 : 0;
}

RECTL rechteckAusPunkten(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    RECTL r;
    r.Left = x1;
    r.Top = y1;
    r.Right = x2;
    r.Bottom = y2;
    return r;
}

// ---- Files ----

bool dateienGleich(const QString& path1, const QString& path2, QString* fehler)
{
    // A missing file gives false without touching fehler, whereas a failed comparison below
    // overwrites it.
    if (!existiertDatei(path1) || !existiertDatei(path2))
        return false;
    // Both read through the platform's walk: the first whole, the second compared with it in pieces.
    QByteArray erste;
    QString grund;
    if (!platform::readFileBytes(platform::resolvePath(path1), erste, &grund) ||
        !platform::dateiGleich(platform::resolvePath(path2), erste, &grund, {})) {
        if (fehler)
            *fehler = grund;
        return false;
    }
    return true;
}

bool istSchlichterNamensteil(const QString& teil)
{
    // Single points pass, so "a.b" is accepted; only two in a row are refused.
    if (teil.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : teil)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QString freierDateiname(QString& name, int32_t& nummer)
{
    // A name without "." gets its number at the end.
    const qsizetype punkt = ersterPunktImNamen(name);
    // Head and tail stay fixed while the number grows: "bild.png" tries "bild1.png", then
    // "bild2.png". Since name is overwritten with the result, passing it in again would number the
    // numbered name, "bild11.png".
    const QString kopf = punkt < 0 ? name : name.left(punkt);
    const QString schwanz = punkt < 0 ? QString() : name.mid(punkt);
    int32_t n = 1;
    QString kandidat;
    for (;; ++n) {
        kandidat = kopf + QString::number(n) + schwanz;
        // The second condition leaves the loop at the largest number, before ++n could overflow.
        if (!existiertDatei(kandidat) || n == std::numeric_limits<int32_t>::max())
            break;
    }
    name = kandidat;
    nummer = n;
    return kandidat;
}

// ---- System and program ----

QString holWindowsBenutzer() { return bisNullZeichen(platform::userName()); }

float holeWinVersion()
{
    const QString t = zahlTextL(platform::osMajorVersion()) + QLatin1Char('.') + zahlTextL(platform::osMinorVersion());
    return static_cast<float>(zahlWert(t));
}

int32_t holeWinHauptversion()
{
    core::State& s = core::state();
    // -1 marks the answer as fetched. Both version numbers are stored together, so the minor one
    // in the state is valid only after this has run once.
    if (s.WinVersionGefragt != -1) {
        s.WinHauptversion = platform::osMajorVersion();
        s.WinNebenversion = platform::osMinorVersion();
        s.WinVersionGefragt = -1;
    }
    return s.WinHauptversion;
}

ProgrammVersion programmVersion()
{
    return {TEGRION_VERSION_MAJOR, TEGRION_VERSION_MINOR, TEGRION_VERSION_PATCH};
}

QString programmTitel() { return QStringLiteral("Tegrion"); }

QString gibVersionText()
{
    const ProgrammVersion v = programmVersion();
    return QStringLiteral("V.") + sngText(static_cast<float>(v.Major)) + QLatin1Char('.') +
           sngText(static_cast<float>(v.Minor)) + QLatin1Char('.') + sngText(static_cast<float>(v.Revision));
}

// ---- Pointer, status and message boxes ----

void setzeSanduhr() { platform::ui().setScreenPointer(11); }

void setzeNormalZeiger() { platform::ui().setScreenPointer(0); }

void setzePfeilZeiger()
{
    // Leaves the pointer alone when it already has this shape, unlike the two setters above.
    if (platform::ui().screenPointer() != 1)
        platform::ui().setScreenPointer(1);
}

void zeigStatus(const QString& text)
{
    if (const auto& f = core::hooks().statusText)
        f(text);
    // Clearing the status keeps the old time, so statusZeit tells when the last real text was
    // shown, even if no hook displayed it.
    if (!text.isEmpty())
        core::state().statusZeit = platform::tickCount();
}

int zeigMsgBoxCode(const QString& prompt, int code, const QString& title)
{
    using platform::MsgButtons;
    using platform::MsgIcon;
    MsgButtons buttons = MsgButtons::Ok;
    // The code is a sum of separate bit groups: 4 + 32 + 256 = 292 gives YesNo here, Question from
    // the next group and default button 2 from the last. Values without a case fall back to OK and
    // no icon.
    switch (code & 7) {
    case msgCode::OkCancel: buttons = MsgButtons::OkCancel; break;
    case msgCode::YesNoCancel: buttons = MsgButtons::YesNoCancel; break;
    case msgCode::YesNo: buttons = MsgButtons::YesNo; break;
    case msgCode::RetryCancel: buttons = MsgButtons::RetryCancel; break;
    // Abort/Retry/Ignore has no German box of its own here; Retry/Cancel is the nearest.
    case msgCode::AbortRetryIgnore: buttons = MsgButtons::RetryCancel; break;
    default: break;
    }
    MsgIcon icon = MsgIcon::None;
    switch (code & 0x70) {
    case msgCode::Critical: icon = MsgIcon::Critical; break;
    case msgCode::Question: icon = MsgIcon::Question; break;
    case msgCode::Exclamation: icon = MsgIcon::Exclamation; break;
    case msgCode::Information: icon = MsgIcon::Information; break;
    default: break;
    }
    const int defaultButton = ((code & 0x300) >> 8) + 1;
    return platform::ui().messageBox(prompt, buttons, icon, title, defaultButton);
}

void zeigMeldung(const QString& text, int icon) { zeigMsgBoxCode(text, msgCode::OkOnly | icon, programmTitel()); }

namespace {

// MsgBoxOffen is 1 exactly while the box waits, whatever the box does.
struct MsgBoxOffenGuard {
    MsgBoxOffenGuard() { core::state().MsgBoxOffen = 1; }
    ~MsgBoxOffenGuard() { core::state().MsgBoxOffen = 0; }
};

bool splashGeladen()
{
    // Without an installed hook there is no splash to avoid.
    const auto& f = core::hooks().splashAktiv;
    return f && f();
}

} // namespace

void msgboxOhneSplash(const QString& prompt)
{
    MsgBoxOffenGuard offen;
    if (splashGeladen()) {
        const auto& d = core::hooks();
        // Both sides are single precision, so version 5.1 itself still compares as equal and stops
        // the splash; later versions only hide it.
        if (holeWinVersion() <= 5.1f) {
            if (d.stopSplash)
                d.stopSplash();
        } else if (d.splashAusblenden) {
            d.splashAusblenden();
        }
    }
    zeigMsgBoxCode(prompt, msgCode::OkOnly, programmTitel());
}

int msgboxOhneSplashFrage(const QString& prompt, int buttons)
{
    MsgBoxOffenGuard offen;
    if (splashGeladen()) {
        // A question ends the splash on each system version, where the plain message above may
        // merely hide it.
        if (const auto& f = core::hooks().stopSplash)
            f();
    }
    return zeigMsgBoxCode(prompt, buttons, programmTitel());
}

// ---- Event loop and windows ----

void machDoEvents() { platform::doEvents(); }

void warteMitDoEvents(float t)
{
    const int64_t start = platform::tickCount();
    // The extra second is part of the contract: t = 500 waits until more than 1500 ms have passed.
    // Event handlers run during the wait, so the caller's state may have changed when it returns.
    const double grenze = static_cast<double>(t) + 1000.0;
    while (static_cast<double>(platform::tickCount() - start) <= grenze) {
        machDoEvents();
        // A short sleep keeps the wait from spinning the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void entladeAlleFormen()
{
    if (const auto& f = core::hooks().entladeAlleFormen)
        f();
}

void entladeAlles() { entladeAlleFormen(); }

// ---- Colour set ----

namespace {

// The six gradient colours in the order of the colour-set text (the title colour is not in it).
std::array<core::PanelRGB*, 6> verlaufsFarben(core::Panelfarben& p)
{
    // The entries point into p, so writing through them changes the panel colours themselves. The
    // title colour must stay last in farbsetFolge for this cut to work.
    const std::array<core::PanelRGB*, 7> alle = core::farbsetFolge(p);
    std::array<core::PanelRGB*, 6> sechs{};
    std::copy(alle.begin(), alle.begin() + 6, sechs.begin());
    return sechs;
}

} // namespace

void machFarbset()
{
    QString s;
    // The order of colours and channels has to match the one in leseFarbset, which reads the
    // numbers back by position alone.
    for (const core::PanelRGB* f : verlaufsFarben(core::panelfarben()))
        for (int16_t v : {f->rot, f->gruen, f->blau})
            s += QString::number(v) + QLatin1Char('/');
    core::einstellungen().FARBSET = s;
}

bool leseFarbset()
{
    FeldListe felder;
    splitkurz(core::einstellungen().FARBSET, felder, 100, QStringLiteral("/"));
    // All 100 fields are read before anything is stored, so a number out of range changes nothing.
    std::array<int16_t, 18> werte{};
    // Fields count from 1, the array from 0. Only the first 18 are kept, yet an unreadable number
    // in field 50 still rejects the whole text.
    for (int i = 1; i <= 100; ++i) {
        const std::optional<int16_t> v = zahlIntPruef(felder.value(i));
        if (!v)
            return false;
        if (i <= 18)
            werte[static_cast<size_t>(i - 1)] = *v;
    }
    size_t k = 0;
    for (core::PanelRGB* f : verlaufsFarben(core::panelfarben())) {
        f->rot = werte[k++];
        f->gruen = werte[k++];
        f->blau = werte[k++];
    }
    return true;
}
