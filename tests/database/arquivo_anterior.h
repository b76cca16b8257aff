#pragma once

// A file at the current version as an earlier build left it: a new file
// without the tables (and so their triggers) that landed later, without the
// sale queue triggers of that work, and with the NFC-e consultation addresses
// of 24 states empty.

#include "app/shared/database/sqlite_connection.h"

#include <QStringList>

namespace arquivo_anterior {

inline const QStringList &tabelasPosteriores() {
    static const QStringList t{
        "entrada", "entrada_item", "nota_fiscal_compra", "produto_fornecedor", "balanco_estoque",
        "balanco_estoque_item", "config_catalogo", "config_catalogo_horario_atendimento", "config_ifood",
        "taxa_delivery", "integracoes_pedido_error", "sincronizacao_ifood", "dispositivo_cliente"};
    return t;
}

inline const QStringList &estadosSemEndereco() {
    static const QStringList e{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS",
                               "MT", "PA", "PB", "PE", "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
    return e;
}

inline void removerTabelasPosteriores(SqlConnection &db) {
    db.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const QString &t : tabelasPosteriores()) db.execute(QStringLiteral("DROP TABLE ") + t);
    for (const char *t : {"sincronizacao_venda_insert", "sincronizacao_venda_deletada", "sincronizacao_vincular_venda_nota_fiscal"})
        db.execute(QStringLiteral("DROP TRIGGER ") + QString::fromLatin1(t));
}

inline void apagarEnderecosConsulta(SqlConnection &db, const QStringList &ufs) {
    for (const QString &uf : ufs)
        db.execute(QStringLiteral("UPDATE nfe_web_service SET endereco_qrcode = '', endereco_danfe = '' "
                                  "WHERE modelo = '65' AND uf = ?"),
                   {uf});
}

// Both at once, as such a file is found.
inline void comoArquivoAnterior(SqlConnection &db) {
    removerTabelasPosteriores(db);
    apagarEnderecosConsulta(db, estadosSemEndereco());
}

}  // namespace arquivo_anterior
