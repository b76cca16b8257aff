#pragma once

// The registers a shop has filled in, written straight into the tables: a
// supplier, a user (Ana, password 1234), a customer (Maria Souza), a service
// fee and a delivery fee, each with a name no page shows on its own.
#include "app/modules/administrativo/ponto_impressao_config/repositories/ponto_impressao_config_repository_local.h"
#include "app/shared/database/database.h"
#include "app/shared/utils/encrypt.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

inline void inserirCadastrosLoja(Database &db) {
    const QString criado = QStringLiteral("2026-01-01T08:00:00.000");
    db.execute(QStringLiteral("INSERT INTO fornecedor (id_fornecedor, data_hora_criado, razao_social, nome_fantasia, cpf_cnpj) "
                              "VALUES ('forn', ?, 'Distribuidora Sul Ltda', 'Distribuidora Sul', '11222333000181')"),
               {criado});
    db.execute(QStringLiteral("INSERT INTO operador (id_operador, data_hora_criado, nome, login, senha, funcao) "
                              "VALUES ('op', ?, 'Ana Lima', 'ana', ?, 0)"),
               {criado, Encrypt::encrypt(QStringLiteral("1234"))});
    db.execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome, fone) VALUES ('cli', ?, 'Maria Souza', '41999990000')"),
               {criado});
    db.execute(QStringLiteral("INSERT INTO taxa_servico (id_taxa_servico, data_hora_criado, nome, tipo, valor) "
                              "VALUES ('taxa', ?, 'Serviço do salão', 1, 10)"),
               {criado});
    db.execute(QStringLiteral("INSERT INTO taxa_delivery (id_taxa_delivery, data_hora_criado, nome, valor) VALUES ('entrega', ?, 'Bairro Centro', 5)"),
               {criado});
}

// The till of `dispositivo` open since ten minutes ago, with one finished
// sale of `valor` (number `codigo`) made today.
inline void inserirCaixaComVenda(Database &db, const QString &dispositivo, int codigo, double valor) {
    const QString agora = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    db.execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, id_dispositivo) "
                              "VALUES ('caixa', ?, ?, ?)"),
               {agora, QDateTime::currentDateTime().addSecs(-600).toString(Qt::ISODateWithMs), dispositivo});
    db.execute(QStringLiteral("INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                              "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, valor_total_desconto_reais_itens, "
                              "valor_total_liquido_itens, desconto_percentual, desconto_reais, informado_desconto_percentual_ou_reais, "
                              "valor_total_liquido, valor_total_liquido_recebimentos, valor_total, valor_pago, valor_troco) "
                              "VALUES ('v1', ?, ?, ?, 1, ?, ?, 0, 0, ?, 0, 0, 0, ?, 0, ?, ?, 0)"),
               {agora, agora, codigo, dispositivo, valor, valor, valor, valor, valor});
}

// The kitchen's printing point on a network printer, as saved.
inline PontoImpressaoConfigDto inserirPontoImpressaoLoja() {
    PontoImpressaoConfigDto ponto;
    ponto.descricao = QStringLiteral("Cozinha quente");
    ponto.servidor = QStringLiteral("192.168.0.50");
    ponto.porta = QStringLiteral("9100");
    ponto.numeroColunas = 48;
    PontoImpressaoConfigRepositoryLocal().save(ponto);
    return ponto;
}

// A shelf of thirty items more, "Item 01" to "Item 30" at 1 to 30 reais
// (codes 101 to 130): more tiles and rows than a view shows at once.
inline void inserirPrateleira(Database &db) {
    const QVariant un = db.query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'")).value(0).value(QStringLiteral("id_prod_unidade"));
    for (int n = 1; n <= 30; ++n)
        db.execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, "
                                  "origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, cst_pis_cofins) VALUES "
                                  "(?, '2026-01-01T08:00:00.000', ?, ?, 'subgrupo', 'grupo', 0, ?, 10, ?, '22021000', '102', '07')"),
                   {QStringLiteral("item%1").arg(n, 2, 10, QChar(u'0')), QStringLiteral("Item %1").arg(n, 2, 10, QChar(u'0')), un, 100 + n, double(n)});
}
