/*
 * Builds the table and the delete guard for a kind of cash movement and reads its rows as till
 * lines. The table name is a parameter, so withdrawals and deposits share the same SQL. The guard
 * compares a movement with the opening times in fechamento_caixa, and the reader steps through a
 * cursor on the shared connection while holding its lock.
 */
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/movimentacao_caixa_repository_local.h"

#include "app/modules/pdv/submodules/venda/repositories/venda_cursor.h"
#include "app/shared/database/schema_registry.h"
#include "app/shared/database/sqflite_helper.h"

namespace MovimentacaoCaixaTables {

void create(Batch &batch, const QString &tabela) {
    // The operator register may not be installed yet; its key is then kept unchecked.
    const QString operador = SchemaRegistry::tableNames().contains(QStringLiteral("operador"))
                                 ? QStringLiteral(" REFERENCES operador(id_operador) ON UPDATE CASCADE")
                                 : QString();
    batch.add(QStringLiteral("CREATE TABLE ") + tabela + QStringLiteral(" (\n  id_") + tabela +
              QStringLiteral(R"( TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  valor REAL NOT NULL,
  id_dispositivo TEXT NOT NULL,
  motivo_exclusao TEXT,
  observacao TEXT,
  id_operador TEXT)") + operador + QStringLiteral("\n)"));
}

// A deletion stores the deleting device in the row, so differing old and new devices mean a
// foreign deletion. With the latest till opened at 12:00, a movement from 11:00 is refused. If the
// device has no till, MAX is NULL, the comparison does not hold and the deletion passes.
void createTrigger(Batch &batch, const QString &tabela, const QString &artigo) {
    // The texts are code constants; RAISE takes no bound argument.
    batch.add(QStringLiteral("CREATE TRIGGER ") + tabela + QStringLiteral("_delete_validate BEFORE UPDATE OF data_hora_deletado ON ") +
              tabela +
              QStringLiteral(" WHEN new.data_hora_deletado IS NOT NULL BEGIN SELECT CASE"
                             " WHEN old.id_dispositivo IS NOT new.id_dispositivo THEN RAISE(ABORT, 'Não é possível excluir ") +
              artigo +
              QStringLiteral(" de outro dispositivo.')"
                             " WHEN new.data_hora_criado < (SELECT MAX(data_abertura) FROM fechamento_caixa"
                             " WHERE fechamento_caixa.id_dispositivo = new.id_dispositivo)"
                             " THEN RAISE(ABORT, 'Não é possível excluir ") +
              artigo + QStringLiteral(" de um caixa já fechado.') END; END;"));
}

std::vector<FechamentoCaixaOperacaoItem> operacoes(const QString &tabela, const QString &where, const QVariantList &args,
                                                   TipoOperacaoFechamentoCaixaEnum tipo) {
    std::vector<FechamentoCaixaOperacaoItem> linhas;
    auto db = SQFLiteHelper::getDb();
    // Held until the last row is read, because the cursor works directly on the connection.
    std::lock_guard lock(db->mutex());
    // By column position: an open till reads thousands of these at every look.
    CursorVenda c(db->connection(), QStringLiteral("SELECT valor, data_hora_criado FROM ") + tabela + QStringLiteral(" WHERE ") + where,
                  args);
    while (c.proxima()) {
        FechamentoCaixaOperacaoItem linha;
        linha.tipo = tipo;
        // These movements have no payment kind column; they count as cash.
        linha.formaPagamento = EnumFormaPagamento::dinheiro;
        linha.valor = c.real(0).value_or(0);
        linha.dataHoraCriado = c.data(1);
        if (tipo == TipoOperacaoFechamentoCaixaEnum::sangria) linha.identificador = QString();
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

}  // namespace MovimentacaoCaixaTables
