/*
 * Shows the statics verdict in a small window that fades and removes itself. The constructor only
 * builds the label and two timers; Timer3 then fires once from the event loop, reads the text from
 * the shared state, colours and shows the window, and starts Timer2. Timer2 carries the fade to
 * its end, while a click or a mouse move over the label ends it early.
 */
#include "FMeldung.h"
#include "uibase/Styler.h"
#include "drawing/Schriften.h"
#include "platform/Clock.h"
#include "statics/StaticsState.h"
#include "uibase/Dialoghilfen.h"
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace statics {

namespace {
using uibase::px;
} // namespace

FMeldung::FMeldung(QWidget* eltern) : QWidget(eltern, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FMeldung"));
    setWindowTitle(QStringLiteral("Statik"));
    // Closing destroys the object, so it must live on the heap and a kept pointer is dead after
    // any of the ways it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(6150), px(3195));
    setAutoFillBackground(true);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(225), px(585), px(5640), px(1950));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont f = drawing::windowsSchrift(QStringLiteral("Arial"), 12);
    f.setBold(true);
    Label1->setFont(f);
    // Without tracking, Qt reports moves only while a button is held, and mere hovering would not
    // close the window.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);

    Timer2 = new QTimer(this);
    Timer2->setInterval(Ausblendung::IntervallMs);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    Timer3 = new QTimer(this);
    Timer3->setSingleShot(true);
    Timer3->setInterval(1);
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3_Timer(); });
    Timer3->start();
}

void FMeldung::Timer3_Timer()
{
    Timer3->stop();
    uibase::zentriereForm(this);
    ausblendung_ = Ausblendung();
    schritte_ = 0;
    setWindowOpacity(1.0);
    Label1->setText(state().StatikMeldung);
    QPalette p = palette();
    p.setColor(QPalette::Window, meldungsFarbe(Label1->text()));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
    naechsterSchritt_ = platform::tickCount() + Ausblendung::IntervallMs;
    Timer2->start();
    show();
    raise();
}

void FMeldung::Timer2_Timer()
{
    // The steps follow the tick count, not the timer's punctuality, and the window counts
    // them itself: it closes after its 51 steps even where opacity means nothing.
    while (!ausblendung_.fertig() && platform::tickCount() >= naechsterSchritt_) {
        ausblendung_.schritt();
        ++schritte_;
        // Advancing from the due time, not from now, lets a late tick catch up: 200 ms late at 98
        // ms per step runs three steps, due at 0, 98 and 196.
        naechsterSchritt_ += Ausblendung::IntervallMs;
        setWindowOpacity(ausblendung_.alpha() / 255.0);
    }
    if (ausblendung_.fertig()) {
        Timer2->stop();
        close();
    }
}

bool FMeldung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == Label1 && (ereignis->type() == QEvent::MouseMove || ereignis->type() == QEvent::MouseButtonPress)) {
        Timer2->stop();
        close();
        // Consumes the event, so a press on the label does not travel on to mousePressEvent and
        // close a second time.
        return true;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void FMeldung::mousePressEvent(QMouseEvent* e)
{
    Timer2->stop();
    close();
    e->accept();
}

} // namespace statics
