/*
 * Builds the access-data dialog, joins its fields and buttons to the logic object, and registers
 * the net windows as services. Typing and clicks change only logik_ first; zeigeLogik then copies
 * its state back into the fields and the save button. installiereNetzFenster has to run before
 * anyone calls the services it fills, which lie in two tables: uibase's and the one that dienste()
 * finds here.
 */
#include "Zugang.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "uibase/Styler.h"
#include "net/NetState.h"
#include "HTTPDownloader.h"
#include "PoolEditor.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace net {

Zugang::Zugang(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Zugang"));
    setWindowTitle(QStringLiteral("Zugangsdaten Webserver"));
    setFixedSize(420, 132);

    Label1[0] = new QLabel(QStringLiteral("WebPfad"), this);
    Label1[0]->setGeometry(12, 16, 80, 22);
    Text1[0] = new QLineEdit(this);
    Text1[0]->setGeometry(96, 14, 312, 24);
    Label1[2] = new QLabel(QStringLiteral("WebFolder"), this);
    Label1[2]->setGeometry(12, 50, 80, 22);
    Text1[2] = new QLineEdit(this);
    Text1[2]->setGeometry(96, 48, 312, 24);

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setGeometry(96, 90, 96, 28);
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("speichern"), this);
    Command2->setGeometry(204, 90, 96, 28);
    Command3 = new QPushButton(QStringLiteral("Reset"), this);
    Command3->setGeometry(312, 90, 96, 28);

    logik_.Form_Load();
    zeigeLogik();

    // Element 1 of Text1 stays null, so both loops name 0 and 2 instead of running through the
    // array.
    for (int i : {0, 2}) {
        // textEdited fires for the user's typing but not for setText, so zeigeLogik can write into
        // a field without coming back here.
        connect(Text1[static_cast<size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            logik_.setzeText(i, t);
            zeigeLogik();
        });
    }
    // The one place that runs the logic's Command1_Click; closing the window by other means passes
    // it by.
    connect(Command1, &QPushButton::clicked, this, [this] {
        logik_.Command1_Click();
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        logik_.Command2_Click();
        zeigeLogik();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        logik_.Command3_Click();
        zeigeLogik();
    });
    uibase::setzeFormFarben(this);
}

void Zugang::zeigeLogik()
{
    for (int i : {0, 2}) {
        QLineEdit* feld = Text1[static_cast<size_t>(i)];
        // Just after typing, field and logic normally agree and the text is left alone; an
        // unconditional setText would throw the cursor to the end at each keystroke.
        if (feld->text() != logik_.text(i))
            feld->setText(logik_.text(i));
    }
    Command2->setVisible(logik_.speichernSichtbar());
}

void zeigZugang()
{
    // A new dialog each time, so its logic runs Form_Load again and nothing typed into an earlier
    // one's fields is carried over by the window.
    Zugang d(uibase::state().Hauptfenster);
    uibase::zentriereForm(&d);
    d.exec();
}

void installiereNetzFenster()
{
    uibase::dienste().zeigZugang = [] { zeigZugang(); };
    dienste().zeigDownloader = [] { zeigDownloader(); };
    uibase::dienste().zeigPoolEditor = [] { zeigPoolEditor(); };
    dienste().fensterListe = [] {
        std::vector<FensterEintrag> liste;
        const qint64 thread = static_cast<qint64>(reinterpret_cast<quintptr>(QThread::currentThreadId()));
        const qint64 prozess = QCoreApplication::applicationPid();
        // Widgets live in the GUI thread, so one thread id and one process id, taken once per
        // call, serve for all entries.
        for (QWidget* w : QApplication::topLevelWidgets())
            liste.push_back({reinterpret_cast<quintptr>(w), w->windowTitle(),
                             QString::fromLatin1(w->metaObject()->className()), thread, prozess});
        return liste;
    };
}

} // namespace net
