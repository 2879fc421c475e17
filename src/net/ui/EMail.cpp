/*
 * Builds the mail dialog and moves its contents to and from an EMailLogik, which does the sending.
 * The constructor loads the account, lets the logic's Form_Load prepare the fields and shows them
 * with zeige. A click on Command2 takes the boxes back with uebernimm and runs the send, which
 * reports its progress through zeigSenden. Events run during that send, so Command2_Click and
 * reject first ask the logic whether one is under way. installiereEMail hooks the dialog into the
 * protocol window and the roof menu.
 */
#include "EMail.h"
#include "Platzierung.h"
#include "uibase/Styler.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/ui/FProt.h"
#include "project/DachMenue.h"
#include "project/ProjectState.h"
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace net {

EMail::EMail(int16_t modus, int32_t projekt, int32_t dach, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EMail"));
    setWindowTitle(QStringLiteral("EMail versenden"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size cuts off part of the form: Text2 starts at 5400 and Shape1 at 5640, right of
    // the width of 5355; List1 (4545) and Command1 (4635) start below the height of 4500.
    setFixedSize(tw(0, 0, 5355, 4500).size());
    setModal(true);

    Label4 = platziere(new QLabel(QStringLiteral("An:"), this), "Label4", tw(480, 90, 735, 330));
    Text1 = platziere(new QLineEdit(this), "Text1", tw(1680, 90, 3615, 285));
    // Labels a little wider and taller than designed: our font is wider than the design's.
    Label1 = platziere(new QLabel(QStringLiteral("Absender:"), this), "Label1", tw(480, 450, 1150, 285));
    Text4 = platziere(new QLineEdit(this), "Text4", tw(1680, 405, 3615, 285));
    Text2 = platziere(new QLineEdit(this), "Text2", tw(5400, 405, 2415, 285));
    Label2 = platziere(new QLabel(QStringLiteral("Dächer die gesendet werden sollen:"), this), "Label2",
                       tw(480, 855, 1150, 1300));
    Label2->setWordWrap(true);
    List3 = platziere(new QListWidget(this), "List3", tw(1680, 765, 3615, 1410));
    Check1 = platziere(new QCheckBox(QStringLiteral("Protokoll absenden"), this), "Check1", tw(1680, 2205, 3615, 240));
    Label3 = platziere(new QLabel(QStringLiteral("Text:"), this), "Label3", tw(480, 2475, 615, 330));
    Text3 = platziere(new QPlainTextEdit(this), "Text3", tw(1680, 2475, 3615, 735));
    List2 = platziere(new QListWidget(this), "List2", tw(1680, 3240, 3675, 840));
    Command2 = platziere(new QPushButton(QStringLiteral("Send EMail"), this), "Command2", tw(120, 3375, 1365, 420));
    Shape1 = platziere(new QFrame(this), "Shape1", tw(5640, 3105, 1815, 195));
    List1 = platziere(new QListWidget(this), "List1", tw(180, 4545, 6360, 6495));
    Command1 = platziere(new QPushButton(QStringLiteral("Get Infos"), this), "Command1", tw(600, 4635, 1230, 285));
    // Push buttons in a QDialog are auto-default, so Enter in one of the line edits would
    // otherwise click one of them and could send the mail.
    Command2->setAutoDefault(false);
    Command1->setAutoDefault(false);

    connect(Command2, &QPushButton::clicked, this, &EMail::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &EMail::Command1_Click);

    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    uibase::zentriereForm(this);
    QString fehler;
    logik_.konto = ladeMailKonto(&fehler);
    // A failure to load the account is only logged; the dialog opens all the same, with whatever
    // ladeMailKonto returned.
    if (!fehler.isEmpty())
        schreibProt(QStringLiteral("F:EMail Konto ") + mailKontoDatei() + QLatin1Char(' ') + fehler);
    logik_.Form_Load(modus, projekt, dach);
    zeige();
}

// List3 is rebuilt in the order of the logic's list, so row i is entry i; uebernimm relies on
// that. Text3 is not filled here, since the message only goes from the box into the logic.
void EMail::zeige()
{
    Text1->setText(logik_.Text1);
    Text2->setText(logik_.Text2);
    Text4->setText(logik_.Text4);
    Check1->setChecked(logik_.Check1);
    List3->clear();
    for (const EMailLogik::Dachzeile& z : std::as_const(logik_.List3)) {
        auto* e = new QListWidgetItem(z.datei, List3);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unticked ones need
        // theirs set too.
        e->setCheckState(z.gehakt ? Qt::Checked : Qt::Unchecked);
    }
}

void EMail::uebernimm()
{
    logik_.Text1 = Text1->text();
    logik_.Text2 = Text2->text();
    logik_.Text3 = Text3->toPlainText();
    logik_.Text4 = Text4->text();
    logik_.Check1 = Check1->isChecked();
    for (int i = 0; i < List3->count() && i < logik_.List3.size(); ++i)
        logik_.List3[i].gehakt = List3->item(i)->checkState() == Qt::Checked;
}

void EMail::Command2_Click()
{
    // The events run while the mail goes out: this click is the STOP of the send under way.
    if (logik_.sendet()) {
        logik_.stop();
        // Stays off until the outer Command2_Click, still inside the logic's send, returns and
        // enables it again; a click can thus ask for the stop only once per send.
        Command2->setEnabled(false);
        return;
    }
    uebernimm();
    // Marks where this send's event lines begin. With 3 lines before and 5 after, the loop below
    // adds indexes 3 and 4, and the lines of an earlier try do not appear twice.
    const qsizetype vorher = logik_.List2.size();
    // The send under way as a line of the event list, with its share.
    QListWidgetItem* sendet = nullptr;
    // The list item is made at the first progress report, and the button turns to STOP only then.
    logik_.zeigSenden = [this, &sendet](const QString& text) {
        if (!sendet)
            sendet = new QListWidgetItem(List2);
        sendet->setText(text);
        List2->scrollToItem(sendet);
        Command2->setText(QStringLiteral("STOP"));
    };
    const bool gesendet = logik_.Command2_Click();
    // The callback refers to the local variable sendet, so it must be gone before this method
    // returns.
    logik_.zeigSenden = nullptr;
    // Deleting the item also takes it out of List2; it is still null when no progress was
    // reported.
    delete sendet;
    Command2->setText(QStringLiteral("Send EMail"));
    Command2->setEnabled(true);
    for (qsizetype i = vorher; i < logik_.List2.size(); ++i)
        List2->addItem(logik_.List2[i]);
    // Only a sent mail closes the dialog. After a failure or a stop it stays open with the event
    // lines, and the user can send again.
    if (gesendet)
        accept();
}

// QDialog leads both Esc and the close box here. During a send the request is dropped, not
// remembered, because closing would hide the STOP button while the mail still goes out.
void EMail::reject()
{
    if (!logik_.sendet())
        QDialog::reject();
}

void EMail::Command1_Click()
{
    logik_.Command1_Click();
    List1->clear();
    List1->addItems(logik_.List1);
}

void installiereEMail(QWidget* hauptfenster)
{
    // The hooks below keep this lambda beyond the call. The QPointer becomes null when the main
    // window is destroyed, and the dialog then opens without a parent instead of using a dead
    // pointer.
    QPointer<QWidget> fenster(hauptfenster);
    const auto zeig = [fenster](int modus) {
        EMailModus() = static_cast<int16_t>(modus);
        // Project and roof numbers are read at each opening, so the dialog gets the roof that is
        // current then.
        const auto& s = project::state();
        EMail e(EMailModus(), s.projekt.Projektnummer, s.dach.DachNummer, fenster);
        e.exec();
    };
    FProt::perEMailSenden() = [zeig] { zeig(2); };
    project::dachMenueDienste().zeigEMail = zeig;
}

} // namespace net
