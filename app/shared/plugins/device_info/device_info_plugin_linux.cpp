/*
 * Describes the machine and the running program with values from sondril::LinuxDevice and
 * os::appVersion(). The public queries pass through guarded(), directly or by way of device(),
 * which keeps the interface's promise not to throw.
 */
#include "app/shared/plugins/device_info/device_info_plugin_linux.h"

#include "app/shared/extensions/string_extensions.h"
#include "libs/sondril/src/linux_device.h"
#include "platform/os/paths.h"

#include <charconv>

DeviceInfoPluginBase &DeviceInfoPluginBase::instance() {
    static DeviceInfoPluginLinux plugin;
    return plugin;
}

namespace {
template <class F>
QString guarded(F f) {
    try {
        return f();
    } catch (...) {
        return QString();
    }
}

// A named placeholder keeps the device text in its usual shape when a source is empty.
QString orNotFound(const QString &value, const char *name) {
    return value.isEmpty() ? QString::fromLatin1(name) + QStringLiteral(" not found") : value;
}
}  // namespace

QString DeviceInfoPluginLinux::serial() { return guarded([] { return sondril::LinuxDevice::serial(); }); }

QString DeviceInfoPluginLinux::manufacturer() {
    return guarded([] { return sondril::LinuxDevice::manufacturer(); });
}

QString DeviceInfoPluginLinux::memoryText(qint64 megabytes) {
    double gb = double(megabytes) / 1024.0;
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // with a point in any locale. It adds no terminator, so r.ptr marks the end. 16384 / 1024
    // comes out as "16" and gets its ".0" below.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, gb, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, int(r.ptr - buffer));
    if (!text.contains('.')) text += QStringLiteral(".0");
    return text;
}

QString DeviceInfoPluginLinux::device() {
    return guarded([] {
        using sondril::LinuxDevice;
        QString text = orNotFound(LinuxDevice::boardVendor(), "board_vendor") + ' ' +
                       orNotFound(LinuxDevice::boardName(), "board_name") + QStringLiteral(" - ") +
                       orNotFound(LinuxDevice::processor(), "model name") + QStringLiteral(" - ") +
                       memoryText(LinuxDevice::memoryMegabytes()) + QStringLiteral(" GB");
        return ext::removerAcentos(text);
    });
}

QString DeviceInfoPluginLinux::model() { return device(); }

QString DeviceInfoPluginLinux::appVersion() { return guarded([] { return os::appVersion(); }); }
