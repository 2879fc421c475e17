#include "DiagnoseAnbindung.h"
#include "MDIForm1.h"
#include "uibase/Dienste.h"
#include "controls/ctlToolBox.h"
#include "core/DateiLoeschen.h"
#include "core/Hilfen.h"
#include "net/Diagnose.h"
#include "net/ui/Form6.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace app {

namespace {

bool benannt(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
}

// The scrolling body of a side panel and what it holds belong to the panel: the controls
// placed in a panel stand directly in it.
bool panelKoerper(const QWidget* w)
{
    static const QStringList namen = {QStringLiteral("Koerper"), QStringLiteral("KoerperSicht"),
                                      QStringLiteral("Inhalt")};
    if (!namen.contains(w->objectName()))
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const controls::ctlToolBox*>(p))
            return true;
    return false;
}

// The widget that owns the window under the pointer: Qt's helper widgets belong to their
// control, and labels (also the picture labels) are drawn into their container's window.
const QWidget* fensterUnterMaus(const QWidget* w)
{
    while (w && !w->isWindow() && (!benannt(w) || qobject_cast<const QLabel*>(w) || panelKoerper(w)))
        w = w->parentWidget();
    return w;
}

QString klassenName(const QWidget* w)
{
    QString n = QString::fromLatin1(w->metaObject()->className());
    return n.mid(n.lastIndexOf(QLatin1Char(':')) + 1);
}

QString fensterText(const QWidget* w)
{
    if (w->isWindow())
        return w->windowTitle();
    if (const auto* k = qobject_cast<const QAbstractButton*>(w))
        return k->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* t = qobject_cast<const QLineEdit*>(w))
        return t->text();
    return w->windowTitle();
}

} // namespace

QString hInfo(const QWidget* w)
{
    if (!w)
        return {};
    // The control's own caption: the text of another control of its level (the one on top) named
    // every button of the statics window's foot row after the last of them.
    return klassenName(w) + QLatin1Char(' ') + fensterText(w);
}

QString holControlUnterMaus(const QWidget* unterMaus, const QWidget* hauptfenster)
{
    const QWidget* f = fensterUnterMaus(unterMaus);
    if (!f)
        return {};
    if (f == hauptfenster)
        return QStringLiteral("Mainform");
    if (f->window() != hauptfenster)
        return hInfo(f);
    // Array elements carry their index in their name ("cx(2)").
    return f->objectName() + QLatin1Char(' ') + hInfo(f);
}

void zeiglabel32(MDIForm1& w)
{
    // The heartbeat writes the line twenty times a second: only a changed text is set.
    const auto setze = [](QLabel* l, const std::optional<QString>& text) {
        if (l && text && l->text() != *text)
            l->setText(*text);
    };
    setze(w.Label11[2], net::ressourcenZeile(net::aktuelleRessourcen()));
    setze(w.Label11[3], net::pufferSpeicherZeile());
}

void zeigKinder(MDIForm1& w, const QWidget* control)
{
    if (!control)
        return;
    // Gathers the names of the controls inside the given one; shows nothing.
    QStringList namen;
    for (const net::ControlEintrag& c : net::controlListe(&w))
        if (c.container == control->objectName())
            namen.append(control->objectName() + QLatin1Char(' ') + c.name);
}

void listeTimer()
{
    int zahl = 0;
    for (const QWidget* fenster : QApplication::topLevelWidgets()) {
        zahl += static_cast<int>(net::controlListe(fenster).size());
        // Timers are controls of their form as well; their interval and state are read only.
        for (const QTimer* t : fenster->findChildren<QTimer*>())
            if (!t->objectName().isEmpty())
                ++zahl;
    }
    zeigMsgBoxCode(QString::number(zahl), msgCode::OkOnly, programmTitel());
}

void xxxxx()
{
    for (const QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->objectName() == QLatin1String("MontageNeu"))
            (void)net::controlListe(fenster);
}

void renameoldprot() { trytokill(QDir::current().filePath(QStringLiteral("prot.txt"))); }

void installiereDiagnose(MDIForm1& w)
{
    QPointer<MDIForm1> fenster(&w);
    uibase::dienste().zeiglabel32 = [fenster] {
        if (fenster)
            zeiglabel32(*fenster);
    };
    uibase::dienste().zeigTestformular = [fenster] {
        if (!fenster)
            return;
        // Not modal; one window at a time.
        auto* f = fenster->findChild<net::Form6*>(QStringLiteral("Form6"), Qt::FindDirectChildrenOnly);
        if (!f) {
            f = new net::Form6(fenster, fenster->cx_ph, fenster);
            f->setAttribute(Qt::WA_DeleteOnClose);
        }
        f->show();
        f->raise();
    };
    QObject::connect(&w, &QObject::destroyed, [] {
        uibase::dienste().zeiglabel32 = nullptr;
        uibase::dienste().zeigTestformular = nullptr;
    });
}

} // namespace app
