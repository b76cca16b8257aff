#include "app/modules/estoque/submodules/entrada_nota_fiscal_compra/controllers/produtos_nota_fiscal_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "libs/tessaly/src/shared/xml.h"
#include "platform/observable/observable.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFile>

void ProdutosNotaFiscalController::load(const QString &idNotaFiscal) {
    loading = true;
    struct Fim {
        QProperty<bool> &l;
        ~Fim() { l = false; }
    } fim{loading};
    const auto armazenada = service_->getEntradaByIdNotaFiscal(idNotaFiscal);
    const auto nota = notas_->getById(idNotaFiscal, true);
    if (!nota) throw AppException(QStringLiteral("Nota fiscal não encontrada."));
    entrada = EntradaFactory::fromDto(service_->montarEntrada(armazenada, *nota));
}

void ProdutosNotaFiscalController::updateEntradaItens(const EntradaItemPtr &item) {
    const auto barras = item->codigoBarras.value();
    if (!barras || ext::isNullOrWhiteSpace(*barras)) return;
    for (const EntradaItemPtr &outro : entrada.value()->itens.value()) {
        if (outro == item || outro->base.id == item->base.id || outro->codigoBarras.value() != barras) continue;
        const double qCom = outro->notaFiscalCompraProduto ? outro->notaFiscalCompraProduto->qtd() : 0;
        const double fator = item->produtoFornecedor ? item->produtoFornecedor->quantidadeProduto : 1;
        {
            observable::Action lote;
            outro->produtoFornecedor = item->produtoFornecedor;
            outro->produto = item->produto.value();
            outro->quantidade = qCom * fator;
        }
    }
}

NotaFiscalCompraDto ProdutosNotaFiscalController::notaParaExcluir() const {
    const auto nota = entrada.value()->notaFiscalCompra;
    if (!nota) throw AppException(QStringLiteral("Nota fiscal não encontrada."));
    return nota->toDto();
}

QString ProdutosNotaFiscalController::gravarXML(const std::optional<NotaFiscalCompraDto> &dto) {
    const auto xml = dto && dto->xmlCompactado ? dto->descompactarZipXml() : std::nullopt;
    if (!xml || xml->isEmpty()) throw AppException(QStringLiteral("XML não encontrado."));
    // Read once to refuse what is not a document; written as it came, so the
    // supplier's signature still holds on the shared copy.
    tessaly::xml::parse(*xml);
    validarChaveAcessoArquivo(dto->chaveAcesso);
    const QString caminho = QDir(os::Paths::tempDir()).filePath(dto->chaveAcesso + QStringLiteral(".xml"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*xml) != xml->size())
        throw AppException(QStringLiteral("Não foi possível gravar o XML da nota fiscal."));
    return caminho;
}

std::optional<QString> ProdutosNotaFiscalController::pendenciaGerenciaCusto() const {
    const auto e = entrada.value();
    if (e->temProdutoNaoVinculado.value()) return QStringLiteral("Cadastre ou vincule todos os produtos para continuar.");
    QString zerados;
    for (const auto &i : e->itens.value())
        if (i->quantidade.value() <= 0) zerados += QStringLiteral("\n• ") + i->descricaoProduto.value();
    if (zerados.isEmpty()) return std::nullopt;
    return QStringLiteral("Os seguintes produtos estão com quantidade zerada, corrija para continuar:\n") + zerados;
}

QString ProdutosNotaFiscalController::toString() const {
    QStringList l;
    l << QStringLiteral("entrada: ") + entrada.value()->toString()
      << QStringLiteral("editandoProduto: ") + observable::valueText(editandoProduto.value())
      << QStringLiteral("loading: ") + observable::valueText(loading.value())
      << QStringLiteral("entradaItemSelected: ") +
             (entradaItemSelected.value() ? entradaItemSelected.value()->descricaoProduto.value() : QStringLiteral("null"));
    return l.join(QLatin1Char('\n'));
}
