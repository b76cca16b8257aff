#include "libs/sondril/src/linux_device.h"

#include <QFile>
#include <QMutex>
#include <QRegularExpression>

namespace sondril {

namespace {
QMutex g_mutex;
QString g_root = QStringLiteral("/");

QString root() {
    QMutexLocker lock(&g_mutex);
    return g_root;
}

// Values the firmware uses for "not set".
bool placeholder(const QString &value) {
    static const QStringList junk = {"none", "to be filled by o.e.m.", "default string", "not specified",
                                     "system serial number", "00000000-0000-0000-0000-000000000000", "0"};
    return value.isEmpty() || junk.contains(value.toLower());
}
}  // namespace

void LinuxDevice::setRootForTesting(const QString &r) {
    QMutexLocker lock(&g_mutex);
    g_root = r.isEmpty() ? QStringLiteral("/") : r;
}

QString LinuxDevice::read(const QString &path) {
    try {
        QString full = root();
        if (!full.endsWith('/')) full += '/';
        full += path.startsWith('/') ? path.mid(1) : path;
        QFile f(full);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.read(1 << 20)).trimmed();
    } catch (...) {
        return QString();
    }
}

QString LinuxDevice::serial() {
    for (const char *p : {"/sys/class/dmi/id/product_uuid", "/sys/class/dmi/id/product_serial",
                          "/sys/class/dmi/id/board_serial"}) {
        QString v = read(QString::fromLatin1(p));
        if (!placeholder(v)) return v;
    }
    QString id = read(QStringLiteral("/etc/machine-id"));
    if (id.isEmpty()) id = read(QStringLiteral("/var/lib/dbus/machine-id"));
    return id;
}

QString LinuxDevice::manufacturer() { return read(QStringLiteral("/sys/class/dmi/id/sys_vendor")); }
QString LinuxDevice::boardVendor() { return read(QStringLiteral("/sys/class/dmi/id/board_vendor")); }
QString LinuxDevice::boardName() { return read(QStringLiteral("/sys/class/dmi/id/board_name")); }

QString LinuxDevice::processor() {
    const QString info = read(QStringLiteral("/proc/cpuinfo"));
    for (const QString &line : info.split('\n')) {
        if (line.startsWith(QStringLiteral("model name"))) {
            int colon = line.indexOf(':');
            if (colon >= 0) return line.mid(colon + 1).trimmed();
        }
    }
    return QString();
}

qint64 LinuxDevice::memoryMegabytes() {
    const QString info = read(QStringLiteral("/proc/meminfo"));
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+)\\s*kB"),
                                          QRegularExpression::MultilineOption);
    auto m = total.match(info);
    if (!m.hasMatch()) return 0;
    return m.captured(1).toLongLong() / 1024;
}

}  // namespace sondril
