#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "Texte bearbeiten": the plan window's three free texts as lines with real line breaks, the
// text variables and their labelled forms to insert at the caret of the box last focused.
// Modal, made afresh for each opening; closing (by "OK" or the close box) gives the texts back
// to the plan window's boxes Text10(0..2).
namespace reports {

class BlueForm;

class TextEditor : public QDialog {
public:
    explicit TextEditor(BlueForm* plan);

    // Inserts " entry " at the caret of the current box; nothing is removed.
    void fuegeEin(const QString& eintrag);

    std::array<QPlainTextEdit*, 3> Text1{};
    std::array<QListWidget*, 2> List1{};
    QPushButton* Command1 = nullptr;
    int aktuell = 0;   // the box that last had the focus

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    BlueForm* plan_;
    bool uebernommen_ = false;
};

} // namespace reports
