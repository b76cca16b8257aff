/*
 * Saves stock counts, turns a finished one into stock adjustments, and answers product lookups for
 * the counting itself. saveOrUpdate first gets the cloud's answer if one is needed, then opens the
 * transaction in which saveOrUpdateInTransaction either stores a pending count or passes a
 * finished one to finalizar. The lookups work on a list held in memory, so carregarProdutos has to
 * run before them. That list and the text filter are rebuilt together, because the filter answers
 * with positions in the list.
 */
#include "app/modules/estoque/submodules/balanco_estoque/services/balanco_estoque_service.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/services/coleta_dados_util.h"

#include <algorithm>
#include <map>

#include <QSet>

BalancoEstoqueService::BalancoEstoqueService(std::shared_ptr<BalancoEstoqueRepositoryLocal> balancos,
                                             std::shared_ptr<IProdutoService> produtos,
                                             std::shared_ptr<ProdAjusteEstoqueRepositoryLocal> ajustes,
                                             std::shared_ptr<IBalancoEstoqueSincService> sinc)
    : Base(std::move(balancos)), produtoService_(std::move(produtos)), ajustes_(std::move(ajustes)), sinc_(std::move(sinc)) {}

BalancoEstoqueDto BalancoEstoqueService::saveOrUpdate(BalancoEstoqueDto balanco) {
    // The cloud answers before any local transaction opens: the call is
    // refused inside one, and its failure must leave nothing written.
    std::optional<FinalizacaoBalancoEstoqueNuvem> nuvem;
    if (balanco.status == EnumStatusBalancoEstoque::finalizado && BaseDtoFields::cloudSyncActive())
        nuvem = finalizarNaNuvem(balanco);
    BalancoEstoqueDto salvo = SQFLiteHelper::getDb()->transaction(
        [&](Transaction &txn) { return saveOrUpdateInTransaction(std::move(balanco), txn, nuvem); });

    // This runs after the transaction has returned, so a save that throws reports nothing. Lines
    // marked deleted are included, with their flag.
    std::vector<ColetaDadosUtil::BalancoItem> itens;
    for (const auto &i : salvo.itens) itens.push_back({i.qtdEstoque, i.estoqueAnterior, i.fields.isDeleted()});
    ColetaDadosUtil::balancoEstoqueFinalizarOuSalvar(salvo.status == EnumStatusBalancoEstoque::finalizado, itens,
                                                     salvo.fields.dataHoraCriado, salvo.gruposDisplay());
    return salvo;
}

BalancoEstoqueDto BalancoEstoqueService::saveOrUpdateInTransaction(BalancoEstoqueDto balanco, Transaction &txn,
                                                                   const std::optional<FinalizacaoBalancoEstoqueNuvem> &nuvem) {
    if (balanco.status == EnumStatusBalancoEstoque::finalizado) return finalizar(std::move(balanco), txn, nuvem);
    if (repository().dataExists(balanco.fields.id, &txn))
        repository().updateInTransaction(balanco, txn);
    else
        balanco.fields.id = repository().saveInTransaction(balanco, txn);
    return balanco;
}

FinalizacaoBalancoEstoqueNuvem BalancoEstoqueService::finalizarNaNuvem(const BalancoEstoqueDto &balanco) {
    exigirConexaoNuvem();
    if (!sinc_) throw GravacaoNuvemIndisponivelException();
    return sinc_->finalizar(balanco);
}

BalancoEstoqueDto BalancoEstoqueService::finalizar(BalancoEstoqueDto balanco, Transaction &txn,
                                                   const std::optional<FinalizacaoBalancoEstoqueNuvem> &nuvem) {
    const bool sync = BaseDtoFields::cloudSyncActive();
    // With sync on the cloud must have answered first, outside this
    // transaction; reaching here without its answer is refused.
    if (sync && !nuvem) exigirConexaoNuvem();
    std::vector<ProdAjusteEstoqueDto> ajustes;
    if (nuvem) {
        // The cloud's version replaces the caller's count entirely, so what is stored and returned
        // below is that version.
        balanco = nuvem->balancoEstoque;
        ajustes = nuvem->ajustesEstoque;
    }

    // A count without a creation date is new and takes the id given by the insert. One with a date
    // is normally updated; if its row is missing while sync is on, it is inserted, since the cloud
    // can answer with a count this database does not hold yet.
    if (!balanco.fields.dataHoraCriado)
        balanco.fields.id = repository().saveInTransaction(balanco, txn);
    else if (repository().dataExists(balanco.fields.id, &txn) || !sync)
        repository().updateInTransaction(balanco, txn);  // a row missing here fails: nothing was updated
    else
        repository().saveInTransaction(balanco, txn);

    // The adjustments are worked out here when none came from the cloud. The stock is read on the
    // same transaction that writes them.
    if (ajustes.empty()) ajustes = criarAjustesEstoque(balanco, txn);
    for (auto &a : ajustes) {
        if (ajustes_->dataExists(a.fields.id, &txn))
            ajustes_->updateInTransaction(a, txn);
        else
            ajustes_->saveInTransaction(a, txn);
    }
    return balanco;
}

// Lines of the same product are added up before the comparison with the stock. Two lines of 3 and
// 4 with 10 on hand give one adjustment of 7 - 10 = -3.
std::vector<ProdAjusteEstoqueDto> BalancoEstoqueService::criarAjustesEstoque(const BalancoEstoqueDto &balanco,
                                                                              Transaction &txn) const {
    QStringList ids;
    std::vector<QString> ordem;
    std::map<QString, double> contado;
    for (const auto &i : balanco.itens) {
        if (i.fields.isDeleted()) continue;
        const QString id = i.produto.fields.id.value_or(QString());
        // A blank id is kept out of the product query but still enters ordem, so it ends in the
        // "not found" exception below and is not silently skipped.
        if (!id.trimmed().isEmpty() && !ids.contains(id)) ids << id;
        // This test must come before the sum, because contado[id] creates the key. ordem keeps the
        // order of the lines, which the map would lose.
        if (!contado.count(id)) ordem.push_back(id);
        contado[id] += i.qtdEstoque;
    }
    std::map<QString, ProdutoDto> produtos;
    for (auto &p : produtoService_->getByListIds(ids, &txn)) produtos.emplace(p.fields.id.value_or(QString()), std::move(p));

    const QString dispositivo =
        BaseDtoFields::currentDeviceId().value_or(QStringLiteral("00000000-0000-0000-0000-000000000000"));
    std::vector<ProdAjusteEstoqueDto> out;
    for (const auto &id : ordem) {
        auto it = produtos.find(id);
        if (it == produtos.end()) throw AppException(QStringLiteral("Produto não encontrado."));
        const ProdutoDto &p = it->second;
        ProdAjusteEstoqueDto a;
        a.fields.id = generateUuidV1();
        a.idProduto = id;
        a.idDispositivo = dispositivo;
        // Against the stock on hand now, not when counted: sales made since
        // then are absorbed, and the stock ends at the counted total.
        a.qtdAjuste = ext::toRound(contado[id] - p.qtdEstoque, p.numeroCasasDecimaisEstoque());
        // A product whose count equals its stock still gets an adjustment, of 0. Rounding clears
        // binary residue: 0.3 - 0.1 is slightly under 0.2 as a double and becomes 0.2 at two
        // decimals.
        out.push_back(std::move(a));
    }
    return out;
}

void BalancoEstoqueService::carregarProdutos() {
    auto lista = produtoService_->getProdutosTipoNormal();
    // Sorting pairs of folded description and index avoids moving whole products around. Each
    // index occurs once, so each product can be moved out of lista once.
    std::vector<std::pair<QString, size_t>> chaves;
    chaves.reserve(lista.size());
    for (size_t i = 0; i < lista.size(); ++i) chaves.emplace_back(ext::removerAcentos(lista[i].descricao), i);
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ProdutoContavel> ordenados;
    ordenados.reserve(lista.size());
    std::vector<const ProdutoDto *> ponteiros;
    ponteiros.reserve(lista.size());
    for (const auto &c : chaves) {
        ordenados.push_back(std::make_shared<const ProdutoDto>(std::move(lista[c.second])));
        ponteiros.push_back(ordenados.back().get());
    }
    // The descriptions are folded once, here, not at every lookup.
    filtro_ = FilterProdutoByText(std::move(ponteiros));
    // Moving the vector leaves the products where they are on the heap, so the raw pointers given
    // to the filter stay valid while produtos_ owns them.
    produtos_ = std::move(ordenados);
}

const std::vector<ProdutoContavel> &BalancoEstoqueService::produtos() const {
    if (!produtos_) throw AppException(QStringLiteral("A lista de produtos do balanço de estoque não foi carregada."));
    return *produtos_;
}

std::vector<ProdutoContavel> BalancoEstoqueService::getProdutosByText(const QString &texto) const {
    // Fetching the list first means that an unloaded list throws even for empty text. Once loaded,
    // empty text finds nothing, not everything.
    const auto &lista = produtos();
    if (texto.isEmpty()) return {};
    std::vector<ProdutoContavel> out;
    for (int i : filtro_.posicoes(texto)) out.push_back(lista[size_t(i)]);
    return out;
}

namespace {

// A product still to be counted: stock other than zero (a negative one
// too), not among the lines, of one of the groups (none given: any).
struct SemContagem {
    QSet<QString> grupos, produtos;
    SemContagem(const QStringList &idsGrupos, const QStringList &idsProdutos)
        : grupos(idsGrupos.begin(), idsGrupos.end()), produtos(idsProdutos.begin(), idsProdutos.end()) {}
    bool operator()(const ProdutoDto &p) const {
        if (p.qtdEstoque == 0) return false;
        if (produtos.contains(p.fields.id.value_or(QString()))) return false;
        return grupos.isEmpty() || grupos.contains(p.prodGrupo.fields.id.value_or(QString()));
    }
};

}  // namespace

bool BalancoEstoqueService::existeProdutosNaoAdicionados(const QStringList &idsGrupos, const QStringList &idsProdutos) const {
    const auto &lista = produtos();
    const SemContagem falta(idsGrupos, idsProdutos);
    return std::any_of(lista.begin(), lista.end(), [&](const ProdutoContavel &p) { return falta(*p); });
}

std::vector<ProdutoContavel> BalancoEstoqueService::buscarProdutosSemContagem(const QStringList &idsGrupos,
                                                                              const QStringList &idsProdutos) const {
    const SemContagem falta(idsGrupos, idsProdutos);
    std::vector<ProdutoContavel> out;
    for (const auto &p : produtos())
        if (falta(*p)) out.push_back(p);
    return out;
}
