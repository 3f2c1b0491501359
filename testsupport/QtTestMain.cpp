// Shared main of the Qt test executables: offscreen platform by default, one
// QApplication for the whole run, and the numeric locale pinned to "C" the
// way the program pins it at start-up. The user's settings stores go to a
// temporary folder, so tests never read or write the tester's own settings.
#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir settings;
    if (!std::getenv("KELVISTA_SETTINGS_DIR"))
        setenv("KELVISTA_SETTINGS_DIR", settings.path().toLocal8Bit().constData(), 1);
    // The writable program folder (settings files) too; the shipped data is read where it is.
    if (!std::getenv("KELVISTA_PROGRAM_DIR"))
        setenv("KELVISTA_PROGRAM_DIR", settings.path().toLocal8Bit().constData(), 1);
    if (!std::getenv("XDG_CONFIG_HOME"))
        setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
