/*
 * Shows the start-up picture in a frameless window on top and fades it out by a timer. The
 * constructor sets SplashAktiv and registers the window for splashFenster(), but leaves Timer2
 * stopped; the start-up starts it when the fade is due. The fade's end, a left click and an
 * outside StopSplash all end in entladen, which stops the timer and takes back flag and
 * registration before the window closes. The window deletes itself on closing, so callers fetch it
 * through splashFenster() each time and test for nullptr.
 */
#include "Splash.h"
#include "uibase/AppState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace app {

namespace {

// A QPointer, so it turns null by itself should the window be destroyed.
QPointer<Splash> aktuellerSplash;

} // namespace

// The splash picture: "splash.png" of the data folder's pictures, else a drawn one.
QPixmap splashBild(const QSize& groesse)
{
    const QString datei =
        platform::resolvePath(core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\splash.png"));
    // Read through the platform's walk, decoded from memory.
    QPixmap bild;
    // A file that is missing, unreadable or not decodable falls through to the drawn picture. A
    // loaded one keeps its own size; only the drawn one follows `groesse`.
    if (QByteArray bytes; !datei.isEmpty() && platform::readFileBytes(datei, bytes) && bild.loadFromData(bytes))
        return bild;
    bild = QPixmap(groesse);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, groesse.height());
    verlauf.setColorAt(0.0, QColor(31, 27, 28));
    verlauf.setColorAt(0.6, QColor(89, 69, 19));
    verlauf.setColorAt(1.0, QColor(251, 182, 0));
    // Covers the whole pixmap, whose content is undefined after its creation.
    p.fillRect(bild.rect(), verlauf);
    // A stylised row of modules on a roof.
    p.setPen(QPen(QColor(200, 200, 210), 2));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c) {
            // Fixed pixels that suit the 902 x 595 window: the last module (r = 2, c = 5) starts
            // at 480, 420 and ends within it. Each row is shifted 20 pixels to the right.
            const QRect modul(90 + c * 70 + r * 20, 300 + r * 60, 62, 52);
            p.fillRect(modul, QColor(30, 40, 90));
            p.drawRect(modul);
        }
    p.setPen(QColor(255, 255, 255));
    QFont schrift(QStringLiteral("Arial"), 60, QFont::Bold);
    p.setFont(schrift);
    p.drawText(QRect(0, 60, groesse.width(), 140), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tegrion"));
    schrift.setPointSize(16);
    schrift.setBold(false);
    p.setFont(schrift);
    p.drawText(QRect(0, 190, groesse.width(), 40), Qt::AlignHCenter,
               QStringLiteral("Planung von Photovoltaik-Anlagen auf Dächern"));
    return bild;
}

void setzeTransparenz(QWidget* fenster, int alpha)
{
    if (!fenster)
        return;
    alpha = std::clamp(alpha, 0, 255);
    fenster->setWindowOpacity(alpha == 255 ? 1.0 : alpha / 255.0);
}

int32_t taskleistenHoehe()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return 0;
    // A screen of 1080 lines with 1040 available gives 40. A task bar at the left or right edge
    // takes no height and gives 0.
    const QRect ganz = s->geometry();
    const QRect frei = s->availableGeometry();
    // The task bar lies along one edge: the height it takes from the screen.
    return std::max(0, ganz.height() - frei.height());
}

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    // 13530 x 8925 twips at 15 twips per pixel.
    resize(902, 595);
    // Qt holds the resize event back until the window is shown. resizeEvent uses the labels
    // without a null check, so they must all exist before that.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(splashBild(size()));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f1(QStringLiteral("Arial"));
    f1.setPointSizeF(21.75);
    Label1->setFont(f1);
    Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f2(QStringLiteral("Arial"));
    f2.setPointSizeF(15.75);
    f2.setItalic(true);
    Label2->setFont(f2);
    Label2->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &Splash::Timer2_Timer);

    // Load: the fade takes about 2.5 s.
    uibase::state().SplashAktiv = 1;
    aktuellerSplash = this;
    SplashSchritt = 5;
    SplashAlpha = 255;
    // 255 / 5 makes 51 steps, and 2500 / 51 rounds to 49 ms per step.
    Timer2->setInterval(rundeKaufmaennischBegrenzt(2500.0 / (255.0 / SplashSchritt)));
    // Opens about 71 % opaque, while SplashAlpha stays at 255: the first tick of the fade sets
    // 250, whatever was visible before.
    setzeTransparenz(this, 180);
    Label2->setText(gibVersionText());
    Label2->adjustSize();
}

Splash::~Splash() { entladen(); }

void Splash::entladen()
{
    // Runs from StopSplash and again from the destructor. The guard keeps the late second call
    // from clearing the flag of a splash created in between.
    if (entladen_)
        return;
    entladen_ = true;
    Timer2->stop();
    if (aktuellerSplash == this)
        aktuellerSplash = nullptr;
    uibase::state().SplashAktiv = 0;
}

void Splash::StopSplash()
{
    // Comes before close(), so that splashFenster() returns nullptr at once, even while the object
    // still waits for its deletion.
    entladen();
    close();
}

void Splash::Timer2_Timer()
{
    if (entladen_)
        return;
    // The lower bound lets a step that does not divide 255 still reach exactly 0, the value that
    // closes the window.
    SplashAlpha = std::max(0, SplashAlpha - SplashSchritt);
    setzeTransparenz(this, SplashAlpha);
    if (SplashAlpha == 0)
        StopSplash();
}

void Splash::Image1_Click() { StopSplash(); }

void Splash::platziereMittig()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect g = s->geometry();
    // On a 1920 x 1080 screen at the origin this gives 509, 163. Adding g.x() and g.y() keeps the
    // window on its own screen when that one lies elsewhere.
    move(g.x() + g.width() / 2 - width() / 2, g.y() + g.height() / 2 - height() / 2 - 1200 / 15);
}

void Splash::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    const int b = width(), h = height();
    Image1->setGeometry(0, 0, b, h);
    // The labels' top left corners follow the window's size, as the start-up maximises it later.
    // Label1 is fitted again because its text changes.
    Label1->move(static_cast<int>(b * 0.8), static_cast<int>(h * 0.9));
    Label1->adjustSize();
    Label2->move(static_cast<int>(b * 0.85), static_cast<int>(h * 0.85));
}

void Splash::mousePressEvent(QMouseEvent* ereignis)
{
    // Image1 fills the window, but a plain QLabel passes mouse presses on to its parent, so clicks
    // on the picture arrive here.
    if (ereignis->button() == Qt::LeftButton)
        Image1_Click();
}

Splash* splashFenster() { return aktuellerSplash.data(); }

} // namespace app
