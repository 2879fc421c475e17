/*
 * Builds the layer and option boxes of two panels and ties them to the options model in both
 * directions. Clicks on boxes and captions are handed to the model, and the model's signals set
 * the boxes, so a change made elsewhere shows by the same path. The constructor creates the
 * widgets, connects both directions and fills everything through zeigeAlles, which runs again
 * after allesGeaendert. The layer field is placed by hand, so an event filter follows the panel's
 * resizes. The init_labels hook points at this object and lasts only as long as it does.
 */
#include "Optionskaestchen.h"
#include "MDIForm1.h"
#include "Menues.h"
#include "Steuerelemente.h"
#include "core/EinstellungsDienste.h"
#include "panels/SeitenpanelWidgets.h"
#include "drawing/LayerTabellen.h"
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>

namespace app {

namespace {

// The boxes are squares; their captions stand in the labels beside them.
constexpr int KastenSeite = 13;
// Labels get two pixels less than this, 15, the same as a box with its 13 + 2, so both halves of a
// row are equally high.
constexpr int Zeilenhoehe = 17;
// The layer panel's row of load-area buttons stays above the boxes.
// Below the row of the load-area buttons and the top layer's box.
constexpr int LayerFeldOben = 46;

QString kaestchenName(const char* basis, int index) { return steuerName(QString::fromLatin1(basis), index); }

} // namespace

// ---- LayerKaestchen -----------------------------------------------------------------------

LayerKaestchen::LayerKaestchen(int index, QWidget* parent) : QCheckBox(parent), index_(index)
{
    // Allows the grey state for a locked layer. A click still does not cycle through three states,
    // because nextCheckState is overridden.
    setTristate(true);
}

// Any value other than LayerAn and LayerGesperrt shows as an empty box.
Qt::CheckState LayerKaestchen::zustandFuer(int wert)
{
    return wert == drawing::LayerAn ? Qt::Checked : wert == drawing::LayerGesperrt ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Reverses zustandFuer for the three layer values.
int LayerKaestchen::wertFuer(Qt::CheckState zustand)
{
    return zustand == Qt::Checked ? drawing::LayerAn
                                  : zustand == Qt::PartiallyChecked ? drawing::LayerGesperrt : drawing::LayerAus;
}

// Qt calls this when a click is completed, by mouse or keyboard. The base version is left out on
// purpose: the box keeps its state until clayerGeaendert arrives, so it cannot show a value the
// model did not take. A locked box is not Unchecked and therefore goes to LayerAus.
void LayerKaestchen::nextCheckState()
{
    // The model decides; its signal sets the box.
    core::optionen().setzeCLayer(index_, checkState() == Qt::Unchecked ? drawing::LayerAn : drawing::LayerAus);
}

void LayerKaestchen::mousePressEvent(QMouseEvent* ereignis)
{
    // A right press ends here; accepting it keeps it from travelling on to the parent widget.
    if (ereignis->button() == Qt::RightButton) {
        drawing::CLayer_MouseDown(index_, 2);
        ereignis->accept();
        return;
    }
    // The drawing code hears of the press first. The box's own switching follows at the release,
    // when the base class calls nextCheckState.
    if (ereignis->button() == Qt::LeftButton)
        drawing::CLayer_MouseDown(index_, 1);
    QCheckBox::mousePressEvent(ereignis);
}

// ---- Optionskaestchen ---------------------------------------------------------------------

Optionskaestchen::Optionskaestchen(MDIForm1& w) : QObject(&w)
{
    setObjectName(QStringLiteral("Optionskaestchen"));
    core::OptionenModell& o = core::optionen();

    auto kasten = [](QCheckBox* k, const QString& tipp) {
        k->setFixedSize(KastenSeite + 2, KastenSeite + 2);
        k->setToolTip(tipp);
    };
    auto label = [](QWidget* eltern, const QString& objekt, const QString& tipp) {
        auto* l = new KlickLabel(eltern);
        l->setObjectName(objekt);
        l->setToolTip(tipp);
        l->setFixedHeight(Zeilenhoehe - 2);
        l->setAutoFillBackground(false);
        return l;
    };

    // "Layer": the 13 layer boxes in two columns, then options 0, 2 and 6.
    QWidget* layerInhalt = panels::panelInhalt(w.cx[2]);
    layerInhalt_ = layerInhalt;
    layerFeld_ = new QWidget(layerInhalt);
    layerFeld_->setObjectName(QStringLiteral("LayerKaestchenFeld"));
    auto* layerGitter = new QGridLayout(layerFeld_);
    layerGitter->setContentsMargins(4, 0, 4, 0);
    layerGitter->setHorizontalSpacing(3);
    // Rows without spacing: eight rows of boxes fit the panel's designed height below its
    // buttons, so no box is cut off or needs the panel to scroll.
    layerGitter->setVerticalSpacing(0);
    for (int i = 0; i < core::OptionenModell::LayerAnzahl; ++i) {
        CLayer[i] = new LayerKaestchen(i, layerFeld_);
        CLayer[i]->setObjectName(kaestchenName("CLayer", i));
        kasten(CLayer[i], o.clayerTooltip(i));
        LCheck3[i] = label(layerFeld_, kaestchenName("LCheck3", i), o.clayerTooltip(i));
        // Eight boxes to a column, each with its label in the grid column to the right: i = 9
        // gives row 1, columns 2 and 3.
        const int zeile = i % 8;
        const int spalte = (i / 8) * 2;
        layerGitter->addWidget(CLayer[i], zeile, spalte);
        layerGitter->addWidget(LCheck3[i], zeile, spalte + 1);
        connect(LCheck3[i], &KlickLabel::geklickt, this, [i] { core::optionen().klickLayerLabel(i); });
    }

    // "Einstellungen 2": the other options in two columns.
    QWidget* einst = panels::panelInhalt(w.cx[5]);
    auto* einstGitter = new QGridLayout(einst);
    einstGitter->setContentsMargins(4, 2, 4, 2);
    einstGitter->setHorizontalSpacing(3);
    einstGitter->setVerticalSpacing(0);
    // Option boxes in the layer panel carry on the count of the layer boxes. With 13 layers the
    // first one gets place 13, which is row 5 in column 2, and two more fill rows 6 and 7.
    int layerPlatz = core::OptionenModell::LayerAnzahl;
    int einstPlatz = 0;
    for (int i = 0; i <= core::OptionenModell::XCheckMax; ++i) {
        // Without a box the entries in XCheck and LXCheck stay nullptr, so later access by option
        // index has to test for that.
        if (!core::OptionenModell::ois(i))
            continue;
        const bool imLayerPanel = o.xcheckPanel(i) == QLatin1String("Layer");
        QWidget* eltern = imLayerPanel ? layerFeld_ : einst;
        XCheck[i] = new QCheckBox(eltern);
        XCheck[i]->setObjectName(kaestchenName("XCheck", i));
        kasten(XCheck[i], o.xcheckTooltip(i));
        LXCheck[i] = label(eltern, kaestchenName("LXCheck", i), o.xcheckTooltip(i));
        if (imLayerPanel) {
            const int zeile = layerPlatz % 8;
            const int spalte = (layerPlatz / 8) * 2;
            layerGitter->addWidget(XCheck[i], zeile, spalte);
            layerGitter->addWidget(LXCheck[i], zeile, spalte + 1);
            ++layerPlatz;
        } else {
            // One column: the captions are too long for two.
            einstGitter->addWidget(XCheck[i], einstPlatz, 0);
            einstGitter->addWidget(LXCheck[i], einstPlatz, 1);
            if (o.xcheckSichtbar(i))
                ++einstPlatz;
        }
        XCheck[i]->setVisible(o.xcheckSichtbar(i));
        // A hidden box shares its place with the next one; its empty label must not catch
        // that one's clicks.
        LXCheck[i]->setVisible(o.xcheckSichtbar(i));
        // The clicked signal comes from a user's click and not from setChecked, so a box set by
        // the model does not write back to it.
        connect(XCheck[i], &QCheckBox::clicked, this, [i](bool an) { core::optionen().setzeXCheck(i, an ? 1 : 0); });
        connect(LXCheck[i], &KlickLabel::geklickt, this, [i] { core::optionen().klickXCheckLabel(i); });
    }
    layerGitter->setColumnStretch(1, 1);
    layerGitter->setColumnStretch(3, 1);
    // Row 8 lies below the eight rows of boxes and takes the spare height, which keeps them
    // together at the top.
    layerGitter->setRowStretch(8, 1);
    einstGitter->setColumnStretch(1, 1);
    // A hidden box may still sit in row einstPlatz, so the spare height goes to the row after it.
    einstGitter->setRowStretch(einstPlatz + 1, 1);

    layerInhalt->installEventFilter(this);
    // The panel's body scrolls when the panel is shorter than the boxes.
    layerInhalt->setMinimumHeight(LayerFeldOben + layerFeld_->layout()->minimumSize().height());
    platziereLayerFeld();

    // The model drives the boxes.
    connect(&o, &core::OptionenModell::xcheckGeaendert, this, [this](int i, int wert) {
        // Options without a box have a nullptr entry and are passed over.
        if (QCheckBox* k = XCheck[static_cast<size_t>(i)]) {
            const QSignalBlocker still(k);
            k->setChecked(wert == 1);
        }
    });
    connect(&o, &core::OptionenModell::clayerGeaendert, this, [this](int i, int wert) {
        const QSignalBlocker still(CLayer[static_cast<size_t>(i)]);
        CLayer[static_cast<size_t>(i)]->setCheckState(LayerKaestchen::zustandFuer(wert));
    });
    connect(&o, &core::OptionenModell::clayerAktivGeaendert, this,
            [this](int i, bool aktiv) { CLayer[static_cast<size_t>(i)]->setEnabled(aktiv); });
    connect(&o, &core::OptionenModell::clayerCaptionGeaendert, this,
            [this](int i, const QString& text) { LCheck3[static_cast<size_t>(i)]->setText(text); });
    connect(&o, &core::OptionenModell::allesGeaendert, this, &Optionskaestchen::zeigeAlles);
    zeigeAlles();

    core::einstellungsDienste().init_labels = [this] { init_labels(); };
}

// The hook captured this; left installed, it would call into a destroyed object.
Optionskaestchen::~Optionskaestchen() { core::einstellungsDienste().init_labels = nullptr; }

// Reads the whole model instead of waiting for single change signals. Layer boxes also get their
// enabled state, and the captions follow at the end.
void Optionskaestchen::zeigeAlles()
{
    const core::OptionenModell& o = core::optionen();
    for (int i = 0; i <= core::OptionenModell::XCheckMax; ++i)
        if (QCheckBox* k = XCheck[static_cast<size_t>(i)]) {
            const QSignalBlocker still(k);
            k->setChecked(o.xcheck(i) == 1);
        }
    for (int i = 0; i < core::OptionenModell::LayerAnzahl; ++i) {
        LayerKaestchen* k = CLayer[static_cast<size_t>(i)];
        const QSignalBlocker still(k);
        k->setCheckState(LayerKaestchen::zustandFuer(o.clayer(i)));
        k->setEnabled(o.clayerAktiv(i));
    }
    init_labels();
}

void Optionskaestchen::init_labels()
{
    const core::OptionenModell& o = core::optionen();
    for (int i = 0; i < core::OptionenModell::LayerAnzahl; ++i)
        LCheck3[static_cast<size_t>(i)]->setText(o.clayerCaption(i));
    // LXCheck has gaps where an option has no box, while LCheck3 is filled for every layer and
    // needs no test.
    for (int i = 0; i <= core::OptionenModell::XCheckMax; ++i)
        if (KlickLabel* l = LXCheck[static_cast<size_t>(i)])
            l->setText(o.xcheckSichtbar(i) ? o.xcheckCaption(i) : QString());
}

// The field fills the panel below LayerFeldOben but never gets less than its layout needs. With
// eight rows of 15 pixels that is 120: a panel 150 high leaves only 104, so the field keeps 120,
// while one 200 high gives it 154.
void Optionskaestchen::platziereLayerFeld()
{
    const QWidget* in = layerInhalt_;
    // A panel shorter than the boxes cuts them off at its edge rather than piling them up.
    const int hoehe = qMax(in->height() - LayerFeldOben, layerFeld_->layout()->minimumSize().height());
    layerFeld_->setGeometry(0, LayerFeldOben, in->width(), hoehe);
}

bool Optionskaestchen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The resize is only observed; the base filter returns false, so the panel still handles it
    // itself.
    if (ereignis->type() == QEvent::Resize && objekt == layerInhalt_)
        platziereLayerFeld();
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace app
