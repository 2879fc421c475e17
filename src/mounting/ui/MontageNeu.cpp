/*
 * Shows the modal mounting dialog as a mere view of logik_, which holds the choices, texts, lists
 * and visibility. A user action is written to logik_ or calls one of its methods; nachKlick then
 * copies the whole state back through zeigeLogik and closes the dialog when logik_ says it is
 * finished. The constructor places the controls at fixed pixels, moves them onto a scrollable
 * page, connects them, and only then opens logik_ and shows its state. Since showing changes the
 * same controls that report user input, signal blockers and the zeigt_ flag keep the copy from
 * being taken for input.
 */
#include "MontageNeu.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "drawing/BildLader.h"
#include "editing/EditingState.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "platform/TextFile.h"
#include <QAbstractItemView>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace app {

namespace {

// The design measures are in twips and are divided down to whole pixels at compile time.
constexpr int TwipsProPixel = 15;
// 10320 / 15 is 688, less 28 leaves 660.
constexpr int Hoehe = 10320 / TwipsProPixel - 28;   // the design height without the title bar

// The three areas, in pixels.
constexpr int LinksX = 45 / TwipsProPixel, LinksB = (5325 - 45) / TwipsProPixel;
// The middle area runs from pixel 360 with width 364; the right one starts at 729 with width 422,
// so the full dialog is 1151 wide.
constexpr int MitteX = 5400 / TwipsProPixel, MitteB = (10860 - 5400) / TwipsProPixel;
constexpr int RechtsX = 10935 / TwipsProPixel, RechtsB = (17265 - 10935) / TwipsProPixel;

// An entry of the list is selected by its index. A text without an index, such as one that is not
// in the list, appears as placeholder, which a combo box displays while its current index is -1.
void zeigeCombo(QComboBox* c, const mounting::Auswahlliste& l)
{
    const QSignalBlocker sperre(c);
    if (l.listIndex() >= 0) {
        c->setCurrentIndex(l.listIndex());
    } else {
        c->setPlaceholderText(l.text());
        c->setCurrentIndex(-1);
    }
}

// The picture scaled smoothly into the box w x h of a cell, whole and centred.
QPixmap kachelBild(const QImage& quelle, int w, int h, int versatzX)
{
    // Without a source picture the transparent pixmap is returned, so a cell whose picture could
    // not be loaded stays blank and does not keep the previous one.
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    if (quelle.isNull())
        return p;
    // The offset is taken from the box width and then added to the position: with w = 120 and an
    // offset of 2 the picture fits into 118 pixels starting at 2.
    const QRect ziel = mounting::bildRechteck(quelle.width(), quelle.height(), w - versatzX, h).translated(versatzX, 0);
    QPainter maler(&p);
    // The target rectangle already fixes both sides, so the scaling has no ratio of its own to
    // keep.
    maler.drawImage(ziel, quelle.scaled(ziel.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return p;
}

} // namespace

// The title takes the bottom strip and the picture the rest less a gap of 4: a cell of 120 x 108
// with a title of 20 has a picture 84 high and its title at 88. The labels pass mouse events on,
// so a press on them reaches the cell.
BildKachel::BildKachel(QWidget* eltern, QSize groesse, int titelHoehe) : QFrame(eltern)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    resize(groesse);
    bild = new QLabel(this);
    bild->setGeometry(0, 0, groesse.width(), groesse.height() - titelHoehe - 4);
    titel = new QLabel(this);
    titel->setAlignment(Qt::AlignCenter);
    titel->setWordWrap(true);
    titel->setGeometry(0, groesse.height() - titelHoehe, groesse.width(), titelHoehe);
}

// Gives the pressed look alone; the click itself is decided on release. As the event is accepted
// here, the release comes to this cell even when the pointer has left it.
void BildKachel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        setFrameShadow(QFrame::Sunken);
}

void BildKachel::mouseReleaseEvent(QMouseEvent* e)
{
    // Raised again for any button and any place, so a press dragged off the cell does not leave it
    // sunken. Releasing outside cancels the click.
    setFrameShadow(QFrame::Raised);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && klick)
        klick();
}

MontageNeu::MontageNeu(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MontageNeu"));
    setWindowTitle(mounting::montageneutext::Titel);
    setModal(true);
    // With customised hints and a title only, the frame offers no close button; the dialog ends
    // through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // These helpers make the controls children of the dialog itself. The step that builds the
    // scroll page relies on that, as it moves direct children.
    auto label = [this](const QString& text, int x, int y, int b, int h = 20) {
        auto* l = new QLabel(text, this);
        l->setGeometry(x, y, b, h);
        return l;
    };
    auto combo = [this](const char* name, int x, int y, int b) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, b, 24);
        // The type texts are long: the open list shows them whole.
        c->view()->setMinimumWidth(std::max(b, 480));
        return c;
    };
    auto knopf = [](QWidget* eltern, const QString& text, const QString& name, int x, int y, int b, int h = 24) {
        auto* k = new QPushButton(text, eltern);
        k->setObjectName(name);
        k->setGeometry(x, y, b, h);
        return k;
    };

    // Left: the pictures of the mounting types.
    typenGalerie = new QScrollArea(this);
    typenGalerie->setObjectName(QStringLiteral("Typengalerie"));
    typenGalerie->setGeometry(LinksX, 8, LinksB, Hoehe - 16);
    typenGalerie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    typenGalerie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, since setWidget hands the strip to the scroll area. The cells are
    // added later by zeigeGalerie.
    typenStreifen_ = new QWidget;
    typenGalerie->setWidget(typenStreifen_);

    // Middle: covering, variant, type, hook, connector pictures, rafter lists.
    Label19 = label(QStringLiteral("-"), MitteX, 6, MitteB, 24);
    Label19->setObjectName(QStringLiteral("Label19"));
    Label19->setAlignment(Qt::AlignCenter);
    Label19->setFont(QFont(QStringLiteral("Arial"), 12));
    label(QStringLiteral("Variante"), MitteX, 36, MitteB);
    Combo6 = combo("Combo6", MitteX, 54, MitteB);
    label(QStringLiteral("Montage Typ"), MitteX, 84, MitteB);
    Combo1 = combo("Combo1", MitteX, 102, MitteB);
    label(QStringLiteral("Dachhaken/Verbinder"), MitteX, 132, MitteB);
    Combo4 = combo("Combo4", MitteX, 150, MitteB);
    verbinderGalerie = new QScrollArea(this);
    verbinderGalerie->setObjectName(QStringLiteral("Verbindergalerie"));
    verbinderGalerie->setGeometry(MitteX, 182, MitteB, 128);
    verbinderGalerie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verbinderGalerie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verbinderStreifen_ = new QWidget;
    verbinderGalerie->setWidget(verbinderStreifen_);

    label(QStringLiteral("Sparrenliste"), MitteX, 320, 80);
    Command6[1] = knopf(this, QStringLiteral("Alle an"), QStringLiteral("Command6(1)"), MitteX + 80, 318, 56);
    Command6[0] = knopf(this, QStringLiteral("Aus"), QStringLiteral("Command6(0)"), MitteX + 138, 318, 40);
    Command7[0] = knopf(this, QStringLiteral("x-x-x"), QStringLiteral("Command7(0)"), MitteX + 180, 318, 50);
    Command7[1] = knopf(this, QStringLiteral("x--x--x"), QStringLiteral("Command7(1)"), MitteX + 232, 318, 60);
    Command7[2] = knopf(this, QStringLiteral("x---x---x"), QStringLiteral("Command7(2)"), MitteX + 294, 318, 70);

    const int listeB = (MitteB - 6) / 2;
    list2Rahmen = new QWidget(this);
    list2Rahmen->setGeometry(MitteX, 350, listeB, 256);
    optionList2 = new QRadioButton(QStringLiteral("Buttons für diese Liste"), list2Rahmen);
    optionList2->setObjectName(QStringLiteral("Option1(1)"));
    optionList2->setGeometry(0, 0, listeB, 20);
    List2 = new QListWidget(list2Rahmen);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(0, 24, listeB, 232);
    auto* list1Rahmen = new QWidget(this);
    list1Rahmen->setGeometry(MitteX + listeB + 6, 350, listeB, 256);
    optionList1 = new QRadioButton(QStringLiteral("Buttons für diese Liste"), list1Rahmen);
    optionList1->setObjectName(QStringLiteral("Option1(0)"));
    optionList1->setGeometry(0, 0, listeB, 20);
    optionList1->setChecked(true);
    List1 = new QListWidget(list1Rahmen);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(0, 24, listeB, 232);

    // The button row stays in the middle area, so it is there also when "Details" narrows.
    Command1 = knopf(this, QStringLiteral("Montage !"), QStringLiteral("Command1"), MitteX, Hoehe - 42, 120, 32);
    Command3 = knopf(this, QStringLiteral("Abbruch"), QStringLiteral("Command3"), MitteX + 126, Hoehe - 42, 110, 32);
    Command9 = knopf(this, QStringLiteral("Details"), QStringLiteral("Command9"), MitteX + 242, Hoehe - 42, MitteB - 242, 32);
    Command1->setDefault(true);

    // Right: all types, the default configuration, the rails and the parameters.
    rahmenTypen = new QGroupBox(this);
    rahmenTypen->setGeometry(RechtsX, 6, RechtsB, 78);
    Command5 = knopf(rahmenTypen, QStringLiteral("&Alle"), QStringLiteral("Command5"), 10, 14, 80);
    Command5->setToolTip(QStringLiteral("Alle Montagetypen auch für Dach unpassende anzeigen"));
    auto* vorgabe = new QLabel(QStringLiteral("Defaulteinstellung für diesen Montagetyp laden"), rahmenTypen);
    vorgabe->setGeometry(10, 46, RechtsB - 70, 20);
    Command4 = knopf(rahmenTypen, QStringLiteral("!"), QStringLiteral("Command4"), RechtsB - 52, 44, 40);

    labelCombo2 = label(QStringLiteral("Schienen Obere Lage"), RechtsX, 92, RechtsB);
    Combo2 = combo("Combo2", RechtsX, 110, RechtsB);
    labelCombo3 = label(QStringLiteral("Schienen Untere Lage"), RechtsX, 140, RechtsB);
    Combo3 = combo("Combo3", RechtsX, 158, RechtsB);

    const int boxX = RechtsX + 230;
    // The box is stored under its own number, so Text has gaps at 5 and 6, and loops over the
    // boxes name their numbers. An empty title makes no label and returns null.
    auto box = [&](int nummer, const QString& titel, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Text%1").arg(nummer));
        e->setGeometry(boxX, y, 100, 24);
        Text[static_cast<size_t>(nummer)] = e;
        return titel.isEmpty() ? nullptr : label(titel, RechtsX, y + 2, 226);
    };
    box(1, QStringLiteral("Überstand max"), 196);
    box(2, QStringLiteral("Krag max"), 226);
    box(4, QString(), 256);
    box(3, QString(), 256);
    Text[3]->hide();   // carried with the group, never shown
    Check2 = new QCheckBox(QStringLiteral("AUTO Justage 'Luft'"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(RechtsX, 290, 226, 20);
    box(7, QStringLiteral("X-Richtung"), 316);
    box(8, QStringLiteral("Y-Richtung"), 346);
    box(9, QStringLiteral("Randabstand Klemmbereich"), 376);
    labelText10 = box(10, QStringLiteral("Soll Abstand"), 406);
    box(11, QStringLiteral("Maximaler Hakenabstand"), 436);
    label(QStringLiteral("Alle Masse in [mm]"), RechtsX, 470, RechtsB);

    // The controls move onto a page inside a scroll area, so a screen lower or narrower than
    // the design still reaches every one. A control hidden by the design stays hidden.
    rolle_ = new QScrollArea(this);
    rolle_->setObjectName(QStringLiteral("MontageNeuRolle"));
    rolle_->setFrameShape(QFrame::NoFrame);
    inhalt_ = new QWidget;
    inhalt_->setObjectName(QStringLiteral("MontageNeuInhalt"));
    // The list of children is complete before the first one is moved, so changing parents does not
    // disturb the loop. Controls inside a frame or group box are not direct children and travel
    // with their container.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w == rolle_)
            continue;
        // Visibility and geometry are read beforehand, because setParent hides a widget and places
        // it at the origin of its new parent.
        const bool versteckt = w->isHidden();
        const QRect ort = w->geometry();
        w->setParent(inhalt_);
        w->setGeometry(ort);
        w->setVisible(!versteckt);
    }
    rolle_->setWidget(inhalt_);
    setzeGroesse(logik_.breiteTwips / TwipsProPixel);

    // The lists show the presenter's models; a user's choice runs the list's handler.
    const std::pair<QComboBox*, mounting::Auswahlliste*> listen[] = {
        {Combo1, &logik_.Combo1}, {Combo2, &logik_.Combo2}, {Combo3, &logik_.Combo3},
        {Combo4, &logik_.Combo4}, {Combo6, &logik_.Combo6}};
    for (const auto& [c, l] : listen) {
        // The model belongs to logik_ and the combo box just refers to it. activated comes from a
        // user's choice and not from setCurrentIndex, so zeigeCombo does not run this handler.
        c->setModel(l);
        connect(c, &QComboBox::activated, this, [this, l = l](int i) {
            l->waehle(i);
            nachKlick();
        });
    }
    for (int nummer : {1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        QLineEdit* e = Text[static_cast<size_t>(nummer)];
        // textEdited reports typing and not setText. The raw text goes to logik_ at each
        // keystroke, so a refresh in between finds both sides equal and leaves the box alone; the
        // flag records that the length still has to be normalised.
        connect(e, &QLineEdit::textEdited, this, [this, nummer](const QString& t) {
            logik_.Text[static_cast<size_t>(nummer)] = t;
            getippt_[static_cast<size_t>(nummer)] = true;
        });
        // A length is normalised when its box is left: "1," while typing is no length yet.
        connect(e, &QLineEdit::editingFinished, this, [this, nummer] { laengeFertig(nummer); });
    }
    // toggled also comes when the program sets the box, which is why zeigeLogik blocks this
    // signal.
    connect(Check2, &QCheckBox::toggled, this, [this](bool an) { logik_.Check2 = an; });
    for (auto [w, l] : {std::pair{List1, &logik_.List1}, std::pair{List2, &logik_.List2}}) {
        connect(w, &QListWidget::itemChanged, this, [this, w = w, l = l](QListWidgetItem* item) {
            // itemChanged comes for program changes as well, so nothing is taken over while zeigt_
            // is set. The row is checked against the list in logik_, as both are filled
            // separately.
            const int i = w->row(item);
            if (!zeigt_ && i >= 0 && i < l->anzahl())
                l->an[i] = item->checkState() == Qt::Checked;
        });
    }
    connect(optionList1, &QRadioButton::toggled, this, [this](bool an) { logik_.aktiveListe = an ? 1 : 2; });
    connect(Command5, &QPushButton::clicked, this, [this] { logik_.alleTypen(); nachKlick(); });
    connect(Command4, &QPushButton::clicked, this, [this] { logik_.ladeStandardKonfiguration(); nachKlick(); });
    // The button's index is passed on as it is: 1 is "Alle an", 0 is "Aus".
    for (int i = 0; i < 2; ++i)
        connect(Command6[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            logik_.sparrenAnAus(i);
            nachKlick();
        });
    for (int i = 0; i < 3; ++i)
        connect(Command7[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            logik_.sparrenMuster(i);
            nachKlick();
        });
    connect(Command9, &QPushButton::clicked, this, [this] { logik_.details(); nachKlick(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // A box still being typed in counts as left: the request gets millimetres.
        for (int nummer = 1; nummer < static_cast<int>(getippt_.size()); ++nummer)
            if (getippt_[static_cast<size_t>(nummer)])
                laengeFertig(nummer);
        // Runs after the loop, because laengeFertig is what puts the finished lengths into logik_.
        // The loop may run over all indices, as a flag is set just for numbers that have a box.
        logik_.montage();
        nachKlick();
    });
    connect(Command3, &QPushButton::clicked, this, [this] { logik_.abbruch(); nachKlick(); });

    // Form load.
    logik_.dienste.formGestalten = [this] {
        uibase::setzeFormFarben(this, 0);
        uibase::machCheckboxLabels(this);
        uibase::passeInArbeitsflaeche(this);
    };
    // Comes after the connections and after formGestalten is set, so that logik_ can use the
    // callback from its first step. What it loads reaches the controls with the next call.
    logik_.oeffnen();
    zeigeLogik();
}

// Escape and a close request end a QDialog through reject, so the empty body keeps both from
// closing it past logik_. Closing runs through done in nachKlick, which does not call reject.
void MontageNeu::reject() {}

// The controls the presenter shows or hides.
void MontageNeu::zeigeSichtbarkeit()
{
    // Combo3's flag also governs its label, boxes 4 and 10 and the label of box 10. The method
    // sets visibility without regard to the narrow dialog, so setzeGroesse has to follow it when
    // the right area is to stay hidden.
    Combo2->setVisible(logik_.combo2Sichtbar);
    labelCombo2->setVisible(logik_.combo2Sichtbar);
    for (QWidget* w : {static_cast<QWidget*>(Combo3), static_cast<QWidget*>(labelCombo3),
                       static_cast<QWidget*>(Text[4]), static_cast<QWidget*>(Text[10]),
                       static_cast<QWidget*>(labelText10)})
        w->setVisible(logik_.combo3Sichtbar);
    list2Rahmen->setVisible(logik_.list2Sichtbar);
}

void MontageNeu::setzeGroesse(int breite)
{
    // "Details" narrows the dialog to the left and middle areas: what stands right of it is
    // out of the page, so it is hidden, and shown again when the dialog widens.
    const bool schmal = breite < RechtsX + RechtsB;
    // Looks at the page's direct children from pixel 729 on. A control that is already hidden is
    // not noted, so widening does not bring up box 3.
    for (QWidget* w : inhalt_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (schmal && w->x() >= RechtsX && !w->isHidden()) {
            w->hide();
            rechtsVersteckt_.push_back(w);
        }
    }
    if (!schmal) {
        // The pointers are guarded, so a control destroyed in the meantime is skipped.
        for (const QPointer<QWidget>& w : rechtsVersteckt_)
            if (w)
                w->show();
        rechtsVersteckt_.clear();
        // The loop above has shown every noted control, including those logik_ wants hidden by
        // now, so the visibility is applied once more.
        zeigeSichtbarkeit();
    }
    const QSize design(breite, Hoehe);
    // The page keeps the full design size even when the dialog gets smaller; the difference is
    // what the scroll area lets the user reach.
    inhalt_->setFixedSize(design);
    // Set before the resize below, since an old, narrower maximum would cut a widening dialog
    // short.
    setMaximumSize(design);
    QSize groesse = design;
    const QSize platz = uibase::platzInArbeitsflaeche(this);
    // A work area without extent gives no limit, and the design size is used.
    if (platz.width() > 0 && platz.height() > 0)
        groesse = groesse.boundedTo(platz);
    if (size() != groesse)
        resize(groesse);
    // Done here as well as in resizeEvent, because no resize event follows when the size has not
    // changed.
    rolle_->setGeometry(rect());
}

void MontageNeu::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize may arrive before the constructor has made the scroll area.
    if (rolle_)
        rolle_->setGeometry(rect());
}

void MontageNeu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted to the work area on the first showing alone, so a later one leaves the dialog where
    // it is.
    if (!eingepasst_) {
        eingepasst_ = true;
        uibase::passeInArbeitsflaeche(this);
    }
    // The flag keeps a second showing from confirming twice. A timer of 0 waits until control is
    // back in the event loop, and with this as context it is dropped when the dialog is destroyed
    // first.
    if (logik_.autoTimerAn && !autoGestartet_) {
        autoGestartet_ = true;
        // The self-confirmation of an automatic run: "Montage !" once the dialog is up.
        QTimer::singleShot(0, this, [this] {
            logik_.autoTimerTick();
            nachKlick();
        });
    }
}

void MontageNeu::laengeFertig(int nummer)
{
    // Cleared at the start, so the loop behind "Montage !" does not process the same box again.
    // logik_ turns the text into its final form, and the refresh writes that back into the box.
    // This also runs when a box is left without typing.
    getippt_[static_cast<size_t>(nummer)] = false;
    logik_.laengeGeaendert(nummer, Text[static_cast<size_t>(nummer)]->text());
    zeigeLogik();
}

void MontageNeu::nachKlick()
{
    zeigeLogik();
    // Tested after the refresh. The result code follows the Abbruch field of the shared mounting
    // parameters, where 0 means accepted.
    if (logik_.geschlossen)
        done(mounting::state().Montageparameter.Abbruch != 0 ? QDialog::Rejected : QDialog::Accepted);
}

// Rebuilds the entries when their number or a text differs and otherwise just sets the checks, so
// a click does not lose the scroll position or the selected row. Creating and checking entries
// emits itemChanged, so callers must have zeigt_ set.
void MontageNeu::zeigeListe(QListWidget* w, const mounting::Haekchenliste& l)
{
    bool gleich = w->count() == l.anzahl();
    for (int i = 0; gleich && i < l.anzahl(); ++i)
        gleich = w->item(i)->text() == l.texte[i];
    if (!gleich) {
        w->clear();
        for (const QString& t : l.texte)
            (new QListWidgetItem(t, w))->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    }
    for (int i = 0; i < l.anzahl(); ++i)
        w->item(i)->setCheckState(l.an[i] ? Qt::Checked : Qt::Unchecked);
}

void MontageNeu::zeigeLogik()
{
    // Stays set until the end of the method; a return in between would leave the check lists deaf
    // to the user.
    zeigt_ = true;
    for (auto [c, l] : {std::pair{Combo1, &logik_.Combo1}, std::pair{Combo2, &logik_.Combo2},
                        std::pair{Combo3, &logik_.Combo3}, std::pair{Combo4, &logik_.Combo4},
                        std::pair{Combo6, &logik_.Combo6}})
        zeigeCombo(c, *l);
    Combo1->setToolTip(logik_.combo1Tooltip);
    Label19->setText(logik_.Label19);
    zeigeSichtbarkeit();
    for (int nummer : {1, 2, 3, 4, 7, 8, 9, 10, 11}) {
        QLineEdit* e = Text[static_cast<size_t>(nummer)];
        // Writing an equal text would still move the cursor to the end and drop the selection, so
        // it is skipped.
        if (e->text() != logik_.Text[static_cast<size_t>(nummer)])
            e->setText(logik_.Text[static_cast<size_t>(nummer)]);
    }
    {
        // Without the blocker, toggled would write the value back into logik_ as if the user had
        // clicked.
        const QSignalBlocker sperre(Check2);
        Check2->setChecked(logik_.Check2);
    }
    zeigeListe(List1, logik_.List1);
    zeigeListe(List2, logik_.List2);
    {
        const QSignalBlocker s1(optionList1);
        const QSignalBlocker s2(optionList2);
        (logik_.aktiveListe == 2 ? optionList2 : optionList1)->setChecked(true);
    }
    zeigeGalerie(true);
    zeigeGalerie(false);
    Command9->setText(logik_.detailsText);
    // Last on purpose: zeigeSichtbarkeit above may have shown controls of the right area, and in a
    // narrow dialog this hides them again.
    setzeGroesse(logik_.breiteTwips / TwipsProPixel);
    zeigt_ = false;
}

// Serves both galleries. Pictures are loaded anew just when the stand counter of logik_ differs
// from the one last shown, as this reads files; the marking of the selected cell is renewed on
// each call.
void MontageNeu::zeigeGalerie(bool typen)
{
    const QList<mounting::BildZelle>& zellen = typen ? logik_.typenZellen : logik_.verbinderZellen;
    std::vector<BildKachel*>& kacheln = typen ? typenKacheln_ : verbinderKacheln_;
    int32_t& gezeigt = typen ? typenGezeigt_ : verbinderGezeigt_;
    const int32_t stand = typen ? logik_.typenStand : logik_.verbinderStand;
    QWidget* streifen = typen ? typenStreifen_ : verbinderStreifen_;
    // Type cells fill the strip's width; connector cells are small and side by side.
    const int streifenBreite =
        typenGalerie->width() - typenGalerie->verticalScrollBar()->sizeHint().width() - 2 * typenGalerie->frameWidth();
    const QSize groesse = typen ? QSize(streifenBreite, 230) : QSize(120, 108);
    const int titelHoehe = typen ? 50 : 20;
    // The same height the BildKachel constructor gives its picture: 230 - 50 - 4 = 176 for types,
    // 108 - 20 - 4 = 84 for connectors.
    const int h = groesse.height() - titelHoehe - 4;
    if (gezeigt != stand) {
        gezeigt = stand;
        int pos = 0;
        for (int i = 0; i < zellen.size(); ++i) {
            // Cells are kept and reused by position, so a new one is made just when the list is
            // longer than ever before.
            if (static_cast<size_t>(i) >= kacheln.size()) {
                auto* k = new BildKachel(streifen, groesse, titelHoehe);
                k->setObjectName(QStringLiteral("%1(%2)").arg(typen ? "P1" : "p2").arg(i + 1));
                // Captures the position and not the cell's data, so a reused cell leads to the
                // entry that stands there at the time of the click.
                k->klick = [this, typen, i] { kachelGeklickt(typen, i); };
                kacheln.push_back(k);
            }
            BildKachel* k = kacheln[static_cast<size_t>(i)];
            const mounting::BildZelle& z = zellen[i];
            QImage quelle;
            if (typen) {
                // Read through the platform's walk, decoded from memory.
                if (QByteArray bytes; platform::readFileBytes(z.bild, bytes))
                    quelle.loadFromData(bytes);
            } else {
                QString name = z.bild;
                doLoadPicture(quelle, name);
            }
            k->bild->setPixmap(kachelBild(quelle, groesse.width(), h, typen ? 0 : 2));
            k->titel->setText(QString(z.titel).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // Types are stacked downwards and connectors run to the right: the third type cell is
            // at y = 460, the third connector cell at x = 240.
            k->move(typen ? 0 : pos, typen ? pos : 0);
            pos += typen ? groesse.height() : groesse.width();
            // A child added to a strip already on screen stays invisible until shown, and a reused
            // cell may have been hidden by a shorter list.
            k->show();
        }
        // Surplus cells are hidden and not deleted, ready for a longer list.
        for (size_t i = static_cast<size_t>(zellen.size()); i < kacheln.size(); ++i)
            kacheln[i]->hide();
        // The strip's size determines the scroll range. Without cells its running length is kept
        // at 1 pixel.
        streifen->resize(typen ? groesse.width() : std::max(pos, 1), typen ? std::max(pos, 1) : groesse.height());
    }
    // The underline marks the chosen cell and can change without a new stand, so it stands outside
    // the block above.
    for (int i = 0; i < zellen.size() && static_cast<size_t>(i) < kacheln.size(); ++i) {
        QFont f = kacheln[static_cast<size_t>(i)]->titel->font();
        f.setBold(true);
        f.setUnderline(zellen[i].markiert);
        kacheln[static_cast<size_t>(i)]->titel->setFont(f);
    }
}

void MontageNeu::kachelGeklickt(bool typen, int i)
{
    const QList<mounting::BildZelle>& zellen = typen ? logik_.typenZellen : logik_.verbinderZellen;
    // The position was fixed when the cell was made, and the list may be shorter by now.
    if (i < 0 || i >= zellen.size())
        return;
    // The number comes from the cell's tag, not from its position, and the two galleries read
    // their tags in different ways.
    const int32_t nummer = rundeBegrenzt(typen ? fuehrendeZahl(zellen[i].tag) : zahlWert(zellen[i].tag));
    typen ? logik_.selectMontagetyp(nummer) : logik_.selectVerbindertyp(nummer);
    // The refresh runs while the clicked cell is still in its own mouse handler. That works
    // because zeigeGalerie moves, fills or hides cells but does not delete them.
    nachKlick();
}

// Blocks until the dialog is closed and drops its result code; the outcome is in the shared
// mounting state.
void zeigeMontageNeu(QWidget* parent)
{
    MontageNeu dialog(parent);
    dialog.exec();
}

void installiereMontageDialog()
{
    // The main window is looked up when the dialog is called for, so this may be installed before
    // that window exists.
    mounting::state().dienste.MontageNeu = [] { zeigeMontageNeu(uibase::state().Hauptfenster); };
}

} // namespace app
