#pragma once
#include "reports/Teileformular.h"
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace reports {

// The tooltip of a computed row without its article: why it has none, and that it asks for one.
QString ohneArtikelHinweis(const FormZeile& z);

// The parts form "Bauteile Formular": one row per bill-of-materials position (label, article
// choice, quantity, "+") in a scrolling area; "OK" is the only way out. The rows are built on a
// zero-delay single shot after the form appears; the logic is Teileformular.
class FormPreise : public QDialog {
    Q_OBJECT
public:
    explicit FormPreise(QWidget* parent = nullptr);

    Teileformular logik;
    struct ZeilenWidgets {
        QLabel* label = nullptr;
        QComboBox* combo = nullptr;
        QLineEdit* menge = nullptr;
        QPushButton* plus = nullptr;
    };
    std::vector<ZeilenWidgets> widgets;
    QScrollArea* scroll = nullptr;
    QWidget* Picture1 = nullptr;
    QPushButton* Command2 = nullptr;   // "OK"
    QPushButton* Command4 = nullptr;   // "Drucken": the order list as "OK" would save it

    // The build (first tick); public for tests that drive the form without an event loop.
    void baue();
    // "OK".
    void bestaetige();
    // "Drucken".
    void drucke();

signals:
    void aufgebaut();

public slots:
    void reject() override {}   // Escape and the system menu do not close the form

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void zeigeZeile(int k);
    void zeigeHinweis(int k);
    void legeZeileAn(int k);
    bool gestartet_ = false;
    bool fertig_ = false;
};

// Makes the form the interpreter's "@Stueckliste" window (modal).
void installiereFormPreise();

} // namespace reports
