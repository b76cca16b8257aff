#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class PedidosComErro : public ::testing::Test {
protected:
    void SetUp() override { dir_ = std::make_unique<ScopedBaseDir>(); }
    void TearDown() override {
        SQFLiteHelper::closeDb();
        dir_.reset();
    }
    static IntegracoesPedidoErrorDto erro(long long id, EnumIntegrador integrador, const QString &texto = QStringLiteral("falhou")) {
        IntegracoesPedidoErrorDto e;
        e.idPedido = QString::number(id);
        e.integrador = integrador;
        e.pedido = std::make_shared<ImportarPedidoCatalogoDto>(ImportarPedidoCatalogoDto::fromJson(pedidos_catalogo::delivery(id)));
        e.error = texto;
        return e;
    }
    IntegracoesPedidoErrorDto gravar(IntegracoesPedidoErrorDto e) {
        repo_->save(e);
        return e;
    }
    QString falha(IntegracoesPedidoErrorDto e) {
        try {
            repo_->save(e);
        } catch (const AppException &ex) {
            return ex.message();
        }
        return {};
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<IntegracoesPedidoErrorRepositoryLocal> repo_ = std::make_shared<IntegracoesPedidoErrorRepositoryLocal>();
    IntegracoesPedidoErrorService service_{repo_};
};

TEST_F(PedidosComErro, OneLiveRowPerOrderAndOrigin) {
    EXPECT_EQ(falha(erro(7, EnumIntegrador::catalogoOnline, QStringLiteral("primeiro"))), QString());
    EXPECT_EQ(falha(erro(7, EnumIntegrador::catalogoOnline, QStringLiteral("segundo"))),
              QStringLiteral("Já existe um pedido cadastrado com este id."));
    EXPECT_EQ(falha(erro(7, EnumIntegrador::menuDigital)), QString()) << "another origin";
    auto lista = service_.getByIntegradores({EnumIntegrador::catalogoOnline});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].error, QStringLiteral("primeiro"));
    // The stored order reads back whole, with its creation time kept.
    EXPECT_EQ(*std::dynamic_pointer_cast<const ImportarPedidoCatalogoDto>(lista[0].pedido),
              *std::dynamic_pointer_cast<const ImportarPedidoCatalogoDto>(erro(7, EnumIntegrador::catalogoOnline).pedido));

    service_.deleteRecord(lista[0]);
    EXPECT_EQ(falha(erro(7, EnumIntegrador::catalogoOnline, QStringLiteral("terceiro"))), QString()) << "after removal";
    EXPECT_EQ(service_.getByIntegradores({EnumIntegrador::catalogoOnline}).at(0).error, QStringLiteral("terceiro"));
}

TEST_F(PedidosComErro, CountsByOriginAndRemovalById) {
    gravar(erro(1, EnumIntegrador::catalogoOnline));
    gravar(erro(2, EnumIntegrador::menuDigital));
    service_.deleteRecord(gravar(erro(3, EnumIntegrador::catalogoOnline)));
    gravar(erro(2, EnumIntegrador::catalogoOnline));

    const struct {
        QStringList nomes;
        int qtd;
    } casos[] = {
        {{QStringLiteral("iFood"), QStringLiteral("catalogoOnline")}, 2},
        {{QStringLiteral("menuDigital")}, 1},
        {{}, 3},
        {{QStringLiteral("nenhum")}, 0},
    };
    for (const auto &c : casos) EXPECT_EQ(service_.getQtdPedidosComErro(c.nomes), c.qtd) << c.nomes.join(',').toStdString();

    EXPECT_EQ(repo_->deleteByIdPedido(QStringLiteral("2")), 2) << "both origins";
    EXPECT_EQ(service_.getQtdPedidosComErro(QStringList{}), 1);
}

TEST_F(PedidosComErro, RowsThatNoLongerRead) {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, id_pedido, integrador, "
                               "json, error) VALUES ('a', '1', 0, '{}', 'x')"));
    EXPECT_THROW(
        {
            try {
                service_.getByIntegradores({EnumIntegrador::proprio});
            } catch (const AppException &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Integrador não identificado."));
                throw;
            }
        },
        AppException);
    db->execute(QStringLiteral("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, id_pedido, integrador, "
                               "json, error) VALUES ('b', '2', 2, '{\"Id\": 2}', 'x')"));
    EXPECT_THROW(service_.getByIntegradores({EnumIntegrador::catalogoOnline}), AppException) << "no total: unreadable";
}

}  // namespace
