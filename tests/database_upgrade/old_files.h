#pragma once

// Older files rebuilt from a new one by undoing the later steps' shapes (no
// genuine old files exist). Used by the upgrade tests and benchmark.

#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_utils.h"

#include <QStringList>

namespace upgrade {

// Removes a column as an older file never had it: a plain DROP COLUMN where
// SQLite allows one, else the table is rebuilt without it.
inline void dropColumn(SqlConnection &db, const QString &table, const QString &column) {
    try {
        db.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    } catch (const DatabaseException &) {
        SQFliteUtils::removerColuna(db, table, column);
    }
}

inline void dropColumns(SqlConnection &db, const QString &table, const QStringList &columns) {
    for (const QString &c : columns) dropColumn(db, table, c);
}

inline void dropTables(SqlConnection &db, const QStringList &tables) {
    for (const QString &t : tables) db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
}

inline void dropIndexes(SqlConnection &db, const QStringList &indexes) {
    for (const QString &i : indexes) db.execute(QStringLiteral("DROP INDEX IF EXISTS ") + i);
}

// Indexes of a new file that no step ever created: an older file lacks them.
inline const QStringList &indexesNoStepCreates() {
    static const QStringList list{
        "idx_conta_pagar_receber_id_venda",
        "idx_conta_pagar_receber_id_venda_forma_pagamento",
        "idx_recebimento_pagamento_id_venda",
        "idx_recebimento_pagamento_id_conta_pagar_receber",
        "idx_venda_atendimento_id_venda",
        "idx_venda_forma_pagamento_transacao_id_venda_forma_pagamento",
        "idx_venda_taxa_servico_id_venda",
        "idx_venda_ordem_pagamento_id_venda",
        "idx_ncm_config_codigo_ncm",
    };
    return list;
}

// What step `number` changed, undone on a newer file (steps that only move
// data undo nothing).
inline void undoStep(SqlConnection &db, int number) {
    switch (number) {
    case 119:
        // The ledger's triggers as they added each adjustment, unrounded.
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS update_estoque_ajuste_estoque_insert"));
        db.execute(QStringLiteral("DROP TRIGGER IF EXISTS update_estoque_ajuste_estoque_update"));
        db.execute(QStringLiteral(
            "CREATE TRIGGER update_estoque_ajuste_estoque_insert AFTER INSERT ON prod_ajuste_estoque BEGIN "
            "UPDATE produto SET qtd_estoque = COALESCE(qtd_estoque, 0) + new.qtd_ajuste WHERE id_produto = new.id_produto; END;"));
        db.execute(QStringLiteral(
            "CREATE TRIGGER update_estoque_ajuste_estoque_update AFTER UPDATE OF qtd_ajuste ON prod_ajuste_estoque BEGIN "
            "UPDATE produto SET qtd_estoque = COALESCE(qtd_estoque, 0) + (new.qtd_ajuste - old.qtd_ajuste) "
            "WHERE id_produto = new.id_produto; END;"));
        break;
    case 118:
        // The address's city required again, as step 108 left it; the other
        // tables' triggers that name the table stay as they are.
        db.execute(QStringLiteral("PRAGMA legacy_alter_table = ON"));
        db.execute(QStringLiteral(R"(CREATE TABLE cliente_endereco_antiga (
  id_cliente_endereco TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  ponto_referencia TEXT,
  bairro TEXT,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE NOT NULL,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE NOT NULL,
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL
))"));
        db.execute(QStringLiteral("INSERT INTO cliente_endereco_antiga SELECT * FROM cliente_endereco"));
        db.execute(QStringLiteral("DROP TABLE cliente_endereco"));
        db.execute(QStringLiteral("ALTER TABLE cliente_endereco_antiga RENAME TO cliente_endereco"));
        db.execute(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        break;
    case 117:
        dropTables(db, {"config_dispositivo"});
        break;
    case 115:
        dropTables(db, {"busca_preco_vinculacao", "busca_preco_config"});
        break;
    case 114:
        dropTables(db, {"config_balanca_etiquetadora"});
        dropColumns(db, "produto", {"codigo_produto_balanca_etiquetadora", "codigo_produto_balanca_etiquetadora_habilitado"});
        break;
    case 113:
        dropColumns(db, "venda_item", {"codigo_pedido", "data_hora_finalizado_kds", "status_producao_kds"});
        dropColumns(db, "config_ponto_impressao", {"impressao_habilitada", "monitor_kds_habilitado", "monitor_kds_id_vinculacao"});
        dropColumns(db, "produto", {"ingredientes", "modo_preparo"});
        dropTables(db, {"pesagem_automatica_produto", "config_pesagem_automatica", "pesagem_automatica_vinculacao"});
        break;
    case 112:
        dropColumns(db, "dados_empresa", {"logo_empresa"});
        dropColumns(db, "config_comprovantes", {"habilitado_impressao_logo"});
        break;
    case 110:
        dropIndexes(db, {"idx_venda_data_hora_deletado", "idx_venda_data_hora_criado", "idx_venda_item_id_venda",
                         "idx_venda_item_composicao_id_venda_item", "idx_venda_item_complemento_item_id_venda_item",
                         "idx_venda_forma_pagamento_id_venda", "idx_venda_item_transferencia_id_venda_item"});
        break;
    case 108:
        // Back to the shape step 105 gave: city and customer optional, in
        // another column order.
        db.execute(QStringLiteral("ALTER TABLE cliente_endereco RENAME TO cliente_endereco_novo"));
        db.execute(QStringLiteral(R"(CREATE TABLE cliente_endereco (
  id_cliente_endereco TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  logradouro TEXT,
  numero TEXT,
  cep TEXT,
  complemento TEXT,
  ponto_referencia TEXT,
  bairro TEXT,
  principal INTEGER NOT NULL DEFAULT 0,
  nome TEXT NOT NULL,
  id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE,
  id_cliente TEXT REFERENCES cliente(id_cliente) ON UPDATE CASCADE
))"));
        db.execute(QStringLiteral("INSERT INTO cliente_endereco SELECT id_cliente_endereco, data_hora_criado, "
                                  "data_hora_deletado, data_hora_ultima_alteracao, logradouro, numero, cep, complemento, "
                                  "ponto_referencia, bairro, principal, nome, id_cidade, id_cliente FROM cliente_endereco_novo"));
        dropTables(db, {"cliente_endereco_novo"});
        break;
    case 107:
        dropIndexes(db, {"conta_pagar_receber_venda_forma_pagamento_ukey"});
        break;
    case 106:
        dropIndexes(db, {"idx_nota_fiscal_id_nota_fiscal_referenciada"});
        break;
    case 105:
        dropColumns(db, "venda", {"id_cliente_endereco_selecionado"});
        dropTables(db, {"cliente_endereco"});
        for (const char *c : {"logradouro TEXT", "numero TEXT", "cep TEXT", "complemento TEXT", "bairro TEXT",
                              "id_cidade TEXT REFERENCES cidade(id_cidade) ON UPDATE CASCADE", "ponto_referencia TEXT"})
            db.execute(QStringLiteral("ALTER TABLE cliente ADD COLUMN ") + QString::fromLatin1(c));
        break;
    case 104:
        dropColumns(db, "config_nfe", {"codigo_regime_tributario"});
        break;
    default:
        break;
    }
}

// A new file turned back into one written at `version` (not below 102):
// the indexes no step creates go, then every later step is undone, newest
// first.
inline void downgradeTo(SqlConnection &db, int version) {
    dropIndexes(db, indexesNoStepCreates());
    for (int n = SQFLiteHelper::kDatabaseVersion; n > version; --n) undoStep(db, n);
}

inline void downgradeTo116(SqlConnection &db) { downgradeTo(db, 116); }
inline void downgradeTo102(SqlConnection &db) { downgradeTo(db, 102); }

}  // namespace upgrade
