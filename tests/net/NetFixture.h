#pragma once
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "common/HttpTestServer.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include "core/LangeArbeit.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QCoreApplication>
#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <tuple>

namespace nettest {

// The protocol's texts without their time ("hh:mm:ss ").
inline QStringList protTexte()
{
    QStringList t;
    for (const QString& z : core::protokoll().zeilen())
        t << z.mid(9);
    return t;
}

// A port on 127.0.0.1 where nothing listens.
inline quint16 geschlossenerPort()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    const quint16 p = s.serverPort();
    s.close();
    return p;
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

// Presses a button while a download's file is synced to the disk, as a user may while a large
// file is synced (the window's events run meanwhile): the file step seam, asked on the sync's
// own thread, has druecke run on the window's thread at the run's next pause and waits until it
// has run (a sync on the window's thread presses at once). The run's pauses let the events run
// and read STOP from stop. Gone, it leaves the seam and the run's
// services as they were at the start.
class DruckImSync {
public:
    explicit DruckImSync(std::function<void(DruckImSync&)> druecke) : druecke_(std::move(druecke))
    {
        core::resetLangeArbeitDienste();
        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        d.ereignisse = [] { QCoreApplication::processEvents(); };
        d.stopGedrueckt = [this] { return stop.load(); };
        platform::setFileStepFault([this](platform::FileStep schritt, const QString&) {
            if (schritt != platform::FileStep::Sync || gedrueckt)
                return 0;
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                druecke_(*this);
                gedrueckt = true;
                return 0;
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    druecke_(*this);
                    std::lock_guard<std::mutex> sperre(warten_);
                    gedrueckt = true;
                    gedruecktSignal_.notify_all();
                },
                Qt::QueuedConnection);
            std::unique_lock<std::mutex> sperre(warten_);
            gedruecktSignal_.wait(sperre, [this] { return gedrueckt.load(); });
            return 0;
        });
    }
    ~DruckImSync()
    {
        platform::setFileStepFault({});
        core::resetLangeArbeitDienste();
    }
    DruckImSync(const DruckImSync&) = delete;
    DruckImSync& operator=(const DruckImSync&) = delete;

    std::atomic<bool> stop{false};
    std::atomic<bool> gedrueckt{false};

private:
    std::function<void(DruckImSync&)> druecke_;
    std::mutex warten_;
    std::condition_variable gedruecktSignal_;
};

// Serves a server list (kopf, then one "File" line per file: name, stamp, content) under the
// product folder "produkt", and the files themselves.
inline void serviereServerliste(testsupport::HttpTestServer& server, const QByteArray& kopf,
                                const QList<std::tuple<QString, QString, QByteArray>>& dateien)
{
    QByteArray liste = kopf;
    for (const auto& [name, stempel, inhalt] : dateien) {
        liste += "File;" + name.toUtf8() + ";0;" + stempel.toUtf8() + ";" + QByteArray::number(inhalt.size()) + "\r\n";
        server.setze("/produkt/bauteile/" + name.toUtf8(), inhalt);
    }
    server.setze("/produkt/sliste.txt", liste);
}

// The file stamps of the pool's tests: before the reference stamp and after it.
inline const QString Alt = "201201011200";
inline const QString Neu = "201501011200";

// The pool's tests: no proxy, the pool's clock at a fixed time and file times read in UTC, both
// given back afterwards.
class PoolUhrTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
        net::setzePoolUhr([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        altTz = qgetenv("TZ");
        qputenv("TZ", "UTC0");
        tzset();
    }
    void TearDown() override
    {
        net::setzePoolUhr({});
        if (altTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", altTz);
        tzset();
        NetTest::TearDown();
    }

private:
    QByteArray altTz;
};

} // namespace nettest
