/*
 * Turns tables or tabs into QR code images and hands them to the share plugin. Each store becomes
 * a _QRCodeContent, from which come the URL, the drawn code, the image with its white margin and
 * finally a PNG in the temporary folder. Several files are packed into one zip before sharing,
 * while a single one goes out as it is. Failures in building the URL, encoding or writing are
 * raised as AppException, and sharing starts only after the files are complete.
 */
#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"

#include "app/shared/services/zip_utils.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/installation_settings.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>

#include <qrencode.h>

#include <memory>

QString _QRCodeContent::montarUrl() const {
    // Read on every call, so a changed domain applies to the next code generated. A value of
    // spaces counts as not configured because of the trim.
    const QString dominio = os::InstallationSettings::value(QRCodeMesasComandasUtils::chaveDominio(), QString()).trimmed();
    if (dominio.isEmpty())
        throw AppException(QStringLiteral("Domínio do Menu Digital não configurado nesta instalação."));
    if (subdominio.trimmed().isEmpty())
        throw AppException(QStringLiteral("Subdomínio do Menu Digital não configurado. Verifique as configurações do Menu Digital."));
    // The path tells tables from tabs: table 12 ends in /#/mesa/12 and tab 12 in /#/comanda/12.
    return QStringLiteral("https://") + subdominio.trimmed() + QLatin1Char('.') + dominio + QStringLiteral("/#/") +
           (mesa ? QStringLiteral("mesa") : QStringLiteral("comanda")) + QLatin1Char('/') + QString::number(numero);
}

QString _QRCodeContent::nomeArquivo() const {
    // The number keeps the names distinct within a batch, as in Mesa_12.png. Generating the same
    // number again reuses the name and overwrites the file.
    return (mesa ? QStringLiteral("Mesa_") : QStringLiteral("Comanda_")) + QString::number(numero) + QStringLiteral(".png");
}

void PainterMargin::paint(QPainter &painter, int tamanho) const {
    // The white goes first and covers the whole square; it is the quiet border that readers need
    // around a code. The code is drawn unscaled at kMargem, so the right and bottom margins are
    // whatever its size leaves.
    painter.fillRect(QRect(0, 0, tamanho, tamanho), Qt::white);
    painter.drawImage(QPoint(kMargem, kMargem), codigo_);
}

QImage PainterMargin::toImage(int tamanho) const {
    QImage imagem(tamanho, tamanho, QImage::Format_RGB32);
    QPainter painter(&imagem);
    paint(painter, tamanho);
    // Painting has to end before the image is handed over, as the painter must not outlive its use
    // of it.
    painter.end();
    return imagem;
}

QByteArray PainterMargin::toImageData() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty array signals a failed PNG encoding, which gerarQRCode turns into an exception.
    if (!toImage(QRCodeMesasComandasUtils::kTamanhoImagem).save(&buffer, "PNG")) return {};
    return bytes;
}

QImage QRCodeMesasComandasUtils::desenharCodigo(const QString &texto, const _QRCodeContent &conteudo, int tamanho) {
    const QByteArray dados = texto.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits, at the lowest error
    // correction level, and the final 1 keeps upper and lower case apart. The unique_ptr releases
    // the code with QRcode_free on every way out, exceptions included.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(QRcode_encodeString(dados.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1),
                                                      &QRcode_free);
    // The library returns null when it cannot encode the text, for example when it is too long.
    if (!qr)
        throw AppException(QStringLiteral("QR Code inválido ao gerar para a ") +
                           (conteudo.mesa ? QStringLiteral("mesa") : QStringLiteral("comanda")) + QLatin1Char(' ') +
                           QString::number(conteudo.numero) + QLatin1Char('.'));
    QImage imagem(tamanho, tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The data is a square of width times width bytes, row by row. Only the lowest bit of each
    // byte says whether the module is dark; the others describe its role, hence the mask below.
    const int n = qr->width;
    // Kept as a fraction, because the size is seldom a multiple of the module count. With 29
    // modules on 100 pixels it is about 3.45: module 0 covers pixels 0 to 2 and module 1 covers 3
    // to 6, so widths vary between 3 and 4 without gaps.
    const double modulo = double(tamanho) / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (qr->data[y * n + x] & 1) {
                // Edges rounded to whole pixels so neighbouring modules meet.
                const int x0 = int(x * modulo + 0.5), x1 = int((x + 1) * modulo + 0.5);
                const int y0 = int(y * modulo + 0.5), y1 = int((y + 1) * modulo + 0.5);
                painter.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), Qt::black);
            }
    painter.end();
    return imagem;
}

QFileInfo QRCodeMesasComandasUtils::gerarQRCode(const _QRCodeContent &conteudo) {
    const QString texto = conteudo.montarUrl();
    const QByteArray png = PainterMargin(desenharCodigo(texto, conteudo, kTamanhoCodigo)).toImageData();
    if (png.isEmpty()) throw AppException(QStringLiteral("Não foi possível gerar o QR Code."));
    const QString caminho = getCustomTemporaryDirectory().absoluteFilePath(conteudo.nomeArquivo());
    QFile arquivo(caminho);
    // Truncate clears an earlier image of the same name, and a write shorter than the PNG counts
    // as a failure.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(png) != png.size())
        throw AppException(QStringLiteral("Não foi possível gravar o arquivo ") + conteudo.nomeArquivo() + QLatin1Char('.'));
    // Closing flushes the buffered data, so the file is complete before it is zipped or shared.
    arquivo.close();
    return QFileInfo(caminho);
}

QList<QFileInfo> QRCodeMesasComandasUtils::gerarArquivos(const QList<_QRCodeContent> &conteudos) {
    QList<QFileInfo> arquivos;
    // An exception for one code ends the whole batch, so a partial set is not shared.
    for (const auto &c : conteudos) arquivos << gerarQRCode(c);
    // Three codes give a list with one zip, one code gives its PNG, and an empty input gives an
    // empty list.
    if (arquivos.size() > 1) return {ZipUtils::create(QStringLiteral("QR Codes"), arquivos)};
    return arquivos;
}

namespace {
// Works for both store types because each has numero. It takes the list as given and does not look
// at excluida, so the caller chooses which entries get a code.
template <class Store>
QList<_QRCodeContent> conteudos(const QList<std::shared_ptr<Store>> &stores, const QString &subdominio, bool mesa) {
    QList<_QRCodeContent> out;
    for (const auto &s : stores) out << _QRCodeContent{subdominio, s->numero.value(), mesa};
    return out;
}
}  // namespace

std::optional<SharePluginResponse> QRCodeMesasComandasUtils::gerarQRCodeMesas(
    const QList<std::shared_ptr<MesaConfigStore>> &mesas, const QString &subdominio, SharePlugin &share) {
    // The true marks the contents as tables, which decides the URL path, the file name and the
    // wording of an encoding error.
    return share.shareFiles(gerarArquivos(conteudos(mesas, subdominio, true)), QStringLiteral("QR Codes"));
}

std::optional<SharePluginResponse> QRCodeMesasComandasUtils::gerarQRCodeComandas(
    const QList<std::shared_ptr<ComandaConfigStore>> &comandas, const QString &subdominio, SharePlugin &share) {
    return share.shareFiles(gerarArquivos(conteudos(comandas, subdominio, false)), QStringLiteral("QR Codes"));
}
