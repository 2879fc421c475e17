/*
 * Keeps entries, selected position and shown text in step for the views: leeren and setzeText
 * raise anzeigeGeaendert but not gewaehlt, while waehle stores position and text before either
 * signal, so a slot already reads the new state.
 */
#include "Auswahlliste.h"

namespace mounting {

int Auswahlliste::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(eintraege_.size());
}

QVariant Auswahlliste::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= eintraege_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return eintraege_[index.row()];
    return {};
}

void Auswahlliste::leeren()
{
    beginResetModel();
    eintraege_.clear();
    endResetModel();
    index_ = -1;
    text_.clear();
    emit anzeigeGeaendert();
}

void Auswahlliste::hinzufuegen(const QString& eintrag)
{
    // The old size is the new row's number: with 3 entries, row 3 is announced before the append.
    const int n = static_cast<int>(eintraege_.size());
    beginInsertRows(QModelIndex(), n, n);
    eintraege_.append(eintrag);
    endInsertRows();
}

void Auswahlliste::setzeText(const QString& text)
{
    index_ = -1;
    text_ = text;
    emit anzeigeGeaendert();
}

void Auswahlliste::waehle(int32_t i)
{
    if (i < 0 || i >= anzahl())
        return;
    index_ = i;
    text_ = eintraege_[i];
    emit anzeigeGeaendert();
    emit gewaehlt(i);
}

} // namespace mounting
