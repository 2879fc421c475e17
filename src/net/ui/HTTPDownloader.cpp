#include "HTTPDownloader.h"
#include "Platzierung.h"
#include "core/LangeArbeit.h"
#include "uibase/AppState.h"
#include "uibase/Styler.h"
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace net {

namespace {

// The bar: filled in pure green over the part loaded.
class DownloadBalken : public QWidget {
public:
    DownloadBalken(const DownloadLogik& l, QWidget* parent) : QWidget(parent), logik_(l) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (logik_.balkenVon > 0) {
            const int breite = static_cast<int>(width() * logik_.balkenBis / logik_.balkenVon);
            p.fillRect(0, 0, breite, height(), QColor(0, 255, 0));
        }
        p.setPen(Qt::gray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const DownloadLogik& logik_;
};

QLabel* rahmenLabel(QWidget* parent, const QRect& r)
{
    auto* l = new QLabel(parent);
    l->setGeometry(r);
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

HTTPDownloader::HTTPDownloader(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HTTPDownloader"));
    setWindowTitle(QStringLiteral("Internet-Download"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(4590 / 15, 1035 / 15);

    Label1 = rahmenLabel(this, tw(180, 150, 1860, 255));
    Label4 = new QLabel(QStringLiteral("->"), this);
    Label4->setGeometry(tw(2160, 150, 195, 315));
    Label2 = rahmenLabel(this, tw(2475, 150, 1860, 255));
    Command1 = new QPushButton(QStringLiteral("Download abbrechen"), this);
    Command1->setGeometry(tw(180, 450, 4155, 255));
    Picture1 = new DownloadBalken(logik_, this);
    Picture1->setGeometry(tw(180, 720, 3030, 240));
    Label5 = rahmenLabel(this, tw(3240, 720, 1185, 240));

    logik_.neuZeichnen = [this] { zeigeLogik(); };
    logik_.schliessen = [this] { done(QDialog::Accepted); };
    connect(Command1, &QPushButton::clicked, this, [this] { logik_.Command1_Click(); });

    logik_.Form_Load();
    zeigeLogik();
    uibase::setzeFormFarben(this);
}

void HTTPDownloader::zeigeLogik()
{
    Label1->setText(logik_.Label1);
    Label2->setText(logik_.Label2);
    Label5->setText(logik_.Label5);
    Picture1->update();
}

void HTTPDownloader::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The work starts once the window shows, one time per showing.
    if (!gestartet_) {
        gestartet_ = true;
        QTimer::singleShot(1, this, [this] { logik_.Timer1_Timer(); });
    }
}

void HTTPDownloader::closeEvent(QCloseEvent* e)
{
    // The close box cancels a running download; the window closes when it has stopped.
    if (logik_.laeuft) {
        logik_.Command1_Click();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void HTTPDownloader::reject()
{
    if (logik_.laeuft) {
        logik_.Command1_Click();
        return;
    }
    QDialog::reject();
}

void zeigDownloader()
{
    HTTPDownloader d(uibase::state().Hauptfenster);
    uibase::zentriereForm(&d);
    // Modal to the caller, who goes on when the window has closed, but not to Qt: a modal
    // window would keep every click from the main window's STOP and the progress window's. The
    // showing is long work instead, whose input guard lets through only the STOP buttons and
    // this window.
    core::LangeArbeit lauf(QStringLiteral("Internet-Download"));
    core::FensterDesLaufs eingabe(&d);
    QEventLoop schleife;
    QObject::connect(&d, &QDialog::finished, &schleife, &QEventLoop::quit);
    d.show();
    if (d.isVisible())
        schleife.exec();
}

} // namespace net
