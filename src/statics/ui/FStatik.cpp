#include "FStatik.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/Dachbilder.h"
#include "drawing/DrawingState.h"
#include "drawing/Schriften.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/DachDatei.h"
#include "project/ProjectState.h"
#include "project/StatikGrundlage.h"
#include "reports/Druckauftrag.h"
#include "reports/Druckliste.h"
#include "reports/DruckerFlaeche.h"
#include "reports/Druckvorgang.h"
#include "reports/PrinterPort.h"
#include "uibase/Dialoghilfen.h"
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QPushButton>
#include <QTabBar>
#include <QWindow>
#include <algorithm>

// The pictures are built into the library; a static library must load its resources itself.
static void ladeStatikBilder() { Q_INIT_RESOURCE(statikbilder); }

namespace statics {

namespace {

using uibase::px;

// The printout's part of its file name: the group of the chosen tab.
QString druckName(const QTabBar* tabs, const QString& seite)
{
    const int i = tabs->currentIndex();
    if (i < 0)
        return QStringLiteral("Statik") + seite;
    return QStringLiteral("Statik_Gruppe%1").arg(fuehrendeZahlLong(tabs->tabText(i).mid(6))) + seite;
}

// Courier New where installed, else the nearest monospace face: the lists line up by blanks.
QString festbreitenFamilie()
{
    const QStringList familien = QFontDatabase::families();
    for (const char* f : {"Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"})
        if (familien.contains(QString::fromLatin1(f), Qt::CaseInsensitive))
            return QString::fromLatin1(f);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont festbreit(double punkte)
{
    QFont f(festbreitenFamilie());
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(punkte);
    return f;
}

QFont arial(double punkte, bool fett)
{
    QFont f = drawing::windowsSchrift(QStringLiteral("Arial"), punkte);
    f.setBold(fett);
    return f;
}

// The lists' places on the lists page without a warning above them: List1 .. List5.
QRect listenOrt(size_t k)
{
    const QRect orte[5] = {{px(225), px(45), px(3735), px(3435)}, {px(8025), px(45), px(4815), px(7260) - px(45)},
                           {px(4065), px(45), px(3855), px(3435)}, {px(225), px(3555), px(3735), px(3660)},
                           {px(4065), px(3600), px(3855), px(3660) - px(45)}};
    return orte[k];
}

// The block's lines, each too wide for the width broken after the ", " of its list (the reasons
// of a verdict) as often as it takes; what is still too wide the label wraps at its blanks.
QString umbrochen(const QString& block, const QFontMetrics& fm, int breite)
{
    QStringList aus;
    for (const QString& zeile : block.split(CrLf)) {
        if (fm.horizontalAdvance(zeile) <= breite) {
            aus << zeile;
            continue;
        }
        const QStringList teile = zeile.split(QStringLiteral(", "));
        QString jetzt;
        for (qsizetype k = 0; k < teile.size(); ++k) {
            const QString komma = k + 1 < teile.size() ? QStringLiteral(",") : QString();
            const QString laenger = jetzt.isEmpty() ? teile[k] : jetzt + QStringLiteral(", ") + teile[k];
            if (jetzt.isEmpty() || fm.horizontalAdvance(laenger + komma) <= breite) {
                jetzt = laenger;
            } else {
                aus << jetzt + QLatin1Char(',');
                jetzt = teile[k];
            }
        }
        aus << jetzt;
    }
    return aus.join(CrLf);
}

// The warning's colour, on screen and in print: the statics list's.
const QColor WarnungsRot = reports::WarnFarbe;

// The warning in red, whatever colours the form's scheme or the printout give its texts.
QLabel* warnungsLabel(const QString& name, QWidget* eltern, double punkte)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(name);
    l->setFont(arial(punkte, true));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(WarnungsRot.name()));
    l->hide();
    return l;
}

} // namespace

QPixmap statikBild(Urteilsbild b)
{
    switch (b) {
    case Urteilsbild::Ja: return QPixmap(QStringLiteral(":/statik/statik_ja.png"));
    case Urteilsbild::Unbestimmt: return QPixmap(QStringLiteral(":/statik/statik_unbestimmt.png"));
    case Urteilsbild::Nein: return QPixmap(QStringLiteral(":/statik/statik_nein.png"));
    case Urteilsbild::Keins: break;
    }
    return {};
}

FStatik::FStatik(QWidget* eltern) : QWidget(eltern, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    ladeStatikBilder();
    setObjectName(QStringLiteral("FStatik"));
    setWindowTitle(QStringLiteral("Statik"));
    setFixedSize(px(13020), px(8130));

    TS = new QTabBar(this);
    TS->setObjectName(QStringLiteral("TS"));
    TS->setGeometry(0, 0, px(12975), px(360));
    TS->setExpanding(false);
    TS->setCursor(Qt::ArrowCursor);
    connect(TS, &QTabBar::currentChanged, this, [this](int i) { TS_Click(i); });

    // The lists page, moved below the tabs as the window loads.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(0, px(360), px(12840), px(7260));
    for (size_t k = 0; k < List.size(); ++k) {
        List[k] = new QListWidget(Frame1);
        List[k]->setObjectName(QStringLiteral("List%1").arg(k + 1));
        List[k]->setGeometry(listenOrt(k));
        List[k]->setFont(festbreit(9));
        List[k]->setCursor(Qt::ArrowCursor);
    }
    Warnung1 = warnungsLabel(QStringLiteral("Warnung1"), Frame1, 10);

    // The summary page.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(px(135), px(360), px(12705), px(7215));
    Frame2->setAutoFillBackground(true);
    auto ueberschrift = [this](int i, const QString& text, QRect r) {
        auto* l = new QLabel(text, Frame2);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        l->setFont(arial(14.25, true));
        l->setWordWrap(true);
        l->setGeometry(r);
        return l;
    };
    Label1[0] = ueberschrift(0, QStringLiteral("Freigabe der Befestigung unter Berücksichtigung der Wind- und Schneelastzone"),
                             {px(270), px(90), px(7800), px(900)});
    Label1[1] = ueberschrift(1, QStringLiteral("Objektdaten"), {px(270), px(960), px(4500), px(360)});
    Label1[2] = ueberschrift(2, QStringLiteral("Zusammenfassung der Statikberechnung"), {px(270), px(4080), px(6200), px(400)});
    const QPoint bloecke[3] = {{px(270), px(1350)}, {px(4995), px(1350)}, {px(225), px(4545)}};
    for (int i = 0; i < 3; ++i) {
        Label3[i] = new QLabel(Frame2);
        Label3[i]->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        Label3[i]->setFont(arial(12, true));
        Label3[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Label3[i]->setAttribute(Qt::WA_TranslucentBackground);
        Label3[i]->move(bloecke[i]);
    }
    Label3[0]->resize(px(4600), px(2600));
    Label3[1]->resize(px(3000), px(2600));
    Label3[2]->resize(px(9375), px(1815));
    // A long reason line wraps instead of running under the preview or off the page.
    Label3[2]->setWordWrap(true);
    Warnung2 = warnungsLabel(QStringLiteral("Warnung2"), Frame2, 12);
    auto* logo = new QLabel(Frame2);
    logo->setObjectName(QStringLiteral("Image1"));
    logo->setPixmap(QPixmap(QStringLiteral(":/statik/statik_logo.png")));
    logo->setGeometry(px(9600), px(90), 200, 64);
    Image4 = new QLabel(Frame2);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPixmap(QPixmap(QStringLiteral(":/statik/statik_siegel.png")).scaled(72, 72, Qt::KeepAspectRatio,
                                                                                   Qt::SmoothTransformation));
    Image4->setGeometry(px(8400), px(60), 72, 72);
    Image4->hide();   // no verdict yet
    auto* erstellt = new QLabel(QStringLiteral("erstellt von ..."), Frame2);
    erstellt->setObjectName(QStringLiteral("Label2"));
    erstellt->setGeometry(px(9600), px(90) + 68, px(3000), 20);
    ImageOK = new QLabel(Frame2);
    ImageOK->setObjectName(QStringLiteral("ImageOK"));
    ImageOK->setGeometry(px(6570), px(3825), 48, 48);
    Shape1 = new QWidget(Frame2);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(px(12510), px(6390), 2, 2);
    Image3 = new QLabel(Frame2);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setScaledContents(true);
    Image3->hide();
    Command3 = new QPushButton(QStringLiteral("Drucken"), Frame2);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(px(11340), px(6840), px(1215), px(330));
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Frame2->hide();

    Command1 = new QPushButton(QStringLiteral("Drucken"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(0, px(7785), px(915), px(330));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Left to right as the window shows them; the index is the list's number - 1.
    const std::pair<int, const char*> boxen[5] = {
        {0, "Dachdaten"}, {3, "Modullast"}, {2, "Lasten"}, {1, "Nachweis"}, {4, "Vergleich"}};
    for (int p = 0; p < 5; ++p) {
        const auto [k, text] = boxen[p];
        Check1[k] = new QCheckBox(QString::fromLatin1(text), this);
        Check1[k]->setObjectName(QStringLiteral("Check1(%1)").arg(k));
        Check1[k]->setChecked(k != 3);
    }
    Command2 = new QPushButton(QStringLiteral("Zusammenfassung"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    uibase::setzeFormFarben(this);
    // The foot row in the form's own font, from the right edge: "Zusammenfassung" as wide as its
    // caption needs, the boxes side by side as wide as theirs, the text box in what is left.
    const int rechts = px(11430) + px(1545);
    const int knopf = std::max(px(1545), Command2->sizeHint().width());
    Command2->setGeometry(rechts - knopf, px(7785), knopf, px(330));
    int x = rechts - knopf - 8;
    for (int p = 4; p >= 0; --p) {
        QCheckBox* c = Check1[static_cast<size_t>(boxen[p].first)];
        const int breite = c->sizeHint().width();
        x -= breite;
        c->setGeometry(x, px(7830), breite, px(255));
        x -= 6;
    }
    Text1->setGeometry(px(960), px(7785), std::min(px(4095), x - px(960)), px(330));
    uibase::machCheckboxLabels(this);

    Sperre = new QLabel(this);
    Sperre->setObjectName(QStringLiteral("Sperre"));
    Sperre->setFont(arial(9.75, true));
    Sperre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Sperre->setAutoFillBackground(true);
    Sperre->setStyleSheet(QStringLiteral("color: %1;").arg(WarnungsRot.name()));
    Sperre->setGeometry(px(960), px(7785), rechts - knopf - 8 - px(960), px(330));
    Sperre->hide();
}

bool FStatik::event(QEvent* e)
{
    if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked)
        zeigeSperre(e->type() == QEvent::WindowBlocked);
    return QWidget::event(e);
}

void FStatik::zeigeSperre(bool gesperrt)
{
    // A modal window (the guided example among them, which the main window opens modally) holds
    // every other window: a click here reaches nothing until it closes. The window says so, so a
    // button that does not answer is not taken for a fault.
    if (gesperrt) {
        const QWindow* halter = QGuiApplication::modalWindow();
        const QString name = halter ? halter->title() : QString();
        Sperre->setText(name.isEmpty() ? QStringLiteral("Gesperrt, solange ein anderes Fenster offen ist.")
                                       : QStringLiteral("Gesperrt, solange das Fenster \"") + name +
                                             QStringLiteral("\" offen ist."));
        Sperre->raise();
    }
    Sperre->setVisible(gesperrt);
    for (QPushButton* k : {Command1, Command2, Command3})
        k->setEnabled(!gesperrt);
}

void FStatik::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Not over the main window's menu bar, where the window system would put it.
    if (!eingepasst_) {
        eingepasst_ = true;
        uibase::passeInArbeitsflaeche(this);
    }
    vorschauWennSichtbar();
}

void FStatik::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Restored from the minimised state a run leaves it in.
    if (e->type() == QEvent::WindowStateChange && !isMinimized())
        vorschauWennSichtbar();
}

void FStatik::vorschauWennSichtbar()
{
    if (Frame2 && !Frame2->isHidden()) {
        zeigeVorschau();
        ordneSeiten();
    }
}

void FStatik::zeigeVorschau()
{
    const QString pfad = vorschauPfad();
    if (!existiertDatei(pfad))
        return;
    const project::Dach& dach = project::state().dach;
    if (const auto g = vorschauGroesseTwips(dach.DachXmm, dach.DachYmm)) {
        const QSize s(px(g->width()), px(g->height()));
        Image3->setGeometry(Shape1->x() - s.width(), Shape1->y() - s.height(), s.width(), s.height());
        // Read through the platform's walk, decoded from memory.
        QPixmap vorschau;
        if (QByteArray bytes; platform::readFileBytes(platform::resolvePath(pfad), bytes))
            vorschau.loadFromData(bytes);
        Image3->setPixmap(vorschau);
        Image3->show();
    } else {
        Image3->hide();
    }
}

void FStatik::generateTabs()
{
    const QString text = projektDachText ? projektDachText() : QString();
    Text1->setText(text);
    setWindowTitle(QStringLiteral("Statik ") + text);
    tabWahl_ = true;
    while (TS->count() > 0)
        TS->removeTab(0);
    // The roof's own groups with a result file: no group search has run after a restart or a
    // mounting run, and a group without results has nothing to show.
    for (const int32_t G : project::gruppenMitStatikdatei())
        TS->addTab(QStringLiteral("Gruppe") + zahlTextL(G));
    tabWahl_ = false;
    // Lists of a roof that has left the desk are not this roof's results.
    const bool anderesDach = gezeigtesDach_ != project::state().DachFolge;
    if (TS->count() > 0 && (List[0]->count() == 0 || anderesDach)) {
        TS->setCurrentIndex(0);
        TS_Click(0);
    } else if (!anderesDach) {
        pruefeWarnung();
    } else {
        zeigeListen(StatikListen{});
        Label3[0]->setText(projektBlock());
        Label3[1]->setText(dachBlock());
        gezeigtesDach_ = project::state().DachFolge;
        gezeigteGruppe_ = 0;
        nachweis_.clear();
        zeigeWarnung({});
    }
}

void FStatik::TS_Click(int index)
{
    if (tabWahl_ || index < 0 || index >= TS->count())
        return;
    showUp(fuehrendeZahlLong(TS->tabText(index).mid(6)));
}

void FStatik::showUp(int32_t G)
{
    tabWahl_ = true;
    const QString name = QStringLiteral("Gruppe") + zahlTextL(G);
    for (int i = 0; i < TS->count(); ++i) {
        if (TS->tabText(i) == name) {
            TS->setCurrentIndex(i);
            break;
        }
    }
    tabWahl_ = false;

    QString neueWarnung;
    const StatikListen l = ladeStatikListen(G, &neueWarnung);
    gezeigtesDach_ = project::state().DachFolge;
    gezeigteGruppe_ = G;
    nachweis_ = l[1];
    zeigeListen(l);
    Label3[0]->setText(projektBlock());
    Label3[1]->setText(dachBlock());
    if (!Frame2->isHidden())
        zeigeVorschau();
    zeigeWarnung(neueWarnung);
}

void FStatik::zeigeWarnung(const QString& text)
{
    warnung = text;
    for (QLabel* l : {Warnung1, Warnung2}) {
        l->setText(text);
        l->setVisible(!text.isEmpty());
    }
    // A verdict on the roof or site before a change certifies nothing: no seal, no tick.
    block_ = gezeigteGruppe_ > 0 ? statikBlock(nachweis_, gezeigteGruppe_, warnung) : QString();
    bild = urteilsbild(nachweis_, warnung);
    ImageOK->setPixmap(statikBild(bild));
    Image4->setVisible(mitSiegel(nachweis_, warnung));
    ordneSeiten();
}

void FStatik::pruefeWarnung()
{
    if (gezeigteGruppe_ <= 0 || gezeigtesDach_ != project::state().DachFolge)
        return;
    // The site and roof blocks show the project and the roof now, as showUp fills them.
    Label3[0]->setText(projektBlock());
    Label3[1]->setText(dachBlock());
    QString jetzt;
    const StatikListen l = ladeStatikListen(gezeigteGruppe_, &jetzt);
    if (jetzt != warnung) {
        // The lists' verdict follows the warning: UNBESTIMMT while it stands, the file's again
        // once the roof is back as the run judged it.
        nachweis_ = l[1];
        zeigeListen(l);
        zeigeWarnung(jetzt);
    }
    vorschauWennSichtbar();
}

void FStatik::ordneSeiten()
{
    // Lists page: the warning across the top, the lists below it, those that reach the page's
    // foot shortened by as much.
    int unten = 0;
    if (!warnung.isEmpty()) {
        const int breite = Frame1->width() - px(225);
        const int hoehe = Warnung1->heightForWidth(breite);
        Warnung1->setGeometry(px(225), px(45), breite, hoehe);
        unten = hoehe + px(45);
    }
    for (size_t k = 0; k < List.size(); ++k) {
        QRect r = listenOrt(k).translated(0, unten);
        if (k == 1 || k == 3 || k == 4)
            r.setBottom(listenOrt(k).bottom());
        List[k]->setGeometry(r);
    }

    // Summary page: the warning and the statics block, left of the preview where it reaches
    // down to them, each as high as its lines wrap in that width (the font's, on screen and in
    // the printout alike). Where a long warning would push the block's last lines off the page,
    // the heading, the verdict picture, the warning and the block move up into the space below
    // the site and roof blocks.
    const int links = px(225);
    int breite = px(9375);
    if (!Image3->isHidden() && Image3->geometry().bottom() >= px(4545))
        breite = std::min(breite, Image3->x() - links - px(120));
    Label3[2]->setText(umbrochen(block_, Label3[2]->fontMetrics(), breite));
    const int hoeheBlock = Label3[2]->heightForWidth(breite);
    const int hoeheWarnung = warnung.isEmpty() ? 0 : Warnung2->heightForWidth(breite) + px(60);
    int hoch = std::max(0, px(4545) + hoeheWarnung + hoeheBlock - (Frame2->height() - px(60)));
    if (hoch > 0) {
        int frei = 0;
        for (const QLabel* l : {Label3[0], Label3[1]})
            frei = std::max(frei, l->y() + l->heightForWidth(l->width()));
        hoch = std::min(hoch, std::max(0, px(4080) - frei - px(120)));
    }
    Label1[2]->move(px(270), px(4080) - hoch);
    ImageOK->move(px(6570), px(3825) - hoch);
    int y = px(4545) - hoch;
    if (!warnung.isEmpty()) {
        Warnung2->setGeometry(links, y, breite, hoeheWarnung - px(60));
        y += hoeheWarnung;
    }
    Label3[2]->setGeometry(links, y, breite, hoeheBlock);
}

void FStatik::zeigeListen(const StatikListen& l)
{
    // Hidden while filled: a long file would redraw the lists at every line.
    for (size_t k = 0; k < List.size(); ++k) {
        List[k]->hide();
        List[k]->clear();
        List[k]->addItems(l[k]);
        List[k]->show();
    }
}

void FStatik::Command1_Click()
{
    pruefeWarnung();
    StatikListen l;
    std::array<bool, 5> gedruckt{};
    for (size_t k = 0; k < List.size(); ++k) {
        for (int i = 0; i < List[k]->count(); ++i)
            l[k] << List[k]->item(i)->text();
        gedruckt[k] = Check1[k]->isChecked();
    }
    reports::Druckvorgang lauf(druckName(TS, QString()), windowTitle());
    if (!lauf.bereit())
        return;
    reports::DruckerFlaeche d;
    d.setFontName(festbreitenFamilie());
    d.setFontSize(10);
    // The warning in lines as wide as the page, measured in its bold face.
    d.setFontBold(true);
    const QString einzug(11, QLatin1Char(' '));
    const QStringList warnungsZeilen = project::statikWarnungZeilen(
        warnung, [&d, &einzug](const QString& z) { return d.textWidth(einzug + z) <= d.scaleWidth(); });
    d.setFontBold(false);
    // An entry wider than the page (a verdict's reasons) goes on in the lines under it, each as
    // wide as the page, rather than off its edge.
    const QString listenEinzug(10, QLatin1Char(' '));
    const auto passt = [&d, &listenEinzug](const QString& z) { return d.textWidth(listenEinzug + z) <= d.scaleWidth(); };
    for (QStringList& liste : l) {
        QStringList zeilenweise;
        for (const QString& e : liste) {
            if (passt(e)) {
                zeilenweise << e;
                continue;
            }
            for (const QString& teil :
                 project::statikWarnungZeilen(e, [&passt](const QString& z) { return passt(QLatin1Char(' ') + z); }))
                zeilenweise << QLatin1Char(' ') + teil;
        }
        liste = zeilenweise;
    }
    const std::vector<Druckzeile> zeilen =
        listenDruckzeilen(Text1->text(), warnungsZeilen, l, gedruckt, static_cast<int>(listenEinzug.size()));
    const QColor schwarz = d.foreColor();
    d.CurrentX = 0;
    d.CurrentY = 0;
    for (const Druckzeile& z : zeilen) {
        const double h = d.textHeight(QStringLiteral("X"));
        if (d.CurrentY + h > d.scaleHeight() && d.CurrentY > 0) {
            QString fehler;
            if (!reports::druckerPort().neueSeite(&fehler))
                break;
            d.CurrentY = 0;
        }
        d.CurrentX = 0;
        d.setFontBold(z.warnung);
        d.setForeColor(z.warnung ? WarnungsRot : schwarz);
        if (!z.text.isEmpty())
            d.drawText(z.text);
        d.CurrentY += h;
    }
    d.endDocument();
}

void FStatik::Command2_Click()
{
    if (Frame2->isVisible()) {
        Frame2->hide();
        Frame1->show();
        return;
    }
    pruefeWarnung();
    const project::Dach& dach = project::state().dach;
    if (dach.Dirty != 0) {
        // The preview shows the roof as it is now; the window must not cover the desk.
        const bool sichtbar = isVisible();
        hide();
        drawing::m_dach_autobildspeichern();
        if (sichtbar)
            show();
    }
    zeigeVorschau();
    ordneSeiten();
    Frame1->hide();
    Frame2->show();
}

void FStatik::maleZusammenfassung(QPainter& p, const QRectF& ziel)
{
    // The page's labels drawn one by one where they stand, white behind them, texts black (the
    // warning red). Not the window rendered: a window rendered for a printer becomes one
    // picture, and a recording of it played back there draws its texts at the printer's
    // resolution, many times too large. Faces go in the window's pixels for the same reason.
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(ziel.topLeft());
    p.scale(ziel.width() / Frame2->width(), ziel.height() / Frame2->height());
    p.fillRect(QRect(QPoint(0, 0), Frame2->size()), Qt::white);
    const double dpi = Frame2->logicalDpiY();
    for (const QLabel* l : Frame2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->isHidden())
            continue;
        const QRect innen = l->contentsRect().translated(l->pos());
        const QPixmap bild = l->pixmap();
        if (!bild.isNull()) {
            if (l->hasScaledContents())
                p.drawPixmap(innen, bild);
            else
                p.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, l->alignment(), bild.deviceIndependentSize().toSize(), innen),
                             bild);
            continue;
        }
        QFont schrift = l->font();
        if (schrift.pixelSize() <= 0)
            schrift.setPixelSize(rundeKaufmaennischBegrenzt(schrift.pointSizeF() * dpi / 72.0));
        p.setFont(schrift);
        p.setPen(l == Warnung2 ? WarnungsRot : QColor(Qt::black));
        p.drawText(innen, static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
    }
    p.restore();
}

QImage FStatik::zusammenfassungsBild()
{
    QImage bild(Frame2->size(), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    maleZusammenfassung(p, QRectF(QPointF(0, 0), QSizeF(Frame2->size())));
    return bild;
}

void FStatik::Command3_Click()
{
    pruefeWarnung();
    reports::Druckvorgang lauf(druckName(TS, QStringLiteral("_Zusammenfassung")), windowTitle());
    if (!lauf.bereit())
        return;
    QString fehler;
    reports::PrinterPort& port = reports::druckerPort();
    QPainter* p = port.maler(&fehler);
    if (!p) {
        schreibProt(QStringLiteral("F:FStatik Command3 ") + fehler);
        return;
    }
    // The page drawn onto the paper where its picture would lie, so its texts print as text:
    // sharp at any size, and every line of the statics block readable in the file.
    const QRectF ziel =
        drawing::druckRechteck(QSizeF(Frame2->size()), port.malFlaeche().size(), drawing::state().druckbereich);
    if (!ziel.isEmpty())
        maleZusammenfassung(*p, ziel);
    reports::printerenddoc();
}

} // namespace statics
