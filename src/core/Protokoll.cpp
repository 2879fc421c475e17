/*
 * Keeps two line lists, the protocol and the warnings, and carries the protocol to prot.txt. A
 * line goes through prot, which stamps the time and folds a repeat into the last line; the flushes
 * write the lines from geschrieben_ on, so a line counts as written by its place in the list. A
 * refused write is held back as text and becomes a line itself after the flush. Free functions
 * forward calls to the two shared objects, and file reports from other threads are queued to the
 * application's thread first.
 */
#include "Protokoll.h"
#include "Benutzer.h"
#include "CoreHooks.h"
#include "Einstellungen.h"
#include "Syntax.h"
#include "platform/DataPath.h"
#include "platform/DateiAnhang.h"
#include "platform/StreamWrite.h"
#include "platform/SystemInfo.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <functional>
#include <utility>

#ifndef TEGRION_VERSION_MAJOR
#define TEGRION_VERSION_MAJOR 0
#define TEGRION_VERSION_MINOR 0
#define TEGRION_VERSION_PATCH 0
#endif

namespace core {

namespace {

std::function<QDateTime()>& uhr()
{
    static std::function<QDateTime()> u;
    return u;
}

// The system's major version, asked once per run.
int32_t winHauptversion()
{
    static const int32_t v = platform::osMajorVersion();
    return v;
}

} // namespace

QString protZeitText(const QDateTime& t) { return t.time().toString(QStringLiteral("HH:mm:ss")); }
QString protDatumText(const QDateTime& t) { return t.date().toString(QStringLiteral("MM-dd-yyyy")); }

void setzeProtUhr(std::function<QDateTime()> u) { uhr() = std::move(u); }

QDateTime protJetzt() { return uhr() ? uhr()() : QDateTime::currentDateTime(); }

// ---- ZeilenListe ---------------------------------------------------------------------------

int ZeilenListe::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

QVariant ZeilenListe::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= zeilen_.size() || role != Qt::DisplayRole)
        return {};
    return zeilen_[index.row()];
}

void ZeilenListe::leeren()
{
    if (zeilen_.isEmpty())
        return;
    beginResetModel();
    zeilen_.clear();
    endResetModel();
}

void ZeilenListe::anhaengen(const QString& zeile)
{
    const int n = static_cast<int>(zeilen_.size());
    beginInsertRows(QModelIndex(), n, n);
    zeilen_.append(zeile);
    endInsertRows();
    // Sent after endInsertRows, since the views know row n only from then on.
    emit zeileGewaehlt(n);
}

void ZeilenListe::ersetzeLetzte(const QString& zeile)
{
    // Needs at least one line: with an empty list n would be -1. Protokoll::prot tests for that
    // before it calls.
    const int n = static_cast<int>(zeilen_.size()) - 1;
    zeilen_[n] = zeile;
    emit dataChanged(index(n), index(n));
}

// ---- Protokoll -----------------------------------------------------------------------------

void Protokoll::prot(const QString& text)
{
    geladen_ = true;
    const QString zeit = protZeitText(protJetzt());
    // A full list, or a repeat with no line left to count on (the user emptied the list),
    // starts afresh: the list goes to the file and the line opens the new list, once and with
    // its time.
    const auto neuBeginnen = [&] {
        // The result is not looked at: the list is emptied even after a refusal, which keeps it
        // within MaxZeilen.
        schreibeRest();
        leeren();
        geschrieben_ = 0;
    };
    // Only the directly preceding text counts as the same: A, A, B, A gives three lines, the first
    // of them with a count.
    if (text != letzterProtText) {
        if (anzahl() >= MaxZeilen)
            neuBeginnen();
        anhaengen(zeit + QLatin1Char(' ') + text);
        protWiederholungen = 0;
    } else {
        // The first call set the count to 0, so the second one at 10:00:05 turns the line into
        // "10:00:05  1.mal: text"; the second blank is the sign place of zahlTextL.
        ++protWiederholungen;
        const QString zeile =
            zeit + QLatin1Char(' ') + zahlTextL(protWiederholungen) + QStringLiteral(".mal: ") + text;
        if (zeilen_.isEmpty()) {
            neuBeginnen();
            anhaengen(zeile);
        } else {
            // A line already in the file is written again with its count by the next flush.
            geschrieben_ = std::min(geschrieben_, anzahl() - 1);
            ersetzeLetzte(zeile);
        }
    }
    // Stored before the refusal is told, because meldeVerweigerung calls prot again and leaves its
    // own line as the last text.
    letzterProtText = text;
    meldeVerweigerung();
}

// Puts four head lines and the pending lines into one buffer and hands it to the file in a single
// call. The list itself stays; only a success moves geschrieben_ to the end, so after a refusal
// the same lines are pending again.
bool Protokoll::schreibeRest()
{
    const QDateTime jetzt = protJetzt();
    platform::TextFileWriter w;
    w.line(protDatumText(jetzt));
    w.line(protZeitText(jetzt));
    w.line(benutzer().BenutzerName);
    w.line(QStringLiteral("WinVersion") + zahlTextL(winHauptversion()));
    for (qsizetype i = geschrieben_; i < zeilen_.size(); ++i)
        w.line(zeilen_[i]);
    // Appended as a save finds its file: a link another user planted in a shared working folder
    // leads the lines nowhere. A refusal is told once, until the file takes lines again.
    const QString datei = QStringLiteral("prot.txt");
    QString grund;
    if (!platform::haengeAnDatei(datei, w.bytes(), &grund)) {
        if (!dateiVerweigert_) {
            dateiVerweigert_ = true;
            offeneVerweigerung_ = QStringLiteral("F:saveprot:") +
                                  QDir::toNativeSeparators(QDir::current().absoluteFilePath(datei)) +
                                  QStringLiteral(": ") + grund;
        }
        return false;
    }
    dateiVerweigert_ = false;
    geschrieben_ = anzahl();
    return true;
}

// The refusal is a line of the list once the flush that met it is through: told inside the
// flush, a full list would drop it with the rest.
void Protokoll::meldeVerweigerung()
{
    // The text is cleared before prot runs; prot ends by calling this method again, and the empty
    // text stops the recursion.
    if (!offeneVerweigerung_.isEmpty())
        prot(std::exchange(offeneVerweigerung_, {}));
}

bool Protokoll::saveprot()
{
    // The lines go only when the file has them. The head lines are written even for an empty list,
    // unlike in sichern.
    const bool ok = schreibeRest();
    if (ok) {
        leeren();
        geschrieben_ = 0;
    }
    meldeVerweigerung();
    return ok;
}

bool Protokoll::sichern()
{
    // Returning here keeps a call with nothing pending from adding bare head lines to the file.
    if (geschrieben_ >= anzahl())
        return true;
    const bool ok = schreibeRest();
    meldeVerweigerung();
    return ok;
}

void Protokoll::leerenOhneSchreiben()
{
    leeren();
    geschrieben_ = 0;
}

void Protokoll::fensterEntladen()
{
    // Before geladen_ is cleared, since a refused flush adds its line through prot, which sets
    // geladen_ again.
    saveprot();
    geladen_ = false;
}

void Protokoll::zuruecksetzen()
{
    leeren();
    geschrieben_ = 0;
    letzterProtText.clear();
    protWiederholungen = 0;
    geladen_ = false;
    dateiVerweigert_ = false;
    offeneVerweigerung_.clear();
}

Protokoll& protokoll()
{
    static Protokoll p;
    return p;
}

// ---- Warnungen -----------------------------------------------------------------------------

void Warnungen::melde(const QString& text, int32_t nummer)
{
    // The first warning marks the window minimised, and it stays so until the window reports
    // otherwise, so later warnings signal again too.
    if (minimiert_ || zeilen_.isEmpty()) {
        minimiert_ = true;
        sichtbar_ = true;
        emit fensterZustandGeaendert();
        if (const auto& h = hooks().warnungenBeachten)
            h();
    }
    QString z = protZeitText(protJetzt()) + QLatin1Char(' ') + text;
    // With 7 the line ends in " # 7", with -7 in " #-7", because zahlTextL keeps a place for the
    // sign.
    if (nummer != 0)
        z += QStringLiteral(" #") + zahlTextL(nummer);
    anhaengen(z);
}

void Warnungen::setzeFensterZustand(bool sichtbar, bool minimiert)
{
    sichtbar_ = sichtbar;
    minimiert_ = minimiert;
}

void Warnungen::zuruecksetzen()
{
    leeren();
    minimiert_ = false;
    sichtbar_ = false;
}

Warnungen& warnungen()
{
    static Warnungen w;
    return w;
}

void resetProtokoll()
{
    protokoll().zuruecksetzen();
    warnungen().zuruecksetzen();
    setzeProtUhr({});
}

} // namespace core

// ---- module routines -----------------------------------------------------------------------

void schreibProt(const QString& text)
{
    try {
        core::protokoll().prot(text);
    } catch (...) {
        // An error handler must always be able to report; a failing log is not its problem.
    }
}

void prot(const QString& text) { core::protokoll().prot(text); }

bool saveprot() { return core::protokoll().saveprot(); }

bool sichereProtokoll()
{
    try {
        return core::protokoll().sichern();
    } catch (...) {
        return false;
    }
}

QString holComputername() { return platform::computerName(); }

QString machSupportInfo()
{
    const auto& h = core::hooks();
    // Read once, so that time and date belong to the same moment even around midnight.
    const QDateTime jetzt = core::protJetzt();
    const QSize bildschirm = h.bildschirmGroesse ? h.bildschirmGroesse() : QSize(0, 0);
    const QStringList zeilen = {
        QStringLiteral("Zeit: ") + core::protZeitText(jetzt),
        QStringLiteral("Version:%1.%2.%3")
            .arg(TEGRION_VERSION_MAJOR).arg(TEGRION_VERSION_MINOR).arg(TEGRION_VERSION_PATCH),
        QStringLiteral("User:") + platform::userName(),
        QStringLiteral("Screen:") + zahlTextL(bildschirm.width()) + QLatin1Char('x')
            + zahlTextL(bildschirm.height()),
        QStringLiteral("Dir:") + QDir::toNativeSeparators(QDir::currentPath()),
        QStringLiteral("Projekte:") + zahlTextL(h.zaehleProjekte ? h.zaehleProjekte() : 0),
        QStringLiteral("Dächer:") + zahlTextL(h.zaehleDaecher ? h.zaehleDaecher() : 0),
        QStringLiteral("Datum:") + core::protDatumText(jetzt),
        QStringLiteral("NetzWerkPfad:") + core::einstellungen().NetzWerkPfad,
        QStringLiteral("Computername:") + holComputername(),
    };
    QString text;
    for (const QString& z : zeilen)
        text += z + QStringLiteral("\r\n");
    return text;
}

void meldeWarnung(const QString& text, int32_t nummer) { core::warnungen().melde(text, nummer); }

namespace core {

namespace {

// Runs f on the protocol's thread: at once there, else queued to it.
void aufProtokollFaden(std::function<void()> f)
{
    // Without an application object there is no event loop to queue to, so f runs at once on the
    // calling thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        f();
    else
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

// Access lost through saves: told in one message once the command that saved is through (a roof
// save replaces several files), not in the middle of its work.
QStringList& offeneZugriffsverluste()
{
    static QStringList texte;
    return texte;
}

void zeigeZugriffsverluste()
{
    // Emptied before the message box opens: a loss added while it stands is then the first of a
    // new list and queues its own message.
    const QStringList texte = std::exchange(offeneZugriffsverluste(), {});
    if (!texte.isEmpty())
        platform::ui().messageBox(texte.join(QStringLiteral("\n\n")), platform::MsgButtons::Ok,
                                  platform::MsgIcon::Exclamation, QString(), 1);
}

} // namespace

void protokolliereDateiMeldungen()
{
    // The strings are built on the reporting thread and captured by value, as the lambda may run
    // after the report has returned.
    platform::setOrdnerSyncMeldung([](const QString& ordner, const QString& grund) {
        const QString zeile = QStringLiteral("F:syncOrdner:") + ordner + QStringLiteral(": ") + grund;
        aufProtokollFaden([zeile] { schreibProt(zeile); });
    });
    platform::setZugriffsMeldung([](const QString& datei, const QStringList& wer, const QString& grund) {
        const QString pfad = QDir::toNativeSeparators(QFileInfo(datei).absoluteFilePath());
        const QString zeile = QStringLiteral("F:Zugriff:") + pfad + QStringLiteral(": ") + wer.join(QStringLiteral(", ")) +
                              QStringLiteral(" (") + grund + QLatin1Char(')');
        const QString text = QStringLiteral("Die Datei ") + pfad +
                             QStringLiteral(" ist gespeichert, aber ") + grund +
                             QStringLiteral(".\nNicht mehr öffnen können sie: ") +
                             wer.join(QStringLiteral(", ")) + QLatin1Char('.');
        // Three files replaced by one save: the first appends and queues the message, the second
        // and third find it queued and only append, and the box shows three paragraphs. With an
        // application object the list is touched on its thread only, hence without a lock.
        aufProtokollFaden([zeile, text] {
            schreibProt(zeile);
            QStringList& offen = offeneZugriffsverluste();
            offen.append(text);
            if (offen.size() > 1)
                return;
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, &zeigeZugriffsverluste, Qt::QueuedConnection);
            else
                zeigeZugriffsverluste();
        });
    });
}

} // namespace core
