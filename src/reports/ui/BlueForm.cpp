/*
 * Builds and runs the window in which a roof plan is set up, previewed and printed: a settings
 * panel on the left, the picture with three movable text fields on the right. Panel handlers write
 * straight into plan().aktSetup and then call neuzeichnen(), which has the renderer draw on the
 * picture's surface and shows the result; Form_Resize() first fits the picture to the page shape.
 * The renderer reaches back into the window through plan().dienste, so those callbacks are set in
 * oeffnen() and dropped in schliessen(). apply() carries a set-up into the boxes and take() reads
 * the boxes back, and a set-up is taken and saved before another one replaces it. While
 * keinNeuzeichnen is set, a batch of changes is stored without drawing.
 */
#include "BlueForm.h"
#include "uibase/AppState.h"
#include "core/Benutzer.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "core/Protokoll.h"
#include "drawing/BgrFarbe.h"
#include "reports/Druckauftrag.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include <QWheelEvent>
#include "core/Layer.h"
#include "core/Syntax.h"
#include "core/Zahlfeld.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/PlanRenderer.h"
#include "reports/PlanState.h"
#include "reports/PrinterPort.h"
#include "reports/ReportsState.h"
#include "reports/Textvariablen.h"
#include "reports/PlanTextfeld.h"
#include "TextEditor.h"
#include <QMouseEvent>
#include <QRubberBand>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QApplication>
#include <cmath>

namespace reports {

namespace {

// True from the start of oeffnen() until schliessen(); neuzeichnen() refuses to draw outside that
// span.
bool geladen = false;
// Follows geladen later, once the callbacks and the first window mapping are in place, and falls
// with it in schliessen().
bool bereit = false;

// Row captions of the layer table. The index is the layer number used for LayerAn, Dicke, BC and
// the other per-layer arrays, so the order must not change; layers 4 and 5 share one caption.
const char* const planNamen[13] = {"Grundfläche", "Sparren", "Haken", "Eindeckung", "Schienen", "Schienen",
                                   "Nutzflächen", "Sperrflächen", "Module", "Lastflächen", "Montagelinien",
                                   "Klemmstücke", "Schrauben"};

// The number rule of the boxes: the whole text a number in the field's range; a text that
// breaks it leaves the field as it was (and is named when the box is left).
struct Feld {
    // UTF-8 text, shown to the user when the box is left with a wrong value.
    const char* name;
    double min, max;
    // Whole numbers are the default; the line thickness boxes are the ones that pass false.
    bool ganz = true;
};

// Checks the text against the field's rule and gives nothing when it fails, so callers can leave
// the stored value untouched. A passing value goes through rundeGerade even when the field accepts
// fractions, because the callers cast it to integer fields.
std::optional<double> zahl(const Feld& f, const QString& text)
{
    const core::Zahleingabe e = core::pruefeZahlfeld(core::Zahlfeld{QString::fromUtf8(f.name), f.min, f.max, f.ganz, false}, text);
    if (!e.ok())
        return std::nullopt;
    return rundeGerade(e.wert);
}

// Runs the same check again when the box is left. The text stays in the box after the message,
// while the set-up still holds the last value that passed.
void meldeFalsch(const Feld& f, QLineEdit* box)
{
    if (!zahl(f, box->text()))
        platform::ui().messageBox(core::zahlfeldMeldung(core::Zahlfeld{QString::fromUtf8(f.name), f.min, f.max, f.ganz, false}),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Bauteilplan"), 1);
}

// An equal text is skipped, which also leaves the box's cursor and undo history alone.
void setzeText(QLineEdit* box, const QString& text)
{
    if (box->text() != text)
        box->setText(text);   // the change handler stores the value
}

// Any value other than 0 ticks the box. A change fires toggled, whose handler writes 1 or 0 back
// into the set-up field.
void setzeHaken(QCheckBox* box, int16_t wert)
{
    box->setChecked(wert != 0);
}

// Shows a stored colour number on its button; the number itself stays in plan().BC or plan().FC.
void faerbe(QPushButton* knopf, int32_t farbe)
{
    const QColor c = drawing::farbeAusBgr(farbe);
    knopf->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// Creates a number or text box of fixed pixel width. The parent widget owns it, so the members
// holding the pointer must not delete it.
QLineEdit* box(const QString& name, const QString& text, QWidget* eltern, int breite = 40)
{
    auto* b = new QLineEdit(text, eltern);
    b->setObjectName(name);
    b->setFixedWidth(breite);
    return b;
}

QCheckBox* haken(const QString& name, const QString& text, QWidget* eltern)
{
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(name);
    return c;
}

} // namespace

bool blueFormGeladen() { return geladen; }
bool blueFormBereit() { return bereit; }

// Gives the page size in twips (1440 to the inch), the basis for the picture's shape and scale.
// The printable area comes first, then the port's page size, then A4, so the result is usable
// without a printer.
QSizeF planSeite()
{
    PrinterPort& port = druckerPort();
    const QRectF m = port.malFlaeche();
    const double dpi = port.aufloesung();
    // The area is in device pixels, so it is scaled by 1440/dpi: 4800 pixels at 600 dpi become
    // 4800 * 2.4 = 11520 twips.
    if (m.width() > 0 && m.height() > 0 && dpi > 0)
        return m.size() * (1440.0 / dpi);
    const QSizeF s = port.seiteTwips();
    if (s.width() > 0 && s.height() > 0)
        return s;
    // No printer: A4 in the job's orientation, as the port's PDF mode prints it.
    const QSizeF a4(11906, 16838);
    // Orientation 2 is landscape and swaps the sides to 16838 x 11906; any other value keeps
    // portrait.
    return state().aktPrintJob.orientation == 2 ? a4.transposed() : a4;
}

QImage planLogo()
{
    // Our own small mark: a blue square with a white sun ray and the name beside it.
    QImage bild(96, 24, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(1, 1, 22, 22), QColor(0x1F, 0x4E, 0x8C));
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(5, 18, 18, 5);
    p.drawLine(5, 12, 12, 5);
    p.setPen(QColor(0x1F, 0x4E, 0x8C));
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels rather than points keeps the lettering within the 24 pixel high image
    // whatever the screen resolution.
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(28, 0, 68, 24), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tegrion"));
    return bild;
}

// ---- the picture ----

PlanBild::PlanBild(QWidget* eltern) : QWidget(eltern)
{
    setObjectName(QStringLiteral("PBlue"));
    setAutoFillBackground(true);
}

// Hands out the surface the renderer draws on, made anew when the widget's size has changed. A new
// surface starts without the old drawing; the screen still shows bild_ until zeigeBild() is
// called.
BildFlaeche& PlanBild::flaeche()
{
    // At least one pixel each way, since an image with a zero side is a null image that cannot be
    // painted on.
    const QSize groesse(std::max(1, width()), std::max(1, height()));
    if (!flaeche_ || flaeche_->bild().size() != groesse)
        flaeche_ = std::make_unique<BildFlaeche>(groesse);
    return *flaeche_;
}

// Takes a copy of the finished drawing for paintEvent(). Later strokes on the surface therefore
// stay off the screen until the next call, and repainting the widget needs no new run of the
// renderer.
void PlanBild::zeigeBild()
{
    if (flaeche_)
        bild_ = flaeche_->bild().copy();
    update();
}

// Press, move and release go to the same callback, which tells them apart by the event type.
// Positions are turned into twips at 15 per pixel, which is 1440 / 96 dpi.
void PlanBild::mousePressEvent(QMouseEvent* e)
{
    if (maus)
        maus(e, e->position() * 15.0);
}

void PlanBild::mouseMoveEvent(QMouseEvent* e)
{
    if (maus)
        maus(e, e->position() * 15.0);
}

void PlanBild::mouseReleaseEvent(QMouseEvent* e)
{
    if (maus)
        maus(e, e->position() * 15.0);
}

// Paints the kept copy only; before the first zeigeBild() there is none and the background shows.
void PlanBild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!bild_.isNull())
        p.drawImage(0, 0, bild_);
}

// ---- the free text fields ----

namespace {

// The widget's painter as a drawing surface in twips, on the field's light grey.
class FeldFlaeche : public MalFlaeche {
public:
    // Holds the painter by reference, so the surface must not outlive the paint event that created
    // the painter.
    FeldFlaeche(QPainter& p, QSize groesse) : p_(p), groesse_(groesse) {}
    void clear() override { p_.fillRect(QRect(QPoint(0, 0), groesse_), QColor(0xE0, 0xE0, 0xE0)); }
    void endDocument() override {}
    bool istDrucker() const override { return false; }

protected:
    QPainter* maler() override { return &p_; }
    QSizeF geraet() const override { return groesse_; }
    // Matches the factor of 15 twips per pixel used for the field sizes and mouse positions.
    double dpi() const override { return 96.0; }

private:
    QPainter& p_;
    QSize groesse_;
};

} // namespace

// The index 0 to 2 selects the field's rectangle (TFeld1 to TFeld3) and its text box Text10, and
// goes back to the form with each mouse call.
PlanTextfeld::PlanTextfeld(BlueForm* form, int index, QWidget* eltern) : QWidget(eltern), form_(form), index_(index)
{
    setObjectName(QStringLiteral("PText%1").arg(index));
}

// The field draws itself on demand, apart from the plan picture beneath it, so neuzeichnen() has
// to update the fields separately.
void PlanTextfeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    FeldFlaeche f(p, size());
    zeichneTextfeld(f, index_, width() * 15.0, height() * 15.0);
}

// The position is relative to the field and rounded to whole pixels before scaling, so the form
// receives multiples of 15 twips.
void PlanTextfeld::mousePressEvent(QMouseEvent* e)
{
    form_->textfeldDruck(index_, e->position().toPoint() * 15, e->button());
}

// Passes buttons(), the buttons being held; in a move event button() names none.
void PlanTextfeld::mouseMoveEvent(QMouseEvent* e)
{
    form_->textfeldBewegung(index_, e->position().toPoint() * 15, e->buttons());
}

// The release is handed over in screen coordinates because the mouse may by then be over another
// field or outside the picture.
void PlanTextfeld::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        form_->textfeldLos(index_, e->globalPosition().toPoint());
}

// ---- the window ----

BlueForm::BlueForm(QWidget* eltern) : QWidget(eltern, Qt::Tool)
{
    // The constructor builds the panel, the picture and the navigation hooks, then the controls,
    // then their connections, and opens the plan last. The order matters: the connections
    // dereference the controls, and oeffnen() relies on the connections to store values.
    setObjectName(QStringLiteral("BlueForm"));
    setWindowTitle(QStringLiteral("Bauteilplan"));
    // The panel scrolls when the window is lower than the panel: on a small screen the set-ups,
    // the orientation and "Druck" at its foot stay within reach.
    f1Rolle = new QScrollArea(this);
    f1Rolle->setObjectName(QStringLiteral("f1Rolle"));
    f1Rolle->setFrameShape(QFrame::NoFrame);
    f1Rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f1Rolle->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    f1Rolle->setWidgetResizable(true);
    f1 = new QWidget;
    f1->setObjectName(QStringLiteral("f1"));
    // 6375 twips are 425 pixels at 15 twips each.
    f1->setFixedWidth(6375 / 15);
    auto* spalte = new QVBoxLayout(f1);
    spalte->setContentsMargins(2, 2, 2, 2);
    spalte->setSpacing(2);
    Frame1 = new QGroupBox(f1);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QGroupBox(f1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label14 = new QLabel(QStringLiteral("Linke Maus:Anzeigeposition verschieben Links+Shift:Dachausschnitt verschieben "
                                        "Rechte Maus:Ausschnitt zoomen Linksclick:Text Reset/Dach Reset"),
                         f1);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setWordWrap(true);
    Picture3 = new QLabel(f1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setPixmap(QPixmap::fromImage(planLogo()));
    spalte->addWidget(Frame1);
    spalte->addWidget(Frame2);
    spalte->addWidget(Label14);
    spalte->addStretch(1);
    spalte->addWidget(Picture3);
    f1Rolle->setWidget(f1);
    // Room for the scroll bar is added to the 425 pixels, so the bar does not cover the panel's
    // right edge when it appears.
    f1Rolle->setFixedWidth(f1->width() + f1Rolle->verticalScrollBar()->sizeHint().width());

    PBlue = new PlanBild(this);
    PBlue->setGeometry(f1Rolle->width(), 0, 600, 424);
    // The fields are children of the picture, so their positions are picture coordinates and move
    // with it.
    for (int i = 0; i < 3; ++i)
        PText[static_cast<size_t>(i)] = new PlanTextfeld(this, i, PBlue);
    // Outlines a text field while it is dragged; navBand_ shows the rectangle that nav keeps for
    // the picture. Being widgets of their own, neither changes the drawn image.
    band_ = new QRubberBand(QRubberBand::Rectangle, PBlue);
    navBand_ = new QRubberBand(QRubberBand::Rectangle, PBlue);
    // Without tracking, Qt sends move events only while a button is held, and nav would not see
    // the mouse passing over the picture.
    PBlue->setMouseTracking(true);
    // nav turns mouse and wheel input into view changes and calls back through these functions, so
    // it needs no access to the widgets.
    nav.anpassen = [this] { Form_Resize(); };
    nav.setv = [this] { setv(); };
    nav.textfelderZeigen = [this] {
        for (QWidget* t : PText)
            t->show();
    };
    nav.textfelderGrundposition = [this] {
        // Stacks the fields in the left corner: tops at 0, 42 and 84 pixels, 66 wide and 40 high.
        for (int i = 0; i < 3; ++i)
            PText[static_cast<size_t>(i)]->setGeometry(0, 630 * i / 15, 1000 / 15, 600 / 15);
        PlanSetup& st = plan().aktSetup;
        // The same places are stored directly in twips, because going back through pixels would
        // turn the width of 1000 into 66 * 15 = 990.
        st.TFeld1 = RECTL{0, 0, 1000, 600};
        st.TFeld2 = RECTL{0, 630, 1000, 1230};
        st.TFeld3 = RECTL{0, 1260, 1000, 1860};
        Form_Resize();
    };
    nav.textfeldModusNull = [this] { textfeldModus = 0; };
    nav.seite = [] { return planSeite(); };
    PBlue->maus = [this](QMouseEvent* e, QPointF p) {
        // Whatever is neither a press nor a move goes to los(), which covers the release.
        if (e->type() == QEvent::MouseButtonPress)
            nav.druck(p, e->button());
        else if (e->type() == QEvent::MouseMove)
            nav.bewegung(p, e->buttons(), e->modifiers());
        else
            nav.los(p, e->button());
        // The band and the pan dot are drawn over the kept picture, never into it.
        if (nav.bandSichtbar)
            navBand_->setGeometry(QRectF(nav.band.topLeft() / 15.0, nav.band.bottomRight() / 15.0).toRect().normalized());
        // Set after nav has handled the event, so the band appears and vanishes with the state
        // that this event produced. The corners were normalized because a band pulled up or to the
        // left has a negative size.
        navBand_->setVisible(nav.bandSichtbar);
    };
    baueTabelle();
    baueFrame2();
    verbinde();
    resize(f1Rolle->width() + 800, 700);
    // A hidden window gets its resize event only when it is about to be shown, so the panel is
    // sized by hand here.
    f1Rolle->setGeometry(0, 0, f1Rolle->width(), height());
    // On a screen lower than the design the window takes what the main window's area holds.
    uibase::passeInArbeitsflaeche(this);
    oeffnen();
}

// Covers a window deleted without being closed; after a normal close schliessen() returns at once
// and nothing is saved twice.
BlueForm::~BlueForm()
{
    schliessen();
}

// Lays out the layer table: headings in row 0, layer i in row i + 1, the "alle" boxes in row 14,
// the buttons in row 15 and a narrow strip in row 16. Another layer would shift the three fixed
// rows.
void BlueForm::baueTabelle()
{
    auto* g = new QGridLayout(Frame1);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(0);
    g->addWidget(new QLabel(QStringLiteral("Layer"), Frame1), 0, 0);
    // Captions wider than their columns break into lines rather than being cut off.
    auto* kopf = new QLabel(QStringLiteral("Anzeige xy    Nummer   Abkürzung"), Frame1);
    kopf->setWordWrap(true);
    g->addWidget(kopf, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Dicke"), Frame1), 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Vergr.  Farbe"), Frame1), 0, 5, 1, 2);
    for (int i = 0; i < 13; ++i) {
        const size_t k = static_cast<size_t>(i);
        Check3[k] = haken(QStringLiteral("Check3_%1").arg(i), QString::fromUtf8(planNamen[i]), Frame1);
        Checkxy[k] = haken(QStringLiteral("Checkxy_%1").arg(i), QStringLiteral("xy"), Frame1);
        Checknr[k] = haken(QStringLiteral("Checknr_%1").arg(i), QStringLiteral("#"), Frame1);
        Text3[k] = box(QStringLiteral("Text3_%1").arg(i), QString(), Frame1, 60);
        Text5[k] = box(QStringLiteral("Text5_%1").arg(i), QStringLiteral("1"), Frame1, 30);
        Check9[k] = haken(QStringLiteral("Check9_%1").arg(i), QString(), Frame1);
        Command10[k] = new QPushButton(Frame1);
        Command10[k]->setObjectName(QStringLiteral("Command10_%1").arg(i));
        Command10[k]->setFixedSize(24, 16);
        g->addWidget(Check3[k], i + 1, 0);
        g->addWidget(Checkxy[k], i + 1, 1);
        g->addWidget(Checknr[k], i + 1, 2);
        g->addWidget(Text3[k], i + 1, 3);
        g->addWidget(Text5[k], i + 1, 4);
        g->addWidget(Check9[k], i + 1, 5);
        g->addWidget(Command10[k], i + 1, 6);
    }
    // Grid column of each "alle" box. The thickness column 4 has none, so Check2[4] stands in
    // column 5 over the Check9 boxes, and the handler in verbinde() uses the same numbering.
    const int spalten[5] = {0, 1, 2, 3, 5};
    for (int c = 0; c < 5; ++c) {
        Check2[static_cast<size_t>(c)] = haken(QStringLiteral("Check2_%1").arg(c), QStringLiteral("alle"), Frame1);
        g->addWidget(Check2[static_cast<size_t>(c)], 14, spalten[c]);
    }
    Command4 = new QPushButton(QStringLiteral("Abk.eintragen:"), Frame1);
    Text4 = box(QStringLiteral("Text4"), QStringLiteral("3"), Frame1, 30);
    Command5 = new QPushButton(QStringLiteral("=1"), Frame1);
    Command11 = new QPushButton(QStringLiteral("Reset"), Frame1);
    Command11->setToolTip(QStringLiteral("Setzt Farben auf Ausgangswerte zurück"));
    g->addWidget(Command4, 15, 0, 1, 2);
    g->addWidget(Text4, 15, 2);
    g->addWidget(Command5, 15, 4);
    g->addWidget(Command11, 15, 5, 1, 2);
    // The strip is repainted when the renderer calls the fortschrittLeeren callback.
    Picture2 = new QWidget(Frame1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setFixedHeight(7);
    g->addWidget(Picture2, 16, 0, 1, 7);
}

// Fills the lower panel from top to bottom; z is the next free grid row, and a block that takes
// two rows must raise it by two.
void BlueForm::baueFrame2()
{
    auto* g = new QGridLayout(Frame2);
    g->setContentsMargins(2, 2, 2, 2);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    int z = 0;
    Check1 = haken(QStringLiteral("Check1"), QStringLiteral("Raster einzeichnen"), Frame2);
    Text1 = box(QStringLiteral("Text1"), QStringLiteral("500"), Frame2, 50);
    Text11 = box(QStringLiteral("Text11"), QStringLiteral("2000"), Frame2, 50);
    // Numbered from 1 like the FC colours they set; index 0 gets no button.
    for (int i = 1; i <= 6; ++i) {
        Command100[static_cast<size_t>(i)] = new QPushButton(Frame2);
        Command100[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Command100_%1").arg(i));
        Command100[static_cast<size_t>(i)]->setFixedSize(24, 16);
    }
    // Stays hidden even though it is placed in the font grid below, and is still connected and
    // coloured like the others.
    Command100[2]->hide();
    g->addWidget(Check1, z, 0, 1, 2);
    g->addWidget(Text1, z, 2);
    g->addWidget(Text11, z, 3);
    g->addWidget(Command100[1], z, 4);
    ++z;
    g->addWidget(new QLabel(QStringLiteral("Mindestmaße x/y"), Frame2), z, 0, 1, 2);
    Text6 = box(QStringLiteral("Text6"), QStringLiteral("100"), Frame2, 50);
    Text7 = box(QStringLiteral("Text7"), QStringLiteral("100"), Frame2, 50);
    g->addWidget(Text6, z, 2);
    g->addWidget(Text7, z, 3);
    ++z;
    Check5 = haken(QStringLiteral("Check5"), QStringLiteral("Flächen füllen"), Frame2);
    Check7 = haken(QStringLiteral("Check7"), QStringLiteral("Flächen kreuzen"), Frame2);
    Check6 = haken(QStringLiteral("Check6"), QStringLiteral("Schwarz drucken"), Frame2);
    Check10 = haken(QStringLiteral("Check10"), QStringLiteral("Y tauschen"), Frame2);
    Check8 = haken(QStringLiteral("Check8"), QStringLiteral("Schienenlänge zeigen"), Frame2);
    Check11 = haken(QStringLiteral("Check11"), QStringLiteral("Anzeige Schienenmitte/Distanz"), Frame2);
    Check12 = haken(QStringLiteral("Check12"), QStringLiteral("s/w"), Frame2);
    Check13 = haken(QStringLiteral("Check13"), QStringLiteral("Optimierung der Textpositionen"), Frame2);
    // Ticked before verbinde() runs, so no handler fires and nothing is stored yet; oeffnen() sets
    // the matching field itself.
    Check13->setChecked(true);
    g->addWidget(Check5, z, 0, 1, 2);
    g->addWidget(Check7, z, 2, 1, 3);
    ++z;
    g->addWidget(Check6, z, 0, 1, 2);
    g->addWidget(Check10, z, 2, 1, 3);
    ++z;
    g->addWidget(Check8, z, 0, 1, 2);
    g->addWidget(Check13, z, 2, 1, 4);
    ++z;
    g->addWidget(Check11, z, 0, 1, 3);
    g->addWidget(Check12, z, 3);
    ++z;
    // Font sizes with their steps: "+" above, "-" below; colours of scale and free texts.
    auto* schrift = new QGridLayout;
    const QString namen[6] = {QStringLiteral("Zahl"), QStringLiteral("Distanz"), QStringLiteral("Skala"),
                              QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")};
    const char* boxnamen[6] = {"Text2", "Text21", "Text22", "Text23", "Text24", "Text241"};
    // Addresses of the members, so the loop can create the boxes and fill the members in one pass;
    // the order must match the names and captions.
    std::array<QLineEdit**, 6> boxen{&Text2, &Text21, &Text22, &Text23, &Text24, &Text241};
    // Index of each "+" button in Command9. The "-" buttons take 5 to 10, so the sixth "+" cannot
    // use 5 and gets 11: column 5 has plus 11 and minus 10. verbinde() repeats this numbering and
    // must stay in step.
    const int plus[6] = {0, 1, 2, 3, 4, 11};
    for (int i = 0; i < 6; ++i) {
        *boxen[static_cast<size_t>(i)] = box(QString::fromLatin1(boxnamen[i]), QStringLiteral("5"), Frame2, 30);
        auto* p = new QPushButton(QStringLiteral("+"), Frame2);
        auto* m = new QPushButton(QStringLiteral("-"), Frame2);
        p->setFixedSize(30, 14);
        m->setFixedSize(30, 14);
        Command9[static_cast<size_t>(plus[i])] = p;
        Command9[static_cast<size_t>(5 + i == 10 ? 10 : 5 + i)] = m;
        schrift->addWidget(new QLabel(namen[i], Frame2), 0, i);
        schrift->addWidget(p, 1, i);
        schrift->addWidget(*boxen[static_cast<size_t>(i)], 2, i);
        schrift->addWidget(m, 3, i);
        // Columns 1 to 5 get the colour buttons 2 to 6; button 1 already stands in the raster row.
        if (i >= 1)
            schrift->addWidget(Command100[static_cast<size_t>(i + 1)], 4, i);
    }
    g->addLayout(schrift, z, 0, 1, 5);
    ++z;
    const QString distanz[4] = {QStringLiteral("waagerecht von links:"), QStringLiteral("waagerecht von rechts:"),
                                QStringLiteral("senkrecht von links:"), QStringLiteral("senkrecht von rechts:")};
    for (int i = 0; i < 4; ++i) {
        Text8[static_cast<size_t>(i)] = box(QStringLiteral("Text8_%1").arg(i), QStringLiteral("0"), Frame2, 30);
        auto* l = new QLabel(distanz[i], Frame2);
        l->setWordWrap(true);
        // Two captions with their boxes per row: for i = 3 the caption goes to row z + 1, column
        // 2, and the box to column 3.
        g->addWidget(l, z + i / 2, (i % 2) * 2);
        g->addWidget(Text8[static_cast<size_t>(i)], z + i / 2, (i % 2) * 2 + 1);
    }
    z += 2;
    auto* verkleinerung = new QLabel(QStringLiteral("Verkleinerung Anzeigebereich"), Frame2);
    verkleinerung->setWordWrap(true);
    g->addWidget(verkleinerung, z, 0, 1, 2);
    HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The value goes unchanged into the set-up's Zoom, so these limits are also the limits of a
    // zoom set here.
    HScroll1->setRange(20, 100);
    HScroll1->setValue(96);
    g->addWidget(HScroll1, z, 2, 1, 3);
    ++z;
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Command13 = new QPushButton(QStringLiteral("Editor"), Frame2);
    g->addWidget(Combo1, z, 0, 1, 4);
    g->addWidget(Command13, z, 4);
    ++z;
    const QString texte[4] = {QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3"), QStringLiteral("Fuß")};
    for (int i = 0; i < 4; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The box is made for the footer too, because apply() and take() run over four texts. The
        // "<" buttons exist for the first three only, and verbinde() connects just those.
        Text10[k] = box(QStringLiteral("Text10_%1").arg(i), QString(), Frame2, 260);
        auto* l = new QLabel(texte[i], Frame2);
        if (i == 3) {
            // The footer's box is never shown.
            Text10[k]->hide();
            l->hide();
            continue;
        }
        Command12[k] = new QPushButton(QStringLiteral("<"), Frame2);
        Command12[k]->setFixedWidth(20);
        g->addWidget(l, z, 0);
        g->addWidget(Text10[k], z, 1, 1, 3);
        g->addWidget(Command12[k], z, 4);
        ++z;
    }
    auto* setups = new QGridLayout;
    Label4 = new QLabel(QStringLiteral("Setups"), Frame2);
    setups->addWidget(Label4, 1, 0);
    // Buttons are indexed by the set-up number 1 to 5, tick boxes by number minus one.
    for (int n = 1; n <= 5; ++n) {
        Check4[static_cast<size_t>(n - 1)] = haken(QStringLiteral("Check4_%1").arg(n - 1), QString(), Frame2);
        Command3[static_cast<size_t>(n)] = new QPushButton(QStringLiteral("S%1").arg(n), Frame2);
        Command3[static_cast<size_t>(n)]->setFixedWidth(32);
        setups->addWidget(Check4[static_cast<size_t>(n - 1)], 0, n);
        setups->addWidget(Command3[static_cast<size_t>(n)], 1, n);
    }
    Command3[1]->setToolTip(QStringLiteral("Setup laden"));
    Command6 = new QPushButton(QStringLiteral(">>"), Frame2);
    Command6->setFixedWidth(32);
    setups->addWidget(Command6, 1, 6);
    g->addLayout(setups, z, 0, 1, 5);
    ++z;
    g->addWidget(new QLabel(QStringLiteral("Druckerausrichtung"), Frame2), z, 0, 1, 5);
    ++z;
    // The two radio buttons exclude each other through their common parent Frame2; moving one to
    // another parent would let both be on.
    Option2 = new QRadioButton(QStringLiteral("Hochformat"), Frame2);
    Option3 = new QRadioButton(QStringLiteral("Querformat"), Frame2);
    Command2 = new QPushButton(QStringLiteral("Druck"), Frame2);
    Command2->setStyleSheet(QStringLiteral("background-color: #40c040;"));
    g->addWidget(Option2, z, 1);
    g->addWidget(Option3, z, 2);
    g->addWidget(Command2, z, 3, 1, 2);
    ++z;
    Command8 = new QPushButton(QStringLiteral("Druckerauswahl"), Frame2);
    g->addWidget(Command8, z, 0, 1, 2);
    ++z;
    Label13 = new QLabel(Frame2);
    Label13->setObjectName(QStringLiteral("Label13"));
    g->addWidget(Label13, z, 0, 1, 5);
}

void BlueForm::verbinde()
{
    // The handlers keep references and pointers into this one object. Loading a set-up must
    // therefore assign to aktSetup, as waehleSetup() does, and must not replace the object itself.
    PlanSetup& s = plan().aktSetup;
    // neuzeichnen() tests keinNeuzeichnen itself. Form_Resize() lays out the picture even while
    // drawing is held back, so the next function has to test the flag before calling it.
    auto direkt = [this] { neuzeichnen(); };
    auto anpassen = [this] {
        if (!keinNeuzeichnen)
            Form_Resize();
    };
    // Ties a tick box to its field and a follow-up step. The field is written first, so the
    // drawing already sees the new value; toggled also fires on setChecked() from code, which is
    // how apply() and the "alle" boxes reach the set-up.
    auto schalter = [&](QCheckBox* c, int16_t& feld, std::function<void()> danach) {
        connect(c, &QCheckBox::toggled, this, [&feld, danach, c] {
            feld = c->isChecked() ? 1 : 0;
            danach();
        });
    };
    schalter(Check1, s.Raster, direkt);
    schalter(Check5, s.ZeigFlaeche, direkt);
    schalter(Check7, s.ZeigFlaecheKreuz, direkt);
    schalter(Check6, s.BlackPrint, direkt);
    schalter(Check10, s.YTausch, direkt);
    schalter(Check8, s.ZeigLaenge, direkt);
    schalter(Check11, s.ZeigLaenge2, direkt);
    schalter(Check12, s.ZeigLaengeSw, direkt);
    // Textverteil asks for the fit in any case; the fit itself skips drawing while held back.
    schalter(Check13, s.Textverteil, [this] { Form_Resize(); });

    // A number box stores its field when its text is a number in range; leaving the box with
    // another text names the box.
    auto zahlbox = [this](QLineEdit* b, Feld f, std::function<void(double)> speichern) {
        connect(b, &QLineEdit::textChanged, this, [b, f, speichern] {
            if (const auto v = zahl(f, b->text()))
                speichern(*v);
        });
        connect(b, &QLineEdit::editingFinished, this, [b, f] { meldeFalsch(f, b); });
    };
    // While 600 is typed, 6 and 60 are stored as well, but only 600 reaches the limit of 500 and
    // starts a new fit and drawing.
    zahlbox(Text1, {"Rasterweite", 1, 1000000}, [this, &s](double v) {
        s.RasterWidth = static_cast<int32_t>(v);
        if (v >= 500 && !keinNeuzeichnen)
            Form_Resize();
    });
    zahlbox(Text11, {"Skalenabstand", 1, 1000000}, [this, &s](double v) {
        s.RasterWidthText = static_cast<int32_t>(v);
        if (v >= 500 && !keinNeuzeichnen)
            Form_Resize();
    });
    // The minimum sizes are stored without a redraw; they show up with the next drawing.
    zahlbox(Text6, {"Mindestmaß x", 0, 1000000}, [&s](double v) { s.MinX = static_cast<int32_t>(v); });
    zahlbox(Text7, {"Mindestmaß y", 0, 1000000}, [&s](double v) { s.MinY = static_cast<int32_t>(v); });
    // Must run in the same order as the boxes in the next array: Text2 belongs to PrintFontSize,
    // Text241 to PrintFontSize6.
    std::array<int16_t*, 6> groessen{&s.PrintFontSize, &s.PrintFontSize2, &s.PrintFontSize3,
                                     &s.PrintFontSize4, &s.PrintFontSize5, &s.PrintFontSize6};
    std::array<QLineEdit*, 6> schriftboxen{Text2, Text21, Text22, Text23, Text24, Text241};
    for (size_t i = 0; i < 6; ++i) {
        int16_t* feld = groessen[i];
        zahlbox(schriftboxen[i], {"Schriftgröße", 1, 500}, [feld, anpassen](double v) {
            *feld = static_cast<int16_t>(v);
            anpassen();
        });
    }
    // Like the minimum sizes, the distance counts wait for the next drawing.
    for (size_t i = 0; i < 4; ++i) {
        int16_t* feld = &s.DistanzZeig[i];
        zahlbox(Text8[i], {"Anzahl der Distanzen", 0, 32767}, [feld](double v) { *feld = static_cast<int16_t>(v); });
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this, &s](int v) {
        s.Zoom = static_cast<float>(v);
        neuzeichnen();
    });
    for (size_t i = 0; i < 13; ++i) {
        schalter(Check3[i], s.LayerAn[i], direkt);
        schalter(Checkxy[i], s.ZeigXy[i], direkt);
        schalter(Checknr[i], s.ZeigNummer[i], direkt);
        schalter(Check9[i], s.UseMin[i], direkt);
        connect(Text3[i], &QLineEdit::textChanged, this, [this, &s, i](const QString& t) {
            s.Text[i] = t;
            neuzeichnen();
        });
        QLineEdit* b = Text5[i];
        // The range admits zero and negative numbers so that they can be turned into 1 here
        // instead of being refused: "0" stores 1 and rewrites the box as "1". That rewrite runs
        // this handler once more, now with 1, and ends there.
        zahlbox(b, {"Linienstärke", -32768, 32767, false}, [this, &s, i, b](double v) {
            if (v <= 0) {
                s.Dicke[i] = 1;
                if (b->text() != QStringLiteral("1"))
                    b->setText(QStringLiteral("1"));
            } else {
                s.Dicke[i] = static_cast<int16_t>(v);
            }
            // The button's caption shows the first row's text, because that is the value it copies
            // to the other rows.
            Command5->setText(QStringLiteral("=") + Text5[0]->text());
            neuzeichnen();
        });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] {
            // holfarbe() returns the old colour on cancel, so the steps after it need no special
            // case. The colours lie in plan() itself and not in aktSetup, so assigning a set-up
            // leaves them alone.
            plan().BC[i] = holfarbe(plan().BC[i]);
            faerbe(Command10[i], plan().BC[i]);
            Form_Resize();
        });
    }
    for (size_t i = 1; i <= 6; ++i)
        connect(Command100[i], &QPushButton::clicked, this, [this, i] {
            plan().FC[i] = holfarbe(plan().FC[i]);
            faerbe(Command100[i], plan().FC[i]);
            Form_Resize();
        });
    connect(Command11, &QPushButton::clicked, this, [this] {
        setzePlanFarben();
        applyColors();
    });
    for (size_t c = 0; c < 5; ++c)
        connect(Check2[c], &QCheckBox::toggled, this, [this, c](bool v) {
            // Without the hold, each of the 13 boxes that changes would redraw the plan; this way
            // one drawing follows at the end.
            keinNeuzeichnen = true;
            // Column 3 has texts, not ticks: clearing the box puts an apostrophe before the text,
            // ticking it takes one leading apostrophe away. "Spa" becomes "'Spa" and then "Spa"
            // again; a text without an apostrophe is left as it is when ticked.
            for (size_t i = 0; i < 13; ++i) {
                if (c == 0)
                    Check3[i]->setChecked(v);
                else if (c == 1)
                    Checkxy[i]->setChecked(v);
                else if (c == 2)
                    Checknr[i]->setChecked(v);
                else if (c == 4)
                    Check9[i]->setChecked(v);
                else if (v && Text3[i]->text().startsWith(QLatin1Char('\'')))
                    Text3[i]->setText(Text3[i]->text().mid(1));
                else if (!v)
                    Text3[i]->setText(QStringLiteral("'") + Text3[i]->text());
            }
            keinNeuzeichnen = false;
            neuzeichnen();
        });
    connect(Command4, &QPushButton::clicked, this, [this] {
        const QString t = Text4->text().trimmed();
        const int k = rundeBegrenzt(fuehrendeZahl(t));
        // A negative length would make QString::left() return the whole name, so it is turned
        // away. Zero is allowed and empties the texts.
        if (k < 0)
            return;
        keinNeuzeichnen = true;
        const auto& namen = layer::LayerNamenStandard();
        // Cuts the layer name to k letters, with 3 giving "Sch" for the rails; layers 4 and 5 use
        // the shared word in place of their standard names.
        for (size_t i = 0; i < 13; ++i)
            Text3[i]->setText((i == 4 || i == 5 ? QStringLiteral("Schienen") : namen[i]).left(k));
        keinNeuzeichnen = false;
        neuzeichnen();
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        keinNeuzeichnen = true;
        // Copies the text, not the number, and lets the handler of each target box check and store
        // it. Row 0 is the source and is left out.
        for (size_t i = 1; i < 13; ++i)
            Text5[i]->setText(Text5[0]->text());
        keinNeuzeichnen = false;
        neuzeichnen();
    });
    // The same button numbering as in baueFrame2().
    const int plus[6] = {0, 1, 2, 3, 4, 11};
    std::array<QLineEdit*, 6> schrift{Text2, Text21, Text22, Text23, Text24, Text241};
    for (size_t i = 0; i < 6; ++i) {
        QLineEdit* b = schrift[i];
        // The changed text already stores the size through the box's handler. The explicit fit
        // also covers a click that leaves the text as it was, such as "-" at 3.
        connect(Command9[static_cast<size_t>(plus[i])], &QPushButton::clicked, this, [this, b] {
            textup(b);
            Form_Resize();
        });
        connect(Command9[5 + i == 10 ? 10 : 5 + i], &QPushButton::clicked, this, [this, b] {
            textdn(b);
            Form_Resize();
        });
    }
    for (size_t i = 0; i < 4; ++i) {
        // Typing stores the text at once, but the plan is fitted and drawn again only when editing
        // ends.
        connect(Text10[i], &QLineEdit::textChanged, this, [&s, i](const QString& t) { s.DruckText[i] = t; });
        connect(Text10[i], &QLineEdit::editingFinished, this, [this] { Form_Resize(); });
    }
    for (size_t i = 0; i < 3; ++i)
        connect(Command12[i], &QPushButton::clicked, this, [this, i] {
            // Appends the chosen entry after a space, and the text handler stores the result.
            // Setting text from code does not end editing, so this click starts no drawing.
            Text10[i]->setText(Text10[i]->text() + QStringLiteral(" ") + Combo1->currentText());
        });
    for (int n = 1; n <= 5; ++n)
        connect(Command3[static_cast<size_t>(n)], &QPushButton::clicked, this, [this, n] { waehleSetup(n); });
    connect(Command6, &QPushButton::clicked, this, [this] { kopiereSetup(); });
    connect(Command13, &QPushButton::clicked, this, [this] { zeigEditor(); });
    connect(Command2, &QPushButton::clicked, this, [this] { drucke(); });
    // clicked comes from the user only; setChecked() does not raise it. Code that switches the
    // orientation must therefore call orientierungGewaehlt() itself, as oeffnen() and
    // druckerauswahl() do.
    connect(Option2, &QRadioButton::clicked, this, [this] { orientierungGewaehlt(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { orientierungGewaehlt(); });
    connect(Command8, &QPushButton::clicked, this, [this] { druckerauswahl(); });
}

void BlueForm::oeffnen()
{
    // Brings the window to life: callbacks first, then the set-up, then the orientation and
    // finally the event filters. The callbacks must be in place before the first drawing, since
    // the renderer gets its surface through them.
    uibase::machCheckboxLabels(this);
    uibase::setzeFormFarben(this, 0);
    geladen = true;
    fuelleTextVariablen([this](const QString& t) { Combo1->addItem(t); });
    PlanDienste& d = plan().dienste;
    // The renderer reads the tick boxes, not LayerAn, for the layer state; a number outside 0 to
    // 12 counts as off.
    d.layerAn = [this](int layer) {
        return layer >= 0 && layer < 13 && Check3[static_cast<size_t>(layer)]->isChecked();
    };
    d.logo = [this] { return Picture3->pixmap().toImage(); };
    d.fortschrittLeeren = [this](int32_t) { Picture2->update(); };
    d.fortschritt = [](int32_t) {};
    // Asks for the surface at each drawing, so a picture resized in between gets one of the right
    // size.
    d.bild = [this]() -> DrawingSurface* { return &PBlue->flaeche(); };
    d.bildGroesse = [this] { return QSizeF(PBlue->width() * 15.0, PBlue->height() * 15.0); };
    setv();
    // Written directly, because Check13 has been ticked since it was built and setChecked(true)
    // then fires no signal.
    plan().aktSetup.Textverteil = 1;
    Check13->setChecked(true);
    Label13->setText(druckerPort().geraeteName());
    bereit = true;
    // Without any set-up file the first set-up keeps what the window shows; on the record the
    // program starts with that would be no font size and no zoom, so the plan starts from the
    // default set-up instead and its first drawing is a valid one.
    if (istLeererPlanSetup(plan().aktSetup)) {
        // Bildfaktor describes the window's present scale, not the set-up. Taking it from the
        // default set-up would make Form_Resize() rescale the text fields by mistake.
        const float faktor = plan().aktSetup.Bildfaktor;
        plan().aktSetup = standardPlanSetup();
        plan().aktSetup.Bildfaktor = faktor;
        apply();
    }
    // Loads set-up 1 before the hold is set, because apply() clears keinNeuzeichnen when it ends.
    waehleSetup(1);
    keinNeuzeichnen = true;
    PlanSetup& s = plan().aktSetup;
    // Reads back what the bar really shows. A loaded zoom of 10 is clamped to 20, and if the bar
    // already stood at 20, no signal corrects the field.
    s.Zoom = static_cast<float>(HScroll1->value());
    // The orientation of the print job, as if clicked (no redraw yet), then the printer takes it.
    const int16_t ausrichtung = state().aktPrintJob.orientation;
    (ausrichtung == 1 ? Option2 : Option3)->setChecked(true);
    // setChecked() above did not raise clicked, so the port, the job and the page shape are
    // brought into line by this call.
    orientierungGewaehlt();
    druckerPort().setze(DruckerWert::Orientation, ausrichtung == 1 ? 1 : 2, nullptr);
    applyColors();
    // Sends the change signal by hand so that the boxes' contents are stored even where the text
    // did not change; drawing is still held back.
    for (QLineEdit* b : {Text1, Text2, Text21, Text11, Text6, Text7})
        emit b->textChanged(b->text());
    keinNeuzeichnen = false;
    // The wheel over the window and its children, while the program hooks the wheel.
    if (uibase::state().MausradAktiv != 0) {
        installEventFilter(this);
        for (QWidget* k : findChildren<QWidget*>())
            k->installEventFilter(this);
    }
    // The text fields give way to the panel while the mouse works there.
    for (QWidget* w : std::initializer_list<QWidget*>{this, f1, Frame1, Frame2}) {
        w->setMouseTracking(true);
        // The window and the panel frames may already have the filter from the wheel step above.
        // Qt then only moves it, so an event is not handled twice.
        w->installEventFilter(this);
    }
    // The first fit after the hold; it draws the plan with the settings collected above.
    Form_Resize();
}

// Catches wheel and mouse-move events of the window and its children. Wheel events are consumed,
// so a scroll bar or list under the mouse does not also react; MouseWheel() decides by position
// instead. Move events are passed on after the text fields have been hidden.
bool BlueForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Wheel && uibase::state().MausradAktiv != 0) {
        auto* r = static_cast<QWheelEvent*>(e);
        // A touchpad's small steps add up to one step of 120.
        radRest_ += r->angleDelta().y();
        // Division cuts toward zero, so both directions work alike: three steps of 50 make 150,
        // which gives one step and leaves 30; three of -50 give one step back and leave -30.
        const int schritte = radRest_ / 120;
        radRest_ -= schritte * 120;
        const QPoint p = r->globalPosition().toPoint();
        // 4 marks the Shift key in the key value that MouseWheel() hands on to nav.
        const int tasten = (r->modifiers() & Qt::ShiftModifier) ? 4 : 0;
        // One call per full step, so a fast turn of 240 acts like two single steps.
        for (int i = 0; i < std::abs(schritte); ++i)
            MouseWheel(tasten, schritte > 0 ? 120 : -120, p.x(), p.y());
        return true;
    }
    if (e->type() == QEvent::MouseMove && (o == this || o == f1 || o == Frame1 || o == Frame2)) {
        for (QWidget* t : PText)
            t->hide();
        if (o == this)
            platform::ui().setScreenPointer(0);
    }
    return QWidget::eventFilter(o, e);
}

// Sends one wheel step to whatever lies under the screen position: the picture goes to nav, the
// panel scrolls, and elsewhere only the window title changes. The picture is tested first.
void BlueForm::MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos)
{
    const QPoint p(Xpos, Ypos);
    auto liegtDarin = [&](QWidget* w) {
        // The rectangle is widened by one pixel so that its right and bottom edge lines still
        // count.
        return w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).adjusted(0, 0, 1, 1).contains(p);
    };
    if (liegtDarin(PBlue)) {
        nav.rad(MouseKeys, Rotation);
        return;
    }
    if (liegtDarin(f1Rolle)) {
        // A box under the mouse takes the focus; a panel taller than the window scrolls.
        QWidget* unter = f1->childAt(f1->mapFromGlobal(p));
        if (unter && (qobject_cast<QLineEdit*>(unter) || qobject_cast<QComboBox*>(unter)) && unter->isEnabled())
            unter->setFocus();
        QScrollBar* leiste = f1Rolle->verticalScrollBar();
        // Turning up is positive and lowers the bar's value: with 3 lines per step and a single
        // step of 20, +120 moves it by -60. setValue() clamps at both ends.
        leiste->setValue(leiste->value() - Rotation / 120 * QApplication::wheelScrollLines() * leiste->singleStep());
        return;
    }
    setWindowTitle(QStringLiteral("Form Scroll ") + (Rotation < 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
}

// Prints the ticked set-ups in ascending order by loading them into the window one after the
// other. The window is left on the last one printed.
void BlueForm::drucke()
{
    bool einer = false;
    for (QCheckBox* c : Check4)
        einer = einer || c->isChecked();
    // With nothing ticked, the set-up in the window is ticked and printed; the tick remains
    // afterwards.
    if (!einer && aktSetupNr >= 1)
        Check4[static_cast<size_t>(aktSetupNr - 1)]->setChecked(true);
    // All ticked set-ups are one printout: one file on the file printer, one page each.
    Druckvorgang lauf(QStringLiteral("Bauteilplan"), QStringLiteral("Bauteilplan"));
    // lauf must live until the loop is done, because the pages of all ticked set-ups belong to it.
    if (!lauf.bereit())
        return;
    PrinterPort& port = druckerPort();
    for (int n = 1; n <= 5; ++n) {
        if (!Check4[static_cast<size_t>(n - 1)]->isChecked())
            continue;
        // Switching saves the set-up being left and loads the next into aktSetup, which the
        // renderer reads. The current one is skipped, since reloading it would reset its offsets.
        if (n != aktSetupNr)
            waehleSetup(n);
        QString fehler;
        // A refused orientation is logged and the page is still printed.
        if (!port.setze(DruckerWert::Orientation, Option3->isChecked() ? 2 : 1, &fehler))
            schreibProt(QStringLiteral("F:Druck:") + fehler);
        DruckerFlaeche papier;
        zeigbauteileblue(papier, PlanZielDrucker, 0);
    }
}

// Passes the chosen orientation to the printer port, then reads back what the port reports and
// stores that in the print job. If the port reports nothing, the job keeps its old value.
void BlueForm::orientierungGewaehlt()
{
    PrinterPort& port = druckerPort();
    QString fehler;
    if (!port.setze(DruckerWert::Orientation, Option3->isChecked() ? 2 : 1, &fehler))
        schreibProt(QStringLiteral("F:Druckerausrichtung:") + fehler);
    if (const auto o = port.lies(DruckerWert::Orientation, nullptr))
        state().aktPrintJob.orientation = static_cast<int16_t>(*o);
    SavePrintJob(core::benutzer().Benutzerkuerzel);
    // The page shape may have changed, so the roof-to-page mapping is renewed before the fit draws
    // with it.
    setv();
    Form_Resize();
}

// Lets the user choose a printer, then adapts the window to it: the name, the orientation it
// reports and the page size.
void BlueForm::druckerauswahl()
{
    if (uibase::dienste().zeigDruckerauswahl)
        uibase::dienste().zeigDruckerauswahl();
    Label13->setText(druckerPort().geraeteName());
    const auto o = druckerPort().lies(DruckerWert::Orientation, nullptr);
    // Without a reported orientation, portrait is assumed.
    QRadioButton* soll = o && *o == 2 ? Option3 : Option2;
    if (!soll->isChecked()) {
        soll->setChecked(true);
        orientierungGewaehlt();
    }
    // Needed even with the orientation unchanged, since another printer can have another printable
    // area.
    Form_Resize();
}

// Saves and detaches the window before it disappears; closing cannot be refused.
void BlueForm::closeEvent(QCloseEvent* e)
{
    schliessen();
    e->accept();
}

// Saves the current set-up and unhooks the window from the plan. Both closing and destruction come
// here, and geschlossen_ lets only the first call through.
void BlueForm::schliessen()
{
    if (geschlossen_)
        return;
    geschlossen_ = true;
    if (aktSetupNr != 0) {
        // Boxes first, then the slot, then the file: saving earlier would miss what the boxes
        // still hold.
        take();
        plan().PlanSetups[static_cast<size_t>(aktSetupNr)] = plan().aktSetup;
        SavePlanSetup(aktSetupNr);
    }
    aktSetupNr = 0;
    bereit = false;
    // The callbacks capture this window; left in place, they would point to a destroyed object at
    // the next drawing.
    plan().dienste = PlanDienste{};
    geladen = false;
}

void BlueForm::resizeEvent(QResizeEvent*)
{
    Form_Resize();
}

void BlueForm::zeig()
{
    Form_Resize();
}

// Resets the mapping to show the entire roof in the shape of the page, for A4 portrait a ratio of
// 11906 / 16838, about 0.707. Without a roof height or a page height it leaves the mapping alone,
// as no ratio could be formed.
void BlueForm::setv()
{
    const project::Dach& dach = project::state().dach;
    const QSizeF seite = planSeite();
    if (dach.DachYmm == 0 || seite.height() <= 0)
        return;
    setzeGesamtFenster(plan().abbildung, dach.DachXmm, dach.DachYmm,
                       static_cast<float>(seite.width() / seite.height()));
}

// Makes the picture as large as the space beside the panel allows while keeping the page's
// proportions, rescales the text fields with it and redraws. Many handlers use it as their redraw,
// so a call with an unchanged size must not alter the set-up.
void BlueForm::Form_Resize()
{
    // The panel is as high as the window; it scrolls what lies below.
    f1Rolle->setGeometry(0, 0, f1Rolle->width(), height());
    if (project::state().dach.DachYmm == 0)
        return;
    const QSizeF seite = planSeite();
    const double W = width() - f1Rolle->width();
    const double H = height();
    if (seite.width() <= 0 || seite.height() <= 0 || W <= 0 || H <= 0)
        return;
    const float P = static_cast<float>(seite.width() / seite.height());
    const float A = static_cast<float>(W / H);
    double nb, nh;
    // With 800 x 700 pixels free the area's ratio is 1.14. A4 portrait (0.71) is limited by the
    // height and becomes 495 x 700; landscape (1.41) is limited by the width and becomes 800 x
    // 566.
    if (P >= A) {
        nb = W;
        nh = W * seite.height() / seite.width();
    } else {
        nh = H;
        nb = H * seite.width() / seite.height();
    }
    const int neuB = rundeBegrenzt(nb), neuH = rundeBegrenzt(nh);
    if (neuB <= 0 || neuH <= 0)
        return;
    // Old height over new height, so it has to be taken before the picture gets its new geometry.
    const double k = static_cast<double>(PBlue->height()) / neuH;
    PBlue->setGeometry(f1Rolle->width(), 0, neuB, neuH);
    PlanSetup& s = plan().aktSetup;
    // Picture height in twips over page height in twips: 700 pixels on A4 portrait give 10500 /
    // 16838, about 0.62.
    const float faktor = static_cast<float>(neuH * 15.0 / seite.height());
    // The fields are scaled only when the factor changes; otherwise repeated calls would shift
    // them again and again. Going from 424 to 848 pixels gives k = 0.5, so a left edge of 300
    // becomes 600.
    if (faktor != s.Bildfaktor && k > 0) {
        for (RECTL* r : {&s.TFeld1, &s.TFeld2, &s.TFeld3}) {
            r->Left = rundeBegrenzt(r->Left / k);
            r->Top = rundeBegrenzt(r->Top / k);
            r->Right = rundeBegrenzt(r->Right / k);
            r->Bottom = rundeBegrenzt(r->Bottom / k);
        }
        platziereTextfelder();
    }
    s.Bildfaktor = faktor;
    neuzeichnen();
}

// Moves the field widgets to the rectangles stored in twips. The rounding to pixels touches the
// widgets only, and the stored values stay exact.
void BlueForm::platziereTextfelder()
{
    const PlanSetup& s = plan().aktSetup;
    const std::array<const RECTL*, 3> r{&s.TFeld1, &s.TFeld2, &s.TFeld3};
    for (size_t i = 0; i < 3; ++i)
        PText[i]->setGeometry(rundeKaufmaennischBegrenzt(r[i]->Left / 15.0), rundeKaufmaennischBegrenzt(r[i]->Top / 15.0),
                              rundeKaufmaennischBegrenzt((r[i]->Right - r[i]->Left) / 15.0),
                              rundeKaufmaennischBegrenzt((r[i]->Bottom - r[i]->Top) / 15.0));
}

// The way back: stores the widgets' pixel places as twips for all three fields. The results are
// multiples of 15, so a stored width of 1000 does not survive the round trip; call it only after
// the user has moved or sized a field.
void BlueForm::takesizePtext()
{
    PlanSetup& s = plan().aktSetup;
    const std::array<RECTL*, 3> r{&s.TFeld1, &s.TFeld2, &s.TFeld3};
    for (size_t i = 0; i < 3; ++i) {
        const QRect g = PText[i]->geometry();
        *r[i] = RECTL{g.left() * 15, g.top() * 15, (g.left() + g.width()) * 15, (g.top() + g.height()) * 15};
    }
    Form_Resize();
}

// Begins work on a text field. The right button resets it; the left button starts resizing (mode
// 2) near the lower right corner and dragging (mode 1) elsewhere.
void BlueForm::textfeldDruck(int i, QPoint twips, Qt::MouseButton knopf)
{
    QWidget* feld = PText[static_cast<size_t>(i)];
    if (knopf == Qt::RightButton) {
        // Back to the corner, 1000 twips square: stored as such, not through the pixels.
        textfeldModus = 0;
        PlanSetup& s = plan().aktSetup;
        *std::array<RECTL*, 3>{&s.TFeld1, &s.TFeld2, &s.TFeld3}[static_cast<size_t>(i)] = RECTL{0, 0, 1000, 1000};
        platziereTextfelder();
        Form_Resize();
        return;
    }
    if (knopf != Qt::LeftButton)
        return;
    // The grip is relative to the field and the start is relative to the picture; abwurfAufBild()
    // needs both to find the new corner.
    textGriff = twips;
    textfeldStart = feld->pos() * 15;
    // The corner zone is 100 twips deep, a little under 7 pixels: in a field 1005 twips wide it
    // begins beyond 905.
    if (twips.x() > feld->width() * 15 - 100 && twips.y() > feld->height() * 15 - 100) {
        textfeldModus = 2;
        return;
    }
    // A drag begins: the outline follows the mouse, the field moves on the drop.
    textfeldModus = 1;
    band_->setGeometry(feld->geometry());
    band_->show();
}

// Follows a held left button. Resizing takes effect and is stored with each move; dragging shifts
// only the outline.
void BlueForm::textfeldBewegung(int i, QPoint twips, Qt::MouseButtons knoepfe)
{
    QWidget* feld = PText[static_cast<size_t>(i)];
    if (!(knoepfe & Qt::LeftButton))
        return;
    if (textfeldModus == 2) {
        if (twips.x() <= 0 || twips.y() <= 0)
            return;   // the mouse above or left of the field: no size
        // The mouse position is relative to the field's upper left corner, so it is the new size
        // as it stands.
        feld->resize(rundeKaufmaennischBegrenzt(twips.x() / 15.0), rundeKaufmaennischBegrenzt(twips.y() / 15.0));
        takesizePtext();
    } else if (textfeldModus == 1) {
        // The field itself stays put during a drag, so its coordinates remain a fixed reference
        // and the offset from the grip is the whole way moved.
        const QPoint versatz = (twips - textGriff) / 15;
        band_->setGeometry(feld->geometry().translated(versatz));
    }
}

// Ends the action. A resize is already stored and needs nothing more; a drag is dropped on the
// topmost field under the mouse or else on the picture. Outside both, the field stays where it
// was.
void BlueForm::textfeldLos(int i, QPoint global)
{
    const int modus = textfeldModus;
    // Cleared before the drop is handled, because a drop can open an input box and later mouse
    // moves must not count as dragging.
    textfeldModus = 0;
    band_->hide();
    if (modus != 1)
        return;
    // The drop target under the release point: a field (itself included) or the picture.
    for (int k = 2; k >= 0; --k) {
        QWidget* ziel = PText[static_cast<size_t>(k)];
        const QPoint lokal = ziel->mapFromGlobal(global);
        if (ziel->isVisible() && ziel->rect().contains(lokal)) {
            abwurfAufFeld(i, k, lokal * 15);
            return;
        }
    }
    const QPoint imBild = PBlue->mapFromGlobal(global);
    if (PBlue->rect().contains(imBild))
        abwurfAufBild(i, imBild * 15);
}

void BlueForm::abwurfAufFeld(int gezogen, int ziel, QPoint twips)
{
    QWidget* feld = PText[static_cast<size_t>(gezogen)];
    const QPoint d = twips - textGriff;
    // Less than 5 twips counts as a click. Both points are multiples of 15, so a move of a single
    // pixel is already a drag.
    if (std::abs(d.x()) + std::abs(d.y()) >= 5) {
        feld->move(feld->pos() + QPoint(rundeKaufmaennischBegrenzt(d.x() / 15.0), rundeKaufmaennischBegrenzt(d.y() / 15.0)));
        takesizePtext();
        return;
    }
    // A click: the text of the field the drop landed on, through the input box. Cancel keeps it.
    bool abbruch = false;
    QLineEdit* box = Text10[static_cast<size_t>(ziel)];
    const QString antwort = platform::ui().inputBox(
        QStringLiteral("Geben Sie hier den gewünschten Text ein. Zeilenumbruch erfolgt nach / Zeichen"),
        QStringLiteral("Eingabe"), box->text(), &abbruch);
    // The box's change handler stores the text in DruckText.
    if (!abbruch)
        box->setText(antwort);
    Form_Resize();
}

// Places the dragged field so that the grip point lies under the mouse again.
void BlueForm::abwurfAufBild(int gezogen, QPoint twips)
{
    QWidget* feld = PText[static_cast<size_t>(gezogen)];
    // The field has not moved since the press, so its position cancels out against the start and
    // the result is drop minus grip: a grip of (150, 150) dropped at (1500, 900) gives (1350,
    // 750), or pixel (90, 50).
    const QPoint links = feld->pos() * 15 + twips - (textfeldStart + textGriff);
    feld->move(rundeKaufmaennischBegrenzt(links.x() / 15.0), rundeKaufmaennischBegrenzt(links.y() / 15.0));
    takesizePtext();
}

void BlueForm::zeigEditor()
{
    TextEditor editor(this);
    // Blocks until the editor is closed; the plan is then drawn again with whatever was changed
    // there.
    editor.exec();
    Form_Resize();
}

// Draws the plan on the picture's surface, shows it and has the text fields repaint. It does
// nothing while drawing is held back, while the window is not open or while there is no roof, so
// handlers may call it freely.
void BlueForm::neuzeichnen()
{
    if (keinNeuzeichnen || !geladen || project::state().dach.DachYmm == 0)
        return;
    int32_t ziel = PlanZielBild;
    int16_t nur = 0;
    zeigbauteileblue(ziel, nur);
    PBlue->zeigeBild();
    for (QWidget* t : PText)
        t->update();
}

// Shows aktSetup in the controls. Their handlers fire as the contents change and write the same
// values back, with drawing held off; the caller draws afterwards.
void BlueForm::apply()
{
    keinNeuzeichnen = true;
    const PlanSetup s = plan().aktSetup;   // the boxes store into aktSetup as they are filled
    setzeText(Text1, QString::number(s.RasterWidth));
    setzeText(Text11, QString::number(s.RasterWidthText));
    const std::array<int16_t, 6> groessen{s.PrintFontSize, s.PrintFontSize2, s.PrintFontSize3,
                                          s.PrintFontSize4, s.PrintFontSize5, s.PrintFontSize6};
    const std::array<QLineEdit*, 6> boxen{Text2, Text21, Text22, Text23, Text24, Text241};
    for (size_t i = 0; i < 6; ++i)
        setzeText(boxen[i], QString::number(groessen[i]));
    for (size_t i = 0; i < 4; ++i) {
        setzeText(Text8[i], QString::number(s.DistanzZeig[i]));
        // The footer too: take() reads it back, so it must show what the set-up holds.
        setzeText(Text10[i], s.DruckText[i]);
    }
    // The minimum sizes in force are shown, not the last typed ones.
    setzeText(Text6, QString::number(s.MinX));
    setzeText(Text7, QString::number(s.MinY));
    // The bar clamps to 20 to 100, and its handler then stores the clamped value as the zoom.
    HScroll1->setValue(rundeBegrenzt(s.Zoom));
    setzeHaken(Check1, s.Raster);
    setzeHaken(Check5, s.ZeigFlaeche);
    setzeHaken(Check6, s.BlackPrint);
    setzeHaken(Check7, s.ZeigFlaecheKreuz);
    setzeHaken(Check8, s.ZeigLaenge);
    setzeHaken(Check10, s.YTausch);
    setzeHaken(Check11, s.ZeigLaenge2);
    setzeHaken(Check12, s.ZeigLaengeSw);
    setzeHaken(Check13, s.Textverteil);
    for (size_t i = 0; i < 13; ++i) {
        setzeText(Text3[i], s.Text[i]);
        setzeHaken(Checkxy[i], s.ZeigXy[i]);
        setzeHaken(Checknr[i], s.ZeigNummer[i]);
        setzeHaken(Check3[i], s.LayerAn[i]);
        // A stored thickness of 0 or less is corrected to 1 by the box's own handler.
        setzeText(Text5[i], QString::number(s.Dicke[i]));
        setzeHaken(Check9[i], s.UseMin[i]);
    }
    platziereTextfelder();
    applyColors();
    // Cleared outright rather than put back to its earlier state, so a caller that wants drawing
    // held must set the flag after this call.
    keinNeuzeichnen = false;
}

// Reads the controls into aktSetup before it is saved or copied. PrintFontSize6, MinX, MinY, Dicke
// and Textverteil are not read here; their change handlers keep them current.
void BlueForm::take()
{
    PlanSetup& s = plan().aktSetup;
    auto lies = [](QLineEdit* b, auto& feld, double min, double max) {
        // No name is needed, as a wrong text raises no message here and just leaves the field at
        // its last good value.
        const Feld f{"", min, max};
        if (const auto v = zahl(f, b->text()))
            feld = static_cast<std::remove_reference_t<decltype(feld)>>(*v);
    };
    lies(Text1, s.RasterWidth, 1, 1000000);
    lies(Text11, s.RasterWidthText, 1, 1000000);
    lies(Text2, s.PrintFontSize, 1, 500);
    lies(Text21, s.PrintFontSize2, 1, 500);
    lies(Text22, s.PrintFontSize3, 1, 500);
    lies(Text23, s.PrintFontSize4, 1, 500);
    lies(Text24, s.PrintFontSize5, 1, 500);
    for (size_t i = 0; i < 4; ++i)
        lies(Text8[i], s.DistanzZeig[i], 0, 32767);
    s.Zoom = static_cast<float>(HScroll1->value());
    s.Raster = Check1->isChecked();
    s.ZeigFlaeche = Check5->isChecked();
    s.BlackPrint = Check6->isChecked();
    s.ZeigFlaecheKreuz = Check7->isChecked();
    s.ZeigLaenge = Check8->isChecked();
    s.ZeigLaenge2 = Check11->isChecked();
    s.ZeigLaengeSw = Check12->isChecked();
    s.YTausch = Check10->isChecked();
    for (size_t i = 0; i < 4; ++i)
        s.DruckText[i] = Text10[i]->text();
    for (size_t i = 0; i < 13; ++i) {
        s.Text[i] = Text3[i]->text();
        s.ZeigXy[i] = Checkxy[i]->isChecked();
        s.ZeigNummer[i] = Checknr[i]->isChecked();
        s.UseMin[i] = Check9[i]->isChecked();
        s.LayerAn[i] = Check3[i]->isChecked();
    }
}

// Brings the colour buttons in line with plan(); FC[0] has no button and is left out.
void BlueForm::applyColors()
{
    for (size_t i = 0; i < 13; ++i)
        faerbe(Command10[i], plan().BC[i]);
    for (size_t i = 1; i <= 6; ++i)
        faerbe(Command100[i], plan().FC[i]);
}

// Asks for a colour, through farbWahl when that is set and through Qt's dialog otherwise. An
// invalid answer means cancel and returns the colour passed in.
int32_t BlueForm::holfarbe(int32_t farbe)
{
    const QColor alt = drawing::farbeAusBgr(farbe);
    const QColor neu = farbWahl ? farbWahl(alt) : QColorDialog::getColor(alt, this);
    if (!neu.isValid())
        return farbe;
    // Red is the lowest byte: red 255, green 128, blue 0 give 255 + 256 * 128 = 33023.
    return neu.red() + 256 * neu.green() + 65536 * neu.blue();
}

// Only changes the text; the box's handler checks the sum against the range and stores it.
void BlueForm::textup(QLineEdit* b)
{
    b->setText(QString::number(static_cast<int64_t>(rundeGerade(fuehrendeZahl(b->text()))) + 1));
}

// Goes no lower than 3: "5" becomes 4 and "3" stays, while a typed "1" is raised to 3.
void BlueForm::textdn(QLineEdit* b)
{
    b->setText(QString::number(std::max<int64_t>(3, static_cast<int64_t>(rundeGerade(fuehrendeZahl(b->text()))) - 1)));
}

// Switches to set-up n: saves the one being left, then loads n or, when it has no file, starts it
// from the present values. Numbers outside 1 to 5 are ignored, and aktSetupNr 0 means there is
// nothing to save yet.
void BlueForm::waehleSetup(int n)
{
    if (n < 1 || n > 5)
        return;
    PlanState& ps = plan();
    if (aktSetupNr != 0) {
        // Must come before the load, which overwrites aktSetup and the boxes.
        take();
        ps.PlanSetups[static_cast<size_t>(aktSetupNr)] = ps.aktSetup;
        SavePlanSetup(aktSetupNr);
    }
    aktSetupNr = n;
    Label4->setText(QStringLiteral("Setup%1").arg(n));
    if (LadePlanSetup(n) == 1) {
        // Kept across the assignment because it belongs to the window's present size, not to the
        // stored set-up.
        const float faktor = ps.aktSetup.Bildfaktor;
        ps.aktSetup = ps.PlanSetups[static_cast<size_t>(n)];
        ps.aktSetup.Bildfaktor = faktor;
        // A loaded set-up starts without an offset, whatever was stored in it.
        ps.aktSetup.XOff = 0;
        ps.aktSetup.YOff = 0;
        apply();
    } else {
        // No file yet: the values on the screen with abbreviations of n letters.
        keinNeuzeichnen = true;
        const auto& namen = layer::LayerNamenStandard();
        // For set-up 2 the rails become "Sc", for set-up 5 "Schie".
        for (size_t i = 0; i < 13; ++i)
            Text3[i]->setText((i == 4 || i == 5 ? QStringLiteral("Schienen") : namen[i]).left(n));
        // Ticks these layers and leaves the others as they were in the previous set-up.
        for (size_t i : {1, 2, 4, 5, 8, 11, 12})
            Check3[i]->setChecked(true);
        keinNeuzeichnen = false;
    }
    update();
    neuzeichnen();
}

// Copies the current settings into another set-up's slot and file, replacing what is there. The
// window stays on the set-up it shows.
void BlueForm::kopiereSetup()
{
    if (aktSetupNr == 0)
        return;
    bool abbruch = false;
    const QString antwort = platform::ui().inputBox(
        QStringLiteral("In welchen Setup soll der aktuelle Setup") + QString::number(aktSetupNr) +
            QStringLiteral(" kopiert werden (0=Abbruch)?"),
        QStringLiteral("Setup kopieren"), QStringLiteral("0"), &abbruch);
    if (abbruch)
        return;
    // Kept as a double until the range is checked, so a huge entry cannot overflow in the casts
    // below.
    const double m = rundeGerade(fuehrendeZahl(antwort));
    if (m == 0)
        return;
    if (m < 1 || m > 5) {
        // Only the five set-ups have files; any other number would write a file outside them.
        platform::ui().messageBox(QStringLiteral("Bitte eine Setup-Nummer von 1 bis 5 eingeben."),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                                  QStringLiteral("Setup kopieren"), 1);
        return;
    }
    // Brings the boxes' latest contents into aktSetup first, so the copy matches the screen.
    take();
    plan().PlanSetups[static_cast<size_t>(m)] = plan().aktSetup;
    SavePlanSetup(static_cast<int>(m));
}

} // namespace reports
