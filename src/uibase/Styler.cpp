/*
 * Colours forms and their controls from the settings, and sizes and places windows on the screen.
 * setzeFormFarben turns the settings into a scheme, stores its colours in the shared state as
 * Formfarben and walks the widget tree, where a control's type name decides which of them it gets.
 * machCheckboxLabels reads Formfarben, so it belongs after that call. The placement functions
 * start from the screen or the client area of state().Hauptfenster; those that fit a window also
 * allow for its frame, which Qt leaves out of a window's size.
 */
#include "Styler.h"
#include "AppState.h"
#include "Dienste.h"
#include "core/Einstellungen.h"
#include "core/Syntax.h"
#include "drawing/BgrFarbe.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>
#include <optional>

namespace uibase {

int32_t bgrWert(const QColor& farbe)
{
    // Red sits in the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives 0x0080FF.
    return farbe.red() | (farbe.green() << 8) | (farbe.blue() << 16);
}

FormSchema berechneFormfarben(int32_t backcolor, int farbindex,
                              const std::array<int32_t, 14>& palette)
{
    FormSchema s;
    // Slots: 1 is the back of text fields, 2 of combo and list boxes, 3 the text colour, 4 the
    // back of picture boxes.
    s.farben = {backcolor, backcolor, backcolor, 0, backcolor};
    s.back = backcolor;
    if (backcolor == 0) {
        // Black would equal the text colour: the form falls back to light grey.
        s.farben[0] = 0xC0C0C0;
        // These white fields last only when the swatch index misses the palette; otherwise the
        // palette step below replaces them.
        s.farben[1] = 0xFFFFFF;
        s.farben[2] = 0xFFFFFF;
        s.farben[3] = 0;
        s.back = 0xC0C0C0;
    }
    // Light swatches step up one palette entry, dark ones step down, so 3 takes entry 4 and 4
    // takes entry 3. Because of the shift, the range check must look at i and not at farbindex.
    const int i = farbindex <= 3 ? farbindex + 1 : farbindex - 1;
    // A swatch index outside the palette (a damaged settings file) keeps the input fields.
    if (i >= 0 && i < static_cast<int>(palette.size())) {
        s.farben[3] = farbindex <= 3 ? 0 : 0xD0D0D0;
        s.farben[1] = palette[i];
        s.farben[2] = palette[i];
    }
    return s;
}

// Matches the whole name and its case, so callers pass the upper-case form that steuerTyp returns.
// A name in none of the lists, such as QPUSHBUTTON, leaves the control as it is.
StilArt stilArtFuer(const QString& typName)
{
    static const QStringList flaeche = {
        "FRAME", "WLFRAME", "GROUPBOX", "CTLFLIP", "LABEL", "CHECKBOX", "OSENVISTACHECKBOX",
        "OPTIONBUTTON", "OSENVISTAOPTIONBUTTON", "RADIOBUTTON"};
    static const QStringList text = {"WLTEXT", "TEXTBOX", "OSENVISTATEXTBOX"};
    static const QStringList kombi = {"WLCOMBO", "COMBOBOX", "OSENVISTACOMBOBOX"};
    static const QStringList liste = {"WLLIST", "LISTBOX"};
    if (flaeche.contains(typName))
        return StilArt::Flaeche;
    if (text.contains(typName))
        return StilArt::Textfeld;
    if (kombi.contains(typName))
        return StilArt::Kombifeld;
    if (liste.contains(typName))
        return StilArt::Listenfeld;
    if (typName == QLatin1String("PICTUREBOX"))
        return StilArt::Bildfeld;
    return StilArt::Unveraendert;
}

QString steuerTyp(const QWidget* w)
{
    // The property wins over the Qt class, so a widget can pose as another kind of control, for
    // example a plain widget as PICTUREBOX.
    const QVariant typ = w->property("tegrionTyp");
    if (typ.isValid())
        return typ.toString().toUpper();
    if (qobject_cast<const QGroupBox*>(w))
        return QStringLiteral("FRAME");
    if (qobject_cast<const QCheckBox*>(w))
        return QStringLiteral("CHECKBOX");
    if (qobject_cast<const QRadioButton*>(w))
        return QStringLiteral("OPTIONBUTTON");
    if (qobject_cast<const QLabel*>(w))
        return QStringLiteral("LABEL");
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return QStringLiteral("TEXTBOX");
    if (qobject_cast<const QComboBox*>(w))
        return QStringLiteral("COMBOBOX");
    if (qobject_cast<const QListView*>(w))
        return QStringLiteral("LISTBOX");
    // Other widgets go by their class name, so a QPushButton becomes QPUSHBUTTON.
    return QString::fromLatin1(w->metaObject()->className()).toUpper();
}

QString basisName(const QString& objectName)
{
    const int k = objectName.indexOf(QLatin1Char('('));
    return k < 0 ? objectName : objectName.left(k);
}

namespace {

QColor mischung(const QColor& a, const QColor& b)
{
    // Integer halves per channel: 0xC0 and 0 give 0x60.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// Sets a back and a text colour; disabled controls show their text halfway between the two,
// so that they read as disabled on any back colour.
void setzeFarben(QWidget* w, QPalette::ColorRole hinten, const QColor& back, const QColor& vorne)
{
    // Starting from the widget's present palette keeps the roles not set here, so two calls with
    // different back roles add up.
    QPalette p = w->palette();
    const QColor grau = mischung(back, vorne);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = g == QPalette::Disabled ? grau : vorne;
        p.setColor(g, hinten, back);
        p.setColor(g, QPalette::WindowText, text);
        p.setColor(g, QPalette::Text, text);
        p.setColor(g, QPalette::ButtonText, text);
    }
    w->setPalette(p);
}

// Controls whose inside is made of further widgets of their own: styled as a whole.
bool ohneInnenleben(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w)
           || qobject_cast<const QMenu*>(w);
}

void styleSteuerelement(QWidget* w, const FormSchema& s)
{
    const QColor back = drawing::farbeAusBgr(s.back);
    const QColor vorne = drawing::farbeAusBgr(s.farben[3]);
    // Combo boxes get both Base and Button in the same colour, since which of the two a style
    // paints depends on whether the box is editable.
    switch (stilArtFuer(steuerTyp(w))) {
    case StilArt::Unveraendert:
        break;
    case StilArt::Flaeche:
        setzeFarben(w, QPalette::Window, back, vorne);
        break;
    case StilArt::Textfeld:
        setzeFarben(w, QPalette::Base, drawing::farbeAusBgr(s.farben[1]), vorne);
        // QLineEdit is no QFrame and has a frame switch of its own. Spin boxes also count as
        // TEXTBOX but match neither branch, so their frame stays untouched.
        if (auto* le = qobject_cast<QLineEdit*>(w))
            le->setFrame(true);
        else if (auto* f = qobject_cast<QFrame*>(w))
            f->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        break;
    case StilArt::Kombifeld:
        setzeFarben(w, QPalette::Base, drawing::farbeAusBgr(s.farben[2]), vorne);
        setzeFarben(w, QPalette::Button, drawing::farbeAusBgr(s.farben[2]), vorne);
        break;
    case StilArt::Listenfeld: {
        setzeFarben(w, QPalette::Base, drawing::farbeAusBgr(s.farben[2]), vorne);
        QFont f = w->font();
        f.setFamily(QStringLiteral("Courier New"));
        // The hint makes Qt look for another typewriter font where Courier New is not installed.
        f.setStyleHint(QFont::TypeWriter);
        w->setFont(f);
        break;
    }
    case StilArt::Bildfeld:
        // The colour swatches show their own colours.
        if (basisName(w->objectName()) == QLatin1String("Picture7"))
            break;
        setzeFarben(w, QPalette::Window, drawing::farbeAusBgr(s.farben[4]), vorne);
        // A plain widget does not paint its Window colour unless it is told to fill its
        // background.
        w->setAutoFillBackground(true);
        break;
    }
}

void styleBaum(QWidget* eltern, const FormSchema& s)
{
    for (QObject* o : eltern->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // children() also returns layouts and other objects that are no widgets. Child windows and
        // Qt's internal qt_ parts are left out together with everything below them.
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        styleSteuerelement(w, s);
        if (!ohneInnenleben(w))
            styleBaum(w, s);
    }
}

} // namespace

void setzeFormFarben(QWidget* form, int)
{
    if (!form)
        return;
    const core::Einstellungen& e = core::einstellungen();
    const FormSchema s = berechneFormfarben(e.Backcolor, e.Farbindex, state().Farbpalette);
    // Published for machCheckboxLabels, which takes its text colour from slot 3.
    state().Formfarben = s.farben;
    // The form itself takes only the back colour; what it holds without a style of its own
    // (buttons, menus) keeps its text colours, with disabled text readable on that back.
    QPalette p = form->palette();
    const QColor back = drawing::farbeAusBgr(s.back);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Window, back);
    // Only the disabled group changes. The active text colour is read from the same palette and
    // mixed with the new back colour.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, mischung(back, p.color(QPalette::Active, r)));
    form->setPalette(p);
    form->setAutoFillBackground(true);
    if (auto* mw = qobject_cast<QMainWindow*>(form); mw && mw->centralWidget())
        mw->centralWidget()->setAutoFillBackground(true);
    styleBaum(form, s);
    // Calling an empty std::function throws, so a service that is not installed is passed over.
    if (dienste().InitToolTipsForm)
        dienste().InitToolTipsForm(form);
}

namespace {

// The caption label of a check box: it shows the caption in the form's colours and passes
// a click on to its box, as a click on a box's own caption would.
class CheckboxLabel : public QLabel {
public:
    // The label is a sibling of its box, not a child, because the box shrinks to its square and
    // would clip it.
    CheckboxLabel(QAbstractButton* box, QWidget* parent) : QLabel(box->text(), parent), box_(box)
    {
        setProperty("tegrionTyp", QStringLiteral("LABEL"));
        setAttribute(Qt::WA_TranslucentBackground);
    }
protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // As with a real button, a press that is dragged off the label and released outside does
        // nothing. click() toggles the box and emits its signals as a user's click does.
        if (box_ && box_->isEnabled() && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint()))
            box_->click();
    }
private:
    // The label can outlive its box; QPointer then turns null and clicks are ignored.
    QPointer<QAbstractButton> box_;
};

// Whether a layout places w: there the layout would stretch the box back over a label put
// beside it, so such a box keeps its own caption.
bool imLayout(const QLayout* l, const QWidget* w)
{
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        // An item holding a widget returns null for layout(), which ends the recursion at the loop
        // condition; nested layouts are searched to their full depth.
        if (item->widget() == w || imLayout(item->layout(), w))
            return true;
    }
    return false;
}

} // namespace

void machCheckboxLabels(QWidget* form)
{
    if (!form)
        return;
    const QList<QAbstractButton*> boxen = form->findChildren<QAbstractButton*>();
    for (QAbstractButton* box : boxen) {
        const QString typ = steuerTyp(box);
        if (typ != QLatin1String("CHECKBOX") && typ != QLatin1String("OPTIONBUTTON"))
            continue;
        // The property marks boxes already handled, so repeated calls do not stack labels. A box
        // without a parent has nowhere to put one.
        if (box->property("tegrionCaptionLabel").isValid() || !box->parentWidget())
            continue;
        if (imLayout(box->parentWidget()->layout(), box)) {
            QPalette p = box->palette();
            p.setColor(QPalette::WindowText, drawing::farbeAusBgr(state().Formfarben[3]));
            box->setPalette(p);
            // The mark is set here too. Later colour changes reach the caption through
            // setzeFormFarben, which styles the box itself.
            box->setProperty("tegrionCaptionLabel", true);
            continue;
        }
        // The box keeps only its square; the label stands a small gap to its right.
        const int quadrat = qMax(13, box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box));
        auto* label = new CheckboxLabel(box, box->parentWidget());
        label->setObjectName(QStringLiteral("lx"));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, drawing::farbeAusBgr(state().Formfarben[3]));
        label->setPalette(p);
        // Must come before the move, which centres by the label's final height. A box at (10,20),
        // 21 high with a 16 pixel square, puts a 15 high label at (30,23).
        label->adjustSize();
        label->move(box->x() + quadrat + 4, box->y() + (box->height() - label->height()) / 2);
        box->resize(quadrat, box->height());
        // A widget created under a parent already on screen stays hidden until shown. isVisibleTo
        // gives the box's own state even while the form is still hidden.
        label->setVisible(box->isVisibleTo(box->parentWidget()));
        box->setProperty("tegrionCaptionLabel", true);
    }
}

namespace {

QScreen* bildschirmVon(const QWidget* w)
{
    // The result is still null when there is no screen at all, so callers test it.
    QScreen* s = w ? w->screen() : nullptr;
    return s ? s : QGuiApplication::primaryScreen();
}

} // namespace

void zentriereFormMDI(QWidget* form)
{
    if (!form)
        return;
    QRect flaeche;
    QWidget* haupt = state().Hauptfenster;
    // Only a form whose parent lies in the main window is centred there; other forms use the full
    // screen, task bars included.
    if (haupt && form->parentWidget() && form->parentWidget()->window() == haupt) {
        QWidget* innen = haupt;
        if (auto* mw = qobject_cast<QMainWindow*>(haupt); mw && mw->centralWidget())
            innen = mw->centralWidget();
        flaeche = QRect(innen->mapToGlobal(QPoint(0, 0)), innen->size());
    } else if (QScreen* s = bildschirmVon(form)) {
        flaeche = s->geometry();
    } else {
        return;
    }
    const int links = qMax(0, rundeBegrenzt(flaeche.width() / 2.0 - form->width() / 2.0));
    const int oben = qMax(0, rundeBegrenzt(flaeche.height() / 2.0 - form->height() / 2.0));
    // A window moves in global coordinates, so the area's corner is added; a child widget moves
    // relative to its parent.
    if (form->isWindow())
        form->move(flaeche.left() + links, flaeche.top() + oben);
    else
        form->move(links, oben);
}

namespace {

// The client area of the main window in global pixels: what lies below its menu bar.
std::optional<QRect> hauptInnen(const QWidget* fenster)
{
    QWidget* haupt = state().Hauptfenster;
    // Without a usable main window, or when the window asked about is the main window itself,
    // callers fall back to the screen.
    if (!haupt || haupt == fenster || !haupt->isVisible() || haupt->isMinimized())
        return std::nullopt;
    QWidget* innen = haupt;
    if (auto* mw = qobject_cast<QMainWindow*>(haupt); mw && mw->centralWidget())
        innen = mw->centralWidget();
    return QRect(innen->mapToGlobal(QPoint(0, 0)), innen->size());
}

// The frame a window gets around its client area: its own once it has one, else the main
// window's, which the same window manager decorates alike.
QMargins rahmenVon(const QWidget* fenster)
{
    // Both rectangles count right and bottom inclusively, so the differences are exact. A frame at
    // (92,70) of 816x638 around a client at (100,100) of 800x600 gives left 8, top 30, right 8,
    // bottom 8.
    const auto rand = [](const QWidget* w) {
        const QRect a = w->frameGeometry(), i = w->geometry();
        return QMargins(i.left() - a.left(), i.top() - a.top(), a.right() - i.right(), a.bottom() - i.bottom());
    };
    const QMargins eigen = rand(fenster);
    if (!eigen.isNull())
        return eigen;
    QWidget* haupt = state().Hauptfenster;
    return haupt && haupt != fenster ? rand(haupt) : QMargins();
}

} // namespace

QRect arbeitsflaeche(const QWidget* fenster)
{
    // The main window's screen takes precedence, even when the given window is on another one.
    QScreen* s = bildschirmVon(state().Hauptfenster ? state().Hauptfenster : fenster);
    QRect frei = s ? s->availableGeometry() : QRect();
    // setTop moves only the upper edge, so the height shrinks: an area of 1920x1080 from (0,0)
    // with the client area starting at 60 becomes 1020 high. A client top outside the area changes
    // nothing.
    if (const auto innen = hauptInnen(fenster)) {
        if (!frei.isValid())
            return *innen;
        // Never above the main window's client area: the menu bar stays free.
        if (innen->top() > frei.top() && innen->top() < frei.bottom())
            frei.setTop(innen->top());
    }
    return frei;
}

// Without a valid area the size is invalid, and a frame larger than the area makes it zero or
// negative, so callers check before using it. An area of 1920x1020 with margins 8, 30, 8, 8 leaves
// 1904x982.
QSize platzInArbeitsflaeche(const QWidget* fenster)
{
    const QRect flaeche = arbeitsflaeche(fenster);
    if (!flaeche.isValid())
        return {};
    const QMargins rand = rahmenVon(fenster);
    return QSize(flaeche.width() - rand.left() - rand.right(), flaeche.height() - rand.top() - rand.bottom());
}

void passeInArbeitsflaeche(QWidget* fenster)
{
    if (!fenster || !fenster->isWindow())
        return;
    const QRect flaeche = arbeitsflaeche(fenster);
    const QSize platz = platzInArbeitsflaeche(fenster);
    if (!flaeche.isValid() || platz.width() <= 0 || platz.height() <= 0)
        return;
    const QMargins rand = rahmenVon(fenster);
    // Shrinks each dimension by itself and never enlarges. This comes before the placing, which
    // needs the final outer size.
    if (fenster->width() > platz.width() || fenster->height() > platz.height())
        fenster->resize(fenster->size().boundedTo(platz));
    // Centred on the main window's client area where it has one, then into the area.
    const QSize aussen = fenster->size().grownBy(rand);
    // Only the part of the client area inside the work area counts; if nothing of it is left, the
    // whole work area serves for centring.
    const QRect mitte = hauptInnen(fenster).value_or(flaeche) & flaeche;
    const QRect bezug = mitte.isEmpty() ? flaeche : mitte;
    int x = bezug.left() + (bezug.width() - aussen.width()) / 2;
    int y = bezug.top() + (bezug.height() - aussen.height()) / 2;
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a window still too large starts at the left edge. In an area from 0 to 1919, an 816 wide
    // frame centred at 1152 is moved back to 1104.
    x = std::clamp(x, flaeche.left(), std::max(flaeche.left(), flaeche.right() + 1 - aussen.width()));
    y = std::clamp(y, flaeche.top(), std::max(flaeche.top(), flaeche.bottom() + 1 - aussen.height()));
    // move() of a window places its frame.
    fenster->move(x, y);
}

void zentriereForm(QWidget* form)
{
    // bildschirmVon accepts null, so it may run before the form is tested.
    QScreen* s = bildschirmVon(form);
    if (!form || !s)
        return;
    const QRect g = s->geometry();
    const int links = rundeBegrenzt(rundeBegrenzt(g.width() / 2.0) - form->width() / 2.0);
    const int oben = rundeBegrenzt(rundeBegrenzt(g.height() / 2.0) - form->height() / 2.0);
    form->move(g.left() + links, g.top() + oben);
}

// Unlike passeInArbeitsflaeche this also enlarges: the window fills the available area of its own
// screen.
void checkWindowSize(QWidget* fenster)
{
    QScreen* s = bildschirmVon(fenster);
    if (!fenster || !s)
        return;
    const QRect frei = s->availableGeometry();
    if (frei.width() <= 0 || frei.height() <= 0)
        return;
    // The window frame lies outside the client geometry: keep the whole frame on the area.
    const QRect rahmen = fenster->frameGeometry();
    const QRect innen = fenster->geometry();
    // Both extras are 0 while the window has no frame yet; the size then leaves no room for a
    // frame added later.
    const int extraB = qMax(0, rahmen.width() - innen.width());
    const int extraH = qMax(0, rahmen.height() - innen.height());
    // An available area of 1920x1040 with a frame adding 16 and 38 gives a client of 1904x1002;
    // the lower bound of 1 avoids an empty window.
    fenster->resize(qMax(1, frei.width() - extraB), qMax(1, frei.height() - extraH));
    fenster->move(frei.topLeft());
}

} // namespace uibase
