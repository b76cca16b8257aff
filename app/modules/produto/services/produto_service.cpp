/*
 * Serves product queries and writes, choosing between the cloud and the local base. Most fixed
 * filters are SQL conditions passed through one helper to the repository's full read. With sync
 * on, changes go out as whole records or as patch operations, and the hooks merge or store what
 * the cloud answers; with sync off, the repository is written directly. The iFood clean-up
 * routines span products, their flavours, complements and subgroups, so they also use the
 * repositories of those tables.
 */
#include "app/modules/produto/services/produto_service.h"

#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_grupo_repository_local.h"

#include <algorithm>
#include "app/modules/produto/repositories/produto_sql.h"

using produto_sql::placeholders;

ProdutoService::ProdutoService(std::shared_ptr<ProdutoRepositoryLocal> repository, std::shared_ptr<IProdutoSincService> sinc,
                               std::shared_ptr<ProdComposicaoItemRepositoryLocal> composicao)
    : Base(std::move(repository)), sinc_(std::move(sinc)), composicao_(std::move(composicao)) {
    // A caller may supply its own flavour repository; otherwise a default one is made, so the
    // pointer can be used below without a check.
    if (!composicao_) composicao_ = std::make_shared<ProdComposicaoItemRepositoryLocal>();
}

// Values are bound to the `?` marks in order, so `args` must follow the order in which the marks
// appear in `sql`.
std::vector<ProdutoDto> ProdutoService::where(const QString &sql, const QVariantList &args, SqlExecutor *txn) const {
    return repository().getFull(QueryOptions<ProdutoDto>().withWhere(sql, args).withTxn(txn));
}

static QVariantList asArgs(const QStringList &ids) {
    QVariantList args;
    for (const auto &id : ids) args << id;
    return args;
}

std::vector<ProdutoDto> ProdutoService::getByListIds(const QStringList &ids, SqlExecutor *txn) const {
    // No ids means no products, answered without running a query with an empty IN list.
    if (ids.isEmpty()) return {};
    return where(QStringLiteral("produto.id_produto IN (") + placeholders(ids.size()) + QStringLiteral(")"), asArgs(ids), txn);
}

std::vector<ProdutoDto> ProdutoService::getByCodigoBarras(const QString &codigoBarras) const {
    // The low-stock filter keeps its default of false, so the barcode is the sole criterion
    // passed.
    return repository().getByFilters(codigoBarras);
}

bool ProdutoService::existsProdutoAtivo(const QString &codigoBarras) const {
    return repository().existsProdutoAtivo(std::nullopt, codigoBarras);
}

std::vector<ProdutoDto> ProdutoService::getApenasProdutosComEstoque() const {
    // Products of a type other than 1 pass whatever their stock; type 1 needs a quantity above
    // zero.
    return where(QStringLiteral("produto.qtd_estoque > ? OR produto.tipo_produto_composicao <> ?"), {0, 1});
}

std::vector<ProdutoDto> ProdutoService::getProdutosTipoNormal() const {
    return where(QStringLiteral("produto.tipo_produto_composicao = ?"), {1});
}

std::vector<ProdutoDto> ProdutoService::getProdutosBalancaEtiquetadora() const {
    // Both conditions are needed: a product can have the option enabled and still have no code, or
    // keep a code with the option turned off.
    return where(QStringLiteral("produto.codigo_produto_balanca_etiquetadora_habilitado = ? AND "
                                "produto.codigo_produto_balanca_etiquetadora IS NOT NULL"),
                 {1});
}

std::vector<ProdutoDto> ProdutoService::getProdutosVendidoCatalogo() const {
    return where(QStringLiteral("produto.vendido_no_catalogo = ?"), {1});
}

std::vector<ProdutoDto> ProdutoService::getProdutosExibidosNoMenuDigital() const {
    return where(QStringLiteral("produto.exibido_no_menu_digital = ?"), {1});
}

std::vector<ProdutoDto> ProdutoService::getProdutosByIdPontoImpressao(const QString &id) const {
    return repository().getProdutosByIdPontoImpressao(id);
}

std::vector<ProdutoDto> ProdutoService::produtosConfiguradosEmOutroPontoImpressao(const QString &id) const {
    return repository().produtosConfiguradosEmOutroPontoImpressao(id);
}

std::vector<ProdutoDto> ProdutoService::getProdutosComNcmInvalido() const { return repository().getProdutosComNcmInvalido(); }

// Without a list it answers the type 2 products sold on iFood; with one, just those among the
// given ids.
std::vector<ProdutoDto> ProdutoService::getMultissaboresIFood(const std::optional<QStringList> &ids) const {
    QString sql = QStringLiteral("produto.tipo_produto_composicao = ? AND produto.vendido_no_ifood = ?");
    QVariantList args{2, 1};
    if (ids) {
        // An empty list means none, unlike an absent list, which means no restriction.
        if (ids->isEmpty()) return {};
        sql += QStringLiteral(" AND produto.id_produto IN (") + placeholders(ids->size()) + QStringLiteral(")");
        // The ids go after the two fixed values, matching the IN marks at the end of the
        // condition.
        args += asArgs(*ids);
    }
    return where(sql, args);
}

// ---- cloud-first writes ---------------------------------------------------

// What the cloud decides about a stored product comes back into the record.
static void copiarResposta(ProdutoDto &produto, ProdutoDto &&resposta, bool comCodigoBalanca) {
    // Fields not copied here keep the values that were sent. The child lists are replaced whole,
    // so a child absent from the answer is also gone from the record.
    produto.fields = resposta.fields;
    produto.codigosBarras = std::move(resposta.codigosBarras);
    produto.complementos = std::move(resposta.complementos);
    produto.ajustesEstoques = std::move(resposta.ajustesEstoques);
    produto.precosPlataforma = std::move(resposta.precosPlataforma);
    produto.codigoProduto = resposta.codigoProduto;
    // The deletion hook passes false, which leaves the scale code as it was in the record.
    if (comCodigoBalanca) produto.codigoProdutoBalancaEtiquetadora = resposta.codigoProdutoBalancaEtiquetadora;
}

// The options of a removed complement travel as removed.
static void marcarItensDeComplementosDeletados(ProdutoDto &produto) {
    // The options take the complement's own deletion time. Options of complements that are not
    // deleted are left alone.
    for (auto &c : produto.complementos)
        if (c.fields.dataHoraDeletado)
            for (auto &item : c.itens) item.fields.dataHoraDeletado = c.fields.dataHoraDeletado;
}

ProdutoDto ProdutoService::onPostBaseCentralizada(ProdutoDto produto) {
    copiarResposta(produto, sinc_->post(produto), true);
    return produto;
}

ProdutoDto ProdutoService::onPutBaseCentralizada(ProdutoDto produto) {
    // Done before the put, because the record has to leave with its options already marked.
    marcarItensDeComplementosDeletados(produto);
    copiarResposta(produto, sinc_->put(produto), true);
    return produto;
}

ProdutoDto ProdutoService::onDeleteBaseCentralizada(ProdutoDto produto) {
    // One deletion time is shared by the product, its barcodes and its platform prices.
    // Complements are not marked here; the helper below acts on those that already carry a
    // deletion time.
    const auto quando = produto.fields.dataHoraDeletado;
    for (auto &c : produto.codigosBarras) c.fields.dataHoraDeletado = quando;
    for (auto &p : produto.precosPlataforma) p.fields.dataHoraDeletado = quando;
    marcarItensDeComplementosDeletados(produto);
    // A deletion travels as the marked record, not as a DELETE.
    copiarResposta(produto, sinc_->put(produto), false);
    return produto;
}

void ProdutoService::onPatchBaseCentralizada(const JsonPatchDocument &document) {
    for (ProdutoContract &c : sinc_->updatePatch(document)) {
        // Answers without a product have nothing to store locally.
        if (!c.dto) continue;
        ProdutoDto &p = *c.dto;
        // The creation time decides: a product without one is saved as new, and one that has it
        // updates its row.
        if (!p.fields.dataHoraCriado)
            repository().save(p);
        else
            repository().update(p);
    }
}

// NCM and CEST differ just in the field name and the value read, so both public methods share this
// body through the flag.
void ProdutoService::updateFiscal(const std::vector<ProdutoDto> &produtos, bool ncm) {
    if (syncOn()) {
        std::vector<Operations> ops;
        for (const auto &p : produtos) {
            const auto &v = ncm ? p.ncm : p.cest;
            // A product without the code sends an explicit JSON null, so the operation still names
            // the field to be emptied.
            ops.push_back(Operations{ncm ? QStringLiteral("Ncm") : QStringLiteral("Cest"),
                                     v ? nlohmann::ordered_json(v->toStdString()) : nlohmann::ordered_json(nullptr),
                                     p.fields.id.value_or(QString()), std::nullopt});
        }
        // The method ends here with sync on; the direct local update below belongs to the other
        // case.
        updatePatch(std::move(ops));
        return;
    }
    // The whole list runs in a single transaction instead of one per product.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        for (const auto &p : produtos) ncm ? repository().updateNcm(p, txn) : repository().updateCest(p, txn);
    });
}

void ProdutoService::updateNcm(const std::vector<ProdutoDto> &produtos) { updateFiscal(produtos, true); }
void ProdutoService::updateCest(const std::vector<ProdutoDto> &produtos) { updateFiscal(produtos, false); }

void ProdutoService::updateIdIFood(const ProdutoDto &produto) {
    if (!syncOn()) {
        repository().updateIdIFood(produto);
        return;
    }
    const QString id = produto.fields.id.value_or(QString());
    // Both branches are spelled out as JSON values because the conditional operator needs a common
    // type. A missing id becomes null.
    const auto idIFood = produto.idProdutoIFood ? nlohmann::ordered_json(produto.idProdutoIFood->toStdString())
                                                : nlohmann::ordered_json(nullptr);
    // The id and the sold-on-iFood flag travel in the same patch, so the two are not sent as
    // separate requests.
    updatePatch({Operations{QStringLiteral("IdProdutoIFood"), idIFood, id, 0},
                 Operations{QStringLiteral("VendidoNoIFood"), produto.vendidoNoIFood, id, 0}});
}

void ProdutoService::removerTodosIdIFood() {
    if (syncOn()) {
        // Called once ahead of the loop, before the first product is sent.
        exigirConexaoNuvem();
        for (ProdutoDto p : repository().getProdutosVendidoNoIFood()) {
            // Works on a copy of the product, and the answer of the put is discarded. If a put
            // throws, the local clearing below is not reached, so the local rows keep their ids
            // and the operation can be started again.
            p.idProdutoIFood.reset();
            onPutBaseCentralizada(std::move(p));
        }
    }
    // Runs in both cases; with sync on it comes after the last put.
    repository().removerTodosIdIFood();
}

// With sync on, the product ids are emptied through a patch and the method returns. With it off,
// products, flavours and complements are cleared in their own tables, one after the other.
void ProdutoService::removerTodosIdPizzaIFood() {
    if (syncOn()) {
        std::vector<Operations> produtos;
        for (const auto &p : getMultissaboresIFood())
            produtos.push_back(Operations{QStringLiteral("IdProdutoIFood"), nullptr, p.fields.id.value_or(QString()), std::nullopt});
        // With no matching product there is no request at all.
        if (!produtos.empty()) updatePatch(std::move(produtos));
        return;
    }
    repository().removerTodosIdPizzaIFood();
    composicao_->removerTodosIdIFood();
    ProdComplementoRepositoryLocal().removerTodosIdIFood();
}

// Frees the iFood ids of subgroups that no type 2 product sold on iFood uses, and those of type 2
// products not sold there. The two are judged separately: if a subgroup has one pizza sold and
// another not sold, the subgroup keeps its ids while the second pizza loses its own.
void ProdutoService::limparIdsPizzaInutilizados() {
    ProdGrupoRepositoryLocal grupos;
    auto comIFood = grupos.getAll(
        QueryOptions<ProdGrupoDto>().withWhere(QStringLiteral("prod_subgrupo.id_prod_subgrupo_ifood IS NOT NULL")));
    std::vector<ProdSubgrupoDto> candidatos;
    for (const auto &g : comIFood)
        for (const auto &s : g.prodSubgrupos)
            if (s.idProdSubgrupoIFood) candidatos.push_back(s);
    // Nothing to free, and the query below would otherwise have an empty IN list.
    if (candidatos.empty()) return;

    QStringList ids;
    for (const auto &s : candidatos) ids << s.fields.id.value_or(QString());
    QVariantList args = asArgs(ids);
    // The product type comes last because its mark follows the IN list in the condition.
    args << 2;
    const auto multissabores = where(QStringLiteral("produto.id_prod_subgrupo IN (") + placeholders(ids.size()) +
                                         QStringLiteral(") AND produto.tipo_produto_composicao = ?"),
                                     args);

    std::vector<ProdSubgrupoDto> liberados;
    // One product still sold on iFood is enough to hold the subgroup. A subgroup without type 2
    // products counts as unused and is released too.
    for (const auto &s : candidatos) {
        const bool emUso = std::any_of(multissabores.begin(), multissabores.end(), [&](const auto &p) {
            return p.prodSubgrupo.fields.id == s.fields.id && p.vendidoNoIFood;
        });
        if (!emUso) liberados.push_back(s);
    }

    std::vector<Operations> produtos;
    QStringList idsProdutos, idsItens;
    for (const auto &p : multissabores) {
        if (p.vendidoNoIFood) continue;
        std::vector<ProdComposicaoItemDto> itens;
        // Flavours are read just for products that carry multi-flavour data; for the others the
        // list stays empty.
        if (p.multissabor) itens = composicao_->getByProdutoComposicao(p.fields.id.value_or(QString()));
        if (p.idProdutoIFood) {
            produtos.push_back(Operations{QStringLiteral("IdProdutoIFood"), nullptr, p.fields.id.value_or(QString()), std::nullopt});
            // Collected next to the patch operation, because the sync state is consulted further
            // down and then just one of the two lists is used.
            idsProdutos << p.fields.id.value_or(QString());
        }
        // Flavour ids are gathered even when the product itself has no iFood id.
        for (const auto &i : itens)
            if (i.idToppingPizzaIFood) idsItens << i.fields.id.value_or(QString());
    }

    std::vector<ProdGrupoDto> salvar;
    for (const auto &s : liberados) {
        // Points into `comIFood`, not to a copy, so several subgroups released from one group
        // accumulate their changes there.
        auto g = std::find_if(comIFood.begin(), comIFood.end(), [&](const auto &g) { return g.fields.id == s.idProdGrupo; });
        if (g == comIFood.end()) continue;
        for (auto &sub : g->prodSubgrupos)
            if (sub.fields.id == s.fields.id) sub.clearIdsIFood();
        // Each group is stored once. If subgroups B and C of one group are both released, B adds
        // the group with B cleared, and C then overwrites that entry with a version where both are
        // cleared.
        if (std::none_of(salvar.begin(), salvar.end(), [&](const auto &x) { return x.fields.id == g->fields.id; }))
            salvar.push_back(*g);
        else
            for (auto &x : salvar)
                if (x.fields.id == g->fields.id) x = *g;
    }

    // With sync on just the product ids are patched; the flavour ids collected above are used by
    // the local branch. The groups are updated afterwards in both cases.
    if (syncOn()) {
        if (!produtos.empty()) updatePatch(std::move(produtos));
    } else {
        if (!idsProdutos.isEmpty()) repository().removerTodosIdPizzaIFood(idsProdutos);
        if (!idsItens.isEmpty()) composicao_->removerTodosIdIFood(idsItens);
    }
    // Only the groups' subgroups with an iFood id were read: storing them
    // rewrites those rows and leaves the group's other subgroups alone.
    for (auto &g : salvar) grupos.update(g);
}
