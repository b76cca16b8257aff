#pragma once

#include <QByteArray>

namespace tessaly {

// SHA-1 digest (20 bytes) of the bytes.
QByteArray sha1(const QByteArray &data);

}  // namespace tessaly
