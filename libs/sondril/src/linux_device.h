#pragma once

#include <QString>

namespace sondril {

// Facts that identify this machine, from the files Linux exposes: the DMI
// table (/sys/class/dmi/id, partly readable by root only), /etc/machine-id and
// /proc. Nothing here throws: an unreadable source gives empty text.
class LinuxDevice {
public:
    // The product UUID when readable, else the board/product serial, else the
    // machine id.
    static QString serial();
    static QString manufacturer();
    static QString boardVendor();
    static QString boardName();
    static QString processor();  // "model name" of the first processor
    static qint64 memoryMegabytes();  // 0 when unknown

    // One file under the root (default "/"), trimmed; empty when unreadable.
    static QString read(const QString &path);
    // Tests point the readers at a fake tree.
    static void setRootForTesting(const QString &root);
};

}  // namespace sondril
