/*
 * Finishes a stock count in the cloud and stores counts pulled from it. Finishing posts the whole
 * count, reads the answer into the same wire record and gives each returned line back its full
 * product from the count that was sent. Storing goes straight to the base class, except for an
 * update that meets a row still listed as pending, which is first swapped for a bare row in one
 * transaction.
 */
#include "app/modules/administrativo/sincronizacao/submodules/balanco_estoque/balanco_estoque_sinc_service.h"

#include "app/modules/administrativo/sincronizacao/submodules/base/linhas_refeitas.h"
#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"
#include "app/shared/database/sqflite_helper.h"

FinalizacaoBalancoEstoqueNuvem BalancoEstoqueSincService::finalizar(const BalancoEstoqueDto &balanco) {
    validate();
    // Kept from the count sent because a line on the wire holds just its product's id, so the
    // answer alone could not rebuild the full product.
    std::vector<ProdutoDto> produtos;
    produtos.reserve(balanco.itens.size());
    for (const BalancoEstoqueItemDto &i : balanco.itens) produtos.push_back(i.produto);

    BalancoEstoqueContract contrato = createContract(balanco);
    const Json resposta = BaseCentralizadaApi::post(endPoint() + QStringLiteral("/finalizar"), contrato.toJson());
    FinalizacaoBalancoEstoqueNuvem out;
    // The post stays outside this block: its own errors keep their type, and only an unreadable
    // answer becomes the invalid record error. The handler never returns, so the code below it
    // runs with both parts read.
    try {
        contrato::Leitor l(resposta);
        const Json *b = l.valor("balancoEstoque");
        if (!b || !b->is_object()) contrato::falhar("balancoEstoque", "objeto obrigatório");
        contrato.fromJson(*b);
        out.ajustesEstoque = l.lista<ProdAjusteEstoqueContract>("ajustesEstoque");
    } catch (const std::exception &e) {
        sinc_base::registroIlegivel(endPoint(), e);
    }
    out.balancoEstoque = registro(contrato);
    for (BalancoEstoqueItemDto &item : out.balancoEstoque.itens) {
        // Matched by id and not by position, so the cloud may return the lines in another order.
        auto p = std::find_if(produtos.begin(), produtos.end(), [&](const ProdutoDto &x) { return x.fields.id == item.produto.fields.id; });
        if (p == produtos.end())
            throw AppException(QStringLiteral("A nuvem devolveu o balanço com um produto que não estava na contagem enviada."));
        item.produto = *p;
    }
    return out;
}

void BalancoEstoqueSincService::guardarDaNuvem(BalancoEstoqueDto &record, const QString &operacao) {
    auto db = SQFLiteHelper::getDb();
    const QString id = record.fields.id.value_or(QString());
    if (operacao != QLatin1String("update") || !linhas_refeitas::pendente(*db, getNomeEntidade(), id))
        return BaseSincService::guardarDaNuvem(record, operacao);
    db->transaction([&](Transaction &t) {
        // Its lines keep pointing at its key: checked once the cloud's record stands there.
        t.execute(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        // The deferral above lasts only until this transaction ends, so it has to be set inside it
        // and before this delete, which leaves the count's lines without a parent for a moment.
        t.execute(QStringLiteral("DELETE FROM balanco_estoque WHERE id_balanco_estoque = ?"), {id});
        // With a row already under this id the base class takes its update path, and it meets
        // status 0 instead of the finished count that was there.
        t.execute(QStringLiteral("INSERT INTO balanco_estoque (id_balanco_estoque, data_hora_criado, status, grupos) VALUES (?, ?, 0, '[]')"),
                  {id, dateTimeToIso(record.fields.dataHoraCriado.value_or(QDateTime::currentDateTime()))});
        BaseSincService::guardarDaNuvem(record, operacao);
    });
}
