#include "HerzschlagAnbindung.h"
#include "MDIForm1.h"
#include "uibase/Dienste.h"
#include "DiagnoseAnbindung.h"
#include "Splash.h"
#include "Steuerelemente.h"
#include "controls/ControlsState.h"
#include "controls/Zeigerwache.h"
#include "controls/ctlFlip.h"
#include "platform/Ui.h"
#include "project/DachWechsel.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace app {

namespace {

// Qt's own helper widgets (viewports, line edits of combo boxes) carry names beginning "qt_"
// or none; the control the user sees is the nearest named ancestor.
const QWidget* benanntesControl(const QWidget* w)
{
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
        w = w->parentWidget();
    return w;
}

// The heartbeat of the main window while it exists.
QPointer<HerzschlagAnbindung>& aktuell()
{
    static QPointer<HerzschlagAnbindung> a;
    return a;
}

} // namespace

void TimerAnimation_Timer()
{
    if (HerzschlagAnbindung* a = aktuell())
        a->herzschlag().tick();
}

void setzeTimerAnimation(bool an)
{
    if (HerzschlagAnbindung* a = aktuell()) {
        if (an)
            a->TimerAnimation->start();
        else
            a->TimerAnimation->stop();
    }
}

QString controlName(const QWidget* w, const QWidget* hauptfenster)
{
    if (!w)
        return {};
    if (w->window() != hauptfenster) {
        // Another window: its form name (else its class without the namespace) and title.
        const QWidget* f = w->window();
        QString name = f->objectName();
        if (name.isEmpty()) {
            name = QString::fromLatin1(f->metaObject()->className());
            name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
        }
        return name + QLatin1Char(' ') + f->windowTitle();
    }
    const QWidget* c = benanntesControl(w);
    if (!c || c == hauptfenster)
        return QStringLiteral("Mainform");
    return c->objectName() + QLatin1Char(' ');
}

ControlArt controlArt(const QWidget* w)
{
    if (!w)
        return ControlArt::Sonstiges;
    // Qt's inner widgets (a combo box's line edit, a list's viewport) count as their box.
    const QWidget* p = w->parentWidget();
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QComboBox*>(p))
        return ControlArt::ComboBox;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p) ||
        qobject_cast<const QAbstractSpinBox*>(p))
        return ControlArt::TextBox;
    if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractItemView*>(p))
        return ControlArt::ListBox;
    return ControlArt::Sonstiges;
}

HerzschlagAnbindung::HerzschlagAnbindung(MDIForm1& w) : QObject(&w), w_(w), herz_(*this)
{
    setObjectName(QStringLiteral("Herzschlag"));
    // Light green with the component's number in cyan; clickBauteil prints the number.
    auto* led = new QLabel(w.PDesk);
    led->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Led = led;
    Led->setObjectName(QStringLiteral("Led"));
    Led->setStyleSheet(QStringLiteral("QLabel#Led { background: rgb(128, 255, 128); color: rgb(0, 255, 255); }"));
    Led->setAttribute(Qt::WA_TransparentForMouseEvents);
    Led->setGeometry(0, 0, 0, 0);
    Led->hide();
    AktRahmen = new QFrame(w.PDesk);
    AktRahmen->setObjectName(QStringLiteral("AktRahmen"));
    // The selection colour of the component pictures' "Selektiert" tag; only the border paints.
    AktRahmen->setStyleSheet(QStringLiteral("QFrame#AktRahmen { border: 2px solid rgb(255, 255, 0); background: transparent; }"));
    AktRahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
    AktRahmen->hide();

    Schoner = new controls::ctlFlip(w.Rahmen);
    Schoner->setObjectName(QStringLiteral("Schoner"));
    Schoner->setStyle(1);
    Schoner->setTitle(QString());
    Schoner->setPicholder(w.cx_ph);
    SchonerBild = new QLabel(Schoner);
    SchonerBild->setObjectName(QStringLiteral("SchonerBild"));
    SchonerBild->setScaledContents(true);
    Schoner->hide();

    TimerAnimation = new QTimer(this);
    TimerAnimation->setObjectName(QStringLiteral("TimerAnimation"));
    TimerAnimation->setInterval(Herzschlag::IntervallMs);
    connect(TimerAnimation, &QTimer::timeout, this, [this] { herz_.tick(); });
    qApp->installEventFilter(this);

    uibase::dienste().checkBlinkerei = [this] { checkBlinkerei(); };
    connect(w.pDownbarHolder, &controls::ctlFlip::flipDone, this, &HerzschlagAnbindung::checkBlinkerei);
    // Loading a roof stops the layer blinking.
    project::dachWechselDienste().blinkenaus = [] { Herzschlag::blinkenaus(); };
    aktuell() = this;
}

HerzschlagAnbindung::~HerzschlagAnbindung()
{
    qApp->removeEventFilter(this);
    uibase::dienste().checkBlinkerei = nullptr;
    project::dachWechselDienste().blinkenaus = [] {};
}

void HerzschlagAnbindung::checkBlinkerei()
{
    const auto blinkt = [](const controls::CoolCommand* k) { return k && k->Blinking(); };
    const bool an = w_.pDownbarHolder->Status() != 0 && (blinkt(w_.CoolCommand1[0]) || blinkt(w_.CoolCommand1[2]));
    w_.pDownbarHolder->doBlink(an);
}

bool HerzschlagAnbindung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(ereignis)->key() != Qt::Key_Delete ||
        !objekt->isWidgetType() || static_cast<QWidget*>(objekt)->window() != &w_)
        return QObject::eventFilter(objekt, ereignis);
    // Delete that a text, combo or list box leaves unused must not travel on to the bar
    // around it, whose key handler would delete the selected components.
    QWidget* fokus = QApplication::focusWidget();
    if (objekt != fokus && controlArt(fokus) != ControlArt::Sonstiges)
        return true;
    entf_ = true;
    return QObject::eventFilter(objekt, ereignis);
}

QPoint HerzschlagAnbindung::mausPosition() const { return controls::gemerkteZeigerPosition(); }

QPoint HerzschlagAnbindung::mausPositionErfragen() { return controls::zeigerPosition(); }

bool HerzschlagAnbindung::schonerSichtbar() const { return Schoner->isVisible(); }

bool HerzschlagAnbindung::zeigeSchoner()
{
    Schoner->hide();
    Schoner->setGeometry(0, 0, w_.Rahmen->width(), w_.Rahmen->height());
    SchonerBild->setGeometry(Schoner->rect());
    SchonerBild->setPixmap(splashBild(Schoner->size()));
    Schoner->raise();
    Schoner->show();
    return Schoner->isVisible();
}

void HerzschlagAnbindung::schonerWackelt()
{
    // Sliding the panel in runs the event loop; a mouse move meanwhile must not start over.
    ++schonerTiefe_;
    if (schonerTiefe_ == 1) {
        Schoner->setStatus(1);
        Schoner->hide();
        herz_.SchonerAn = 0;
    }
    --schonerTiefe_;
}

void HerzschlagAnbindung::layoutWachhund() { w_.layoutWachhund(); }

QString HerzschlagAnbindung::controlUnterMaus() const
{
    const QPoint p = controls::gemerkteZeigerPosition();
    // Finding the top-level window under the pointer asks the display server; it can change
    // only with a pointer or window event. The control inside it is found here.
    if (!fensterGesucht_ || !controls::zeigerwacheAktiv() || fensterStand_ != controls::zeigerStand()) {
        fensterUnterMaus_ = QApplication::topLevelAt(p);
        fensterStand_ = controls::zeigerStand();
        fensterGesucht_ = true;
    }
    QWidget* fenster = fensterUnterMaus_;
    if (!fenster || fenster->testAttribute(Qt::WA_TransparentForMouseEvents))
        return holControlUnterMaus(fenster ? QApplication::widgetAt(p) : nullptr, &w_);
    QWidget* kind = fenster->childAt(fenster->mapFromGlobal(p));
    return holControlUnterMaus(kind ? kind : fenster, &w_);
}

void HerzschlagAnbindung::zeigeStatusPanel1(const QString& text) { w_.schreibeStatusPanel(1, text); }

bool HerzschlagAnbindung::entfGedrueckt() { return std::exchange(entf_, false); }

bool HerzschlagAnbindung::hauptfensterAktiv() const { return QApplication::activeWindow() == &w_; }

bool HerzschlagAnbindung::fokusInEingabefeld() const
{
    return controlArt(w_.focusWidget()) != ControlArt::Sonstiges;
}

bool HerzschlagAnbindung::checkoutofMain() const
{
    const QPoint p = controls::gemerkteZeigerPosition();
    const QRect r = w_.frameGeometry();
    const int rechts = r.x() + r.width();
    const int unten = r.y() + r.height();
    return !(r.x() < p.x() && p.x() < rechts && r.y() < p.y() && p.y() < unten);
}

bool HerzschlagAnbindung::sonderZeiger() const
{
    return platform::ui().screenPointer() != 0 || QGuiApplication::overrideCursor();
}

AktivesControl HerzschlagAnbindung::aktivesControl() const
{
    QWidget* f = w_.focusWidget();
    if (!f)
        return {};
    const QString name = controlName(f, &w_);
    return {name == QLatin1String("Mainform") ? QString() : name.trimmed(), controlArt(f)};
}

void HerzschlagAnbindung::PLeftBarSetFocus() { w_.PLeftBarSetFocus(); }

void HerzschlagAnbindung::setzeInfoZeile0(const QString& text) { w_.li[0]->setText(text); }

QSize HerzschlagAnbindung::ledGroesse() const { return Led->size(); }

void HerzschlagAnbindung::setzeLedGroesse(int breite, int hoehe) { Led->resize(qMax(0, breite), qMax(0, hoehe)); }

void HerzschlagAnbindung::setzeLedSichtbar(bool sichtbar)
{
    Led->setVisible(sichtbar);
    if (sichtbar)
        Led->raise();
}

void HerzschlagAnbindung::setzeLedPosition(QPoint p) { Led->move(p); }

void HerzschlagAnbindung::setzeAktRahmen(const QRect& r)
{
    if (r.isEmpty()) {
        AktRahmen->hide();
        return;
    }
    AktRahmen->setGeometry(r);
    AktRahmen->show();
    // Below the marker, above the desk's images.
    AktRahmen->raise();
    if (Led->isVisible())
        Led->raise();
}

} // namespace app
