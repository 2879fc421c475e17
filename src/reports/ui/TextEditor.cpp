/*
 * Lets the user edit three texts of the plan window and insert entries from two lists. The
 * constructor fetches the texts from the plan's boxes and fills the lists; a click on an entry
 * goes to fuegeEin(), which writes into the box that eventFilter() last saw receive the focus.
 * done() carries the texts back once, so the plan window must outlive the dialog.
 */
#include "TextEditor.h"
#include "BlueForm.h"
#include "uibase/Styler.h"
#include "reports/PlanTextfeld.h"
#include "reports/Textvariablen.h"
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace reports {

TextEditor::TextEditor(BlueForm* plan) : QDialog(plan), plan_(plan)
{
    setObjectName(QStringLiteral("TextEditor"));
    setWindowTitle(QStringLiteral("Texte bearbeiten"));
    setFixedSize(11235 / 15, 6750 / 15);
    for (int i = 0; i < 3; ++i) {
        auto* t = new QPlainTextEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The boxes stand at 9, 108 and 207 pixels from the top, each 97 high, which leaves a gap
        // of 2 between them.
        t->setGeometry(120 / 15, (135 + 1485 * i) / 15, 5300 / 15, 1455 / 15);
        // Only the text boxes are watched: a click into a list takes the focus away but leaves
        // aktuell on the box to insert into.
        t->installEventFilter(this);
        Text1[static_cast<size_t>(i)] = t;
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new QListWidget(this);
        l->setObjectName(QStringLiteral("List1_%1").arg(i));
        l->setGeometry((5520 + 2880 * i) / 15, 135 / 15, 2775 / 15, 6465 / 15 - 20);
        connect(l, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { fuegeEin(e->text()); });
        List1[static_cast<size_t>(i)] = l;
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(240 / 15, 6435 / 15 - 20, 855 / 15, 240 / 15 + 4);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    uibase::setzeFormFarben(this, 0);
    uibase::machCheckboxLabels(this);
    fuelleTextVariablen([this](const QString& t) { List1[0]->addItem(t); });
    // The labelled forms move into the second list, last first.
    for (int k = List1[0]->count() - 1; k >= 0; --k)
        if (!List1[0]->item(k)->text().startsWith(QLatin1Char('#')))
            List1[1]->addItem(List1[0]->takeItem(k));
    aktuell = 0;
    for (size_t i = 0; i < 3; ++i) {
        QString t = prephin(plan_->Text10[i]->text());
        Text1[i]->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

bool TextEditor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        for (int i = 0; i < 3; ++i)
            if (o == Text1[static_cast<size_t>(i)])
                aktuell = i;
    return QDialog::eventFilter(o, e);
}

void TextEditor::fuegeEin(const QString& eintrag)
{
    QPlainTextEdit* box = Text1[static_cast<size_t>(aktuell)];
    const int p = box->textCursor().position();
    const QString alt = box->toPlainText();
    // setPlainText() replaces the whole content and puts the caret at the start, hence the old
    // position taken beforehand. With "ab", the caret at 1 and the entry "#X" the box holds "a #X
    // b" and the caret goes to 1 + 2 + 2 = 5, just before the "b".
    box->setPlainText(alt.left(p) + QStringLiteral(" ") + eintrag + QStringLiteral(" ") + alt.mid(p));
    // The caret behind the inserted entry's trailing blank.
    QTextCursor c = box->textCursor();
    c.setPosition(p + static_cast<int>(eintrag.size()) + 2);
    box->setTextCursor(c);
}

void TextEditor::done(int r)
{
    // "OK" and the close box alike give the texts back.
    if (!uebernommen_) {
        uebernommen_ = true;
        for (size_t i = 0; i < 3; ++i) {
            QString t = Text1[i]->toPlainText();
            // Mirrors the constructor in reverse order: the line breaks become CR LF first, then
            // prepher() runs.
            plan_->Text10[i]->setText(prepher(t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
        }
    }
    QDialog::done(r);
}

} // namespace reports
