/*
 * Packs and unpacks gzip data in memory with zlib. Inflating goes through a fixed 32 KB buffer and
 * stops with an exception once the total would pass the caller's limit; unzip adds strict UTF-8
 * decoding on top. Compressing takes a single call into a buffer sized beforehand.
 */
#include "libs/tessaly/src/shared/gzip_utils.h"

#include "app/shared/exceptions/app_exception.h"

#include <QStringDecoder>

#include <zlib.h>

namespace tessaly {

QByteArray GZipUtils::inflate(const QByteArray &bytes, qsizetype maxSize) {
    z_stream zs{};
    // 16 + MAX_WBITS: a gzip header and trailer, nothing else.
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) throw AppException(QStringLiteral("Falha ao iniciar a descompactação."));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    char buffer[32768];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        // A call that can make no progress returns Z_BUF_ERROR, so empty input ends here, as does
        // a stream whose cut shows only on the turn after its last output. The stream is released
        // before each throw because z_stream has no destructor.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw AppException(QStringLiteral("Documento compactado inválido."));
        }
        const qsizetype produced = static_cast<qsizetype>(sizeof buffer - zs.avail_out);
        // Tested before appending, so out never grows past maxSize; exactly maxSize bytes still
        // pass.
        if (out.size() + produced > maxSize) {
            inflateEnd(&zs);
            throw AppException(QStringLiteral("Documento compactado excede o tamanho máximo permitido."));
        }
        out.append(buffer, produced);
        // The input ran out without output or end marker, as when the data stops inside the gzip
        // header.
        if (rc == Z_OK && zs.avail_in == 0 && produced == 0) {
            inflateEnd(&zs);
            throw AppException(QStringLiteral("Documento compactado incompleto."));
        }
    }
    inflateEnd(&zs);
    return out;
}

QString GZipUtils::unzip(const QByteArray &bytes, qsizetype maxSize) {
    const QByteArray raw = inflate(bytes, maxSize);
    // Stateless makes a sequence cut off at the end an error instead of holding it for a next
    // chunk.
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(raw);
    if (decoder.hasError()) throw AppException(QStringLiteral("Documento compactado não está em UTF-8."));
    return text;
}

QByteArray GZipUtils::gzip(const QByteArray &bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw AppException(QStringLiteral("Falha ao iniciar a compactação."));
    // deflateBound gives the worst-case size, which lets one Z_FINISH call reach Z_STREAM_END.
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(bytes.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw AppException(QStringLiteral("Falha ao compactar o documento."));
    return out;
}

}  // namespace tessaly
