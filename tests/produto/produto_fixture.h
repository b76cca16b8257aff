#pragma once

// A fresh database per test with the product tables, the seed unit, group and
// subgroup, and a switch for the cloud-sync state the triggers read.
#include "app/modules/produto/repositories/prod_ajuste_estoque_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

class ProdutoFixture : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = std::make_unique<ScopedBaseDir>();
        BaseDtoFields::setCloudSyncActiveQuery([this] { return cloud_; });
        // Online unless a test cuts the link; the real check is never made.
        ConnectivityUtils::setOnlineForTesting(true);
        db_ = SQFLiteHelper::getDb();
        unidade_ = scalar("SELECT id_prod_unidade FROM prod_unidade WHERE descricao = 'UN'");
        grupo_ = scalar("SELECT id_prod_grupo FROM prod_grupo WHERE descricao = 'Geral'");
        subgrupo_ = scalar("SELECT id_prod_subgrupo FROM prod_subgrupo WHERE descricao = 'Geral'");
    }
    void TearDown() override {
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        dir_.reset();
    }

    // Cloud sync on or off, both for the triggers and for the services.
    void setCloud(bool on) {
        cloud_ = on;
        db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = ?"), {on ? 1 : 0});
    }

    QVariant scalar(const char *sql, const QVariantList &args = {}) {
        const auto rows = db_->query(QString::fromUtf8(sql), args);
        if (rows.isEmpty()) return {};
        return rows.first().first();
    }

    ProdutoDto produto(const QString &descricao) {
        ProdutoDto p = ProdutoDto::novo();
        p.descricao = descricao;
        p.prodUnidade.fields.id = unidade_.toString();
        p.prodGrupo.fields.id = grupo_.toString();
        p.prodSubgrupo.fields.id = subgrupo_.toString();
        p.origemMercadoria = OrigemMercadoriaDto::getByCodigo(0);
        p.precoVenda = 10;
        return p;
    }

    // The product with these barcodes added.
    static ProdutoDto comCodigos(ProdutoDto p, const QStringList &barras) {
        for (const auto &b : barras) {
            ProdCodBarrasDto c;
            c.codigoBarra = b;
            p.codigosBarras.push_back(c);
        }
        return p;
    }

    ProdutoDto salvar(const QString &descricao, const QStringList &barras = {}) {
        ProdutoDto p = comCodigos(produto(descricao), barras);
        repo_.save(p);
        return p;
    }

    double estoque(const ProdutoDto &p) {
        return scalar("SELECT COALESCE(qtd_estoque, 0) FROM produto WHERE id_produto = ?", {*p.fields.id}).toDouble();
    }

    ProdAjusteEstoqueDto ajuste(const ProdutoDto &p, double qtd) {
        ProdAjusteEstoqueDto a;
        a.idProduto = *p.fields.id;
        a.idDispositivo = QStringLiteral("dispositivo-1");
        a.qtdAjuste = qtd;
        return a;
    }

    // The Portuguese message a write fails with; empty when it succeeds.
    template <class F>
    static QString falha(F &&f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return {};
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    bool cloud_ = false;
    QVariant unidade_, grupo_, subgrupo_;
    ProdutoRepositoryLocal repo_;
    ProdAjusteEstoqueRepositoryLocal ajustes_;
};

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
