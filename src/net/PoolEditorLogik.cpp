#include "PoolEditorLogik.h"
#include "Http.h"
#include "NetState.h"
#include "core/DateiLoeschen.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QHash>
#include <QUrl>

namespace net {

// Marks an action as running for its whole length, so the window disables its buttons and
// refuses to close; repaints on the way in and out.
class AktionsWache {
public:
    explicit AktionsWache(PoolEditorLogik& l) : l_(l)
    {
        ++l_.aktion_;
        l_.zeichne();
    }
    ~AktionsWache()
    {
        --l_.aktion_;
        l_.zeichne();
    }
    AktionsWache(const AktionsWache&) = delete;
    AktionsWache& operator=(const AktionsWache&) = delete;

private:
    PoolEditorLogik& l_;
};

QString eintragsName(const QString& text)
{
    const qsizetype p = text.indexOf(QLatin1Char(':'));
    return p < 0 ? text : text.left(p);
}

void PoolEditorLogik::zeichne()
{
    if (neuZeichnen)
        neuZeichnen();
}

QString PoolEditorLogik::serverPfad(const QString& name)
{
    return serverAdresse(QStringLiteral("bauteile/") + QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

QString PoolEditorLogik::lokalerPfad(const QString& name)
{
    return core::einstellungen().NetzWerkPfad + QStringLiteral("bauteile\\") + name;
}

qint64 PoolEditorLogik::ladeBauteil(const QString& name)
{
    // A name from a list becomes a path only when it is a plain file name.
    if (!istEinfacherDateiname(name))
        return 0;
    return OpenURLSaveFile(serverPfad(name), lokalerPfad(name), ZugangSystem).toLongLong();
}

void PoolEditorLogik::Form_Load()
{
    pool.ServerlisteFehlt = 0;
    Breite = 6540;
    pool.Referenzstempel = Text1;
    pool.SFiles.clear();
    pool.SListFiles.clear();
    pool.UFiles.clear();
    pool.UListFiles.clear();
}

void PoolEditorLogik::StartTimer_Timer()
{
    setzeSanduhr();
    setzeNormalZeiger();
    Command7Aktiv = true;
    Command7_Click();
}

void PoolEditorLogik::Command7_Click()
{
    if (aktion_ > 0)
        return;
    lauf();
}

void PoolEditorLogik::lauf()
{
    AktionsWache wache(*this);
    LStatus = QStringLiteral("Abgleich...");
    const QString alt = LInfo;
    LInfo = QStringLiteral("...");
    setzeSanduhr();
    zeichne();
    liesPrivateFiles();
    liesEqualFiles();
    pool.holServerListe();
    if (pool.ServerlisteFehlt != 1) {
        pool.holUserListe();
        pool.vergleichenList();
        checkEqualFiles();
        const bool laden = !pool.List1.empty();
        LInfoSichtbar = !laden;
        Frame1Sichtbar = laden;
        List6Sichtbar = laden;
        Picture1.sichtbar = laden;
        // The green box stays until a frame covers it again.
        gruenLinks = !laden;
        const bool hoch = !pool.List5.empty();
        LInfo2Sichtbar = !hoch;
        Frame2Sichtbar = hoch;
        List7Sichtbar = hoch;
        gruenRechts = !hoch;
        Command10_Click();
        // The admin list's toggle: every entry but the private ones becomes checked.
        Command13_Click();
        uncheckPrivateFiles();
    }
    LStatus.clear();
    LInfo = alt;
    setzeNormalZeiger();
    zeichne();
    if (pool.ServerlisteFehlt == 1 && schliessen)
        schliessen();
}

void PoolEditorLogik::Command2_Click()
{
    if (aktion_ > 0)
        return;
    qint64 fertig = 0;
    {
        AktionsWache wache(*this);
        const QString alt = LInfo;
        setzeSanduhr();
        List6.clear();
        List6Index = -1;
        // The checked entries as they stand now; the run afterwards refills the list.
        std::vector<ListenZeile> gewaehlt;
        for (const ListenZeile& z : pool.List1)
            if (z.haken)
                gewaehlt.push_back(z);
        qint64 gesamt = 0;
        for (const ListenZeile& z : gewaehlt)
            gesamt += pool.slen(eintragsName(z.text));
        Picture1.von = gesamt;
        Picture1.bis = 0;
        Picture1.sichtbar = true;
        zeichne();
        for (const ListenZeile& z : gewaehlt) {
            LInfo = QStringLiteral("Lade ") + z.text + QStringLiteral(" ...");
            zeichne();
            const QString name = eintragsName(z.text);
            const qint64 n = ladeBauteil(name);
            if (n != 0) {
                List6 << QStringLiteral("Ok ") + name + QLatin1Char(' ') + zahlTextL(n) + QStringLiteral(" Bytes");
                List6Index = static_cast<int>(List6.size()) - 1;
            } else {
                List6 << QStringLiteral("Fehler bei ") + name;
            }
            fertig += n;
            // From dark to bright green; without a total the colour stays.
            if (gesamt > 0) {
                const double g = rundeGerade(static_cast<double>(fertig) / static_cast<double>(gesamt) * 235.0 + 20.0);
                const uint32_t gruen = g > 255 ? 255u : static_cast<uint32_t>(g);
                Picture1.farbe = (100u << 16) | (gruen << 8) | 100u;
            }
            Picture1.bis = fertig;
            zeichne();
        }
        Picture1.bis = 0;
        Picture1.sichtbar = false;
        setzeNormalZeiger();
        LInfo = alt;
        lauf();
    }
    if (fertig < 1)
        return;
    zeigMsgBoxCode(ToolboxResetText, msgCode::OkOnly, programmTitel());
    if (const auto& f = dienste().performLoading)
        f();
    if (const auto& f = dienste().Combo2Click)
        f();
    if (schliessen)
        schliessen();
}

void PoolEditorLogik::Command8_Click()
{
    if (aktion_ > 0)
        return;
    AktionsWache wache(*this);
    setzeSanduhr();
    const QString alt = LInfo;
    const int antwort = zeigMsgBoxCode(QStringLiteral("Wirklich alle ") +
                                           zahlTextL(static_cast<int64_t>(pool.SListFiles.size())) +
                                           QStringLiteral(" Dateien laden ?"),
                                       msgCode::YesNo, QStringLiteral("Laden"));
    if (antwort != platform::Yes) {
        setzeNormalZeiger();
        return;
    }
    qint64 gesamt = 0;
    for (const PoolEintrag& e : pool.SListFiles)
        gesamt += zahlLong(e.Size);
    Picture1.von = gesamt;
    Picture1.bis = 0;
    Picture1.farbe = 0x00FF00;
    Picture1.sichtbar = true;
    List6.clear();
    List6Index = -1;
    qint64 fertig = 0;
    const std::vector<PoolEintrag> eintraege = pool.SListFiles;
    for (const PoolEintrag& e : eintraege) {
        LInfo = QStringLiteral("Lade ") + e.Name + QStringLiteral(" ...");
        zeichne();
        const qint64 n = ladeBauteil(e.Name);
        if (n != 0) {
            List6 << QStringLiteral("Ok ") + e.Name + QLatin1Char(' ') + zahlTextL(n) + QStringLiteral(" Bytes");
            fertig += n;
        } else {
            List6 << QStringLiteral("Fehler bei ") + e.Name;
        }
        List6Index = static_cast<int>(List6.size()) - 1;
        Picture1.bis = fertig;
        zeichne();
    }
    setzeNormalZeiger();
    zeigMsgBoxCode(LadevorgangBeendetText, msgCode::OkOnly, programmTitel());
    Picture1.bis = 0;
    Picture1.sichtbar = false;
    LInfo = alt;
}

void PoolEditorLogik::Command10_Click()
{
    if (pool.List1.empty())
        return;
    const bool an = !pool.List1.front().haken;
    for (ListenZeile& z : pool.List1)
        z.haken = an;
    zeichne();
}

void PoolEditorLogik::Command13_Click()
{
    if (pool.List5.empty())
        return;
    if (pool.List5.front().haken) {
        for (ListenZeile& z : pool.List5)
            z.haken = false;
    } else {
        for (ListenZeile& z : pool.List5)
            if (!z.text.contains(QLatin1String("privat")))
                z.haken = true;
    }
    zeichne();
}

bool PoolEditorLogik::Command11_Click()
{
    if (aktion_ > 0)
        return false;
    if (schliessen)
        schliessen();
    return true;
}

void PoolEditorLogik::liesEqualFiles()
{
    pool.EqualFiles.clear();
    if (!existiertDatei(EqualFilesDatei))
        return;
    platform::TextLineReader r;
    if (!r.open(EqualFilesDatei))
        return;
    for (const QString& z : r.lines())
        if (!z.isEmpty() && !z.startsWith(QLatin1Char('\'')))
            pool.EqualFiles << z;
}

void PoolEditorLogik::liesPrivateFiles()
{
    PrivateFiles.clear();
    privatGross_.clear();
    if (!existiertDatei(PrivateFilesDatei))
        return;
    platform::TextLineReader r;
    if (!r.open(PrivateFilesDatei))
        return;
    for (const QString& z : r.lines()) {
        if (z.isEmpty())
            continue;
        PrivateFiles << z;
        privatGross_.insert(z.toUpper());
    }
}

bool PoolEditorLogik::checkPrivate(const QString& name) const { return privatGross_.contains(name.toUpper()); }

void PoolEditorLogik::uncheckPrivateFiles()
{
    for (ListenZeile& z : pool.List5) {
        const QString name = eintragsName(z.text);
        if (checkPrivate(name)) {
            z.haken = false;
            z.text = name + QStringLiteral(": privat markiert");
        }
    }
}

void PoolEditorLogik::checkEqualFiles()
{
    trytokill(QStringLiteral("dummy.dat"));
    const std::vector<PoolEintrag>& u = pool.UListFiles;
    // Each entry line by its text, in list order; a used line is blanked.
    QHash<QString, QList<int>> zeilen;
    std::vector<bool> verbraucht(u.size(), false);
    for (int k = 0; k < static_cast<int>(u.size()); ++k) {
        const PoolEintrag& e = u[static_cast<size_t>(k)];
        zeilen[e.Name + QLatin1Char(';') + e.ClientDatum + QLatin1Char(';') + e.ServerDatum].append(k);
    }
    platform::TextFileWriter w;
    for (const QString& zeile : pool.EqualFiles) {
        auto it = zeilen.find(zeile);
        if (it == zeilen.end())
            continue;
        bool frei = false;
        for (int k : *it) {
            if (!verbraucht[static_cast<size_t>(k)]) {
                verbraucht[static_cast<size_t>(k)] = true;
                frei = true;
                break;
            }
        }
        if (frei)
            w.line(zeile);
    }
    for (size_t k = 0; k < u.size(); ++k) {
        const PoolEintrag& e = u[k];
        if (!verbraucht[k] && (e.Flags == 2 || e.Flags == 8))
            w.line(e.Name + QLatin1Char(';') + e.ClientDatum + QLatin1Char(';') + e.ServerDatum);
    }
    if (!w.save(EqualFilesDatei))
        schreibProt(QStringLiteral("F:checkEqualFiles:") + w.errorString());
}

} // namespace net
