/*
 * Builds the SQLite schema of sales as text: tables, indexes and triggers, handed statement by
 * statement to a Batch. The objects at the end register the create functions with an order, a
 * table name and a function pointer. Much of the behaviour lives in the triggers: writing a sale
 * item moves the product's stock, deleting a sale marks its items, payment forms and receipts, and
 * finishing or deleting one is refused when the till does not allow it. Deletion is soft
 * throughout, by filling data_hora_deletado, so the triggers watch that column change instead of
 * reacting to a DELETE.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_tabelas.h"

#include "app/shared/database/schema_registry.h"
#include "app/shared/extensions/quantidade_extensions.h"

namespace VendaTabelas {

namespace {

// The trailing comma is part of the contract with tabela: the table's own columns must follow, and
// the last of them must end without a comma.
const char *const kBase = R"(
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,)";

// The primary key's name comes from the table's: "venda_item" gets id_venda_item, which is what
// the REFERENCES clauses elsewhere spell out. Renaming a table therefore renames its key and
// breaks those references. Both arguments are spliced in as raw SQL, so they must be literals from
// code.
QString tabela(const char *nome, const char *colunas) {
    return QStringLiteral("CREATE TABLE ") + QString::fromUtf8(nome) + QStringLiteral(" (\n  id_") +
           QString::fromUtf8(nome) + QStringLiteral(" TEXT PRIMARY KEY NOT NULL,") + QString::fromUtf8(kBase) +
           QString::fromUtf8(colunas) + QStringLiteral("\n)");
}

// "This device writes locally": the row is ours and no download is running.
QString trabalhandoLocal(const QString &linha) {
    // `linha` is a row alias of the trigger, such as new. With no base_centralizada row for the
    // device, or while sincronizando is not 0, the condition is false, so rows arriving from
    // another device or during a download pass the rules built on it.
    return QStringLiteral("EXISTS (SELECT 1 FROM base_centralizada WHERE id_dispositivo = ") + linha +
           QStringLiteral(".id_dispositivo AND sincronizando = 0)");
}

// New stock of the item's product, rounded to the unit's decimals, or to two
// for a product that is a flavour of some multi-flavour product. A stock that
// holds more decimals than that (its unit changed from KG to UN at 10,5) keeps
// the ledger's: rounding it to the unit's would take its fraction away.
QString estoque(const QString &expressao, const QString &produto) {
    // Two-argument MAX is SQLite's scalar one, so a flavour gets at least two decimals and keeps
    // more if its unit has them. The text reads new.casas_decimais_unidade, so it works only
    // inside an insert or update trigger of a table with that column.
    const QString casas = QStringLiteral("MAX(new.casas_decimais_unidade, CASE WHEN EXISTS (SELECT 1 FROM prod_composicao_item "
                                         "WHERE id_produto_item = ") +
                          produto + QStringLiteral(") THEN 2 ELSE 0 END)");
    // `expressao` starts with its own operator and lands right after the current stock, where null
    // counts as 0. With 0 decimals, a stock of 10 less 1 is rounded to 0 places and gives 9. A
    // stock of 10.5 differs from ROUND(10.5, 0) = 11, so the result is rounded to at least
    // kCasasQuantidade decimals instead. The test looks at the stock before the movement, not at
    // the quantity moved.
    return QStringLiteral("UPDATE produto SET qtd_estoque = ROUND(COALESCE(qtd_estoque, 0) ") + expressao +
           QStringLiteral(", CASE WHEN ROUND(COALESCE(qtd_estoque, 0), ") + casas +
           QStringLiteral(") = COALESCE(qtd_estoque, 0) THEN ") + casas + QStringLiteral(" ELSE MAX(") + casas +
           QStringLiteral(", ") + QString::number(ext::kCasasQuantidade) + QStringLiteral(") END) WHERE id_produto = ") +
           produto + QStringLiteral(";");
}

// True when the device has no till open, that is, no fechamento_caixa row whose data_fechamento is
// null or empty. The triggers that use it raise their error when it holds, so read it as the
// reason to refuse, not as the permission.
const QString kCaixaAberto = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM fechamento_caixa WHERE fechamento_caixa.id_dispositivo = new.id_dispositivo "
    "AND (fechamento_caixa.data_fechamento IS NULL OR fechamento_caixa.data_fechamento = ''))");

}  // namespace

void createVenda(Batch &batch) {
    // No constraint here keeps codigo_venda unique within a device; that rests on the numbering
    // done by the repository. id_nota_fiscal is UNIQUE, so a note belongs to one sale at most,
    // while any number of sales may have none, since SQLite does not treat nulls as equal. The
    // references name no ON DELETE action, so where foreign keys are enforced a customer or
    // operator still used by a sale cannot be physically removed.
    batch.add(tabela("venda", R"(
  codigo_venda INTEGER NOT NULL,
  codigo_dispositivo INTEGER NOT NULL,
  id_dispositivo TEXT NOT NULL,
  data_hora_finalizada TEXT,
  cancelada_pelo_usuario INT,
  valor_total_bruto_itens REAL NOT NULL,
  valor_total_complementos_itens REAL NOT NULL,
  valor_total_desconto_reais_itens REAL NOT NULL,
  valor_total_taxas_servico REAL NOT NULL DEFAULT 0,
  valor_total_liquido_itens REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  informado_desconto_percentual_ou_reais INTEGER NOT NULL,
  valor_total_liquido REAL NOT NULL,
  valor_total_liquido_recebimentos REAL NOT NULL,
  valor_total REAL NOT NULL,
  valor_pago REAL NOT NULL,
  valor_troco REAL NOT NULL,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE,
  cpf_cliente TEXT,
  cnpj_cliente TEXT,
  inscricao_estadual_cliente TEXT,
  nome_cliente TEXT,
  id_cliente_endereco_selecionado TEXT REFERENCES cliente_endereco(id_cliente_endereco) ON UPDATE CASCADE,
  logradouro_cliente TEXT,
  numero_cliente TEXT,
  cep_cliente TEXT,
  complemento_cliente TEXT,
  bairro_cliente TEXT,
  ponto_referencia_cliente TEXT,
  id_cidade_cliente TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  codigo_cidade_cliente INTEGER,
  descricao_cidade_cliente TEXT,
  codigo_estado_cidade_cliente INTEGER,
  sigla_estado_cidade_cliente TEXT,
  fone_cliente TEXT,
  email_cliente TEXT,
  cpf_nota_fiscal TEXT,
  observacao TEXT,
  id_nota_fiscal TEXT UNIQUE REFERENCES nota_fiscal(id_nota_fiscal) ON UPDATE CASCADE,
  tipo_venda INTEGER,
  delivery_taxa_nome TEXT,
  delivery_taxa_valor REAL,
  delivery_status INTEGER,
  delivery_status_data_hora TEXT,
  delivery_tipo_entrega INTEGER,
  delivery_momento_cobranca INTEGER,
  delivery_forma_pagamento_entrega INTEGER,
  delivery_troco REAL,
  delivery_bandeira_cartao TEXT,
  delivery_ifood_cancelado_pelo_ifood INTEGER,
  delivery_ifood_id TEXT,
  delivery_ifood_reference TEXT,
  delivery_ifood_codigo TEXT,
  delivery_ifood_motivo_cancelamento TEXT,
  delivery_ifood_consumidor_solicitou_cancelamento INTEGER,
  delivery_ifood_agendado INTEGER,
  delivery_ifood_agendado_data_hora_inicio TEXT,
  delivery_ifood_agendado_data_hora_final TEXT,
  delivery_catalogo_online_id TEXT,
  delivery_catalogo_online_codigo TEXT,
  id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE,
  numero_atendimento INTEGER,
  finalizacao_atendimentos INTEGER NOT NULL DEFAULT 0,
  versao INTEGER NOT NULL DEFAULT 1,
  valor_total_acrescimos REAL NOT NULL DEFAULT 0)"));
    batch.add(QStringLiteral("CREATE INDEX idx_venda_data_hora_deletado ON venda (data_hora_deletado);"));
    batch.add(QStringLiteral("CREATE INDEX idx_venda_data_hora_criado ON venda (data_hora_criado);"));
}

void createVendaItem(Batch &batch) {
    // id_venda_item_composicao is null for an item outside a composition; otherwise the
    // composition has to be stored before its items. The stock triggers read qtd, cancelado and
    // casas_decimais_unidade, and their NOT NULL matters: a null cancelado would make `cancelado =
    // 0` unknown and the stock would silently stay as it was.
    batch.add(tabela("venda_item", R"(
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_venda_item_composicao TEXT REFERENCES venda_item_composicao(id_venda_item_composicao) ON UPDATE CASCADE,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  descricao TEXT NOT NULL,
  unidade TEXT NOT NULL,
  casas_decimais_unidade INTEGER NOT NULL,
  preco_custo_unitario REAL NOT NULL DEFAULT 0,
  outros_custos_unitario REAL NOT NULL DEFAULT 0,
  margem DOUBLE NOT NULL DEFAULT 0,
  valor_unitario REAL NOT NULL,
  qtd REAL NOT NULL,
  valor_total_bruto REAL NOT NULL,
  valor_total_complementos REAL NOT NULL DEFAULT 0.0,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  informado_desconto_percentual_ou_reais INTEGER NOT NULL,
  valor_total_liquido REAL NOT NULL,
  desconto_reais_operacao REAL NOT NULL,
  taxa_entrega_reais_operacao REAL NOT NULL,
  taxa_servico_reais_operacao REAL NOT NULL DEFAULT 0.0,
  valor_total_operacao REAL NOT NULL,
  cancelado INTEGER NOT NULL,
  observacao TEXT,
  id_operador TEXT REFERENCES operador(id_operador) ON UPDATE CASCADE,
  comissao_reais REAL NOT NULL DEFAULT 0.0,
  comissao_percentual REAL NOT NULL DEFAULT 0.0,
  id_pedido_menu_digital TEXT,
  codigo_pedido_menu_digital TEXT,
  id_config_ponto_impressao TEXT REFERENCES config_ponto_impressao(id_config_ponto_impressao) ON UPDATE CASCADE,
  codigo_pedido TEXT,
  data_hora_finalizado_kds TEXT,
  status_producao_kds INTEGER)"));
    // Besides loading a sale's items, this serves the deletion trigger of venda, which updates
    // items by id_venda and would otherwise scan the whole table.
    batch.add(QStringLiteral("CREATE INDEX idx_venda_item_id_venda ON venda_item (id_venda);"));
}

void createVendaFormaPagamento(Batch &batch) {
    // id_venda and the shared data_hora_deletado are the two columns the sale's deletion trigger
    // relies on to mark these rows.
    batch.add(tabela("venda_forma_pagamento", R"(
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_dispositivo TEXT,
  forma_pagamento INTEGER NOT NULL,
  pagamento_cancelado_pelo_usuario INTEGER NOT NULL DEFAULT 0,
  valor REAL NOT NULL,
  valor_recebimento REAL NOT NULL DEFAULT 0,
  valor_venda REAL NOT NULL DEFAULT 0,
  vencimento TEXT,
  bandeira_cartao INTEGER,
  nome_instituicao TEXT,
  cnpj_instituicao TEXT,
  serial_ordem_pagamento_aplicativo TEXT,
  nome_ordem_pagamento_aplicativo TEXT)"));
    batch.add(QStringLiteral("CREATE INDEX idx_venda_forma_pagamento_id_venda ON venda_forma_pagamento (id_venda);"));
}

void createVendaItemComposicao(Batch &batch) {
    // A composition points at the sale, and the items point at the composition, not the other way
    // round. None of the triggers created here marks these rows deleted with the sale, so whoever
    // deletes the sale has to write that too.
    batch.add(tabela("venda_item_composicao", R"(
  id_venda TEXT NOT NULL REFERENCES venda(id_venda) ON UPDATE CASCADE,
  id_produto TEXT NOT NULL REFERENCES produto(id_produto) ON UPDATE CASCADE,
  descricao TEXT NOT NULL,
  unidade TEXT NOT NULL,
  casas_decimais_unidade INTEGER NOT NULL,
  tipo_produto_composicao INTEGER NOT NULL,
  qtd REAL NOT NULL,
  valor_unitario REAL NOT NULL,
  valor_total_bruto REAL NOT NULL,
  desconto_percentual REAL NOT NULL,
  desconto_reais REAL NOT NULL,
  valor_total_liquido REAL NOT NULL,
  cancelado INTEGER NOT NULL,
  observacao TEXT,
  id_config_ponto_impressao TEXT REFERENCES config_ponto_impressao(id_config_ponto_impressao) ON UPDATE CASCADE)"));
    // The name says item; the column is the sale's id.
    batch.add(QStringLiteral("CREATE INDEX idx_venda_item_composicao_id_venda_item ON venda_item_composicao (id_venda);"));
}

void createVendaNumeracao(Batch &batch) {
    // The key is the text id, so it is the UNIQUE on codigo_dispositivo that keeps one row per
    // device: a second insert for the same device fails, and a new number has to replace or update
    // the row.
    batch.add(tabela("venda_numeracao", R"(
  codigo_dispositivo INTEGER NOT NULL UNIQUE,
  ultimo_codigo_venda INTEGER NOT NULL)"));
}

void createVendaNumeracaoConferencia(Batch &batch) {
    batch.add(tabela("venda_numeracao_conferencia", R"(
  codigo_dispositivo INTEGER NOT NULL UNIQUE,
  ultimo_codigo_venda INTEGER NOT NULL,
  aviso TEXT)"));
}

void createVendaItemComplementoItem(Batch &batch) {
    // Add-ons hang on the item and carry no id_venda, so the sale's deletion cascade, which
    // matches on that column, cannot reach them. The item must be inserted first where references
    // are checked.
    batch.add(tabela("venda_item_complemento_item", R"(
  id_venda_item TEXT NOT NULL REFERENCES venda_item(id_venda_item) ON UPDATE CASCADE,
  id_prod_complemento TEXT REFERENCES prod_complemento(id_prod_complemento) ON UPDATE CASCADE,
  descricao TEXT,
  preco REAL,
  descricao_complemento TEXT,
  limite_minimo_complemento DOUBLE,
  limite_maximo_complemento DOUBLE)"));
    batch.add(QStringLiteral(
        "CREATE INDEX idx_venda_item_complemento_item_id_venda_item ON venda_item_complemento_item (id_venda_item);"));
}

// The three triggers cover separate moves: an insert, live to deleted, and a change while live on
// both sides, so one write never moves the stock twice. Clearing data_hora_deletado matches none
// of them, which is why restoring an item has to take its stock again by other means.
void createTriggerVendaItem(Batch &batch) {
    // The sale's row must already be there: if items were inserted before it, EXISTS would find
    // nothing and no stock would be taken. Items stored under a deleted sale, or stored already
    // cancelled, leave the stock alone.
    batch.add(QStringLiteral(
                  "CREATE TRIGGER update_estoque_venda_item_insert AFTER INSERT ON venda_item "
                  "WHEN EXISTS (SELECT 1 FROM venda WHERE venda.id_venda = new.id_venda AND venda.data_hora_deletado IS NULL) "
                  "AND new.cancelado = 0 BEGIN ") +
              estoque(QStringLiteral("- new.qtd"), QStringLiteral("new.id_produto")) + QStringLiteral(" END;"));
    // Only the step from null to a date gives the stock back, so stamping a deleted item again
    // changes nothing. A cancelled item is left out because its quantity was returned when it was
    // cancelled. The sale's cascade also lands here, since its UPDATE of venda_item fires this
    // trigger.
    batch.add(QStringLiteral("CREATE TRIGGER update_estoque_venda_item_delete AFTER UPDATE ON venda_item "
                             "WHEN new.data_hora_deletado IS NOT NULL AND old.data_hora_deletado IS NULL "
                             "AND new.cancelado = 0 BEGIN ") +
              estoque(QStringLiteral("+ old.qtd"), QStringLiteral("old.id_produto")) + QStringLiteral(" END;"));
    // The CASE yields the extra quantity to take. From 2 to 5 it is 3, so a stock of 10 becomes 7;
    // from 5 to 2 it is -3 and the stock rises by 3. Cancelling an item of 2 gives -2, which
    // returns 2.
    batch.add(QStringLiteral("CREATE TRIGGER update_estoque_venda_item_update AFTER UPDATE ON venda_item "
                             "WHEN new.data_hora_deletado IS NULL AND old.data_hora_deletado IS NULL AND old.cancelado = 0 "
                             "AND (new.cancelado = 1 OR new.qtd <> old.qtd) BEGIN ") +
              estoque(QStringLiteral("- (CASE WHEN old.cancelado = 0 AND new.cancelado = 0 THEN new.qtd - old.qtd "
                                     "WHEN old.cancelado = 0 AND new.cancelado = 1 THEN -new.qtd ELSE 0 END)"),
                      QStringLiteral("new.id_produto")) +
              QStringLiteral(" END;"));
}

void createTriggerNumeroAtendimento(Batch &batch) {
    // Advances the counter for sales inserted by this device, finished or not, and not for
    // downloaded ones. The UPDATE has no WHERE, so it applies to every row of config_comprovantes,
    // and a null counter becomes 1.
    batch.add(QStringLiteral("CREATE TRIGGER venda_increment_numero_atendimento AFTER INSERT ON venda "
                             "WHEN EXISTS (SELECT 1 FROM config_comprovantes WHERE habilitado_numero_atendimento = 1) AND ") +
              trabalhandoLocal(QStringLiteral("new")) +
              QStringLiteral(" BEGIN UPDATE config_comprovantes SET proximo_numero_atendimento = "
                             "COALESCE(proximo_numero_atendimento, 0) + 1; END;"));
}

void createTriggerVenda(Batch &batch) {
    // Ends in "UPDATE " so that the caller supplies the table name, followed by `cascata`. Firing
    // only when the mark goes from null to a date keeps later edits of a deleted sale from
    // stamping its children again.
    const QString vendaDeletada = QStringLiteral(
        " AFTER UPDATE ON venda WHEN new.data_hora_deletado IS NOT NULL AND old.data_hora_deletado IS NULL BEGIN UPDATE ");
    // The target table needs both id_venda and data_hora_deletado. Children deleted earlier on
    // their own are matched as well and take the sale's date.
    const QString cascata = QStringLiteral(" SET data_hora_deletado = new.data_hora_deletado WHERE id_venda = new.id_venda; END;");
    batch.add(QStringLiteral("CREATE TRIGGER venda_deleta_itens") + vendaDeletada + QStringLiteral("venda_item") + cascata);
    batch.add(QStringLiteral("CREATE TRIGGER venda_deleta_formas_pagamento") + vendaDeletada +
              QStringLiteral("venda_forma_pagamento") + cascata);
    batch.add(QStringLiteral("CREATE TRIGGER venda_deleta_recebimentos") + vendaDeletada +
              QStringLiteral("recebimento_pagamento") + cascata);
    // Applies to finished sales only; an open one can be deleted freely. IS NOT compares correctly
    // when the old mark is null, where <> would give null and skip the checks. Dates are compared
    // as text, so they must be stored in a format that sorts by time. With the latest till opening
    // at 19:00, a sale finished at 18:00 that day is refused and one finished at 19:30 passes. A
    // device with no till record gives a null MAX, which refuses nothing.
    batch.add(QStringLiteral(
        "CREATE TRIGGER venda_delete_validate BEFORE UPDATE OF data_hora_deletado ON venda "
        "WHEN new.data_hora_deletado IS NOT NULL AND new.data_hora_deletado IS NOT old.data_hora_deletado "
        "AND new.data_hora_finalizada IS NOT NULL BEGIN "
        "SELECT CASE "
        "WHEN old.id_dispositivo <> new.id_dispositivo AND COALESCE(new.tipo_venda, 0) NOT IN (2, 3) "
        "THEN RAISE(ABORT, 'Não é possível excluir uma venda de outro dispositivo.') "
        "WHEN new.data_hora_finalizada < (SELECT MAX(data_abertura) FROM fechamento_caixa "
        "WHERE fechamento_caixa.id_dispositivo = old.id_dispositivo) "
        "THEN RAISE(ABORT, 'Não é possível excluir uma venda de um caixa já fechado.') END; END;"));
    // Fired for every insert, it would fail while the receipt settings' table
    // is not installed: created only alongside it.
    if (SchemaRegistry::tableNames().contains(QStringLiteral("config_comprovantes"))) createTriggerNumeroAtendimento(batch);
    // BEFORE, so the refused row is never written and the insert's other triggers do not run.
    // Unfinished sales may be stored with no till open.
    batch.add(QStringLiteral("CREATE TRIGGER venda_caixa_fechado_insert BEFORE INSERT ON venda "
                             "WHEN new.data_hora_finalizada IS NOT NULL AND ") +
              trabalhandoLocal(QStringLiteral("new")) + QStringLiteral(" AND ") + kCaixaAberto +
              QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Não é possível realizar esta operação com o caixa fechado.'); END;"));
    // Checks only the moment a sale becomes finished, so a sale that is already finished can still
    // be updated after its till was closed.
    batch.add(QStringLiteral("CREATE TRIGGER venda_caixa_fechado_update BEFORE UPDATE ON venda "
                             "WHEN old.data_hora_finalizada IS NULL AND new.data_hora_finalizada IS NOT NULL AND ") +
              trabalhandoLocal(QStringLiteral("new")) + QStringLiteral(" AND ") + kCaixaAberto +
              QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'Não é possível realizar esta operação com o caixa fechado.'); END;"));
}

namespace {
// Constructed at program start as namespace-scope objects, so no call in this namespace is needed
// to install the tables. A new table needs its own object here besides its create function.
const RegisterTable vendaTable(CreationOrder::venda, QStringLiteral("venda"), &createVenda);
const RegisterTable vendaItemTable(CreationOrder::venda_item, QStringLiteral("venda_item"), &createVendaItem);
const RegisterTable formaTable(CreationOrder::venda_forma_pagamento, QStringLiteral("venda_forma_pagamento"),
                               &createVendaFormaPagamento);
const RegisterTable complementoTable(CreationOrder::venda_item_complemento_item,
                                     QStringLiteral("venda_item_complemento_item"), &createVendaItemComplementoItem);
const RegisterTable composicaoTable(CreationOrder::venda_item_composicao, QStringLiteral("venda_item_composicao"),
                                    &createVendaItemComposicao);
const RegisterTable numeracaoTable(CreationOrder::venda_numeracao, QStringLiteral("venda_numeracao"), &createVendaNumeracao);
// Shares its order value with venda_numeracao; neither table references another, so it does not
// matter which of the two is created first.
const RegisterTable conferenciaTable(CreationOrder::venda_numeracao, QStringLiteral("venda_numeracao_conferencia"),
                                     &createVendaNumeracaoConferencia);
// Passing the function's address delays its body: the tableNames() lookup in createTriggerVenda
// happens when the triggers are created, not during static construction, when tables of other
// source files might not be registered yet.
const RegisterTriggers vendaTriggers(TriggerOrder::venda, QStringLiteral("venda"), &createTriggerVenda);
const RegisterTriggers vendaItemTriggers(TriggerOrder::venda_item, QStringLiteral("venda_item"), &createTriggerVendaItem);
}  // namespace

}  // namespace VendaTabelas
