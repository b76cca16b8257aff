#pragma once

#include "platform/os/paths.h"

#include <QTemporaryDir>

// A fresh base folder for one test: database, logs and temp files land in it.
class ScopedBaseDir {
public:
    ScopedBaseDir() { os::Paths::setBaseDirForTesting(dir_.path()); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};
