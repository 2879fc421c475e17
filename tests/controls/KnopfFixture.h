/*
 * Gives a test a freshly made button whose signals are written into two text lists, and helpers
 * that feed it synthetic input and read back its drawn pixels. SetUp makes the button, connects
 * the recorders and empties both lists, so a test starts with clean records. Input goes through
 * QApplication::sendEvent, which returns only after delivery, so the lists can be compared right
 * after a helper call. Some tests call SetUp again inside a loop to start over with a new button.
 */
#pragma once
#include "QtDruck.h"
#include "controls/CoolCommand.h"
#include "controls/PropertyStore.h"
#include "controls/Farben.h"
#include "controls/Schriften.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace knopftest {

// A 100 x 30 button read from an empty bag (every default), with its events recorded as
// "Name(arguments)" in the order the host receives them.
class KnopfFixture : public ::testing::Test {
protected:
    // On a repeated call the assignment to k destroys the previous button, and its connections go
    // with it. beimDruecken is not reset here.
    void SetUp() override
    {
        k = std::make_unique<controls::CoolCommand>();
        k->resize(100, 30);
        k->show();   // sizes take effect on a shown widget
        controls::PropertyStore leer;
        // Read before the recorders are connected, so whatever loading the defaults signals stays
        // out of the lists.
        k->readProperties(leer);
        using K = controls::CoolCommand;
        QObject::connect(k.get(), &K::Click, &kontext, [this] { merke("Click"); });
        QObject::connect(k.get(), &K::DblClick, &kontext, [this] { merke("DblClick"); });
        QObject::connect(k.get(), &K::MouseMove, &kontext,
                         [this](int16_t& b, int16_t& s, float& x, float& y) { maus("MouseMove", b, s, x, y); });
        QObject::connect(k.get(), &K::MouseDown, &kontext, [this](int16_t& b, int16_t& s, float& x, float& y) {
            maus("MouseDown", b, s, x, y);
            // Written after the record is made, so the list shows the button that was pressed and
            // the control gets the replaced one.
            if (beimDruecken)
                b = *beimDruecken;
        });
        QObject::connect(k.get(), &K::MouseUp, &kontext,
                         [this](int16_t& b, int16_t& s, float& x, float& y) { maus("MouseUp", b, s, x, y); });
        QObject::connect(k.get(), &K::KeyDown, &kontext, [this](int16_t& c, int16_t& s) {
            merke(QStringLiteral("KeyDown(%1,%2)").arg(c).arg(s));
        });
        QObject::connect(k.get(), &K::KeyPress, &kontext,
                         [this](int16_t& a) { merke(QStringLiteral("KeyPress(%1)").arg(a)); });
        QObject::connect(k.get(), &K::KeyUp, &kontext, [this](int16_t& c, int16_t& s) {
            merke(QStringLiteral("KeyUp(%1,%2)").arg(c).arg(s));
        });
        QObject::connect(k.get(), &K::PropertyChanged, &kontext, [this](const QString& n) { marken << n; });
        // Removes the default caption so that the face carries no text. This marks "Caption" as
        // changed, which is why the lists are emptied afterwards.
        k->setCaption(QString());
        ereignisse.clear();
        marken.clear();
    }

    void merke(const QString& s) { ereignisse << s; }
    void maus(const char* name, int16_t b, int16_t s, float x, float y)
    {
        // Floats print in their shortest form: 100.5 and 30 give "MouseMove(0,0,100.5,30)", and a
        // whole 10 gives "10".
        merke(QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y));
    }

    // Mouse events as the window system delivers them to the button.
    void sende(QEvent::Type typ, QPointF p, Qt::MouseButton knopf = Qt::NoButton, Qt::MouseButtons gehalten = {})
    {
        QMouseEvent e(typ, p, k->mapToGlobal(p), knopf, gehalten, Qt::NoModifier);
        QApplication::sendEvent(k.get(), &e);
    }
    void bewege(QPointF p, Qt::MouseButtons gehalten = {}) { sende(QEvent::MouseMove, p, Qt::NoButton, gehalten); }
    void druecke(QPointF p, Qt::MouseButton b = Qt::LeftButton) { sende(QEvent::MouseButtonPress, p, b, b); }
    // The set of held buttons is empty here because Qt no longer counts the released button as
    // held.
    void lasse(QPointF p, Qt::MouseButton b = Qt::LeftButton) { sende(QEvent::MouseButtonRelease, p, b, {}); }
    void verlasse()
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(k.get(), &e);
    }
    void taste(int qtTaste, const QString& text)
    {
        QKeyEvent runter(QEvent::KeyPress, qtTaste, Qt::NoModifier, text);
        QApplication::sendEvent(k.get(), &runter);
        QKeyEvent hoch(QEvent::KeyRelease, qtTaste, Qt::NoModifier, text);
        QApplication::sendEvent(k.get(), &hoch);
    }

    // Drops the alpha byte, as rgb() does, so that the two can be compared directly.
    QRgb pixel(int x, int y) const { return k->flaeche().pixel(x, y) & 0xFFFFFF; }
    static QRgb rgb(int32_t farbe) { return controls::qFarbe(farbe).rgb() & 0xFFFFFF; }
    static QRgb knopfFlaeche() { return rgb(static_cast<int32_t>(0x8000000Fu)); }

    std::unique_ptr<controls::CoolCommand> k;
    QStringList ereignisse;
    QStringList marken;
    std::optional<int16_t> beimDruecken;
    // Declared last and so destroyed first: its connections are cut before the lists and the
    // button go, and no late signal can write into a dead list.
    QObject kontext;
};

} // namespace knopftest
