/*
 * Runs the receivables query and turns its joined rows into nested DTOs. getContasReceber starts
 * from a fixed SELECT, appends a condition for each filter that is set and adds the values to the
 * argument list in the order of their placeholders. Each row then goes through fromMap, which
 * reads the columns by the names and aliases of that SELECT, so the two must change together. The
 * small helpers at the top decide where SQL NULL stays distinct and where it becomes 0.
 */
#include "app/modules/relatorios/submodules/contas_receber/repositories/contas_receber_repository_local.h"

#include "app/shared/database/sqflite_helper.h"

namespace {

// A column the row does not have gives an invalid QVariant, so a misspelt name reads as nullopt,
// just like SQL NULL, and raises no error.
std::optional<QString> texto(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toString();
}
// NULL, a missing column and text that is not a number all read as 0, so a caller cannot tell them
// from a stored 0.
double real(const QVariantMap &row, const QString &coluna) { return row.value(coluna).toDouble(); }
// Unlike real, this keeps NULL apart from 0, and the caller picks the fallback.
std::optional<int> inteiro(const QVariantMap &row, const QString &coluna) {
    const QVariant v = row.value(coluna);
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt();
}

// The column the period of each kind applies to.
QString colunaPeriodo(EnumTipoPeriodo tipo) {
    switch (tipo) {
    case EnumTipoPeriodo::vencimento: return QStringLiteral("conta_pagar_receber.vencimento");
    // This column belongs to the left-joined receipt and is NULL for an instalment without one. A
    // comparison with NULL is not true, so with either end of the period set those instalments
    // drop out.
    case EnumTipoPeriodo::liquidacao: return QStringLiteral("recebimento_pagamento.data_liquidacao");
    case EnumTipoPeriodo::emissao: break;
    }
    // Issue date, and also the result for a value outside the enum. The returned name is spliced
    // into the SQL as text, so it has to remain a fixed literal.
    return QStringLiteral("conta_pagar_receber.data_hora_criado");
}

}  // namespace

// Instalment and receipt both have data_hora_criado and valor. The SELECT renames the instalment's
// to data_emissao and valor_receber, and the plain names are the receipt's.
ContasReceberDto ContasReceberRepositoryLocal::fromMap(const QVariantMap &row) {
    ContasReceberDto d;
    ContaPagarReceberDto &c = d.contaPagarReceber;
    c.fields.id = texto(row, QStringLiteral("id_conta_pagar_receber"));
    c.fields.dataHoraCriado = dateTimeFromIso(texto(row, QStringLiteral("data_emissao")));
    // With a NULL type the field keeps the default of the DTO.
    if (auto t = inteiro(row, QStringLiteral("tipo_conta"))) c.tipoConta = enumGetByValue<EnumTipoConta>(*t);
    c.idCliente = texto(row, QStringLiteral("id_cliente"));
    // Just the stored value 1 gives true; NULL and other numbers give false.
    c.positivaNegativa = row.value(QStringLiteral("positiva_negativa")).toInt() == 1;
    c.valor = real(row, QStringLiteral("valor_receber"));
    c.vencimento = dateTimeFromIso(texto(row, QStringLiteral("vencimento")));
    c.documento = texto(row, QStringLiteral("documento"));

    // The receipt's id tells whether the LEFT JOIN found a receipt. When it is NULL the receipt
    // columns are not read and recebimentoPagamento stays empty.
    if (auto id = texto(row, QStringLiteral("id_recebimento_pagamento"))) {
        RecebimentoPagamentoDto r;
        r.fields.id = id;
        r.fields.dataHoraCriado = dateTimeFromIso(texto(row, QStringLiteral("data_hora_criado")));
        // The receipt gets the instalment as filled so far, so any further field of c has to be
        // set above this line.
        r.contaPagarReceber = c;
        r.valor = real(row, QStringLiteral("valor"));
        r.carencia = inteiro(row, QStringLiteral("carencia")).value_or(0);
        if (auto t = inteiro(row, QStringLiteral("tipo_juros"))) r.tipoJuros = enumGetByValue<EnumTipoJuros>(*t);
        r.jurosPercentual = real(row, QStringLiteral("juros_percentual"));
        r.jurosReais = real(row, QStringLiteral("juros_reais"));
        r.multaPercentual = real(row, QStringLiteral("multa_percentual"));
        r.multaReais = real(row, QStringLiteral("multa_reais"));
        r.valorLiquido = real(row, QStringLiteral("valor_liquido"));
        r.dataLiquidacao = dateTimeFromIso(texto(row, QStringLiteral("data_liquidacao")));
        // A NULL valor_liquidado arrives here as 0. The test that separates open from liquidated
        // instalments is made on the NULL itself, in the SQL.
        r.valorLiquidado = real(row, QStringLiteral("valor_liquidado"));
        d.recebimentoPagamento = r;
    }

    ClienteDto &cli = d.cliente;
    // Taken from the instalment and not from the customer table, so the id is present even when
    // the join finds no customer and the fields below are empty.
    cli.fields.id = c.idCliente;
    cli.nome = texto(row, QStringLiteral("nome"));
    cli.email = texto(row, QStringLiteral("email"));
    cli.cnpj = texto(row, QStringLiteral("cnpj"));
    cli.cpf = texto(row, QStringLiteral("cpf"));
    cli.rg = texto(row, QStringLiteral("rg"));
    cli.fone = texto(row, QStringLiteral("fone"));
    // Customer and address share the column names nome and id_cliente, so the SELECT puts this
    // prefix on the address columns and the keys are built from it.
    const QString p = QStringLiteral("cliente_endereco_");
    ClienteEnderecoDto e;
    e.fields.id = texto(row, p + QStringLiteral("id_cliente_endereco"));
    e.logradouro = texto(row, p + QStringLiteral("logradouro"));
    e.numero = texto(row, p + QStringLiteral("numero"));
    e.cep = texto(row, p + QStringLiteral("cep"));
    e.complemento = texto(row, p + QStringLiteral("complemento"));
    e.bairro = texto(row, p + QStringLiteral("bairro"));
    e.pontoReferencia = texto(row, p + QStringLiteral("ponto_referencia"));
    e.idCliente = texto(row, p + QStringLiteral("id_cliente"));
    e.principal = row.value(p + QStringLiteral("principal")).toInt() == 1;
    e.nome = texto(row, p + QStringLiteral("nome")).value_or(QString());
    auto cidade = std::make_shared<CidadeDto>();
    // The city columns carry no prefix: descricao is the name of the city here.
    cidade->descricao = texto(row, QStringLiteral("descricao"));
    cidade->codigoCidade = inteiro(row, QStringLiteral("codigo_cidade"));
    cidade->siglaEstado = texto(row, QStringLiteral("sigla_estado"));
    e.cidade = cidade;
    // One address is stored even when the join found none; its id is then empty and principal is
    // false. Check the id, not the size of the list, to know whether there is an address.
    cli.clienteEnderecos = {e};
    return d;
}

std::vector<ContasReceberDto> ContasReceberRepositoryLocal::getContasReceber(const ContasReceberFiltro &f) const {
    // LEFT JOINs keep an instalment that has no receipt, customer, address, city or sale. Deleted
    // receipts are removed inside the subquery, so an instalment whose sole receipt was deleted
    // still appears, as one without a receipt. DISTINCT merges only rows equal in every column:
    // two live receipts of one instalment give two rows. The statement ends in a WHERE condition,
    // so each later piece can begin with AND.
    QString sql = QStringLiteral(
        "SELECT DISTINCT conta_pagar_receber.id_conta_pagar_receber, conta_pagar_receber.data_hora_criado AS data_emissao, "
        "conta_pagar_receber.data_hora_ultima_alteracao, conta_pagar_receber.data_hora_deletado, conta_pagar_receber.tipo_conta, "
        "conta_pagar_receber.id_cliente, conta_pagar_receber.positiva_negativa, conta_pagar_receber.valor AS valor_receber, "
        "conta_pagar_receber.vencimento, conta_pagar_receber.documento, "
        "recebimento_pagamento.id_recebimento_pagamento, recebimento_pagamento.data_hora_criado, "
        "recebimento_pagamento.data_hora_ultima_alteracao, recebimento_pagamento.data_hora_deletado, recebimento_pagamento.valor, "
        "recebimento_pagamento.carencia, recebimento_pagamento.tipo_juros, recebimento_pagamento.juros_percentual, "
        "recebimento_pagamento.juros_reais, recebimento_pagamento.multa_percentual, recebimento_pagamento.multa_reais, "
        "recebimento_pagamento.valor_liquido, recebimento_pagamento.data_liquidacao, recebimento_pagamento.valor_liquidado, "
        "cliente.nome, cliente.email, cliente.cnpj, cliente.cpf, cliente.rg, cliente.fone, "
        "cliente_endereco.id_cliente_endereco AS cliente_endereco_id_cliente_endereco, "
        "cliente_endereco.logradouro AS cliente_endereco_logradouro, cliente_endereco.numero AS cliente_endereco_numero, "
        "cliente_endereco.cep AS cliente_endereco_cep, cliente_endereco.complemento AS cliente_endereco_complemento, "
        "cliente_endereco.bairro AS cliente_endereco_bairro, cliente_endereco.ponto_referencia AS cliente_endereco_ponto_referencia, "
        "cliente_endereco.id_cliente AS cliente_endereco_id_cliente, cliente_endereco.principal AS cliente_endereco_principal, "
        "cliente_endereco.nome AS cliente_endereco_nome, "
        "cidade.descricao, cidade.codigo_cidade, cidade.sigla_estado "
        "FROM conta_pagar_receber "
        "LEFT JOIN (SELECT * FROM recebimento_pagamento WHERE data_hora_deletado IS NULL) AS recebimento_pagamento "
        "USING(id_conta_pagar_receber) "
        "LEFT JOIN cliente USING(id_cliente) "
        "LEFT JOIN cliente_endereco ON cliente_endereco.id_cliente = cliente.id_cliente AND cliente_endereco.principal = 1 "
        "AND cliente_endereco.data_hora_deletado IS NULL "
        "LEFT JOIN cidade ON cidade.id_cidade = cliente_endereco.id_cidade "
        // The instalment's own sale: the receipt's row names the sale that received it.
        "LEFT JOIN venda ON venda.id_venda = conta_pagar_receber.id_venda "
        "WHERE conta_pagar_receber.data_hora_deletado IS NULL");
    // Placeholders are positional: each value must be appended together with its condition, in the
    // same order.
    QVariantList args;
    const QString coluna = colunaPeriodo(f.tipoPeriodo);
    // BETWEEN includes both ends, as do the single comparisons below. A start later than the end
    // matches nothing, and with neither end set no period condition is added.
    if (f.inicio && f.fim) {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(coluna);
        args << dateTimeToIso(*f.inicio) << dateTimeToIso(*f.fim);
    } else if (f.inicio) {
        sql += QStringLiteral(" AND %1 >= ?").arg(coluna);
        args << dateTimeToIso(*f.inicio);
    } else if (f.fim) {
        sql += QStringLiteral(" AND %1 <= ?").arg(coluna);
        args << dateTimeToIso(*f.fim);
    }
    // IS NULL holds both for an instalment without a receipt and for a receipt without a
    // liquidated amount, so both count as open. A situation other than these two adds no condition
    // and returns both kinds.
    if (f.situacao == ContasReceberSituacao::Ativo) sql += QStringLiteral(" AND recebimento_pagamento.valor_liquidado IS NULL");
    else if (f.situacao == ContasReceberSituacao::Liquidado)
        sql += QStringLiteral(" AND recebimento_pagamento.valor_liquidado IS NOT NULL");
    if (f.idCliente) {
        sql += QStringLiteral(" AND conta_pagar_receber.id_cliente = ?");
        args << *f.idCliente;
    }
    // The device is known through the sale, so this condition also leaves out instalments that
    // have no matching sale.
    if (f.idDispositivo) {
        sql += QStringLiteral(" AND venda.id_dispositivo = ?");
        args << *f.idDispositivo;
    }
    std::vector<ContasReceberDto> out;
    for (const QVariantMap &row : SQFLiteHelper::getDb()->query(sql, args)) out.push_back(fromMap(row));
    return out;
}
