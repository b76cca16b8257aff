/*
 * Reads the fees charged on finished sales with one SQL query and maps each result row to a DTO.
 * The query joins the fee to its sale and the sale to its attendance, with prefixed column names
 * so that both tables fit in one row map. Optional filters append a condition and its argument
 * together, and two venda repositories then each pick their own part out of the same row.
 */
#include "app/modules/relatorios/submodules/taxas_por_atendimento/repositories/taxas_por_atendimento_repository_local.h"

#include "app/modules/pdv/submodules/venda/submodules/atendimento/repositories/venda_atendimento_repository.h"
#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "app/shared/database/sqflite_helper.h"

namespace {
// Every column of a table under "<table>_", its key under its own name.
QString colunas(const QString &tabela, const QStringList &nomes) {
    // For table venda_taxa_servico and column nome this gives
    // "venda_taxa_servico.id_venda_taxa_servico, venda_taxa_servico.nome AS
    // venda_taxa_servico_nome". Without the prefix, columns both tables have, such as id_venda,
    // would collide in a row map keyed by name.
    QStringList out{tabela + QStringLiteral(".id_") + tabela};
    for (const QString &n : nomes) out << tabela + QLatin1Char('.') + n + QStringLiteral(" AS ") + tabela + QLatin1Char('_') + n;
    return out.join(QStringLiteral(", "));
}
}  // namespace

std::vector<TaxasPorAtendimentoDto> TaxasPorAtendimentoRepositoryLocal::get(const std::optional<QDateTime> &inicio,
                                                                            const std::optional<QDateTime> &fim,
                                                                            const std::optional<TaxaServicoDto> &taxa) const {
    // Columns read from both tables, so they are listed once and extended for each.
    const QStringList base{QStringLiteral("data_hora_criado"), QStringLiteral("data_hora_deletado"),
                           QStringLiteral("data_hora_ultima_alteracao"), QStringLiteral("id_venda")};
    // The inner joins drop a sale that has no attendance record, and a sale with two selected fees
    // gives two rows. Unfinished, deleted and user-cancelled sales are left out, as are fees that
    // were not selected.
    QString sql = QStringLiteral("SELECT ") +
                  colunas(QStringLiteral("venda_taxa_servico"),
                          base + QStringList{QStringLiteral("id_taxa_servico"), QStringLiteral("nome"), QStringLiteral("tipo"),
                                             QStringLiteral("valor"), QStringLiteral("valor_total"), QStringLiteral("obrigatoria"),
                                             QStringLiteral("selecionada")}) +
                  QStringLiteral(", ") +
                  colunas(QStringLiteral("venda_atendimento"),
                          base + QStringList{QStringLiteral("id_mesa_config"), QStringLiteral("id_comanda_config"),
                                             QStringLiteral("identificador"), QStringLiteral("em_fechamento"), QStringLiteral("versao")}) +
                  QStringLiteral(", venda.codigo_venda AS venda_codigo_venda, venda.codigo_dispositivo AS venda_codigo_dispositivo "
                                 "FROM venda_taxa_servico INNER JOIN venda ON venda.id_venda = venda_taxa_servico.id_venda "
                                 "INNER JOIN venda_atendimento ON venda_atendimento.id_venda = venda.id_venda "
                                 "WHERE venda.data_hora_finalizada IS NOT NULL AND venda_taxa_servico.selecionada = 1 "
                                 "AND venda.data_hora_deletado IS NULL AND venda.cancelada_pelo_usuario = 0");
    // Values are bound by position, so each condition must add its placeholder and its argument in
    // the same order.
    QVariantList args;
    if (inicio) {
        sql += QStringLiteral(" AND venda.data_hora_finalizada >= ?");
        // Both bounds are inclusive and are passed as ISO text, so the comparison depends on the
        // column being stored in that same format.
        args << dateTimeToIso(*inicio);
    }
    if (fim) {
        sql += QStringLiteral(" AND venda.data_hora_finalizada <= ?");
        args << dateTimeToIso(*fim);
    }
    if (taxa) {
        sql += QStringLiteral(" AND venda_taxa_servico.id_taxa_servico = ?");
        args << taxa->fields.id.value_or(QString());
    }
    // Oldest sale first; the PDF's fee blocks take their order from this, as they follow each
    // fee's first row.
    sql += QStringLiteral(" ORDER BY venda.data_hora_finalizada");
    const VendaTaxaServicoRepositoryLocal taxas;
    const VendaAtendimentoChildRepositoryLocal atendimentos;
    std::vector<TaxasPorAtendimentoDto> out;
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, args)) {
        TaxasPorAtendimentoDto d;
        d.vendaTaxaServico = taxas.fromMapVenda(row);
        d.vendaAtendimento = atendimentos.fromMapVenda(row);
        // Three digits is a minimum width: device 12 and sale 340 give "012.340", while device
        // 1234 and sale 7 give "1234.7". A missing number converts to 0.
        d.numeroVenda = QStringLiteral("%1.%2")
                            .arg(row.value(QStringLiteral("venda_codigo_dispositivo")).toInt(), 3, 10, QLatin1Char('0'))
                            .arg(row.value(QStringLiteral("venda_codigo_venda")).toLongLong());
        out.push_back(std::move(d));
    }
    return out;
}
