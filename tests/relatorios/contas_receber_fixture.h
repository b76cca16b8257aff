/*
 * Writes customers, instalments, receipts and interest settings straight into the database with
 * SQL, on top of the sales that Loja has already stored. vendasDasContas takes the three sale ids
 * it needs from a seeded Loja::Historico, and semearContasReceber ties the rows to them. The
 * instalment and receipt structs are just the rows of two tables written by loops, and instalments
 * go in before the receipts that refer to them by id.
 */
#pragma once

// The shop's receivables, as the counter and the receipt screen leave them:
// three customers (one with a main address and city), instalments open,
// received in full, received in part, without a due date, with a receipt
// later deleted, and one deleted; financial settings of 1 % a month and a
// 2 % fine.
#include "tests/relatorios/relatorios_fixture.h"

namespace relatorios_teste {

// An empty vencimento or idVenda is stored as NULL. The id also makes the document number, so
// "aberta" gets "001.aberta".
struct ContaReceber {
    const char *id;
    const char *cliente;
    double valor;
    QDateTime criado;
    std::optional<QDateTime> vencimento;
    std::optional<QString> idVenda;
    bool excluida = false;
};

// conta is the id of a ContaReceber. juros and multa are percentages and liquidado is the amount
// received; liquidacao serves as both creation and settlement date, and as deletion date too when
// excluido is set.
struct Recebimento {
    const char *id;
    const char *conta;
    QString idVenda;
    QDateTime liquidacao;
    int tipoJuros;  // 0 simple, 1 compound
    double juros, multa, liquidado;
    bool excluido = false;
};

inline QDateTime diaHora(int a, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// The sales the instalments come from: one of each device, and the one that received them.
struct VendasDasContas {
    QString dispositivo1, dispositivo2, recebimento;
};

// The sales must already have their ids, so h has to come from semearHistorico and not be a
// default Historico. The café was sold on the first device, the rice on the second, and the March
// sale is the one that receives.
inline VendasDasContas vendasDasContas(const Loja::Historico &h) { return {*h.cafe1.base.id, *h.arroz.base.id, *h.marco.base.id}; }

// Needs the customer 'cli-maria', which the Loja constructor inserts; the other two customers are
// created here.
inline void semearContasReceber(Database &db, const VendasDasContas &v) {
    // Uses the Curitiba already in the table when there is one, so the city is not listed twice;
    // 'cid-1' is inserted only when none is found.
    const auto cidades = db.query(QStringLiteral("SELECT id_cidade FROM cidade WHERE descricao = 'Curitiba' AND sigla_estado = 'PR' "
                                                 "AND data_hora_deletado IS NULL"));
    QString cidade = QStringLiteral("cid-1");
    if (cidades.isEmpty())
        db.execute(QStringLiteral("INSERT INTO cidade (id_cidade, codigo_cidade, descricao, sigla_estado) "
                                  "VALUES ('cid-1', 4106902, 'Curitiba', 'PR')"));
    else cidade = cidades.first().value(QStringLiteral("id_cidade")).toString();
    db.execute(QStringLiteral("INSERT INTO cliente_endereco (id_cliente_endereco, logradouro, numero, cep, bairro, id_cidade, "
                              "id_cliente, principal, nome) VALUES ('end-1', 'Rua das Flores', '120', '80020-000', 'Centro', "
                              "?, 'cli-maria', 1, 'Casa')"),
               {cidade});
    db.execute(QStringLiteral("UPDATE cliente SET fone = '41 99999-0000', email = 'maria@example.com' WHERE id_cliente = 'cli-maria'"));
    // In plain byte order both names would come after "Maria Souza", one for its small letter and
    // one for its accent, so a sorted report shows whether it ignores case and accents.
    db.execute(QStringLiteral("INSERT INTO cliente (id_cliente, nome) VALUES ('cli-avila', 'Ávila Torres'), ('cli-bruno', 'bruno lima')"));
    // Counted back from today, so this instalment is 30 days late whenever the tests run, while
    // the other due dates are fixed.
    const QDateTime vencida = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
    const std::vector<ContaReceber> contas = {
        {"simples", "cli-maria", 100, diaHora(2025, 12, 1, 10), diaHora(2026, 1, 1), v.dispositivo2},
        {"composto", "cli-avila", 100, diaHora(2025, 12, 2, 10), diaHora(2026, 1, 1), v.dispositivo1},
        {"aberta", "cli-bruno", 100, diaHora(2026, 1, 15, 9), vencida, v.dispositivo1},
        {"sem-vencimento", "cli-maria", 50, diaHora(2026, 2, 1, 9), std::nullopt, std::nullopt},
        {"estornada", "cli-avila", 40, diaHora(2026, 1, 20, 9), diaHora(2026, 2, 20), v.dispositivo2},
        {"excluida", "cli-maria", 999, diaHora(2026, 1, 5, 9), diaHora(2026, 2, 5), std::nullopt, true},
    };
    // A deleted instalment takes its creation date as deletion date, and the others get NULL
    // there.
    for (const ContaReceber &c : contas)
        db.execute(QStringLiteral("INSERT INTO conta_pagar_receber (id_conta_pagar_receber, data_hora_criado, data_hora_deletado, "
                                  "tipo_conta, id_cliente, id_venda, positiva_negativa, valor, vencimento, documento) "
                                  "VALUES (?, ?, ?, 0, ?, ?, 1, ?, ?, ?)"),
                   {QString::fromLatin1(c.id), dateTimeToIso(c.criado), c.excluida ? QVariant(dateTimeToIso(c.criado)) : QVariant(),
                    QString::fromLatin1(c.cliente), c.idVenda ? QVariant(*c.idVenda) : QVariant(), c.valor,
                    c.vencimento ? QVariant(dateTimeToIso(*c.vencimento)) : QVariant(),
                    QStringLiteral("001.") + QString::fromLatin1(c.id)});
    // 60 days late: two months of 3 %, and the 2 % fine.
    const std::vector<Recebimento> recebimentos = {
        {"rec-simples", "simples", v.recebimento, diaHora(2026, 3, 2, 10), 0, 3, 2, 108},
        {"rec-composto", "composto", v.recebimento, diaHora(2026, 3, 2, 10), 1, 3, 2, 100},
        {"rec-estornado", "estornada", v.recebimento, diaHora(2026, 3, 2, 10), 0, 3, 2, 40, true},
    };
    // With simple interest, 100 + 2 x 3 + 2 gives 108, just what "rec-simples" receives, so that
    // instalment is settled. Compound interest alone brings 100 to 106.09, so the 100 of
    // "rec-composto" leaves a part open. The computed amounts are stored as 0, and only the
    // percentages carry the charges.
    for (const Recebimento &r : recebimentos)
        db.execute(QStringLiteral("INSERT INTO recebimento_pagamento (id_recebimento_pagamento, data_hora_criado, data_hora_deletado, "
                                  "id_venda, id_conta_pagar_receber, valor, carencia, tipo_juros, juros_percentual, juros_reais, "
                                  "multa_percentual, multa_reais, valor_liquido, data_liquidacao, valor_liquidado) "
                                  "VALUES (?, ?, ?, ?, ?, 100, 0, ?, ?, 0, ?, 0, 0, ?, ?)"),
                   {QString::fromLatin1(r.id), dateTimeToIso(r.liquidacao), r.excluido ? QVariant(dateTimeToIso(r.liquidacao)) : QVariant(),
                    r.idVenda, QString::fromLatin1(r.conta), r.tipoJuros, r.juros, r.multa, dateTimeToIso(r.liquidacao), r.liquidado});
    // These rates differ from the 3 % on the receipts, so a report that mixed up the two sources
    // would show other amounts. This only updates, so financeiro_config must already have its row.
    db.execute(QStringLiteral("UPDATE financeiro_config SET tipo_juros = 0, juros_percentual = 1, multa_percentual = 2, carencia = 0"));
}

}  // namespace relatorios_teste
