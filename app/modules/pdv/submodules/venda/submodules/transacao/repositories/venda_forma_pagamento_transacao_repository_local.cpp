/*
 * Maps the terminal transaction of a payment form to its table and back. Writing goes through
 * getItens, which stamps the parent key on each transaction, and then toMap. Reading has two entry
 * points, one for rows of this table and one for rows of the joined sale query, and both end in
 * ler with different settings for date column names and for a missing terminal model.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/repositories/venda_forma_pagamento_transacao_repository_local.h"

#include "app/shared/database/schema_registry.h"

static const RegisterTable transacaoTable(CreationOrder::venda_forma_pagamento_transacao,
                                          QStringLiteral("venda_forma_pagamento_transacao"),
                                          &VendaFormaPagamentoTransacaoRepositoryLocal::create);

void VendaFormaPagamentoTransacaoRepositoryLocal::create(Batch &batch) {
    // The form's row has to exist before its transaction is inserted when foreign keys are
    // enforced; ON UPDATE CASCADE then carries a changed form id over to this table.
    batch.add(QStringLiteral(R"(CREATE TABLE venda_forma_pagamento_transacao (
  id_venda_forma_pagamento_transacao TEXT PRIMARY KEY NOT NULL,
  data_hora_criado TEXT,
  data_hora_deletado TEXT,
  data_hora_ultima_alteracao TEXT,
  id_transacao TEXT NOT NULL,
  codigo_autorizacao TEXT NOT NULL,
  codigo_transacao TEXT,
  nsu_transacao TEXT NOT NULL,
  tipo_parcelamento INTEGER,
  parcela INTEGER NOT NULL,
  modelo_pos INTEGER,
  id_venda_forma_pagamento TEXT NOT NULL REFERENCES venda_forma_pagamento(id_venda_forma_pagamento) ON UPDATE CASCADE,
  id_config_pagamento_integrado_pos TEXT,
  serial_pagamento_integrado_aplicativo TEXT,
  data_hora_transacao TEXT,
  serial_dispositivo TEXT
))"));
    // Each sale's full load joins this table by these columns.
    batch.add(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_venda_forma_pagamento_transacao_id_venda_forma_pagamento ON venda_forma_pagamento_transacao (id_venda_forma_pagamento)"));
}

QVariantMap VendaFormaPagamentoTransacaoRepositoryLocal::toMap(const VendaFormaPagamentoTransacaoDto &r) const {
    QVariantMap m = baseToMap(r.base);
    // The three identifiers written with a fallback to empty text sit in NOT NULL columns, so a
    // transaction that lacks one can still be stored. On reading they come back as present but
    // empty, not as absent.
    m.insert(QStringLiteral("id_transacao"), r.idTransacao.value_or(QString()));
    m.insert(QStringLiteral("codigo_autorizacao"), r.codigoAutorizacao.value_or(QString()));
    m.insert(QStringLiteral("codigo_transacao"), nullable(r.codigoTransacao));
    m.insert(QStringLiteral("nsu_transacao"), r.nsuTransacao.value_or(QString()));
    m.insert(QStringLiteral("tipo_parcelamento"), r.tipoParcelamento ? QVariant(enumValor(*r.tipoParcelamento)) : QVariant());
    m.insert(QStringLiteral("parcela"), r.parcelas);
    m.insert(QStringLiteral("modelo_pos"), r.modeloPos ? QVariant(enumValor(*r.modeloPos)) : QVariant());
    // Left as NULL when absent, which the NOT NULL column refuses. The key must therefore have
    // been set by getItens first.
    m.insert(QStringLiteral("id_venda_forma_pagamento"), nullable(r.idVendaFormaPagamento));
    m.insert(QStringLiteral("id_config_pagamento_integrado_pos"), nullable(r.idConfigPagamentoIntegradoPos));
    m.insert(QStringLiteral("serial_pagamento_integrado_aplicativo"), nullable(r.serialPagamentoIntegradoAplicativo));
    m.insert(QStringLiteral("data_hora_transacao"), r.dataHoraTransacao ? QVariant(dateTimeToIso(*r.dataHoraTransacao)) : QVariant());
    m.insert(QStringLiteral("serial_dispositivo"), nullable(r.serialDispositivo));
    return m;
}

VendaFormaPagamentoTransacaoDto VendaFormaPagamentoTransacaoRepositoryLocal::ler(const QVariantMap &row,
                                                                                const QString &prefixoDatas,
                                                                                bool exigeModelo) const {
    VendaFormaPagamentoTransacaoDto d;
    // The prefix applies to the three common date columns only; the id and data_hora_transacao are
    // read under their plain names. With the join's prefix the creation time comes from
    // venda_forma_pagamento_transacao_data_hora_criado.
    d.base = baseFromMap(row, prefixoDatas);
    d.idTransacao = text(row, QStringLiteral("id_transacao"));
    d.codigoAutorizacao = text(row, QStringLiteral("codigo_autorizacao"));
    d.codigoTransacao = text(row, QStringLiteral("codigo_transacao"));
    d.nsuTransacao = text(row, QStringLiteral("nsu_transacao"));
    // Unlike the model below, a value with no matching enumerator is not reported here; the field
    // just stays empty.
    d.tipoParcelamento = enumGetByValue<EnumTipoParcelamentoPos>(integer(row, QStringLiteral("tipo_parcelamento")));
    d.parcelas = integer(row, QStringLiteral("parcela")).value_or(0);
    const auto modelo = integer(row, QStringLiteral("modelo_pos"));
    d.modeloPos = enumGetByValue<EnumModeloPOS>(modelo);
    // Two cases throw: a number that matches no model, whatever exigeModelo says, and a NULL or
    // absent model when exigeModelo is true, shown as "vazio". With exigeModelo false, a missing
    // model passes and leaves the field empty.
    if (!d.modeloPos && (exigeModelo || modelo))
        throw AppException(QStringLiteral("Modelo de POS desconhecido na transação: %1.")
                               .arg(modelo ? QString::number(*modelo) : QStringLiteral("vazio")));
    d.idVendaFormaPagamento = text(row, QStringLiteral("id_venda_forma_pagamento"));
    d.idConfigPagamentoIntegradoPos = text(row, QStringLiteral("id_config_pagamento_integrado_pos"));
    d.serialPagamentoIntegradoAplicativo = text(row, QStringLiteral("serial_pagamento_integrado_aplicativo"));
    d.dataHoraTransacao = date(row, QStringLiteral("data_hora_transacao"));
    d.serialDispositivo = text(row, QStringLiteral("serial_dispositivo"));
    return d;
}

VendaFormaPagamentoTransacaoDto VendaFormaPagamentoTransacaoRepositoryLocal::fromMap(const QVariantMap &row) const {
    return ler(row, {}, true);
}

VendaFormaPagamentoTransacaoDto VendaFormaPagamentoTransacaoRepositoryLocal::fromMapVendaFormaPagamento(
    const QVariantMap &row) const {
    // The model is not required here, so a joined row with nothing in modelo_pos can still be
    // read.
    return ler(row, QStringLiteral("venda_forma_pagamento_transacao_"), false);
}

std::vector<VendaFormaPagamentoTransacaoDto *> VendaFormaPagamentoTransacaoRepositoryLocal::getItens(VendaDto &venda) const {
    std::vector<VendaFormaPagamentoTransacaoDto *> r;
    for (auto &forma : venda.pagamento.formasPagamento) {
        if (!forma.transacao) continue;
        // setParent does nothing for this table, so the key is set here, from the form's id at the
        // time of the call. The forms need their ids before the transactions are saved.
        forma.transacao->setParentId(forma.base.id);
        // Points into the sale itself, so changes made while saving reach it. The pointers hold
        // only while venda lives and its list of forms is not resized.
        r.push_back(&*forma.transacao);
    }
    return r;
}
