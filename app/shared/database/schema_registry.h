#pragma once

#include "app/shared/database/database.h"

#include <functional>
#include <memory>
#include <vector>

// How a subsystem adds its tables and triggers to the schema.
//
// Each table's repository offers static `create(Batch&)` (CREATE TABLE, its
// indexes and default rows, every value a bound argument) and, when it has
// triggers, static `createTrigger(Batch&)`. Its .cpp then registers them with
// one line each, at the table's fixed place in the creation order and the
// trigger set's fixed place in the installation order:
//
//     static const RegisterTable cidadeTable(CreationOrder::cidade, "cidade", &CidadeRepositoryLocal::create);
//     static const RegisterTriggers cidadeTriggers(TriggerOrder::cidade, "cidade", &CidadeRepositoryLocal::createTrigger);
//
// A change-queued table registers its queue pair the same way:
//
//     static const RegisterTriggers queue(TriggerOrder::sincronizacaoSangria, "sincronizacao_sangria",
//                                         [](Batch &b) { SincronizacaoTables::createTrigger(b, "sangria"); });
//
// Creation of a new file runs every registered table in creation order, then
// the city list, then every trigger set in installation order, all in one
// transaction. Triggers are created after every default row, so none fires.
// A trigger's body may name a table another subsystem has not registered yet:
// SQLite resolves it only when the trigger fires.

namespace CreationOrder {
enum : int {
    app_config = 1,
    app_config_default_uf = 2,
    ncm_config = 3,
    cidade = 4,
    dados_empresa = 5,
    config_fiscal = 6,
    config_nfe = 7,
    cliente = 8,
    prod_grupo = 9,
    prod_subgrupo = 10,
    prod_unidade = 11,
    produto = 12,
    prod_cod_barras = 13,
    venda = 14,
    venda_item = 15,
    venda_forma_pagamento = 16,
    suprimento = 17,
    sangria = 18,
    fechamento_caixa = 19,
    fechamento_caixa_forma_pagamento = 20,
    nota_fiscal = 21,
    nfe_web_service = 22,
    impressora_config = 23,
    nota_fiscal_inutilizacao = 24,
    base_centralizada = 25,
    sincronizacao = 26,
    config_ifood = 27,
    integracoes_pedido_error = 28,
    taxa_delivery = 29,
    prod_complemento = 30,
    prod_complemento_item = 31,
    venda_item_complemento_item = 32,
    financeiro_config = 33,
    conta_pagar_receber = 34,
    recebimento_pagamento = 35,
    sincronizacao_ifood = 36,
    dispositivo_cliente = 37,
    config_pix = 38,
    prod_ajuste_estoque = 39,
    config_catalogo = 40,
    config_catalogo_horario_atendimento = 41,
    operador = 42,
    permissoes_operadores = 43,
    login = 44,
    log_autenticacao = 45,
    balanca_checkout_config = 46,
    prod_composicao_item = 47,
    venda_item_composicao = 48,
    config_comprovantes = 49,
    venda_forma_pagamento_transacao = 50,
    prod_preco_plataforma = 51,
    prod_foto = 52,
    config_mesas_comandas = 53,
    mesa_config = 54,
    comanda_config = 55,
    venda_atendimento = 56,
    taxa_servico = 57,
    venda_taxa_servico = 58,
    venda_item_transferencia = 59,
    instituicao_financeira = 60,
    config_pagamento_integrado_pos = 61,
    config_pagamento_integrado = 62,
    config_ordem_pagamento = 63,
    config_ordem_pagamento_pos = 64,
    venda_ordem_pagamento = 65,
    config_ponto_impressao = 66,
    nota_fiscal_compra = 67,
    produto_fornecedor = 68,
    fornecedor = 69,
    entrada = 70,
    entrada_item = 71,
    config_dfe = 72,
    balanco_estoque = 73,
    balanco_estoque_item = 74,
    config_conta_digital = 75,
    transacao_pendente = 76,
    autorizacao_obter_xml = 77,
    cliente_endereco = 78,
    config_balanca_etiquetadora = 79,
    pesagem_automatica_vinculacao = 80,
    config_pesagem_automatica = 81,
    pesagem_automatica_produto = 82,
    config_dispositivo = 83,
    busca_preco_vinculacao = 84,
    busca_preco_config = 85,
    venda_numeracao = 86,
    nota_fiscal_numero_usado = 87,
};
}  // namespace CreationOrder

namespace TriggerOrder {
enum : int {
    cidade = 1,
    cliente = 2,
    prod_grupo = 3,
    prod_subgrupo = 4,
    prod_cod_barras = 5,
    prod_complemento = 6,
    prod_complemento_item = 7,
    produto = 8,
    prod_unidade = 9,
    sangria = 10,
    suprimento = 11,
    venda = 12,
    venda_item = 13,
    sincronizacaoVenda = 14,
    sincronizacaoNotaFiscal = 15,
    sincronizacaoNotaFiscalInutilizacao = 16,
    sincronizacaoFechamentoCaixa = 17,
    sincronizacaoFechamentoCaixaFormaPagamento = 18,
    sincronizacaoSangria = 19,
    sincronizacaoSuprimento = 20,
    sincronizacaoDispositivoCliente = 21,
    sincronizacaoLogAutenticacao = 22,
    integracoes_pedido_error = 23,
    prod_ajuste_estoque = 24,
    operador = 25,
    prod_composicao_item = 26,
    prod_preco_plataforma = 27,
    prod_foto = 28,
    instituicao_financeira = 29,
    config_pagamento_integrado_pos = 30,
    config_ponto_impressao = 31,
    nota_fiscal_compra = 32,
    produto_fornecedor = 33,
    fornecedor = 34,
    balanco_estoque = 35,
    config_fiscal = 36,
    autorizacao_obter_xml = 37,
};
}  // namespace TriggerOrder

using BatchFiller = std::function<void(Batch &)>;
// Reads a table of an opened file and adds what fills its shipped rows that
// were left empty; never touches a value the shop or the cloud wrote.
using ReferenceRowsFiller = std::function<void(SqlExecutor &file, Batch &batch)>;

class SchemaRegistry {
public:
    struct Entry {
        int order;
        QString name;
        BatchFiller fill;
    };
    // Registered entries, sorted by their order (ties keep registration order).
    static std::vector<Entry> tables();
    static std::vector<Entry> triggers();
    static QStringList tableNames();
    struct ReferenceRows {
        QString table;
        ReferenceRowsFiller fill;
    };
    static std::vector<ReferenceRows> referenceRows();

    // Tables that landed while the schema version stayed the same: a file an
    // earlier build wrote at this version may lack them, and opening it
    // creates them. Any other table missing from a file means a broken file.
    static bool mayBeMissingAtCurrentVersion(const QString &table);

    // A scratch in-memory database holding what a new file gets: every
    // registered table with its default rows and, when asked, every trigger
    // (no city rows).
    static std::unique_ptr<SqlConnection> freshInMemory(bool withTriggers);

    static void addTable(int order, QString table, BatchFiller create);
    static void addTriggers(int order, QString name, BatchFiller createTriggers);
    static void addReferenceRows(QString table, ReferenceRowsFiller fill);
};

struct RegisterTable {
    RegisterTable(int order, QString table, BatchFiller create) {
        SchemaRegistry::addTable(order, std::move(table), std::move(create));
    }
};

struct RegisterTriggers {
    RegisterTriggers(int order, QString name, BatchFiller createTriggers) {
        SchemaRegistry::addTriggers(order, std::move(name), std::move(createTriggers));
    }
};

// Run at every opening of a file that already holds the table.
struct RegisterReferenceRows {
    RegisterReferenceRows(QString table, ReferenceRowsFiller fill) {
        SchemaRegistry::addReferenceRows(std::move(table), std::move(fill));
    }
};
