/*
 * Recognises a data folder by its component files, derives its path from typed text or from a
 * picked file, and runs the start-up check and the options dialog on top of that. The dialog's
 * fields are filled from the shared settings by laden() and written back by ok(), so laden() has
 * to run first: it also records the old path that ok() compares against. Saving, reloading and
 * releasing the open roof go through callbacks in the shared services, which may be unset and are
 * tested before each call.
 */
#include "Datenordner.h"
#include "EinstellungsDienste.h"
#include "Einstellungen.h"
#include "Syntax.h"
#include "platform/Ui.h"
#include <QDir>

namespace core {

namespace {

void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

bool istTrenner(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

qsizetype letzterTrenner(const QString& t)
{
    // The later of the two kinds wins, so mixed paths work: "D:\Daten/haus.dat" gives 2 and 8,
    // hence 8. Without a separator both searches give -1, and so does the result.
    return std::max(t.lastIndexOf(QLatin1Char('\\')), t.lastIndexOf(QLatin1Char('/')));
}

void dachLoslassen()
{
    if (const auto& f = einstellungsDienste().dachLoslassen)
        f();
}

} // namespace

bool istDatenordner(const QString& ordner)
{
    // Plain concatenation: "D:\Tegrion" without its end separator would look for
    // "D:\TegrionBAUTEILE\*.bau".
    return existiertDatei(ordner + QStringLiteral("BAUTEILE\\*.bau"));
}

bool endetMitTrenner(const QString& text) { return !text.isEmpty() && istTrenner(text.back()); }

QString datenordnerAusEingabe(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    if (!endetMitTrenner(t))
        t += QLatin1Char('\\');
    // A lone "\" would point at the root of the drive; empty means the working folder.
    if (t == QLatin1String("\\"))
        t.clear();
    return t;
}

QString datenordnerAusDatei(const QString& datei)
{
    const qsizetype p = letzterTrenner(datei);
    if (p < 0)
        return {};
    QString ordner = datei.left(p + 1);
    // Only the last folder level is compared: a data folder that itself lies below a folder
    // called "Projekte" must not lose a level.
    const QString ohneTrenner = ordner.left(ordner.size() - 1);
    // For "C:\Tegrion\Projekte\haus.dat", q is 10 and the last level "Projekte", so "C:\Tegrion\"
    // is returned. With q = -1 there is no parent in the text to go up to, and "projekte\" stays
    // as it is.
    const qsizetype q = letzterTrenner(ohneTrenner);
    const QString letzte = ohneTrenner.mid(q + 1);
    static const char* const unterordner[] = {"pictures", "projekte", "bauteile", "settings"};
    for (const char* u : unterordner) {
        if (q >= 0 && letzte.compare(QLatin1String(u), Qt::CaseInsensitive) == 0) {
            ordner = ohneTrenner.left(q + 1);
            break;
        }
    }
    return ordner;
}

bool pruefeDatenpfad()
{
    EinstellungsDienste& d = einstellungsDienste();
    bool hinweisGezeigt = false;
    for (;;) {
        // Read afresh on every pass, because the dialog may have changed the setting.
        const QString pfad = einstellungen().NetzWerkPfad;
        if (pfad.isEmpty() || istDatenordner(pfad))
            return true;
        if (!hinweisGezeigt && d.splashVerbergen)
            d.splashVerbergen();
        hinweisGezeigt = true;
        if (!d.netzwerkDialog)
            break;
        // Before giving up, the user may point the program at the right folder.
        meldung(QStringLiteral("Im Datenordner\n") + pfad +
                QStringLiteral("\nwurden keine Bauteile gefunden (Ordner nicht erreichbar oder kein Tegrion "
                               "Ordner).\nBitte wählen Sie in den Netzwerkeinstellungen den richtigen Datenordner."));
        if (!d.netzwerkDialog())
            break;
    }
    meldung(datenordnertext::NeuStarten);
    return false;
}

bool NetzwerkOptionen::laden()
{
    EinstellungsDienste& d = einstellungsDienste();
    // Asked before any field is touched, so a refusal leaves the dialog's values as they were.
    if (d.projektDarfGehen && !d.projektDarfGehen())
        return false;
    const Einstellungen& e = einstellungen();
    pfadBeimOeffnen = e.NetzWerkPfad;
    text1 = e.NetzWerkPfad;
    text2 = e.UserToolDef;
    check2 = e.ImmerSchnellSichern ? 1 : 0;
    check3 = e.SaveMethodeNeu ? 1 : 0;
    check1 = 0;
    label3.clear();
    return true;
}

void NetzwerkOptionen::text1VerliertFokus()
{
    if (text1.isEmpty())
        return;
    text1 = datenordnerAusEingabe(text1);
    if (istDatenordner(text1)) {
        label3 = datenordnertext::PfadOk;
    } else {
        label3 = datenordnertext::PfadUngueltig;
        meldung(datenordnertext::KeinOrdnerEingabe);
    }
}

void NetzwerkOptionen::pfadSuchen()
{
    meldung(datenordnertext::SucheHinweis);
    auto waehle = dateiDialog ? dateiDialog : einstellungsDienste().zeigDateiDialog;
    if (!waehle)
        return;
    const QString datei = waehle(QStringLiteral("Datenpfad"), QDir::currentPath(), QStringLiteral("*.*"), 2048);
    if (datei.isEmpty())
        return;
    text1 = datei;
    const QString ordner = datenordnerAusDatei(datei);
    if (istDatenordner(ordner)) {
        label3 = datenordnertext::PfadOk;
        meldung(datenordnertext::SucheOk);
    } else {
        label3 = datenordnertext::PfadUngueltig;
        meldung(datenordnertext::SucheUngueltig);
    }
    // The folder replaces the picked file's path even when the check rejected it.
    text1 = ordner;
}

void NetzwerkOptionen::ok()
{
    Einstellungen& e = einstellungen();
    e.ImmerSchnellSichern = static_cast<int16_t>(check2);
    // Kept ending with a separator even when the box was never left.
    const QString ordner = datenordnerAusEingabe(text1);
    // Compared after the separator is added: a stored "D:\Tegrion" counts as changed although
    // nobody edited it. The release must come before the assignment below, while the settings
    // still name the old folder.
    if (ordner != pfadBeimOeffnen) {
        if (const auto& f = einstellungsDienste().projektLoslassen)
            f();
    }
    e.NetzWerkPfad = ordner;
    e.UserToolDef = text2;
    e.SaveMethodeNeu = static_cast<int16_t>(check3);
    SaveEinstellungen();
    if (e.NetzWerkPfad != pfadBeimOeffnen) {
        if (minimieren)
            minimieren();
        if (auto& f = einstellungsDienste().performLoading)
            f();
    }
}

void NetzwerkOptionen::reloadToolbox()
{
    if (auto& f = einstellungsDienste().performLoading) {
        // Only reached when a loader is set; otherwise the roof would be let go without any
        // reload.
        dachLoslassen();
        f();
    }
}

void NetzwerkOptionen::check1Klick(int wert)
{
    check1 = wert;
    Einstellungen& e = einstellungen();
    if (wert == 1) {
        e.DebugDateiAn = 1;
        // Also clears the remembered write refusal, so the next failing log line is reported
        // again.
        starteEreignisLog(datenordnertext::DebugDatei);
    } else {
        e.DebugDateiAn = 0;
    }
}

} // namespace core
