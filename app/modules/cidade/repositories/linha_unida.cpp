/*
 * Builds the column aliases of a joined query and turns the resulting rows back into dto parts.
 * Writer and readers meet only in the naming rule, table name, underscore, column name, so a
 * change to one side must be made on the other.
 */
#include "app/modules/cidade/repositories/linha_unida.h"

namespace linha_unida {

// For table "cidade" and column "descricao" the piece is "cidade.descricao AS cidade_descricao";
// the prefix keeps equal column names of joined tables apart. An empty column list gives an empty
// string.
QString aliases(const QString &tabela, const QStringList &colunas) {
    QStringList out;
    for (const QString &c : colunas) out << tabela + QLatin1Char('.') + c + QStringLiteral(" AS ") + tabela + QLatin1Char('_') + c;
    return out.join(QStringLiteral(", "));
}

// Built once and returned by reference, valid for the rest of the program. The reader below looks
// for these names behind "cidade_", so a renamed column has to change there too.
const QStringList &colunasCidade() {
    static const QStringList colunas{"id_cidade", "data_hora_criado", "data_hora_deletado", "data_hora_ultima_alteracao",
                                     "codigo_cidade", "descricao", "sigla_estado"};
    return colunas;
}

// A column absent from the row and one holding NULL both give no value, while an empty string
// stays a value.
std::optional<QString> texto(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

// The prefix goes before the key column too: "cidade_" and "id_cidade" read "cidade_id_cidade".
BaseDtoFields base(const QVariantMap &row, const QString &prefixo, const QString &colunaId) {
    BaseDtoFields f;
    f.id = texto(row, prefixo + colunaId);
    f.dataHoraCriado = dateTimeFromIso(texto(row, prefixo + QStringLiteral("data_hora_criado")));
    f.dataHoraDeletado = dateTimeFromIso(texto(row, prefixo + QStringLiteral("data_hora_deletado")));
    f.dataHoraUltimaAlteracao = dateTimeFromIso(texto(row, prefixo + QStringLiteral("data_hora_ultima_alteracao")));
    return f;
}

std::shared_ptr<CidadeDto> cidade(const QVariantMap &row) {
    // An outer join without a match leaves the key NULL, which is how a missing city is told from
    // one with empty fields.
    if (!texto(row, QStringLiteral("cidade_id_cidade"))) return nullptr;
    auto c = std::make_shared<CidadeDto>();
    c->fields = base(row, QStringLiteral("cidade_"), QStringLiteral("id_cidade"));
    const QVariant codigo = row.value(QStringLiteral("cidade_codigo_cidade"));
    // Checked first because toInt would turn NULL into 0, a code that was never stored.
    if (codigo.isValid() && !codigo.isNull()) c->codigoCidade = codigo.toInt();
    c->descricao = texto(row, QStringLiteral("cidade_descricao"));
    c->siglaEstado = texto(row, QStringLiteral("cidade_sigla_estado"));
    return c;
}

}  // namespace linha_unida
