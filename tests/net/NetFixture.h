#pragma once
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "net/NetState.h"
#include "platform/Ui.h"
#include <QStringList>
#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace nettest {

// The protocol's texts without their time ("hh:mm:ss ").
inline QStringList protTexte()
{
    QStringList t;
    for (const QString& z : core::protokoll().zeilen())
        t << z.mid(9);
    return t;
}

// A scratch working folder, fresh exchange state, settings and protocol, scripted message boxes.
class NetTest : public ::testing::Test {
protected:
    void SetUp() override { frisch(); }
    void TearDown() override { frisch(); }
    static void frisch()
    {
        net::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
    }
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace nettest
