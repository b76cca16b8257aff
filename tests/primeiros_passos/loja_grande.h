#pragma once

// A shop file of real size, written straight into the tables: the company,
// its operator and products 2 to `ultimo` beside the one of loja_linhas.h,
// so that `produto` spans many leaf pages, every key an id of the program's
// form. The connection is closed after.
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/support/loja_linhas.h"

#include <gtest/gtest.h>

inline void criarLojaGrande(int ultimo) {
    auto db = SQFLiteHelper::getDb();
    ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Bom Preço")));
    ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Mercearia"), {{"p1", "Arroz tipo 1 5kg", "7891000100103", 25.9}}));
    const QVariant unidade =
        db->query(QStringLiteral("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'")).value(0).value("id_prod_unidade");
    db->execute(QStringLiteral(
                    "WITH RECURSIVE c(x) AS (SELECT 2 UNION ALL SELECT x + 1 FROM c WHERE x < ?) "
                    "INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                    "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, "
                    "cst_pis_cofins) SELECT printf('p%d', x), '2026-01-01T08:00:00.000', "
                    "printf('Produto de mercearia %05d, pacote de 500 g', x), ?, 'subgrupo', 'grupo', 0, x, 10, "
                    "x * 0.25, '22021000', '102', '07' FROM c"),
                {ultimo, unidade});
    OperadorService().saveOrUpdate(OperadorDto(std::nullopt, "Ana", "ana", "1", EnumFuncaoOperador::admin));
    SQFLiteHelper::closeDb();
    SqlConnection arquivo(SQFLiteHelper::getPath());
    loja_do_mes::chavesDoPrograma(arquivo);
}
