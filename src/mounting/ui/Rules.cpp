/*
 * Two modal dialogs show the mounting conditions and the torque picture, and a print routine puts
 * the same conditions on paper. The text dialog and the printout both fetch their text from
 * mounting::montageBedingungen(), so they share one wording. Rules opens Momente and starts the
 * printing from its buttons. Printing keeps a fixed order: open the run, get the painter, lay out
 * the text, draw page by page, end the document, end the run. installiereBedingungen() must run
 * before callers can reach the windows through the service hooks.
 */
#include "Rules.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "mounting/MontageBedingungen.h"
#include "reports/Druckauftrag.h"
#include "reports/Druckvorgang.h"
#include "reports/PrinterPort.h"
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

// The resources of a static library are registered by name.
static void ladeMontageBilder() { Q_INIT_RESOURCE(bilder); }

namespace app {

Rules::Rules(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Rules"));
    setWindowTitle(QStringLiteral("Nutzungsbedingungen Tegrion"));
    setModal(true);
    // CustomizeWindowHint switches off the default title bar buttons; without it the system would
    // add its own close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // This gives 744 x 636 pixels. The geometries below derive from it: the frame ends at y = 580
    // and the buttons start at y = 590.
    setFixedSize(11160 / 15, 9960 / 15 - 28);
    setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));

    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setGeometry(8, 8, width() - 16, height() - 64);
    Text2 = new QPlainTextEdit(rahmen);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    // contentsRect() leaves out the border, so the frame's shape and geometry must be set before
    // this.
    Text2->setGeometry(rahmen->contentsRect());

    Command1 = new QPushButton(QStringLiteral("Drehmomente"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(8, height() - 46, 140, 34);
    Command2 = new QPushButton(QStringLiteral("Druck"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(width() - 148, height() - 46, 140, 34);
    Command2->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    Command2->setToolTip(QStringLiteral("Hiermit können die Nutzungsbedingungen ausgedruckt werden"));
    // The window has no close box: it closes here or with Escape.
    schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("Schliessen"));
    schliessen->setGeometry((width() - 140) / 2, height() - 46, 140, 34);

    connect(Command1, &QPushButton::clicked, this, [this] {
        Momente m(this);
        m.exec();
    });
    // The result can be dropped because the print run itself informs the user.
    connect(Command2, &QPushButton::clicked, this, [] { druckeBedingungen(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    uibase::zentriereForm(this);
    // The text box shows lines; the conditions keep their CR LF for printing and files.
    Text2->setPlainText(mounting::montageBedingungen().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

Momente::Momente(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Momente"));
    setWindowTitle(QStringLiteral("Anzugs-Drehmomente"));
    setModal(true);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(10830 / 15, 9945 / 15 - 28);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const QPixmap bild = QPixmap::fromImage(momentenBild());
    Picture1->setPixmap(bild);
    Picture1->setGeometry(0, 0, bild.width(), bild.height());
    // A QLabel has no clicked signal, so the dialog watches the label's mouse events in
    // eventFilter().
    Picture1->installEventFilter(this);
}

bool Momente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        accept();
        // True ends the handling here, so the label does not see the release that closed the
        // window.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QImage momentenBild()
{
    // The images must be registered before the path below is opened. Q_INIT_RESOURCE cannot be
    // used inside a namespace, hence the helper outside app.
    ladeMontageBilder();
    return QImage(QStringLiteral(":/mounting/bilder/momente.jpg"));
}

bool druckeBedingungen()
{
    reports::Druckvorgang lauf(QStringLiteral("Nutzungsbedingungen"), QStringLiteral("Nutzungsbedingungen Tegrion"));
    if (!lauf.bereit())
        return false;
    reports::PrinterPort& port = reports::druckerPort();
    QString fehler;
    QPainter* p = port.maler(&fehler);
    if (!p) {
        schreibProt(QStringLiteral("F:Nutzungsbedingungen ") + fehler);
        return lauf.beende();   // the run tells the user why
    }
    // The text is laid out at the printer's resolution, so its points are points on paper; a
    // picture of that resolution measures it (the painter's own device may change per page).
    const double dpi = port.aufloesung();
    QImage messung(1, 1, QImage::Format_RGB32);
    // QImage counts dots per metre: 600 dpi / 0.0254 gives 23622.
    messung.setDotsPerMeterX(rundeKaufmaennischBegrenzt(dpi / 0.0254));
    messung.setDotsPerMeterY(rundeKaufmaennischBegrenzt(dpi / 0.0254));
    const double rand = 2.0 / 2.54 * dpi;   // 2 cm on every side
    const QRectF flaeche = port.malFlaeche().adjusted(rand, rand, -rand, -rand);
    QTextDocument dokument;
    // The layout keeps only a pointer to the image, so messung is declared before dokument and
    // outlives it.
    dokument.documentLayout()->setPaintDevice(&messung);
    dokument.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    // The 2 cm border is already taken off flaeche; the document's default margin would add to it.
    dokument.setDocumentMargin(0);
    dokument.setPlainText(mounting::montageBedingungen().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The layout moves a line that would cross a page's foot to the next page.
    dokument.setPageSize(flaeche.size());
    QAbstractTextDocumentLayout::PaintContext kontext;
    kontext.palette.setColor(QPalette::Text, Qt::black);
    for (int seite = 0; seite < dokument.pageCount(); ++seite) {
        // The painter starts on the first page, so only later pages ask for a new one. A failure
        // stops the drawing, but the document and the run are still ended below.
        if (seite > 0 && !port.neueSeite(&fehler)) {
            schreibProt(QStringLiteral("F:Nutzungsbedingungen ") + fehler);
            break;
        }
        const double oben = seite * flaeche.height();
        p->save();
        // Moves the page's slice of the continuous document to the top of the print area. With a
        // page height of 6000 and a top of 472, page index 1 shifts by -5528, so document y 6000
        // lands at 472. save() and restore() keep these shifts from adding up.
        p->translate(flaeche.left(), flaeche.top() - oben);
        kontext.clip = QRectF(0, oben, flaeche.width(), flaeche.height());
        // Set after the translation because the rectangle is in document coordinates; it keeps
        // neighbouring pages' lines out of the margins.
        p->setClipRect(kontext.clip);
        dokument.documentLayout()->draw(p, kontext);
        p->restore();
    }
    reports::printerenddoc();
    return lauf.beende();
}

void installiereBedingungen()
{
    uibase::Dienste& d = uibase::dienste();
    // The main window is read at each call, not at installation, so it may be set later. The
    // dialog lives on the stack until exec() returns.
    d.zeigRules = [] {
        Rules r(uibase::state().Hauptfenster);
        r.exec();
    };
    d.zeigMomente = [] {
        Momente m(uibase::state().Hauptfenster);
        m.exec();
    };
}

} // namespace app
