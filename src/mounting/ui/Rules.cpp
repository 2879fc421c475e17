#include "Rules.h"
#include "app/basis/AppState.h"
#include "app/basis/Dienste.h"
#include "app/basis/Styler.h"
#include "mounting/MontageBedingungen.h"
#include "platform/ui/Drucker.h"
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextDocument>

// The resources of a static library are registered by name.
static void ladeMontageBilder() { Q_INIT_RESOURCE(bilder); }

namespace app {

namespace {

// Where no printer is installed, "Druck" writes a PDF file the user names.
void druckeOderPdf(QWidget* eltern)
{
    QPrinter& drucker = platform::drucker();
    if (QPrinterInfo::availablePrinters().isEmpty() && drucker.outputFileName().isEmpty()) {
        const QString datei = QFileDialog::getSaveFileName(
            eltern, QStringLiteral("Nutzungsbedingungen als PDF speichern"),
            QDir::home().filePath(QStringLiteral("Nutzungsbedingungen.pdf")), QStringLiteral("PDF (*.pdf)"));
        if (datei.isEmpty())
            return;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(datei);
        druckeBedingungen(pdf);
        return;
    }
    druckeBedingungen(drucker);
}

} // namespace

Rules::Rules(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Rules"));
    setWindowTitle(QStringLiteral("Nutzungsbedingungen Tegrion"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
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
    connect(Command2, &QPushButton::clicked, this, [this] { druckeOderPdf(this); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    setzeFormFarben(this, 0);
    machCheckboxLabels(this);
    zentriereForm(this);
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
    Picture1->installEventFilter(this);
}

bool Momente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QImage momentenBild()
{
    ladeMontageBilder();
    return QImage(QStringLiteral(":/mounting/bilder/momente.jpg"));
}

bool druckeBedingungen(QPrinter& drucker)
{
    drucker.setDocName(mounting::BedingungenKopf);
    QTextDocument dokument;
    dokument.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    dokument.setPlainText(mounting::montageBedingungen().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    dokument.print(&drucker);
    return drucker.printerState() != QPrinter::Error;
}

void installiereBedingungen()
{
    Dienste& d = dienste();
    d.zeigRules = [] {
        Rules r(state().Hauptfenster);
        r.exec();
    };
    d.zeigMomente = [] {
        Momente m(state().Hauptfenster);
        m.exec();
    };
}

} // namespace app
