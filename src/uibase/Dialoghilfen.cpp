#include "Dialoghilfen.h"
#include "core/Hilfen.h"
#include <QEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <map>
#include <vector>

namespace uibase {

void dialogMeldung(const QString& text) { zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel()); }

namespace {

int ganzeZeilenSchrittZahl = 0;

// Gives every line the width of the widest, so the list keeps one size for all its lines (it asks
// the size of one line only, and lays out and paints a long log quickly) and scrolls sideways to
// the widest. Each line's width is measured once, when it comes: the widest is kept as lines are
// added, changed and removed, without measuring the others again.
class GanzeZeilenDelegate : public QStyledItemDelegate {
public:
    explicit GanzeZeilenDelegate(QListView* liste) : QStyledItemDelegate(liste), liste_(liste)
    {
        liste->installEventFilter(this);
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { weiter(); });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        const int text = option.fontMetrics.horizontalAdvance(index.data().toString());
        return {std::max(s.width(), s.width() - text + breite_), s.height()};
    }

    int offen() const { return offen_; }

    void beobachte(QAbstractItemModel* m)
    {
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex& p, int von, int bis) { if (!p.isValid()) eingefuegt(von, bis); });
        connect(m, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex& p, int von, int bis) { if (!p.isValid()) entfernt(von, bis); });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b) { if (!a.parent().isValid()) geaendert(a.row(), b.row()); });
        // All lines new: measured from the event loop on (a list widget empties its lines while
        // it is destroyed, when the list is half gone and must not be asked).
        connect(m, &QAbstractItemModel::modelReset, this, [this] { vonVorn(); });
        // Lines in another order: every line is measured afresh.
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { allesNeu(true); });
        connect(m, &QAbstractItemModel::rowsMoved, this, [this] { allesNeu(true); });
        allesNeu(true);
    }

protected:
    // Another font gives the lines other widths. The list's own events all go on: the
    // delegate's filter is for editors and would take the list's keys (Escape, Enter).
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != liste_)
            return QStyledItemDelegate::eventFilter(o, e);
        if (e->type() == QEvent::FontChange)
            allesNeu(true);
        return false;
    }

private:
    static constexpr int Offen = -1;
    // What one step measures, in characters (the time a line takes grows with its length): a
    // step on the window's thread stays far below 100 ms, while a line or a few that arrive are
    // measured at once.
    static constexpr qsizetype ZeichenJeSchritt = 200000;
    static constexpr qsizetype ZeichenSofort = 20000;
    static constexpr int ZeilenSofort = 200;

    QString text(int zeile) const
    {
        return liste_->model()->index(zeile, liste_->modelColumn()).data().toString();
    }

    // Measures the line, if it is open, and counts what it took.
    void miss(int zeile, qsizetype& zeichen)
    {
        int& b = breiten_[static_cast<size_t>(zeile)];
        if (b != Offen)
            return;
        const QString t = text(zeile);
        zeichen += t.size() + 1;
        b = liste_->fontMetrics().horizontalAdvance(t);
        ++anzahl_[b];
        --offen_;
    }
    // Forgets the width of a measured line: it is open again (it changed, or goes).
    void vergiss(int zeile)
    {
        int& b = breiten_[static_cast<size_t>(zeile)];
        if (b == Offen)
            return;
        const auto it = anzahl_.find(b);
        if (--it->second == 0)
            anzahl_.erase(it);
        b = Offen;
        ++offen_;
    }
    // Measures the lines von to bis at once when they are few (a line or a few that come),
    // else leaves them all to the steps: the call that brought them already takes its time.
    void missBereich(int von, int bis)
    {
        if (bis - von >= ZeilenSofort)
            return;
        qsizetype zeichen = 0;
        for (int z = von; z <= bis; ++z)
            zeichen += text(z).size();
        if (zeichen > ZeichenSofort)
            return;
        for (int z = von; z <= bis; ++z)
            miss(z, zeichen);
    }
    // The widest line's width taken over; the list laid out anew when it changed and the list
    // does not lay itself out anyway (it does after lines came, went or were all replaced).
    void uebernimm(bool auslegen)
    {
        const int neu = anzahl_.empty() ? 0 : anzahl_.rbegin()->first;
        if (neu != breite_) {
            breite_ = neu;
            if (auslegen)
                liste_->doItemsLayout();
        }
        if (offen_ > 0)
            timer_.start();
        else
            timer_.stop();
    }

    void eingefuegt(int von, int bis)
    {
        if (von < 0 || bis < von || von > static_cast<int>(breiten_.size()))
            return vonVorn();
        breiten_.insert(breiten_.begin() + von, static_cast<size_t>(bis - von + 1), Offen);
        offen_ += bis - von + 1;
        ab_ = std::min(ab_, von);
        missBereich(von, bis);
        uebernimm(false);
    }
    void entfernt(int von, int bis)
    {
        if (von < 0 || bis < von || bis >= static_cast<int>(breiten_.size()))
            return vonVorn();
        for (int z = von; z <= bis; ++z)
            vergiss(z);
        offen_ -= bis - von + 1;
        breiten_.erase(breiten_.begin() + von, breiten_.begin() + bis + 1);
        ab_ = ab_ > bis ? ab_ - (bis - von + 1) : std::min(ab_, von);
        uebernimm(false);
    }
    void geaendert(int von, int bis)
    {
        bis = std::min(bis, static_cast<int>(breiten_.size()) - 1);
        if (von < 0 || bis < von)
            return;
        for (int z = von; z <= bis; ++z)
            vergiss(z);
        ab_ = std::min(ab_, von);
        missBereich(von, bis);
        uebernimm(true);
    }
    // Forgets every line; the next step takes the lines the model then has.
    void vonVorn()
    {
        breiten_.clear();
        anzahl_.clear();
        offen_ = 0;
        ab_ = 0;
        breite_ = 0;
        timer_.start();
    }
    void allesNeu(bool auslegen)
    {
        const QAbstractItemModel* m = liste_->model();
        const int n = m ? m->rowCount(liste_->rootIndex()) : 0;
        breiten_.assign(static_cast<size_t>(n), Offen);
        anzahl_.clear();
        offen_ = n;
        ab_ = 0;
        uebernimm(auslegen);
    }

    // One step of the open lines, from the event loop on: first those the list shows, then
    // from the top.
    void weiter()
    {
        ++ganzeZeilenSchrittZahl;
        const QAbstractItemModel* m = liste_->model();
        if (!m || m->rowCount(liste_->rootIndex()) != static_cast<int>(breiten_.size()))
            return allesNeu(true);
        qsizetype zeichen = 0;
        const QModelIndex oben = liste_->indexAt(QPoint(0, 0));
        if (oben.isValid()) {
            const QModelIndex unten = liste_->indexAt(QPoint(0, liste_->viewport()->height() - 1));
            const int bis = unten.isValid() ? unten.row() : static_cast<int>(breiten_.size()) - 1;
            for (int z = oben.row(); z <= bis; ++z)
                miss(z, zeichen);
        }
        const int n = static_cast<int>(breiten_.size());
        while (ab_ < n && zeichen < ZeichenJeSchritt)
            miss(ab_++, zeichen);
        while (ab_ < n && breiten_[static_cast<size_t>(ab_)] != Offen)
            ++ab_;
        uebernimm(true);
    }

    QListView* liste_;
    std::vector<int> breiten_;     // of each line's text in pixels, Offen until measured
    std::map<int, int> anzahl_;    // the measured lines by width
    int offen_ = 0;                // lines not measured yet
    int ab_ = 0;                   // every line before this one is measured
    int breite_ = 0;               // the widest line's, as the list was laid out with
    QTimer timer_;
};

} // namespace

void zeigeGanzeZeilen(QListView* liste)
{
    auto* d = new GanzeZeilenDelegate(liste);
    liste->setItemDelegate(d);
    liste->setUniformItemSizes(true);
    liste->setTextElideMode(Qt::ElideNone);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (QAbstractItemModel* m = liste->model())
        d->beobachte(m);
}

int ganzeZeilenOffen(const QListView* liste)
{
    const auto* d = dynamic_cast<const GanzeZeilenDelegate*>(liste->itemDelegate());
    return d ? d->offen() : 0;
}

int ganzeZeilenSchritte() { return ganzeZeilenSchrittZahl; }

} // namespace uibase
