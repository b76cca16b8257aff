#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"

#include "app/shared/services/zip_utils.h"

#include <QFile>

std::optional<NotaFiscalCompraSimpleDto> NotaFiscalCompraService::getSimpleById(const QString &id) const {
    auto lista = repository().filtrar(std::nullopt, std::nullopt, {}, true, id);
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

void NotaFiscalCompraService::compactarXML(NotaFiscalCompraDto &nota) const {
    if (!nota.xmlCompactado) return;
    // The key comes from outside and names the files: 44 digits or nothing.
    validarChaveAcessoArquivo(nota.chaveAcesso);
    const auto pasta = pastaTemporariaPropria();
    const QString xml = QDir(pasta->path()).filePath(nota.chaveAcesso + QStringLiteral(".xml"));
    escreverArquivo(xml, *nota.xmlCompactado);
    const QFileInfo zip = ZipUtils::create(nota.chaveAcesso, {QFileInfo(xml)}, pasta->path());
    QFile f(zip.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) throw AppException(QStringLiteral("Não foi possível ler o arquivo %1.").arg(zip.absoluteFilePath()));
    nota.xmlCompactado = f.readAll();
}
