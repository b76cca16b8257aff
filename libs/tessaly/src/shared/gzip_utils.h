#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

class GZipUtils {
public:
    // Documents of the distribution service are a few hundred kilobytes at
    // most; anything inflating past this is refused rather than held in memory.
    static constexpr qsizetype kMaxInflatedSize = 16 * 1024 * 1024;

    // GZip (RFC 1952) decompression, then UTF-8 decoding. Throws AppException
    // on a damaged stream, on text that is not UTF-8 and past maxSize.
    static QString unzip(const QByteArray &bytes, qsizetype maxSize = kMaxInflatedSize);
    // The decompressed bytes alone.
    static QByteArray inflate(const QByteArray &bytes, qsizetype maxSize = kMaxInflatedSize);
    // GZip compression (the tests' fake distribution service packs with it).
    static QByteArray gzip(const QByteArray &bytes);
};

}  // namespace tessaly
