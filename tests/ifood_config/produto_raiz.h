#pragma once

// A product of the seed unit, group and subgroup ("Geral") stored in the
// program's open database, sold on iFood (its insert trigger queues it).
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/database/sqflite_helper.h"

struct CadastroRaiz {
    std::shared_ptr<Database> db = SQFLiteHelper::getDb();
    QString primeiro(const char *sql) { return db->query(QString::fromUtf8(sql)).value(0).first().toString(); }
    QString unidade = primeiro("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'");
    QString grupo = primeiro("SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral'");
    QString subgrupo = primeiro("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE descricao = 'Geral'");

    ProdutoDto vendidoNoIFood(const QString &descricao, double preco) {
        ProdutoDto p = ProdutoDto::novo();
        p.descricao = descricao;
        p.prodUnidade.fields.id = unidade;
        p.prodGrupo.fields.id = grupo;
        p.prodSubgrupo.fields.id = subgrupo;
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        p.precoVenda = preco;
        p.vendidoNoIFood = true;
        ProdutoRepositoryLocal().save(p);
        return p;
    }
};
