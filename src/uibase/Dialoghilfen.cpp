#include "Dialoghilfen.h"
#include "core/Hilfen.h"
#include <QEvent>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace uibase {

void dialogMeldung(const QString& text) { zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel()); }

namespace {

// Gives every line the width of the widest: the list's width for its lines and its sideways
// scrolling both follow the one size it asks for.
class GanzeZeilenDelegate : public QStyledItemDelegate {
public:
    explicit GanzeZeilenDelegate(QListView* liste) : QStyledItemDelegate(liste), liste_(liste)
    {
        liste->installEventFilter(this);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize s = QStyledItemDelegate::sizeHint(option, index);
        const int text = option.fontMetrics.horizontalAdvance(index.data().toString());
        return {std::max(s.width(), s.width() - text + breite_), s.height()};
    }

    // Measures the lines von to bis: true when the widest line grew.
    bool miss(int von, int bis)
    {
        const QAbstractItemModel* m = liste_->model();
        const QFontMetrics fm = liste_->fontMetrics();
        const int vorher = breite_;
        for (int zeile = std::max(0, von); m && zeile <= bis && zeile < m->rowCount(); ++zeile)
            breite_ = std::max(breite_, fm.horizontalAdvance(m->index(zeile, liste_->modelColumn()).data().toString()));
        return breite_ > vorher;
    }
    // Measures every line afresh, from the event loop on (a list emptied while its window is
    // destroyed is not touched again): a piece of lines at a time, the event loop running
    // between the pieces (a full protocol of 32 767 lines takes some 300 ms to measure).
    void allesNeu()
    {
        breite_ = 0;
        gemessen_ = 0;
        if (!laeuft_) {
            laeuft_ = true;
            QTimer::singleShot(0, this, [this] { weiter(); });
        }
    }
    void weiter()
    {
        const QAbstractItemModel* m = liste_->model();
        const int zeilen = m ? m->rowCount() : 0;
        const int bis = std::min(zeilen, gemessen_ + kStueck);
        if (miss(gemessen_, bis - 1))
            liste_->doItemsLayout();
        gemessen_ = bis;
        laeuft_ = gemessen_ < zeilen;
        if (laeuft_)
            QTimer::singleShot(0, this, [this] { weiter(); });
    }

protected:
    // Another font gives the lines other widths. The list's own events all go on: the
    // delegate's filter is for editors and would take the list's keys (Escape, Enter).
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != liste_)
            return QStyledItemDelegate::eventFilter(o, e);
        if (e->type() == QEvent::FontChange)
            allesNeu();
        return false;
    }

private:
    static constexpr int kStueck = 2048;
    QListView* liste_;
    int breite_ = 0;     // of the widest line's text, in pixels
    int gemessen_ = 0;   // the lines before this one are measured
    bool laeuft_ = false;
};

} // namespace

void zeigeGanzeZeilen(QListView* liste)
{
    auto* d = new GanzeZeilenDelegate(liste);
    liste->setItemDelegate(d);
    liste->setTextElideMode(Qt::ElideNone);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QAbstractItemModel* m = liste->model();
    if (!m)
        return;
    // The view lays its lines out after these signals, with the width measured here.
    QObject::connect(m, &QAbstractItemModel::rowsInserted, d,
                     [d](const QModelIndex&, int von, int bis) { d->miss(von, bis); });
    QObject::connect(m, &QAbstractItemModel::dataChanged, d, [d, liste](const QModelIndex& a, const QModelIndex& b) {
        if (d->miss(a.row(), b.row()))
            liste->doItemsLayout();
    });
    QObject::connect(m, &QAbstractItemModel::modelReset, d, [d] { d->allesNeu(); });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, d, [d] { d->allesNeu(); });
    d->weiter();
}

} // namespace uibase
