/*
 * Lets the user pick a power class for a component and, in a second window, build a list of
 * classes from a start, an end and a step. The first window is a view on a selection object:
 * option buttons report to it, and the action buttons ask it to apply the class. The second
 * recomputes its list whenever one of the three inputs loses the focus. Its result leaves through
 * the library state, not through a return value, so the caller reads it there after the window has
 * closed.
 */
#include "LeistungFenster.h"
#include "uibase/Dialoghilfen.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "library/LibraryState.h"
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace app {

namespace {

// A label that selects its option button when clicked.
class OptionLabel : public QLabel {
public:
    OptionLabel(const QString& text, QRadioButton* option, QWidget* eltern) : QLabel(text, eltern), option_(option) {}

protected:
    // Checking the button goes through its group, which unchecks the previous one and reports the
    // choice just as a click on the button itself does.
    void mousePressEvent(QMouseEvent*) override { option_->setChecked(true); }

private:
    // Not owned: button and label are both children of the dialog.
    QRadioButton* option_;
};

} // namespace

// Builds the frame of the window. The grid for the classes stays empty until SetBauteil knows the
// component.
LeistungFenster::LeistungFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Leistung"));
    setWindowTitle(QStringLiteral("Leistungsklasse Auswahl"));
    Label1 = new QLabel(QStringLiteral("Folgende Leistungen stehen für das ausgewählte Modul zur Verfügung:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    optionen = new QButtonGroup(this);
    static const char* const texte[4] = {"übernehmen für dieses Modul", "übernehmen für gesamte Gruppe",
                                         "übernehmen für ganzes Dach", "Abbruch"};
    auto* knoepfe = new QVBoxLayout;
    for (int k = 0; k < 4; ++k) {
        Command1[static_cast<size_t>(k)] = uibase::dialogKnopf(QString::fromUtf8(texte[k]), QStringLiteral("Command1(%1)").arg(k), this);
        connect(Command1[static_cast<size_t>(k)], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        knoepfe->addWidget(Command1[static_cast<size_t>(k)]);
    }
    knoepfe->addStretch();
    klassen_ = new QGridLayout;
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(klassen_, 1);
    mitte->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(mitte, 1);
    layout->addWidget(Label2);
    // A change of class toggles two buttons, the old one off and the new one on. Only the one
    // switched on is passed on; its id is the index of the class.
    connect(optionen, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an)
            wahl_.waehle(id);
    });
    uibase::setzeFormFarben(this);
}

// Call it once per window, before it is shown: the options are appended to the grid, to the group
// and to both vectors.
void LeistungFenster::SetBauteil(int typ, int32_t nummer)
{
    wahl_.SetBauteil(typ, nummer);
    Label2->setText(wahl_.infoZeile());
    Command1[1]->setVisible(wahl_.gruppeUndDach());
    Command1[2]->setVisible(wahl_.gruppeUndDach());
    const QStringList klassen = wahl_.klassen();
    for (int i = 0; i < klassen.size(); ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        auto* l = new OptionLabel(klassen[i], o, this);
        l->setObjectName(QStringLiteral("OLabel(%1)").arg(i));
        // The id, the grid row and the position in Option1 are all the same i; the toggle handler
        // and the preselection below depend on that.
        optionen->addButton(o, i);
        klassen_->addWidget(o, i, 0);
        klassen_->addWidget(l, i, 1);
        Option1.push_back(o);
        OLabel.push_back(l);
    }
    klassen_->setColumnStretch(1, 1);
    // The empty row below the last class takes the spare height and keeps the options together at
    // the top. With 3 classes in rows 0 to 2 this is row 3.
    klassen_->setRowStretch(static_cast<int>(klassen.size()), 1);
    // A negative value means no class to preselect. Checking the button also fires the toggle
    // handler, so the selection object learns the class as if the user had picked it.
    if (const int v = wahl_.vorwahl(); v >= 0)
        Option1[static_cast<size_t>(v)]->setChecked(true);
}

// The button numbers 0 to 2 go to the selection object as the scope: this module, its group or the
// whole roof. Number 3 leaves without applying.
void LeistungFenster::Command1_Click(int k)
{
    if (k == 3) {
        reject();
        return;
    }
    // Option1 is empty for a component without classes, so that is tested before its first button
    // is read.
    const library::LeistungsWahl::Ergebnis e = wahl_.uebernehmen(k, !Option1.empty() && Option1[0]->isChecked());
    // Message and closing are independent: the window may close after a message or stay open for
    // another choice.
    if (!e.meldung.isEmpty())
        uibase::dialogMeldung(e.meldung);
    if (e.schliessen)
        accept();
}

// Builds the three input rows with their start values and works out a first list from them.
LeistungenFenster::LeistungenFenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Leistungen"));
    setWindowTitle(QStringLiteral("Leistungen"));
    static const char* const namen[3] = {"ab", "bis", "Schritt"};
    static const char* const start[3] = {"200", "240", "5"};
    auto* felder = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        const auto u = static_cast<size_t>(i);
        felder->addWidget(new QLabel(QString::fromUtf8(namen[i]), this), i, 0);
        Text1[u] = new QLineEdit(QString::fromUtf8(start[i]), this);
        Text1[u]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[u]->setFixedWidth(70);
        // The fields have no handler of their own for leaving them; eventFilter watches them for
        // the dialog.
        Text1[u]->installEventFilter(this);
        Command3[u] = uibase::dialogKnopf(QStringLiteral("+5"), QStringLiteral("Command3(%1)").arg(i), this);
        Command4[u] = uibase::dialogKnopf(QStringLiteral("-5"), QStringLiteral("Command4(%1)").arg(i), this);
        connect(Command3[u], &QPushButton::clicked, this, [this, u] { Text1[u]->setText(library::schrittFeld(Text1[u]->text(), 5)); });
        connect(Command4[u], &QPushButton::clicked, this, [this, u] { Text1[u]->setText(library::schrittFeld(Text1[u]->text(), -5)); });
        felder->addWidget(Text1[u], i, 1);
        felder->addWidget(Command3[u], i, 2);
        felder->addWidget(Command4[u], i, 3);
    }
    felder->addWidget(new QLabel(QStringLiteral("ergibt"), this), 3, 0);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMinimumWidth(320);
    felder->addWidget(Text2, 3, 1, 1, 3);
    Command1 = uibase::dialogKnopf(QStringLiteral("übernehmen"), QStringLiteral("Command1"), this);
    Command2 = uibase::dialogKnopf(QStringLiteral("abbrechen"), QStringLiteral("Command2"), this);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Stored before accept(), so the list is there when exec() returns to the caller. The text
        // is taken as it stands in the field, including changes made by hand.
        library::state().LeistungenErgebnis = Text2->text();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        // The empty result tells the clone dialog to keep the list it has.
        library::state().LeistungenErgebnis.clear();
        reject();
    });
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Command1);
    unten->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addLayout(unten);
    uibase::setzeFormFarben(this);
    // Fills "ergibt" from the start values before any field has had the focus. It has to come
    // after Text2 exists.
    Text1_LostFocus(0);
}

bool LeistungenFenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        for (int i = 0; i < 3; ++i)
            if (o == Text1[static_cast<size_t>(i)])
                Text1_LostFocus(i);
    }
    // The event is passed on, because the field itself must still handle the loss of focus.
    return QDialog::eventFilter(o, e);
}

// Rebuilds the list from the three fields and overwrites "ergibt", along with anything typed
// there.
void LeistungenFenster::Text1_LostFocus(int f)
{
    // The end value depends on the start value, so it is corrected after a change of either; a new
    // step leaves it alone. This comes before the list is built, which reads the corrected value.
    if (f == 0 || f == 1)
        Text1[1]->setText(library::korrigiertesBis(Text1[0]->text(), Text1[1]->text()));
    const library::LeistungsListe l =
        library::baueLeistungsListe(Text1[0]->text(), Text1[1]->text(), Text1[2]->text());
    Text2->setText(l.text);
    if (l.zuViele)
        uibase::dialogMeldung(QStringLiteral("Bitte überprüfen Sie die Eingaben !"));
}

void zeigLeistung(int typ, int32_t nummer)
{
    LeistungFenster f(QApplication::activeWindow());
    // The options are in place before the window is centred and shown.
    f.SetBauteil(typ, nummer);
    uibase::zentriereFormMDI(&f);
    f.exec();
}

// The return value of exec() is not needed: the outcome lies in LeistungenErgebnis.
void zeigLeistungen()
{
    LeistungenFenster f(QApplication::activeWindow());
    uibase::zentriereFormMDI(&f);
    f.exec();
}

} // namespace app
