/*
 * Shows the roofs of one project as clickable thumbnails with check boxes, and passes opening and
 * deleting on to functions of the project namespace. A project choice, the preview button, a
 * deletion that reports true and a settled resize lead to machToolbar, which clears the old grid,
 * has the new cells planned and draws them. PPicbox and Label1 run in parallel, so one index names
 * a thumbnail and its check box. The roof number is read back from the check box caption, which
 * makes that caption part of the data.
 */
#include "DachBrowserFenster.h"
#include "uibase/Styler.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "project/ProjectState.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

DachBrowserFenster::DachBrowserFenster(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("pdachview"));
    setWindowTitle(QStringLiteral("Dach Browser"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* oben = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Projektauswahl:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(24);
    Command1 = new QPushButton(QStringLiteral("Preview ab :"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumWidth(60);
    Command2 = new QPushButton(QStringLiteral("Selektierte Dächer löschen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    oben->addWidget(Label2);
    oben->addWidget(Combo1);
    oben->addWidget(Command1);
    oben->addWidget(Text1);
    oben->addWidget(Command2);
    oben->addStretch(1);

    // The grid scrolls, so that thumbnails placed beyond the visible area stay reachable.
    Picture1 = new QScrollArea(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    raster_flaeche_ = new QWidget;
    Picture1->setWidget(raster_flaeche_);
    Picture1->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(Picture1, 1);

    // Slot 0 stays a null placeholder in both lists, so that grid entries count from 1; raeumeAuf
    // keeps it.
    PPicbox.push_back(nullptr);
    Label1.push_back(nullptr);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &DachBrowserFenster::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &DachBrowserFenster::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DachBrowserFenster::Command2_Click);

    resize(1000, 700);

    // Form_Load: the look, the caption, the project list of the main window with its selection.
    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    // Lays the grid out once more after 500 ms, since a build from within this constructor
    // measures Picture1 before the window is shown.
    Timer1->start();
    setWindowTitle(project::dachBrowserTitel());
    const project::State& s = project::state();
    Combo1->addItems(s.Combo1);
    // Choosing the entry by code runs its handler, as a choice of the user does.
    Combo1->setCurrentIndex(-1);
    // Filling an empty combo box selects entry 0 by itself, so the index is first set back to -1
    // and the signal connected only afterwards. With a stored index of 2 the handler then runs
    // once; with -1 nothing changes, no handler runs and BrowserProjektNr stays 0.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    Combo1->setCurrentIndex(s.Combo1ListIndex);
}

void DachBrowserFenster::Combo1_Click()
{
    const int pos = Combo1->currentIndex();
    if (pos < 0)
        return;
    BrowserProjektNr = project::dachBrowserProjektNr(Combo1->currentText());
    machToolbar(BrowserProjektNr);
    project::dachBrowserProjektOeffnen(BrowserProjektNr, pos);
}

void DachBrowserFenster::Command1_Click() { machToolbar(BrowserProjektNr); }

void DachBrowserFenster::Command2_Click()
{
    std::vector<int32_t> daecher;
    // The caption gives the roof number because the index is only a place in the grid, which can
    // start at a later roof.
    for (size_t k = 1; k < Label1.size(); ++k)
        if (Label1[k] && Label1[k]->isChecked())
            daecher.push_back(project::dachNrAusBeschriftung(Label1[k]->text()));
    if (project::dachBrowserLoeschen(BrowserProjektNr, daecher))
        machToolbar(BrowserProjektNr);
}

void DachBrowserFenster::PPicbox_Click(int i)
{
    if (i < 1 || static_cast<size_t>(i) >= Label1.size() || !Label1[static_cast<size_t>(i)])
        return;
    project::dachBrowserBildKlick(BrowserProjektNr,
                                  project::dachNrAusBeschriftung(Label1[static_cast<size_t>(i)]->text()));
}

void DachBrowserFenster::Timer1_Timer()
{
    Timer1->stop();
    machToolbar(BrowserProjektNr);
}

void DachBrowserFenster::resizeEvent(QResizeEvent* ereignis)
{
    QWidget::resizeEvent(ereignis);
    // Each resize restarts the single-shot timer, so dragging the window edge rebuilds the grid
    // once, 500 ms after the last change. The pointer is null until the constructor has created
    // the timer.
    if (Timer1)
        Timer1->start();
}

// QLabel has no click signal, so the window watches its thumbnails and turns a mouse release into
// PPicbox_Click. Events of other objects go on to the base class.
bool DachBrowserFenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        for (size_t i = 1; i < PPicbox.size(); ++i) {
            if (PPicbox[i] == objekt) {
                PPicbox_Click(static_cast<int>(i));
                return true;
            }
        }
    }
    return QWidget::eventFilter(objekt, ereignis);
}

void DachBrowserFenster::raeumeAuf()
{
    // The test compares before it decrements: with size 4 the loop visits 3, 2 and 1, and with
    // size 1 it does not run.
    for (size_t i = PPicbox.size(); i-- > 1;) {
        delete PPicbox[i];
        delete Label1[i];
    }
    PPicbox.resize(1);
    Label1.resize(1);
}

void DachBrowserFenster::machToolbar(int32_t p)
{
    raeumeAuf();
    // An unshown sample check box supplies the caption height, which the grid needs before any
    // real check box exists.
    QCheckBox vorlage(QStringLiteral("Dach 1"));
    const int labelHoehe = vorlage.sizeHint().height();
    const QRect flaeche = Picture1->contentsRect();
    raster_ = project::dachBrowserRaster(flaeche.width(), flaeche.height(), labelHoehe);
    const auto zellen = project::planeDachBrowser(p, zahlLong(Text1->text()), raster_);

    // Starts at the visible area and grows with each cell, so a small grid still fills the view.
    QSize groesse(flaeche.width(), flaeche.height());
    for (const project::DachBrowserZelle& z : zellen) {
        // The picture at 0.7 of its own size; what does not fit into the box is cut off.
        // Read through the platform's walk, decoded from memory.
        QByteArray bytes;
        QString grund;
        platform::readFileBytes(z.bildPfad, bytes, &grund);
        QBuffer puffer(&bytes);
        QImageReader leser(&puffer);
        leser.setAutoTransform(true);
        const QImage bild = leser.read();
        // At least one pixel wide, because a pixmap of width 0 would be null and could not be
        // painted on.
        QPixmap inhalt(std::max(1, z.breite), project::DachBrowserBildHoehe);
        inhalt.fill(Qt::transparent);
        if (!bild.isNull()) {
            // With the factor 0.7 an image of 1000 x 500 is drawn at 700 x 350, from the top left
            // corner.
            const QSize ziel(rundeKaufmaennischBegrenzt(bild.width() * project::DachBrowserBildFaktor),
                             rundeKaufmaennischBegrenzt(bild.height() * project::DachBrowserBildFaktor));
            QPainter maler(&inhalt);
            maler.setRenderHint(QPainter::SmoothPixmapTransform);
            maler.drawImage(QRect(QPoint(0, 0), ziel), bild);
        } else {
            // The file's own error takes precedence over the decoder's. The cell is still placed
            // with an empty picture, so the roof can be ticked or opened.
            schreibProt(QStringLiteral("F:machToolbar:") + (grund.isEmpty() ? leser.errorString() : grund) +
                        QLatin1Char(' ') + z.bildPfad);
        }
        auto* box = new QLabel(raster_flaeche_);
        box->setPixmap(inhalt);
        box->setGeometry(z.left, z.top, std::max(1, z.breite), project::DachBrowserBildHoehe);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
        // Children added to a parent that is already visible stay hidden until they are shown
        // explicitly.
        box->show();
        auto* haken = new QCheckBox(z.beschriftung, raster_flaeche_);
        haken->move(z.left, z.top + project::DachBrowserBildHoehe + 1);
        haken->resize(haken->sizeHint());
        haken->show();
        PPicbox.push_back(box);
        Label1.push_back(haken);
        // A cell at left 900 with width 300 widens the area to at least 1200, which lets the
        // scroll area reach it.
        groesse = groesse.expandedTo(QSize(z.left + std::max(1, z.breite), z.top + project::DachBrowserBildHoehe + 1 + labelHoehe));
    }
    raster_flaeche_->resize(groesse);
    update();
}

DachBrowserFenster* zeigDachBrowser(QWidget* parent)
{
    // Closing deletes the window and thereby clears this pointer, so the next call builds a new
    // one. The parent argument counts only then.
    static QPointer<DachBrowserFenster> offen;
    if (!offen)
        offen = new DachBrowserFenster(parent);
    offen->show();
    offen->raise();
    offen->activateWindow();
    return offen;
}

} // namespace app
