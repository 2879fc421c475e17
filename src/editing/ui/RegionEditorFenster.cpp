/*
 * Lets the user draw a component's outline over its picture. UmrissBild paints picture and outline
 * and turns mouse events into picture coordinates; RegionEditorFenster owns the points in Punkte
 * and changes them in druck, zug and the button handlers. Edits go into Punkte first, then the
 * list rows and the painting are renewed from it. Point numbers, as in gegriffenerPunkt, count
 * from 1, while list rows and vector indices count from 0. The component's RegionString is read
 * when a picture is loaded and written only by OK_Click.
 */
#include "RegionEditorFenster.h"
#include "uibase/Projektzustand.h"
#include "uibase/Styler.h"
#include "core/CoreState.h"
#include "core/EinstellungsDienste.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "editing/EditingState.h"
#include "editing/Umriss.h"
#include "library/Bibliothek.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QBuffer>
#include "platform/Ui.h"
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

const QColor Rot(255, 0, 0);
const QColor Gelb(255, 255, 0);

// Null when no component is chosen: number 0 and anything outside the list count as none. The
// pointer leads into the Bauteile list, so it is fetched anew for each use and not kept.
Bauteil* regionBauteil()
{
    const int32_t n = editing::state().RegionEditorBauteilNr;
    auto& bt = core::state().Bauteile;
    if (n <= 0 || n >= static_cast<int32_t>(bt.size()))
        return nullptr;
    return &bt[static_cast<size_t>(n)];
}

// Area of a point's number in widget coordinates. It has to match the place where paintEvent draws
// the text, or clicks on the number would miss.
QRect nummerRechteck(const QFontMetrics& fm, const QPoint& p, int32_t nr)
{
    return fm.boundingRect(QString::number(nr)).translated(p + QPoint(UmrissBild::Rahmen, UmrissBild::Rahmen));
}

} // namespace

UmrissBild::UmrissBild(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setzeBild(QImage());
}

// The widget is the picture plus the frame on all sides: a 400 x 300 picture makes it 404 x 304.
// Rahmen_Click and machString pass on this outer size.
void UmrissBild::setzeBild(const QImage& bild, QSize innen)
{
    bild_ = bild;
    const QSize s = bild.isNull() ? innen : bild.size();
    setFixedSize(s + QSize(2 * Rahmen, 2 * Rahmen));
    update();
}

bool UmrissBild::aufMarker(QPoint p) const
{
    if (!punkte)
        return false;
    const QFontMetrics fm(font());
    for (size_t i = 0; i < punkte->size(); ++i) {
        const QPoint q = (*punkte)[i];
        // Covers the 5 x 5 pixels of the painted square: a point at 50, 40 is hit from 48 to 52
        // and from 38 to 42.
        if (std::abs(q.x() - p.x()) <= 2 && std::abs(q.y() - p.y()) <= 2)
            return true;
        // nummerRechteck already includes the frame, so p is moved by it as well before the two
        // are compared.
        if (nummerRechteck(fm, q, static_cast<int32_t>(i) + 1).contains(p + QPoint(Rahmen, Rahmen)))
            return true;
    }
    return false;
}

void UmrissBild::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.fillRect(rect(), palette().window());
    g.setPen(palette().dark().color());
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    g.setPen(palette().shadow().color());
    g.drawRect(rect().adjusted(1, 1, -2, -2));
    if (!bild_.isNull())
        g.drawImage(Rahmen, Rahmen, bild_);
    if (!punkte || punkte->empty() || !umrissZeigen)
        return;
    // From here on painting uses picture coordinates, the same ones Punkte holds.
    g.translate(Rahmen, Rahmen);
    const auto& p = *punkte;
    g.setPen(Rot);
    g.drawPoint(p.front());
    // Joins neighbours only; no line leads from the last point back to the first, so an open
    // outline looks open.
    for (size_t i = 1; i < p.size(); ++i)
        g.drawLine(p[i - 1], p[i]);
    g.setPen(Gelb);
    for (size_t i = 0; i < p.size(); ++i) {
        // A 4 x 4 rectangle drawn with a one-pixel pen reaches from -2 to +2 around the point,
        // which is the area aufMarker tests.
        g.drawRect(QRect(p[i] - QPoint(2, 2), QSize(4, 4)));
        g.drawPoint(p[i]);
        g.drawText(p[i], QString::number(i + 1));
    }
}

void UmrissBild::mousePressEvent(QMouseEvent* e)
{
    emit gedrueckt(e->button(), e->position().toPoint() - QPoint(Rahmen, Rahmen), e->modifiers());
}

void UmrissBild::mouseMoveEvent(QMouseEvent* e)
{
    // Moves with only another button held are dropped, so a right press cannot drag a point.
    if (e->buttons() & Qt::LeftButton)
        emit gezogen(e->position().toPoint() - QPoint(Rahmen, Rahmen));
}

RegionEditorFenster::RegionEditorFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RegionEditor"));
    setWindowTitle(QStringLiteral("RegionEditor"));
    // The modal call keeps the dialog on the stack, where deletion on close would be fatal;
    // zeigRegionEditor turns it on for the window it creates with new.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Picture1 = new UmrissBild(this);
    // The picture reads the dialog's own vector, so after an edit a repaint is enough and nothing
    // has to be copied over.
    Picture1->punkte = &Punkte;
    List1 = new QListWidget(this);
    List1->setFixedWidth(120);
    Label1 = new QLabel(this);
    auto knopf = [this](const QString& t) { return new QPushButton(t, this); };
    Laden = knopf(QStringLiteral("Laden"));
    Cls = knopf(QStringLiteral("Cls"));
    PunktLoeschen = knopf(QStringLiteral("Punkt löschen"));
    PunktEinfuegen = knopf(QStringLiteral("Punkt einfügen"));
    AllesLoeschen = knopf(QStringLiteral("alles löschen"));
    KreisSchliessen = knopf(QStringLiteral("Kreis schliessen"));
    RahmenKnopf = knopf(QStringLiteral("Rahmen"));
    OK = knopf(QStringLiteral("&OK"));

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(List1, 1);
    rechts->addWidget(Label1);
    for (QPushButton* b : {Laden, Cls, PunktLoeschen, PunktEinfuegen, AllesLoeschen, KreisSchliessen, RahmenKnopf, OK})
        rechts->addWidget(b);
    auto* haupt = new QHBoxLayout(this);
    haupt->addWidget(Picture1, 0, Qt::AlignTop | Qt::AlignLeft);
    haupt->addLayout(rechts);
    // The dialog follows its contents, so it grows or shrinks when setzeBild changes the picture
    // area.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(Laden, &QPushButton::clicked, this, &RegionEditorFenster::Laden_Click);
    connect(Cls, &QPushButton::clicked, this, &RegionEditorFenster::Cls_Click);
    connect(PunktLoeschen, &QPushButton::clicked, this, &RegionEditorFenster::PunktLoeschen_Click);
    connect(PunktEinfuegen, &QPushButton::clicked, this, &RegionEditorFenster::PunktEinfuegen_Click);
    connect(AllesLoeschen, &QPushButton::clicked, this, &RegionEditorFenster::AllesLoeschen_Click);
    connect(KreisSchliessen, &QPushButton::clicked, this, &RegionEditorFenster::KreisSchliessen_Click);
    connect(RahmenKnopf, &QPushButton::clicked, this, &RegionEditorFenster::Rahmen_Click);
    connect(OK, &QPushButton::clicked, this, &RegionEditorFenster::OK_Click);
    // Choosing a row also brings back an outline hidden by Cls.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int) { zeigen(); });
    connect(Picture1, &UmrissBild::gedrueckt, this, &RegionEditorFenster::druck);
    connect(Picture1, &UmrissBild::gezogen, this, &RegionEditorFenster::zug);

    uibase::setzeFormFarben(this);
    uibase::machCheckboxLabels(this);
    // With a component its picture loads at once and no file dialog appears; without one the
    // window waits for "Laden".
    if (const Bauteil* b = regionBauteil()) {
        RegionBildPfad = ::bauteilBildPfad(b->Bildname);
        Laden_Click();
    }
}

// Loads the picture and, with a component, its stored outline. The file dialog comes only while
// RegionBildPfad is empty, so a later click reads the same file again. A cancelled dialog leaves
// picture and points as they are.
void RegionEditorFenster::Laden_Click()
{
    if (RegionBildPfad.isEmpty()) {
        const QString titel = QStringLiteral("Bilddatei"), filter = QStringLiteral("Bilddateien|*.jpg");
        if (const auto& f = core::einstellungsDienste().zeigDateiDialog)
            RegionBildPfad = f(titel, QDir::currentPath(), filter, 0);
        else
            uibase::zeigDateiDialog(titel, QDir::currentPath(), filter, RegionBildPfad, 0, this);
    }
    if (RegionBildPfad.isEmpty())
        return;
    // Read through the platform's walk, decoded from memory.
    QByteArray bytes;
    QString lesefehler;
    // The return value is not needed: unreadable bytes end in a null image below, and lesefehler
    // then gives the reason.
    platform::readFileBytes(platform::resolvePath(RegionBildPfad), bytes, &lesefehler);
    QBuffer puffer(&bytes);
    QImageReader leser(&puffer);
    // Applies the orientation stored in the file, so points refer to the picture as the user sees
    // it.
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        // The outline stays editable over an empty area of the size it was drawn in.
        const QString grund = lesefehler.isEmpty() ? leser.errorString() : lesefehler;
        schreibProt(QStringLiteral("F:RegionEditor Bild ") + RegionBildPfad + QStringLiteral(": ") + grund);
        platform::ui().messageBox(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden: %2").arg(RegionBildPfad, grund),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                  QStringLiteral("RegionEditor"), 1);
        QSize innen(300, 200);
        if (const Bauteil* b = regionBauteil()) {
            const QStringList f = b->RegionString.split(QLatin1Char('/'));
            // The first two fields are the outer width and height, frame included: "404/304/..."
            // gives an inner area of 400 x 300. With fewer fields, or a size that leaves nothing
            // inside the frame, 300 x 200 stays.
            if (f.size() >= 2 && zahlLong(f[0]) > 2 * UmrissBild::Rahmen && zahlLong(f[1]) > 2 * UmrissBild::Rahmen)
                innen = QSize(zahlLong(f[0]), zahlLong(f[1])) - QSize(2 * UmrissBild::Rahmen, 2 * UmrissBild::Rahmen);
        }
        Picture1->setzeBild(QImage(), innen);
    } else {
        Picture1->setzeBild(bild);
    }
    setCursor(Qt::CrossCursor);
    // Reloading with a component throws away unsaved edits, since the points are read from
    // RegionString again. Without one the drawn points stay.
    if (regionBauteil())
        InitRegion();
}

void RegionEditorFenster::InitRegion()
{
    const Bauteil* b = regionBauteil();
    Punkte = b ? editing::leseUmriss(b->RegionString) : std::vector<QPoint>{};
    neulist();
    zeigen();
}

void RegionEditorFenster::neulist()
{
    // Clearing the list would otherwise report a row change and call zeigen in the middle of the
    // rebuild. Afterwards no row is current, so handlers read the row before calling this.
    const QSignalBlocker sperre(List1);
    List1->clear();
    for (const QPoint& p : Punkte)
        List1->addItem(editing::umrissZeile(p));
}

void RegionEditorFenster::zeigen()
{
    Picture1->umrissZeigen = true;
    Picture1->update();
}

int32_t RegionEditorFenster::suchpunkt(int32_t x, int32_t y)
{
    const int32_t n = editing::suchUmrissPunkt(Punkte, x, y);
    Label1->setText(zahlTextL(n));
    return n;
}

// Left on a marker grabs that point for dragging, left elsewhere appends a point. Right on a
// marker deletes it, or inserts a point if Shift, Ctrl or Alt is held; right elsewhere does
// nothing.
void RegionEditorFenster::druck(Qt::MouseButton knopf, QPoint p, Qt::KeyboardModifiers mod)
{
    const bool marker = Picture1->aufMarker(p);
    if (knopf == Qt::LeftButton) {
        if (marker) {
            gegriffenerPunkt = suchpunkt(p.x(), p.y());
            List1->setCurrentRow(gegriffenerPunkt - 1);
        } else {
            Punkte.push_back(p);
            neulist();
            zeigen();
            // Nothing is grabbed after adding; otherwise moving on with the button down would drag
            // the point grabbed before.
            gegriffenerPunkt = 0;
        }
    } else if (knopf == Qt::RightButton && marker) {
        // Both handlers below work on the current row, so it has to be set first.
        List1->setCurrentRow(suchpunkt(p.x(), p.y()) - 1);
        if (mod & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            PunktEinfuegen_Click();
        else
            PunktLoeschen_Click();
    }
}

void RegionEditorFenster::zug(QPoint p)
{
    // 0 means nothing is grabbed, and the upper check covers a list that has become shorter since
    // the press.
    if (gegriffenerPunkt < 1 || gegriffenerPunkt > static_cast<int32_t>(Punkte.size()))
        return;
    Punkte[static_cast<size_t>(gegriffenerPunkt - 1)] = p;
    // Changes the one row instead of calling neulist, which would lose the selection on each mouse
    // move. Grabbed point 3 is Punkte[2] and row 2.
    if (QListWidgetItem* z = List1->item(gegriffenerPunkt - 1))
        z->setText(editing::umrissZeile(p));
    zeigen();
}

void RegionEditorFenster::Cls_Click()
{
    // Hides the outline only; Punkte stays, and the next zeigen shows it again.
    Picture1->umrissZeigen = false;
    Picture1->update();
}

void RegionEditorFenster::PunktLoeschen_Click()
{
    // With no current row this gives 0, since currentRow is then -1.
    const int k = List1->currentRow() + 1;
    // Later points move up after a deletion, so a kept number would mean another point.
    if (editing::loescheUmrissPunkt(Punkte, k))
        gegriffenerPunkt = 0;
    neulist();
    zeigen();
}

void RegionEditorFenster::PunktEinfuegen_Click()
{
    // The row is read before neulist clears it. The result is the new point's number, and only a
    // positive one is selected.
    const int32_t neu = editing::fuegeUmrissPunktEin(Punkte, List1->currentRow() + 1);
    neulist();
    if (neu > 0)
        List1->setCurrentRow(neu - 1);
    zeigen();
}

void RegionEditorFenster::AllesLoeschen_Click()
{
    Punkte.clear();
    gegriffenerPunkt = 0;
    neulist();
    zeigen();
}

void RegionEditorFenster::KreisSchliessen_Click()
{
    editing::schliesseUmriss(Punkte);
    neulist();
    zeigen();
}

void RegionEditorFenster::Rahmen_Click()
{
    editing::umrissRahmen(Punkte, Picture1->width(), Picture1->height());
    neulist();
    zeigen();
}

QString RegionEditorFenster::machString() const
{
    return editing::machUmrissString(Picture1->width(), Picture1->height(), Punkte);
}

void RegionEditorFenster::OK_Click()
{
    // Without a component nothing is stored, but the dialog closes all the same.
    if (Bauteil* b = regionBauteil())
        b->RegionString = machString();
    accept();
}

void zeigRegionEditor(bool modal, QWidget* parent)
{
    if (modal) {
        RegionEditorFenster f(parent);
        f.exec();
        return;
    }
    // One shared window for the menu: it deletes itself on closing, the QPointer turns null and
    // the next call builds a new one. While it is open, a further call only brings it to the
    // front.
    static QPointer<RegionEditorFenster> offen;
    if (!offen) {
        offen = new RegionEditorFenster(parent);
        offen->setAttribute(Qt::WA_DeleteOnClose, true);
    }
    offen->show();
    offen->raise();
}

} // namespace app
