/*
 * Supplies the parts of the full-load query for records that hang on a sale, and rebuilds those
 * records from the joined rows. For each part, colunasFull and juncaoFull extend the SQL, and
 * lerFull then gets each row as a column map and puts its record into the sale being assembled.
 * Joins multiply rows, so the readers must cope with seeing the same record repeatedly.
 * Transactions and transfers attach to a payment form or an item, which must already be in the
 * sale when their reader runs.
 */
#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_proprietarios.h"

#include "app/modules/pdv/submodules/venda/repositories/venda_filhos_repository_local.h"

#include <algorithm>

using namespace VendaColunas;

namespace {

// Empty both when the column is absent from the row and when it is NULL, which is what a LEFT JOIN
// yields for a sale without such a record. The readers use this to skip rows that carry nothing
// for them.
std::optional<QString> chave(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

// The key unprefixed, the other columns under the table's name and "_".
QString colunasDe(const QString &tabela, const QStringList &colunas) {
    // The key has to come first: the cursor's column groups run from one key column to the next,
    // so a column placed before its key would be refreshed with the preceding group instead.
    return QStringLiteral(", ") + tabela + QStringLiteral(".id_") + tabela + QStringLiteral(" AS id_") + tabela +
           aliases(tabela, tabela + QLatin1Char('_'), comTempos(colunas));
}

template <class T>
bool contem(const std::vector<T> &lista, const QString &id) {
    // A record without a base, or whose id is empty, matches no key and so does not block an
    // insertion.
    return std::any_of(lista.begin(), lista.end(), [&](const T &r) { return r.base && r.base->id == id; });
}

}  // namespace

QString VendaAtendimentoFilho::colunasFull() const {
    return colunasDe(QStringLiteral("venda_atendimento"), {QStringLiteral("id_venda"), QStringLiteral("id_mesa_config"),
                                                           QStringLiteral("id_comanda_config"), QStringLiteral("identificador"),
                                                           QStringLiteral("em_fechamento"), QStringLiteral("versao")});
}

QString VendaAtendimentoFilho::juncaoFull(bool) const {
    return QStringLiteral(" LEFT JOIN venda_atendimento ON venda_atendimento.id_venda = venda.id_venda");
}

void VendaAtendimentoFilho::lerFull(VendaDto &venda, const QVariantMap &row) const {
    if (!chave(row, colunaChave())) return;
    // A sale holds one service record, so the first one read stays and its repeats are ignored. A
    // record still without an id does not count as read and is replaced.
    if (venda.atendimento && venda.atendimento->base && venda.atendimento->base->id) return;
    venda.atendimento = repo_->fromMapVenda(row);
}

QString VendaTaxaServicoFilho::colunasFull() const {
    return colunasDe(QStringLiteral("venda_taxa_servico"),
                     {QStringLiteral("id_venda"), QStringLiteral("id_taxa_servico"), QStringLiteral("nome"), QStringLiteral("tipo"),
                      QStringLiteral("valor"), QStringLiteral("valor_total"), QStringLiteral("obrigatoria"),
                      QStringLiteral("selecionada")});
}

QString VendaTaxaServicoFilho::juncaoFull(bool) const {
    return QStringLiteral(" LEFT JOIN venda_taxa_servico ON venda_taxa_servico.id_venda = venda.id_venda");
}

void VendaTaxaServicoFilho::lerFull(VendaDto &venda, const QVariantMap &row) const {
    const auto id = chave(row, colunaChave());
    // With two fees and three items the joins can give six rows, each fee appearing in three of
    // them; the key check adds each fee once, in the order of first appearance.
    if (!id || contem(venda.taxasServico, *id)) return;
    venda.taxasServico.push_back(repo_->fromMapVenda(row));
}

QString VendaOrdemPagamentoFilho::colunasFull() const {
    return colunasDe(QStringLiteral("venda_ordem_pagamento"), {QStringLiteral("id_ordem_pagamento"), QStringLiteral("id_venda"),
                                                               QStringLiteral("status"), QStringLiteral("nome_pos")});
}

QString VendaOrdemPagamentoFilho::juncaoFull(bool) const {
    // The deletion test belongs in the ON clause. In a WHERE clause it would also remove the sale
    // whose orders are all deleted, whereas here that sale keeps its row with NULL order columns.
    return QStringLiteral(" LEFT JOIN venda_ordem_pagamento ON venda_ordem_pagamento.id_venda = venda.id_venda AND "
                          "venda_ordem_pagamento.data_hora_deletado IS NULL");
}

void VendaOrdemPagamentoFilho::lerFull(VendaDto &venda, const QVariantMap &row) const {
    const auto id = chave(row, colunaChave());
    if (!id || contem(venda.ordensPagamento, *id)) return;
    venda.ordensPagamento.push_back(repo_->fromMapVenda(row));
}

QString VendaTransacaoFilho::colunasFull() const {
    const QString t = QStringLiteral("venda_forma_pagamento_transacao");
    // Only the time columns take the table prefix; the remaining ones are aliased with an empty
    // prefix. Their names must therefore stay unique across the whole query, because the cursor
    // keeps just the last column of a repeated name.
    return QStringLiteral(", ") + t + QStringLiteral(".id_") + t + QStringLiteral(" AS id_") + t +
           aliases(t, t + QLatin1Char('_'), comTempos({})) +
           aliases(t, {},
                   {QStringLiteral("id_transacao"), QStringLiteral("codigo_autorizacao"), QStringLiteral("codigo_transacao"),
                    QStringLiteral("nsu_transacao"), QStringLiteral("tipo_parcelamento"), QStringLiteral("parcela"),
                    QStringLiteral("modelo_pos"), QStringLiteral("id_config_pagamento_integrado_pos"),
                    QStringLiteral("serial_pagamento_integrado_aplicativo"), QStringLiteral("data_hora_transacao"),
                    QStringLiteral("serial_dispositivo")});
}

QString VendaTransacaoFilho::juncaoFull(bool) const {
    // Refers to venda_forma_pagamento, so that table must be joined earlier in the query.
    // Cancelled transactions are not filtered out, and a form with several transactions yields a
    // row for each.
    return QStringLiteral(" LEFT JOIN venda_forma_pagamento_transacao ON venda_forma_pagamento_transacao.id_venda_forma_pagamento "
                          "= venda_forma_pagamento.id_venda_forma_pagamento");
}

void VendaTransacaoFilho::lerFull(VendaDto &venda, const QVariantMap &row) const {
    if (!chave(row, colunaChave())) return;
    const auto idForma = chave(row, QStringLiteral("id_venda_forma_pagamento"));
    auto &formas = venda.pagamento.formasPagamento;
    auto forma = std::find_if(formas.begin(), formas.end(), [&](const VendaFormaPagamentoDto &f) { return f.base.id == idForma; });
    // The form has to be read from the row before its transaction; otherwise the transaction is
    // dropped without an error.
    if (forma == formas.end()) return;
    // A form cancelled on the terminal and paid again keeps the live transaction.
    if (forma->transacao && forma->transacao->base && forma->transacao->base->id && !forma->transacao->cancelada()) return;
    // Reached when the form has no identified transaction or holds a cancelled one. If cancelled A
    // is followed by live B, B replaces A; if B comes first, the check above already returned when
    // A arrives.
    auto lida = repo_->fromMapVendaFormaPagamento(row);
    // Between two cancelled transactions the first one read stays, which also covers a repeated
    // row of the same one.
    if (forma->transacao && forma->transacao->base && forma->transacao->base->id && lida.cancelada()) return;
    forma->transacao = std::move(lida);
}

QString VendaItemTransferenciaLeitor::colunasFull() const {
    return colunasDe(QStringLiteral("venda_item_transferencia"),
                     {QStringLiteral("id_venda_original"), QStringLiteral("id_venda_item"),
                      QStringLiteral("data_hora_abertura_venda_original"), QStringLiteral("qtd"), QStringLiteral("operacao")});
}

QString VendaItemTransferenciaLeitor::juncaoFull(bool) const {
    // Needs venda_item joined earlier in the query. An item whose transfer is deleted still comes
    // through, with NULL transfer columns.
    return QStringLiteral(" LEFT JOIN venda_item_transferencia ON venda_item_transferencia.id_venda_item = "
                          "venda_item.id_venda_item AND venda_item_transferencia.data_hora_deletado IS NULL");
}

void VendaItemTransferenciaLeitor::lerFull(VendaDto &venda, const QVariantMap &row) const {
    if (!chave(row, colunaChave())) return;
    const auto idItem = chave(row, QStringLiteral("id_venda_item"));
    // The row's item is the last one read, or one read before it.
    auto item = std::find_if(venda.itens.rbegin(), venda.itens.rend(), [&](const VendaItemDto &i) { return i.base.id == idItem; });
    // Repeated rows simply write the same transfer again, so no duplicate check is needed; if an
    // item had two live transfers, the last one read would remain. A row whose item is not in the
    // sale yet is ignored.
    if (item != venda.itens.rend()) item->vendaItemTransferencia = repo_.fromMapVendaItem(row);
}

namespace venda_filhos {
// Each call builds a new object, so every VendaFilhosExternos left at its defaults gets its own
// set of parts.
std::shared_ptr<IVendaFilhoRepository> atendimento() { return std::make_shared<VendaAtendimentoFilho>(); }
std::shared_ptr<IVendaFilhoRepository> taxaServico() { return std::make_shared<VendaTaxaServicoFilho>(); }
std::shared_ptr<IVendaFilhoRepository> ordemPagamento() { return std::make_shared<VendaOrdemPagamentoFilho>(); }
std::shared_ptr<IVendaFilhoRepository> transacao() { return std::make_shared<VendaTransacaoFilho>(); }
// Returned as a reader only, so the sale repository gets no way to write transfers through it.
std::shared_ptr<IVendaLeitorJuncao> transferencia() { return std::make_shared<VendaItemTransferenciaLeitor>(); }
}  // namespace venda_filhos

