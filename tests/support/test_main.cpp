// main() of every test executable: a QApplication (offscreen) and a private
// data folder, so that tests never touch the user's files.
#include "platform/async/guarded_application.h"
#include "platform/os/paths.h"
#include "tests/support/vigia_dialogos.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir dataDir;
    qputenv("ZANTREL_DATA_DIR", dataDir.path().toUtf8());
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // As in the program: errors escaping event handlers go to the error zone.
    GuardedApplication app(argc, argv);
    os::Paths::setBaseDirForTesting(dataDir.path());
    ::testing::InitGoogleTest(&argc, argv);
    vigia_dialogos::instalar();
    return RUN_ALL_TESTS();
}
