/*
 * Works out where the program writes and where it reads its shipped data. The base folder is
 * settled once, under the mutex, and the writable subfolders are created each time they are asked
 * for. The assets folder is looked up afresh on every call.
 */
#include "platform/os/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace os {
namespace {
QMutex g_mutex;
QString g_base;
}  // namespace

QString Paths::ensure(const QString &dir) {
    QDir().mkpath(dir);
    return dir;
}

QString Paths::baseDir() {
    QMutexLocker lock(&g_mutex);
    // Once g_base is set the environment is not read again, so a later change to ZANTREL_DATA_DIR
    // has no effect.
    if (g_base.isEmpty()) {
        const QString env = qEnvironmentVariable("ZANTREL_DATA_DIR");
        if (!env.isEmpty()) {
            // Made absolute so that a later change of current folder does not move it.
            g_base = QDir(env).absolutePath();
        } else {
            QString loc = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            if (loc.isEmpty()) loc = QDir::homePath() + "/.local/share";
            g_base = loc + "/Zantrel";
        }
        QDir().mkpath(g_base);
    }
    return g_base;
}

void Paths::setBaseDirForTesting(const QString &dir) {
    QMutexLocker lock(&g_mutex);
    g_base = QDir(dir).absolutePath();
    QDir().mkpath(g_base);
}

QString Paths::databaseDir() { return ensure(baseDir() + "/databases"); }
QString Paths::logsDir() { return ensure(baseDir() + "/logs"); }
QString Paths::tempDir() { return ensure(baseDir() + "/temp"); }

QString Paths::assetsDir() {
    const QString env = qEnvironmentVariable("ZANTREL_ASSETS");
    if (!env.isEmpty()) return env;
    // applicationDirPath() needs an application object; before one exists, the lookup goes on to
    // the compiled-in folder.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + "/assets";
        if (QFileInfo(beside).isDir()) return beside;
    }
    return QStringLiteral(ZANTREL_ASSETS_DIR);
}

QString Paths::asset(const QString &relative) { return assetsDir() + "/" + relative; }

QString appVersion() { return QStringLiteral(ZANTREL_VERSION); }
QString appBuildNumber() { return QStringLiteral(ZANTREL_BUILD_NUMBER); }

}  // namespace os
