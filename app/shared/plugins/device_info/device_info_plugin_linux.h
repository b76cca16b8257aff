#pragma once

#include "app/shared/plugins/device_info/device_info_plugin_base.h"

// The Linux sources: the DMI table under /sys/class/dmi/id where readable,
// /etc/machine-id, /proc/cpuinfo and /proc/meminfo.
class DeviceInfoPluginLinux : public DeviceInfoPluginBase {
public:
    QString serial() override;        // product UUID, else product serial, else the machine id
    QString manufacturer() override;  // sys_vendor
    // "<board maker> <board product> - <processor> - <memory> GB", without accents.
    QString device() override;
    QString model() override;  // the same text as device
    QString appVersion() override;  // major.minor.patch of the program

    // 16384 MB gives "16.0", 8063 MB gives "7.8740234375".
    static QString memoryText(qint64 megabytes);
};
