/*
 * Shows the project's fields as a column of captioned text boxes and passes the buttons on to
 * logik_, which holds the texts and decides whether the dialog may close. Both OK and the wind and
 * snow zone button run in the same order: nimmFelder copies the boxes into logik_, logik_ acts,
 * and zeigeFelder writes the texts back. Cancelling goes through reject and takes over no typed
 * text.
 */
#include "ProjektDialog.h"
#include "uibase/Styler.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

// Appends the index in brackets: the name Text1 with index 3 gives Text1(3).
QString steuerName(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

} // namespace

ProjektDialog::ProjektDialog(QWidget* parent) : QDialog(parent)
{
    using project::ProjektDialogLogik;
    // Loaded before the widgets are made, because the title and the lock on the number are read
    // from it.
    logik_.laden();
    setWindowTitle(logik_.titel);
    setObjectName(QStringLiteral("neuesprojekt"));

    auto* spalte = new QVBoxLayout(this);
    auto* gitter = new QGridLayout;
    gitter->setHorizontalSpacing(8);
    gitter->setVerticalSpacing(4);
    for (int i = 0; i < ProjektDialogLogik::AnzahlFelder; ++i) {
        Label1[i] = new QLabel(ProjektDialogLogik::beschriftung(i), this);
        Label1[i]->setObjectName(steuerName("Label1", i));
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(steuerName("Text1", i));
        Text1[i]->setMinimumWidth(260);
        Label1[i]->setBuddy(Text1[i]);
        gitter->addWidget(Label1[i], i, 0);
        gitter->addWidget(Text1[i], i, 1);
    }
    // The number names the project's folder: an edited project keeps it.
    Text1[0]->setReadOnly(!logik_.nummerAenderbar());
    spalte->addLayout(gitter);

    auto* knoepfe = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("Wind und Schneezonen..."), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Abbruch"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    knoepfe->addWidget(Command3);
    knoepfe->addStretch();
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    spalte->addLayout(knoepfe);

    zeigeFelder();

    connect(Command1, &QPushButton::clicked, this, [this] {
        nimmFelder();
        // The result is kept while the boxes are redrawn, so texts changed by ok() show even when
        // the dialog stays open.
        const bool schliessen = logik_.ok();
        zeigeFelder();
        if (schliessen)
            accept();
    });
    connect(Command2, &QPushButton::clicked, this, &ProjektDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] {
        // Without this step zeigeFelder would put the former texts back over what was typed.
        nimmFelder();
        logik_.windUndSchneezonen();
        zeigeFelder();
    });

    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    adjustSize();
    uibase::zentriereFormMDI(this);
}

void ProjektDialog::reject()
{
    logik_.abbruch();
    QDialog::reject();
}

void ProjektDialog::zeigeFelder()
{
    // Equal texts are skipped because setText would move the cursor and clear the undo history.
    for (size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i]->text() != logik_.Text1[i])
            Text1[i]->setText(logik_.Text1[i]);
}

void ProjektDialog::nimmFelder()
{
    for (size_t i = 0; i < Text1.size(); ++i)
        logik_.Text1[i] = Text1[i]->text();
}

void zeigProjektDialog(QWidget* parent)
{
    ProjektDialog d(parent);
    d.exec();
}

} // namespace app
