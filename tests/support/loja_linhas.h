#pragma once

// A shop as the back office would have left it, written straight into the
// tables: the company in Curitiba and a few products of one group, with
// barcodes, priced and with stock 10.
#include "app/modules/administrativo/config_mesas_comandas/repositories/config_mesas_comandas_repository_local.h"
#include "app/modules/administrativo/config_mesas_comandas/repositories/mesa_comanda_config_repository_local.h"
#include "app/shared/database/database.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

struct ProdutoLoja {
    const char *id, *descricao, *barras;  // no barcode: ""
    double preco;
};

// The company `nome` ("<nome> Ltda" its legal name); false when the city list is missing.
inline bool inserirEmpresaLoja(Database &db, const QString &nome) {
    const auto cidades = db.query(QStringLiteral("SELECT id_cidade FROM cidade WHERE codigo_cidade = 4106902"));
    if (cidades.isEmpty()) return false;
    db.execute(QStringLiteral(
                   "INSERT INTO dados_empresa (id_dados_empresa, data_hora_criado, razao_social, nome, cpf_cnpj, "
                   "inscricao_estadual, fone, logradouro, numero, cep, bairro, id_cidade) VALUES ('empresa', "
                   "'2026-01-01T08:00:00.000', ?, ?, '12345678000195', '9012345678', '(41) 3222-1111', "
                   "'Rua XV de Novembro', '1000', '80020-310', 'Centro', ?)"),
               {nome + QStringLiteral(" Ltda"), nome, cidades.first().value(QStringLiteral("id_cidade"))});
    return true;
}

// The products, coded 1, 2, ... in order, under group `grupo`; false without the unit "UN".
inline bool inserirProdutosLoja(Database &db, const QString &grupo, std::initializer_list<ProdutoLoja> produtos) {
    const auto unidades = db.query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'"));
    if (unidades.isEmpty()) return false;
    const QVariant unidade = unidades.first().value(QStringLiteral("id_prod_unidade"));
    db.execute(QStringLiteral("INSERT INTO prod_grupo (id_prod_grupo, data_hora_criado, descricao) "
                              "VALUES ('grupo', '2026-01-01T08:00:00.000', ?)"),
               {grupo});
    db.execute(QStringLiteral("INSERT INTO prod_subgrupo (id_prod_subgrupo, data_hora_criado, id_prod_grupo, descricao) "
                              "VALUES ('subgrupo', '2026-01-01T08:00:00.000', 'grupo', 'Geral')"));
    int codigo = 1;
    for (const ProdutoLoja &p : produtos) {
        db.execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                                  "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, "
                                  "cst_pis_cofins) VALUES (?, '2026-01-01T08:00:00.000', ?, ?, 'subgrupo', 'grupo', 0, ?, 10, ?, "
                                  "'22021000', '102', '07')"),
                   {QString::fromLatin1(p.id), QString::fromUtf8(p.descricao), unidade, codigo++, p.preco});
        if (*p.barras)
            db.execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, data_hora_criado, codigo_barra, id_produto) "
                                      "VALUES (?, '2026-01-01T08:00:00.000', ?, ?)"),
                       {QStringLiteral("cb-") + QString::fromLatin1(p.id), QString::fromLatin1(p.barras), QString::fromLatin1(p.id)});
    }
    return true;
}

// The service by tables switched on, with the tables of these numbers.
inline void inserirMesasLoja(std::initializer_list<int> numeros) {
    ConfigMesasComandasDto config;
    config.habilitado = true;
    config.tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
    ConfigMesasComandasRepositoryLocal().save(config);
    for (int n : numeros) {
        MesaConfigDto m;
        m.numero = n;
        MesaConfigRepositoryLocal().save(m);
    }
}
