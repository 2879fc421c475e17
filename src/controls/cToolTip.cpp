/*
 * Gives the controls of a form balloon tips. An event filter watches each tool; entering one
 * starts a single-shot timer whose end leads to zeigeTipp, which lays out and shows the window's
 * one balloon. Leaving, pressing, typing, scrolling or the auto-pop timer lead to verbergeTipp,
 * which stops both timers and hides it. Tools, colours, delays and margins live in the Fenster
 * that Create makes, so Create has to run before AddTool and the setters take effect.
 * InitToolTipsForm does all this for a form and moves the controls' own texts into the tools.
 */
#include "cToolTip.h"
#include "Farben.h"
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace controls {

// ---- the balloon ---------------------------------------------------------------------------

TippBallon::TippBallon() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TippBallon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(QToolTip::font());
}

// Measures the text, picks the side of the point and derives body, stem and window from that
// choice. For a text of 100 x 16 pixels, no margins and the point (500, 300) on a fully available
// 1920 x 1080 screen, b is 6 + 100 + 6 = 112 and h is 28. 300 + 12 + 28 fits below, so the window
// lies at (476, 300) with 112 x 40 pixels and stielX_ is 24.
void TippBallon::zeige(const QString& text, QPoint spitze, int maxBreite, const std::array<int32_t, 4>& rand,
                       const QColor& hinten, const QColor& vorne)
{
    text_ = text;
    hinten_ = hinten;
    vorne_ = vorne;
    const QFontMetrics fm(font());
    // A limit of 0 or less, such as the -1 for "no limit", becomes a width so large that in
    // practice only line breaks in the text end a line.
    const int grenze = maxBreite > 0 ? maxBreite : 1 << 20;
    const QRect noetig = fm.boundingRect(QRect(0, 0, grenze, 1 << 20), Qt::TextWordWrap, text);
    const int innenLinks = Polster + std::max(0, rand[0]);
    const int innenOben = Polster + std::max(0, rand[1]);
    const int b = innenLinks + noetig.width() + Polster + std::max(0, rand[2]);
    const int h = innenOben + noetig.height() + Polster + std::max(0, rand[3]);

    // Below the point when it fits on the screen, else above it; the stem stands near the
    // body's left end, and the body moves left only as far as the screen asks.
    QRect schirm(0, 0, 1 << 20, 1 << 20);
    if (QScreen* s = QGuiApplication::screenAt(spitze) ? QGuiApplication::screenAt(spitze)
                                                       : QGuiApplication::primaryScreen())
        schirm = s->availableGeometry();
    // QRect::bottom() is top + height - 1, hence the + 1 here and at right() below.
    stielOben_ = spitze.y() + Stiel + h <= schirm.bottom() + 1;
    int links = spitze.x() - 2 * Stiel;
    links = std::clamp(links, schirm.left(), std::max(schirm.left(), schirm.right() + 1 - b));
    const int oben = stielOben_ ? spitze.y() : spitze.y() - Stiel - h;
    koerper_ = QRect(0, stielOben_ ? Stiel : 0, b, h);
    // The body may be pushed left, but the stem's tip stays over the point: with b = 112 on a
    // screen 1920 wide and the point at x = 1910, links is 1808 and stielX_ is 102.
    stielX_ = std::clamp(spitze.x() - links, 2, std::max(2, b - 2));
    textRechteck_ = QRect(innenLinks, koerper_.top() + innenOben, noetig.width(), noetig.height());
    setGeometry(links, oben, b, h + Stiel);

    // The outline as the window's shape: no compositor is needed for the rounded body.
    QPainterPath umriss;
    umriss.addRoundedRect(QRectF(koerper_), 6, 6);
    QPolygonF stiel;
    const double spitzeY = stielOben_ ? 0 : h + Stiel;
    // The foot reaches one pixel into the body, so stem and body overlap and simplified() can
    // merge them into one outline.
    const double fussY = stielOben_ ? Stiel + 1 : h - 1;
    // A right-angled stem: its upright side stands over the point.
    const double fussX = std::clamp(static_cast<double>(stielX_), 8.0, std::max(8.0, b - 8.0 - Stiel));
    // The foot keeps 8 pixels from the body's ends, clear of the rounded corners, so near an edge
    // the stem leans: for stielX_ = 102 and b = 112 it spans 92 to 104.
    stiel << QPointF(stielX_, spitzeY) << QPointF(fussX, fussY) << QPointF(fussX + Stiel, fussY);
    umriss.addPolygon(stiel);
    setMask(QRegion(umriss.simplified().toFillPolygon().toPolygon()));
    show();
    raise();
    // show() does nothing for a balloon that is already visible, so a changed text or colour needs
    // its own repaint.
    update();
}

// Fills the whole window because the mask cuts it to the outline, and wraps with the same flag as
// the measuring, so the lines break as zeige reckoned.
void TippBallon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), hinten_);
    p.setPen(vorne_);
    p.drawText(textRechteck_, Qt::TextWordWrap, text_);
}

// ---- the tip window and its tools ----------------------------------------------------------

namespace {

constexpr int32_t StandardAnfang = 500;
constexpr int32_t InfoHintergrund = static_cast<int32_t>(0x80000018u);
constexpr int32_t InfoText = static_cast<int32_t>(0x80000017u);

// Goes from INT32_MAX back to 1, so the result is never 0, the value hwnd() gives without a tip
// window.
int32_t naechsterHandle()
{
    static int32_t zaehler = 0;
    zaehler = zaehler == INT32_MAX ? 1 : zaehler + 1;
    return zaehler;
}

} // namespace

// Holds all that belongs to one tip window, so dropping it clears tools, settings and balloon
// together. The delays start at 100 ms reshow, 5000 ms auto-pop and 500 ms initial.
struct cToolTip::Fenster {
    int32_t handle = 0;
    int32_t hinten = 0;
    int32_t vorne = 0;
    // reshow, auto-pop, initial (index = kind - 1)
    std::array<int32_t, 3> verzoegerung{StandardAnfang / 5, StandardAnfang * 10, StandardAnfang};
    std::array<int32_t, 4> rand{};
    int32_t maxBreite = -1;
    std::vector<Werkzeug> werkzeuge;
    std::unique_ptr<TippBallon> ballon;
};

cToolTip::cToolTip(QObject* parent) : QObject(parent)
{
    anfang_.setSingleShot(true);
    autoPop_.setSingleShot(true);
    // wartend_ is a QPointer and turns null when its control is destroyed, so a timeout after that
    // shows nothing.
    connect(&anfang_, &QTimer::timeout, this, [this] {
        if (wartend_)
            zeigeTipp(wartend_, QCursor::pos() + QPoint(0, 16));
    });
    connect(&autoPop_, &QTimer::timeout, this, &cToolTip::verbergeTipp);
}

// Defined here because unique_ptr can delete a Fenster only where the struct is complete.
cToolTip::~cToolTip()
{
    for (const Werkzeug& w : fenster_ ? fenster_->werkzeuge : std::vector<Werkzeug>{})
        if (w.ctrl)
            w.ctrl->removeEventFilter(this);
}

bool cToolTip::Create(QWidget*)
{
    if (fenster_) {
        // The timers and the two control pointers live outside Fenster, so they are reset before
        // it goes.
        verbergeTipp();
        for (const Werkzeug& w : fenster_->werkzeuge)
            if (w.ctrl)
                w.ctrl->removeEventFilter(this);
        fenster_.reset();
    }
    fenster_ = std::make_unique<Fenster>();
    fenster_->handle = naechsterHandle();
    // The platform's tip colours until the form sets its own.
    fenster_->hinten = static_cast<int32_t>(uebersetzeFarbe(InfoHintergrund).value_or(0xFFFFFF));
    fenster_->vorne = static_cast<int32_t>(uebersetzeFarbe(InfoText).value_or(0));
    return fenster_->handle != 0;
}

// The result points into the vector and holds only until a tool is added or removed. When it is
// not null, fenster_ exists as well, which callers rely on.
cToolTip::Werkzeug* cToolTip::finde(const QWidget* ctrl)
{
    if (!fenster_ || !ctrl)
        return nullptr;
    for (Werkzeug& w : fenster_->werkzeuge)
        if (w.ctrl == ctrl)
            return &w;
    return nullptr;
}

const cToolTip::Werkzeug* cToolTip::finde(const QWidget* ctrl) const
{
    return const_cast<cToolTip*>(this)->finde(ctrl);
}

// Removes ctrl and also entries whose control is gone. When destroyed() leads here the QPointer is
// already cleared, so the null test finds the entry; the comparison serves RemoveTool, whose
// control is still alive.
void cToolTip::vergiss(QObject* ctrl)
{
    if (!fenster_)
        return;
    auto& liste = fenster_->werkzeuge;
    liste.erase(std::remove_if(liste.begin(), liste.end(),
                               [ctrl](const Werkzeug& w) { return !w.ctrl || w.ctrl == ctrl; }),
                liste.end());
}

bool cToolTip::AddTool(QWidget* ctrl, const QString& text)
{
    if (!fenster_ || !ctrl || finde(ctrl))
        return false;
    fenster_->werkzeuge.push_back({ctrl, text});
    // Create takes the filter off old tools but leaves their destroyed connection in place;
    // Qt::UniqueConnection below keeps a control that is added again from being connected twice.
    ctrl->installEventFilter(this);
    // A tool that goes away leaves the window with it.
    connect(ctrl, &QObject::destroyed, this, &cToolTip::vergiss, Qt::UniqueConnection);
    return true;
}

bool cToolTip::RemoveTool(QWidget* ctrl)
{
    if (!finde(ctrl))
        return false;
    if (gezeigt_ == ctrl || wartend_ == ctrl)
        verbergeTipp();
    ctrl->removeEventFilter(this);
    disconnect(ctrl, &QObject::destroyed, this, &cToolTip::vergiss);
    vergiss(ctrl);
    return true;
}

int32_t cToolTip::BackColor() const { return fenster_ ? fenster_->hinten : 0; }

void cToolTip::setBackColor(int32_t farbe)
{
    if (fenster_)
        fenster_->hinten = farbe;
}

int32_t cToolTip::ForeColor() const { return fenster_ ? fenster_->vorne : 0; }

void cToolTip::setForeColor(int32_t farbe)
{
    if (fenster_)
        fenster_->vorne = farbe;
}

int32_t cToolTip::DelayTime(int32_t kind) const
{
    if (!fenster_)
        return 0;
    // The mask keeps the index in range for any kind: 7 counts as 3 and reads the initial delay at
    // index 2.
    const int k = kind & 3;
    // The automatic delay reads as the initial one.
    return fenster_->verzoegerung[k == 0 ? 2 : k - 1];
}

void cToolTip::setDelayTime(int32_t kind, int32_t ms)
{
    if (!fenster_)
        return;
    auto& v = fenster_->verzoegerung;
    const int k = kind & 3;
    // 1000 ms gives 200 reshow, 10000 auto-pop and 1000 initial.
    if (k == 0) {
        const int32_t a = ms < 0 ? StandardAnfang : ms;
        v = {a / 5, a * 10, a};
        return;
    }
    const std::array<int32_t, 3> standard{StandardAnfang / 5, StandardAnfang * 10, StandardAnfang};
    v[k - 1] = ms < 0 ? standard[k - 1] : ms;
}

int32_t cToolTip::hwnd() const { return fenster_ ? fenster_->handle : 0; }

int32_t cToolTip::Margin(int32_t side) const
{
    if (!fenster_ || side < 0 || side > 3)
        return 0;
    return fenster_->rand[side];
}

void cToolTip::setMargin(int32_t side, int32_t pixel)
{
    if (fenster_ && side >= 0 && side <= 3)
        fenster_->rand[side] = pixel;
}

int16_t cToolTip::MaxTipWidth() const
{
    // Without a limit, -1 & 0xFFFF is 65535, which the cast turns back into -1.
    return fenster_ ? static_cast<int16_t>(fenster_->maxBreite & 0xFFFF) : 0;
}

void cToolTip::setMaxTipWidth(int16_t breite)
{
    if (fenster_)
        fenster_->maxBreite = breite < 1 ? -1 : breite;
}

int16_t cToolTip::ToolCount() const
{
    if (!fenster_)
        return 0;
    const auto n = std::count_if(fenster_->werkzeuge.begin(), fenster_->werkzeuge.end(),
                                 [](const Werkzeug& w) { return !w.ctrl.isNull(); });
    return static_cast<int16_t>(n);
}

QString cToolTip::ToolText(QWidget* ctrl) const
{
    const Werkzeug* w = finde(ctrl);
    return w ? w->text : QString();
}

void cToolTip::setToolText(QWidget* ctrl, const QString& text)
{
    if (Werkzeug* w = finde(ctrl)) {
        w->text = text;
        if (gezeigt_ == ctrl && fenster_->ballon && fenster_->ballon->isVisible())
            zeigeTipp(ctrl, fenster_->ballon->pos());
    }
}

std::vector<cToolTip::Werkzeug> cToolTip::werkzeuge() const
{
    // A copy, so the list outlives the window it came from; InitToolTipsForm uses it after Create
    // has dropped that window.
    std::vector<Werkzeug> alle;
    if (fenster_)
        for (const Werkzeug& w : fenster_->werkzeuge)
            if (w.ctrl)
                alle.push_back(w);
    return alle;
}

bool cToolTip::zeigeTipp(QWidget* ctrl, QPoint global)
{
    const Werkzeug* w = finde(ctrl);
    if (!w || w->text.isEmpty())
        return false;
    // A direct call may come while a delay still runs; stopping it keeps a second tip from
    // following. ctrl is a plain copy, so clearing wartend_ leaves it intact.
    anfang_.stop();
    wartend_ = nullptr;
    if (!fenster_->ballon)
        fenster_->ballon = std::make_unique<TippBallon>();
    fenster_->ballon->zeige(w->text, global, fenster_->maxBreite, fenster_->rand, qFarbe(fenster_->hinten),
                            qFarbe(fenster_->vorne));
    gezeigt_ = ctrl;
    autoPop_.start(std::max(0, fenster_->verzoegerung[1]));
    return true;
}

void cToolTip::verbergeTipp()
{
    anfang_.stop();
    autoPop_.stop();
    wartend_ = nullptr;
    gezeigt_ = nullptr;
    if (fenster_ && fenster_->ballon)
        fenster_->ballon->hide();
}

TippBallon* cToolTip::ballon() const { return fenster_ ? fenster_->ballon.get() : nullptr; }

bool cToolTip::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* ctrl = qobject_cast<QWidget*>(objekt);
    // Past this test fenster_ is set, so the cases below use it unchecked.
    if (!ctrl || !finde(ctrl))
        return QObject::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::Enter: {
        // Moving from one tip straight to the next tool waits only the reshow time.
        const bool zeigt = gezeigt_ && fenster_->ballon && fenster_->ballon->isVisible();
        if (zeigt && gezeigt_ == ctrl)
            break;
        wartend_ = ctrl;
        anfang_.start(std::max(0, fenster_->verzoegerung[zeigt ? 0 : 2]));
        break;
    }
    case QEvent::Leave:
        if (wartend_ == ctrl || gezeigt_ == ctrl)
            verbergeTipp();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Hide:
        if (wartend_ == ctrl || gezeigt_ == ctrl)
            verbergeTipp();
        break;
    case QEvent::ToolTip:
        // The tool's tip is ours; the platform's plain tip stays away.
        return true;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

// ---- forms -------------------------------------------------------------------------------

cToolTip* tooltipsVon(QWidget* form)
{
    if (!form)
        return nullptr;
    // Direct children only, so the tip object of a form nested in this one is not taken for its
    // own. A new one has the form as parent and is deleted with it.
    auto* tt = form->findChild<cToolTip*>(QStringLiteral("m_cTT"), Qt::FindDirectChildrenOnly);
    if (!tt) {
        tt = new cToolTip(form);
        tt->setObjectName(QStringLiteral("m_cTT"));
    }
    return tt;
}

QString toolTipTextVon(const QWidget* ctrl)
{
    if (!ctrl)
        return QString();
    // indexOfProperty sees declared properties only; a dynamic property of that name does not
    // count.
    if (ctrl->metaObject()->indexOfProperty("ToolTipText") >= 0)
        return ctrl->property("ToolTipText").toString();
    return ctrl->toolTip();
}

void setzeToolTipText(QWidget* ctrl, const QString& text)
{
    if (!ctrl)
        return;
    if (ctrl->metaObject()->indexOfProperty("ToolTipText") >= 0)
        ctrl->setProperty("ToolTipText", text);
    else
        ctrl->setToolTip(text);
}

void InitToolTipsForm(QWidget* form)
{
    cToolTip* tt = tooltipsVon(form);
    if (!tt)
        return;
    // The first styling moved every tip into the tools and emptied the controls' own texts:
    // a new tip window must take the old texts along, or styling again loses every tip.
    const std::vector<cToolTip::Werkzeug> alt = tt->werkzeuge();
    const auto alterText = [&alt](const QWidget* w) {
        for (const cToolTip::Werkzeug& a : alt)
            if (a.ctrl == w)
                return a.text;
        return QString();
    };
    tt->Create(form);
    tt->setMaxTipWidth(240);
    tt->setBackColor(farbeRGB(128, 128, 128));
    tt->setForeColor(farbeRGB(255, 255, 255));
    tt->setDelayTime(2, 5000);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // findChildren also descends into other windows below the form; their controls report a
        // different window() and are left out. The form must itself be a window for its controls
        // to pass.
        if (w->window() != form)
            continue;
        // The control's own text wins, so one set since the last styling replaces the saved tip.
        QString text = toolTipTextVon(w);
        if (text.isEmpty())
            text = alterText(w);
        if (text.isEmpty())
            continue;
        tt->AddTool(w);
        tt->setToolText(w, text);
        setzeToolTipText(w, QString());
    }
}

} // namespace controls
