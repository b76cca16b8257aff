/*
 * Keeps the product list that the manual entry form searches, checks and edits the items of the
 * entry in memory, and deletes a stored entry together with its stock effect. The product list and
 * the text filter are parallel: the filter answers positions that index the list, so both must
 * grow in the same order. Item edits change the store they are given and write nothing to the
 * database. Deletion is the one path that writes: it takes its data from the cloud or from local
 * adjustments, then saves it in one local transaction.
 */
#include "app/modules/estoque/submodules/entrada_manual/services/entrada_manual_service.h"

#include "app/modules/estoque/submodules/entrada/services/entrada_nuvem.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/extensions/number_extensions.h"

#include <cmath>

// A null `sinc` is accepted here; deleteEntrada() refuses to run without it when cloud sync is on.
EntradaManualService::EntradaManualService(std::shared_ptr<IEntradaRepositoryLocal> entradas,
                                           std::shared_ptr<ProdutoRepositoryLocal> produtos,
                                           std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes,
                                           std::shared_ptr<IEntradaSincService> sinc)
    : entradas_(std::move(entradas)), produtosRepo_(std::move(produtos)), ajustes_(std::move(ajustes)), sinc_(std::move(sinc)) {}

void EntradaManualService::carregarProdutos() {
    // The filter is built from raw pointers to products that produtos_ owns, so it is emptied
    // before clear() may free them.
    filtro_ = FilterProdutoByText();
    produtos_.clear();
    for (auto &p : produtosRepo_->getAll()) produtos_.push_back(std::make_shared<const ProdutoDto>(std::move(p)));
    std::vector<const ProdutoDto *> ponteiros;
    ponteiros.reserve(produtos_.size());
    for (const auto &p : produtos_) ponteiros.push_back(p.get());
    // The pointers go in list order, so position i in the filter is index i in produtos_.
    filtro_ = FilterProdutoByText(std::move(ponteiros));
}

// Answers copies of the products, so changing one does not touch the searched list.
std::vector<ProdutoDto> EntradaManualService::produtos() const {
    std::vector<ProdutoDto> out;
    out.reserve(produtos_.size());
    for (const auto &p : produtos_) out.push_back(*p);
    return out;
}

std::vector<ProdutoBuscado> EntradaManualService::getProdutosByText(const QString &texto) const {
    if (texto.isEmpty()) return {};
    std::vector<ProdutoBuscado> out;
    // The result shares ownership with produtos_, so a product found here stays valid even if
    // carregarProdutos() replaces the list meanwhile.
    for (int i : filtro_.posicoes(texto)) out.push_back(produtos_[size_t(i)]);
    return out;
}

void EntradaManualService::adicionarNovoProduto(const ProdutoDto &produto) {
    produtos_.push_back(std::make_shared<const ProdutoDto>(produto));
    // Appended to the filter right after the list, which keeps both at the same length and in the
    // same order. The pointer is to the stored copy, not to the caller's `produto`.
    filtro_.acrescentar(produtos_.back().get());
}

double IEntradaManualService::exigirItemEntrada(double precoCusto, const ProdutoDto &produto, double quantidade) {
    // NaN and infinity fail isfinite() and get the "inválido" message. A negative value passes
    // this test and is refused by the greater-than-zero test that follows.
    const auto noLimite = [](double v) { return std::isfinite(v) && v <= kValorMaximo; };
    const QString maximo = QStringLiteral("O valor máximo é %1.").arg(ext::formatted(kValorMaximo));
    if (!noLimite(precoCusto)) throw AppException(QStringLiteral("Preço de custo inválido. ") + maximo);
    if (!(precoCusto > 0)) throw AppException(QStringLiteral("Preço de custo deve ser maior que zero."));
    if (!noLimite(quantidade)) throw AppException(QStringLiteral("Quantidade inválida. ") + maximo);
    if (!(quantidade > 0)) throw AppException(QStringLiteral("Quantidade deve ser maior que zero."));
    const int casas = produto.numeroCasasDecimaisEstoque();
    // The second zero test works on the rounded value: 0.4 of a product with 0 stock decimals is
    // above zero as typed, but rounds to 0 and is refused.
    const double arredondada = ext::toRound(quantidade, casas);
    // Refused here, where it was typed, rather than when the entry is finished.
    if (!(arredondada > 0))
        throw AppException(QStringLiteral("Quantidade deve ser maior que zero: este produto ") +
                           (casas == 0   ? QStringLiteral("não usa casas decimais.")
                            : casas == 1 ? QStringLiteral("usa uma casa decimal.")
                                         : QStringLiteral("usa %1 casas decimais.").arg(casas)));
    return arredondada;
}

void EntradaManualService::adicionarItemEntrada(EntradaStore &entrada, double precoCusto, const ProdutoDto &produto,
                                                double quantidade) {
    // Checked before the entry is touched, so a refused item leaves the list as it was. The cost
    // is stored as given; it is the quantity that is rounded.
    const double arredondada = exigirItemEntrada(precoCusto, produto, quantidade);
    auto item = std::make_shared<EntradaItemStore>(BaseStoreFields(), entrada.base.id.value_or(QString()), arredondada,
                                                   precoCusto, std::nullopt, std::nullopt,
                                                   std::shared_ptr<ProdutoStore>(ProdutoStore::fromDto(produto)));
    auto itens = entrada.itens.value();
    itens.append(std::move(item));
    entrada.itens = itens;
}

// Matches by the item's id, not by its product, so another row of the same product with its own id
// stays. The entry's own list is untouched while the copy is filtered, so `item` may be one of its
// elements.
void EntradaManualService::removerItemEntrada(EntradaStore &entrada, const EntradaItemStore &item) {
    auto itens = entrada.itens.value();
    itens.removeIf([&](const EntradaItemPtr &i) { return i->base.id == item.base.id; });
    entrada.itens = itens;
}

void EntradaManualService::deleteEntrada(EntradaDto &entrada) {
    // A version already replaced or deleted would take its stock away twice.
    entradas_->exigirVersaoAtual(entrada.fields.id);
    // Set before the copy and before the JSON is made, so both carry the deletion time.
    entrada.fields.dataHoraDeletado = QDateTime::currentDateTime();
    EntradaDto apagar = entrada;
    std::vector<ProdAjusteEstoqueDto> ajustes;
    if (BaseDtoFields::cloudSyncActive()) {
        EntradaNuvem::exigirConexaoNuvem();
        if (!sinc_) throw GravacaoNuvemIndisponivelException();
        const auto resposta = BaseCentralizadaApi::put(resource(), sinc_->entradaToJson(entrada, BaseDtoFields::currentDeviceId()));
        std::optional<EntradaDto> daNuvem;
        if (resposta.is_object() && resposta.contains("entrada") && !resposta["entrada"].is_null())
            daNuvem = sinc_->entradaFromJson(resposta["entrada"]);
        // Without the entry in the answer nothing has been written locally yet, and the throw
        // keeps it so.
        if (!daNuvem) throw AppException(QStringLiteral("Não foi possível obter o retorno da nuvem."));
        apagar = std::move(*daNuvem);
        if (resposta.contains("ajustesEstoque") && resposta["ajustesEstoque"].is_array())
            for (const auto &a : resposta["ajustesEstoque"]) ajustes.push_back(sinc_->ajusteFromJson(a));
    } else {
        // Without sync, the stock is taken back by building one opposite adjustment for each
        // adjustment stored under this entry.
        for (const auto &a : ajustes_->getAll(QueryOptions<ProdAjusteEstoqueDto>().withWhere(QStringLiteral("id_entrada = ?"),
                                                                                            {entrada.fields.id.value_or(QString())})))
            ajustes.push_back(ProdutoAjusteEstoqueFactory::criarDesajuste(a));
    }
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        // Checked again because the cloud call may have taken time since the first check; a throw
        // here comes before both local writes. The deletion and its adjustments share the
        // transaction, so they belong to one unit of work.
        entradas_->exigirVersaoAtual(entrada.fields.id, &txn);
        entradas_->deleteInTransaction(apagar, txn);
        for (auto &a : ajustes) ajustes_->saveInTransaction(a, txn);
    });
}
