#pragma once
#include <QAbstractListModel>
#include <QStringList>
#include <cstdint>

namespace mounting {

// The content of one drop-down or list box of the mounting dialogs: its entries, the selected
// position and the text it shows. The dialog's combo box shows this model and follows its
// signals, so the logic behind the lists runs and is tested without widgets.
class Auswahlliste : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const QStringList& eintraege() const { return eintraege_; }
    int32_t anzahl() const { return static_cast<int32_t>(eintraege_.size()); }
    QString eintrag(int32_t i) const { return eintraege_.value(i); }
    // Selected position, -1 for none.
    int32_t listIndex() const { return index_; }
    // The shown text: the selected entry, or what was set with setzeText.
    QString text() const { return text_; }

    // Empties the list; nothing is selected and the text is empty. No selection event.
    void leeren();
    void hinzufuegen(const QString& eintrag);
    // Shows a text of its own (the placeholder "Auswahl.."): no entry stays selected.
    void setzeText(const QString& text);
    // Selects entry i as a click would and raises gewaehlt; a position outside the list
    // selects nothing and raises nothing.
    void waehle(int32_t i);

signals:
    // The list's own selection event (the click of a drop-down list).
    void gewaehlt(int index);
    // The selected position or the shown text changed; the view follows.
    void anzeigeGeaendert();

private:
    QStringList eintraege_;
    int32_t index_ = -1;
    QString text_;
};

} // namespace mounting
