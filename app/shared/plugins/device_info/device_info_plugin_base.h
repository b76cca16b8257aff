#pragma once

#include <QString>

// Identity of the machine and of the running program. Implementations never
// throw: the serial is written when the database is created, and a failure
// there would stop the whole start.
class DeviceInfoPluginBase {
public:
    virtual ~DeviceInfoPluginBase() = default;
    virtual QString serial() = 0;
    virtual QString manufacturer() = 0;
    virtual QString model() = 0;
    virtual QString device() = 0;
    virtual QString appVersion() = 0;

    static DeviceInfoPluginBase &instance();
};
