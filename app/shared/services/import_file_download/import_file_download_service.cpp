/*
 * Downloads a file and stores it under an extension told by its content, not by the link. The
 * request runs through waitOffUi, transport failures and the known status codes become user-facing
 * exceptions, and the body of a 200 answer goes to _getExt and then to gravarNovo. The whole body
 * is held in memory until it is written.
 */
#include "app/shared/services/import_file_download/import_file_download_service.h"

#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/services/wait_off_ui.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "app/shared/utils/logger.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/http/http_client.h"

#include <QDateTime>
#include <QFile>

namespace {

// A new file of its own in the application's temporary folder: the name is
// predictable, so an existing one (or a planted link) is never reused.
QFileInfo gravarNovo(const QString &ext, const QByteArray &bytes) {
    const QString base = QStringLiteral("download_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir pasta = getCustomTemporaryDirectory();
    // The first try has no suffix and later ones add _1 to _99: two zip downloads in the same
    // second become download_20240305_140709.zip and download_20240305_140709_1.zip.
    for (int n = 0; n < 100; ++n) {
        const QString nome = base + (n ? QStringLiteral("_%1").arg(n) : QString()) + QLatin1Char('.') + ext;
        QFile f(pasta.filePath(nome));
        // NewOnly makes open fail when the name exists. Other failures, such as a folder that
        // cannot be written, also move on to the next name and end in the exception after the
        // loop.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
        // A short write is not retried under another name: the partial file is removed and the
        // break leads to the exception.
        if (f.write(bytes) != bytes.size()) {
            f.close();
            f.remove();
            break;
        }
        f.close();
        return QFileInfo(f.fileName());
    }
    throw AppException(QStringLiteral("Não foi possível gravar o arquivo baixado na pasta temporária."));
}

}  // namespace

std::optional<QString> ImportFileDownloadService::_getExt(const QByteArray &bytes) {
    if (bytes.isEmpty()) throw AppException(QStringLiteral("Arquivo inválido vazio."));
    // The literal has 15 visible characters, and the explicit length of 16 takes in the zero byte
    // that ends the signature.
    if (bytes.size() >= 16 && bytes.left(16) == QByteArray("SQLite format 3\0", 16)) return QStringLiteral("db");
    // Guards the reads of b(0) to b(3), so content of one to three bytes has no known kind even if
    // it begins like one.
    if (bytes.size() >= 4) {
        const auto b = [&](int i) { return static_cast<unsigned char>(bytes.at(i)); };
        if (b(0) == 137 && b(1) == 80 && b(2) == 78 && b(3) == 71) return QStringLiteral("png");
        if (b(0) == 255 && b(1) == 216 && b(2) == 255) return QStringLiteral("jpeg");
        // Two bytes decide, so formats built on zip, such as xlsx, are reported as zip too.
        if (b(0) == 80 && b(1) == 75) return QStringLiteral("zip");
        if (bytes.size() >= 5 && QString::fromUtf8(bytes.left(5)).startsWith(QStringLiteral("<?xml"))) return QStringLiteral("xml");
    }
    return std::nullopt;
}

std::optional<QFileInfo> ImportFileDownloadService::download(const QString &link) {
    kordan::HttpRequest request;
    request.url = link.toStdString();
    kordan::HttpResponse response;
    // An exception thrown on the worker arrives here as itself, so the missing-connection one is
    // not a TransportError and passes this catch on its way to the caller.
    try {
        // The names are looked up off the screen's thread too: seconds on a dead resolver.
        response = waitOffUi(QStringLiteral("Restaurando backup..."), [request] {
            if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
            return kordan::HttpClient::perform(request);
        });
    } catch (const kordan::TransportError &e) {
        // Failing to reach the host is logged and gets a text about the connection; other
        // transport errors carry their own text to the user.
        if (e.kind() == kordan::TransportError::Kind::Connect || e.kind() == kordan::TransportError::Kind::Resolve) {
            Logger::saveLogFile(QString::fromUtf8(e.what()), std::nullopt);
            throw AppException(QStringLiteral("Não foi possível realizar o download. Verifique sua conexão com a internet."));
        }
        throw AppException(QString::fromUtf8(e.what()));
    }
    switch (response.status) {
    case 200: {
        const QByteArray bytes = QByteArray::fromStdString(response.body);
        const auto ext = _getExt(bytes);
        if (!ext)
            throw AppException(QStringLiteral("Falha ao realizar o download do arquivo. Verifique o link de download."));
        return gravarNovo(*ext, bytes);
    }
    case 401:
    case 403:
        throw AppException(QStringLiteral("Sem permissão para realizar o download do arquivo."));
    case 404:
        throw AppException(QStringLiteral("Link de download inválido ou inexistente."));
    case 500:
        throw AppException(QStringLiteral("O download não pode ser concluído no momento devido a um problema com o servidor."));
    // Statuses not listed above, 503 for example, end here without a message, unlike a 200 whose
    // content is not recognised, which throws.
    default:
        return std::nullopt;
    }
}
