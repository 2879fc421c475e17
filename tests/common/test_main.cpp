#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The sanitizer runtime of this compiler follows the thread-local blocks of libraries loaded
// while the program runs (libjpeg through Qt's image plugin) by intercepting __tls_get_addr; at
// exit the leak check then reads a stale block of them and crashes ("Tracer caught signal 11"),
// depending only on where the program's parts lie in memory. Without the interception the leak
// check runs as before and finds the same leaks.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Tests run without a display and in the German locale unless a test sets another.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    // What the program records of its own work (platform/Eigenbestand.h) goes to a folder of this
    // test process, never to the user's own state folder.
    QTemporaryDir zustand;
    if (zustand.isValid())
        qputenv("XDG_STATE_HOME", QFile::encodeName(zustand.path()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
