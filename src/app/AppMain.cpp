#include "AppMain.h"
#include "platform/ui/QtUi.h"
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>

int runTegrion(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tegrion"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    platform::QtUi ui;
    platform::setUi(&ui);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Tegrion 4.0.12"));
    auto* label = new QLabel(QStringLiteral("Tegrion – Planung von Photovoltaik-Anlagen"), &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(1280, 800);
    w.show();
    const int rc = app.exec();
    platform::setUi(nullptr);
    return rc;
}
