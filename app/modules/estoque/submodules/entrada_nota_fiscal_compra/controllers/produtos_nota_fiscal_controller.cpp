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

namespace {

bool linkProprio(const EntradaItemStore &i) {
    const auto &l = i.produtoFornecedor;
    const auto &v = i.notaFiscalCompraProduto;
    return l && v && l->codigoProdutoFornecedor && !ext::isNullOrWhiteSpace(*l->codigoProdutoFornecedor) &&
           l->codigoProdutoFornecedor == v->codigoProduto();
}

}  // namespace

void ProdutosNotaFiscalController::updateEntradaItens(const EntradaItemPtr &item) {
    const auto barras = item->codigoBarras.value();
    if (!barras || ext::isNullOrWhiteSpace(*barras)) return;
    const auto &v = item->notaFiscalCompraProduto;
    for (const EntradaItemPtr &outro : entrada.value()->itens.value()) {
        if (outro == item || outro->base.id == item->base.id || outro->codigoBarras.value() != barras) continue;
        const auto &vo = outro->notaFiscalCompraProduto;
        // A twin of another code holding its code's own link (the bonus box
        // beside the box, one barcode for both) keeps it: its quantity is its
        // own, and taking this one's factor would enter the wrong stock.
        if (linkProprio(*outro) && !(v && vo->codigoProduto() == v->codigoProduto())) continue;
        observable::Action lote;
        // The twin's cost is its own line's value over the units it now counts.
        const auto custoDaLinha = [&](double quantidade) {
            outro->quantidade = quantidade;
            if (vo) outro->precoCusto = EntradaNotaFiscalCompraService::custoUnitario(vo->precoCusto(), quantidade, outro->precoCusto.value());
        };
        if (!v || !vo || EntradaNotaFiscalCompraService::mesmaUnidade(vo->unidade(), v->unidade())) {
            const double fator = item->produtoFornecedor ? item->produtoFornecedor->quantidadeProduto : 1;
            outro->produtoFornecedor = item->produtoFornecedor;
            // A twin of a line still asked asks as well.
            outro->linkProposto = item->produtoFornecedor ? std::nullopt : item->linkProposto.value();
            outro->produto = item->produto.value();
            custoDaLinha((vo ? vo->qtd() : 0) * fator);
            continue;
        }
        // A twin sold in another unit (the box beside the can, one barcode for
        // the taxed unit) has a factor of its own: it keeps the product it
        // has, or takes this one without a link, at its taxable quantity as a
        // line without a link comes in.
        const auto produto = item->produto.value();
        if (produto && outro->produto.value() && outro->produto.value()->base.id == produto->base.id) continue;
        outro->produtoFornecedor.reset();
        outro->linkProposto = std::nullopt;
        outro->produto = produto;
        custoDaLinha(vo->qtdTrib());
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
    QString perguntas;
    for (const auto &i : e->itens.value())
        if (i->linkProposto.value()) perguntas += QStringLiteral("\n• ") + i->descricaoProduto.value();
    if (!perguntas.isEmpty())
        return QStringLiteral("Confirme a quantidade recebida dos seguintes produtos para continuar:\n") + perguntas;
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
