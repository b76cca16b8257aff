/*
 * Stores failed delivery orders in a database under a temporary base directory and checks how they
 * are refused twice, counted, listed and removed. Rows go in through the repository or, when they
 * must be unreadable, through raw SQL; the service then lists, counts and deletes them over that
 * same repository. The database stays open across calls, so it has to be closed before the
 * directory object is released.
 */
#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/services/integracoes_pedido_error_service.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "app/shared/utils/logger.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class PedidosComErro : public ::testing::Test {
protected:
    // The base directory comes first, since the repository calls in the test bodies open the
    // database beneath it.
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
    // Works on its own copy and returns it as it stands after save, which lets a test pass the
    // result straight to deleteRecord.
    IntegracoesPedidoErrorDto gravar(IntegracoesPedidoErrorDto e) {
        repo_->save(e);
        return e;
    }
    // Turns a refusal into text that can be compared: the AppException's message, or an empty
    // string when the save went through. Other exception types still escape and fail the test.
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
    // Built from repo_, so it has to stay declared after it.
    IntegracoesPedidoErrorService service_{repo_};
};

TEST_F(PedidosComErro, OneLiveRowPerOrderAndOrigin) {
    EXPECT_EQ(falha(erro(7, EnumIntegrador::catalogoOnline, QStringLiteral("primeiro"))), QString());
    EXPECT_EQ(falha(erro(7, EnumIntegrador::catalogoOnline, QStringLiteral("segundo"))),
              QStringLiteral("Já existe um pedido cadastrado com este id."));
    EXPECT_EQ(falha(erro(7, EnumIntegrador::menuDigital)), QString()) << "another origin";
    auto lista = service_.getByIntegradores({EnumIntegrador::catalogoOnline});
    ASSERT_EQ(lista.size(), 1u);
    // The refused second save must not overwrite the first: the row still carries its original
    // error text.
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
    // Saved and removed at once, so order 3 must be missing from the counts below. Live rows at
    // that point are 1 and 2 from catalogoOnline and 2 from menuDigital.
    service_.deleteRecord(gravar(erro(3, EnumIntegrador::catalogoOnline)));
    gravar(erro(2, EnumIntegrador::catalogoOnline));

    // An empty list of names means no filter and counts all three live rows, while a name that
    // matches no row counts zero. Several names add up: iFood has none and catalogoOnline two,
    // giving 2.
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
    // Only order 1 is left of the three.
    EXPECT_EQ(service_.getQtdPedidosComErro(QStringList{}), 1);
}

// A row that no longer reads (another origin, a catalogue order without its
// total, JSON cut short) is left out and logged; the others stay listed.
TEST_F(PedidosComErro, RowsThatNoLongerReadAreSkippedAndTheOthersListed) {
    gravar(erro(1, EnumIntegrador::catalogoOnline));
    auto db = SQFLiteHelper::getDb();
    // Columns are the id (used for both the row and the order), the origin number and the stored
    // JSON. They are inserted by SQL because save takes a built order and could not produce such
    // rows.
    const char *ilegiveis[][3] = {{"a", "0", "{}"}, {"b", "2", "{\"Id\": 2}"}, {"c", "3", "{\"Codigo\": "}};
    for (const auto &r : ilegiveis)
        db->execute(QStringLiteral("INSERT INTO integracoes_pedido_error (id_integracoes_pedido_error, id_pedido, integrador, "
                                   "json, error) VALUES (?, ?, ?, ?, 'x')"),
                    {QString::fromUtf8(r[0]), QString::fromUtf8(r[0]), QString::fromUtf8(r[1]).toInt(), QString::fromUtf8(r[2])});
    gravar(erro(4, EnumIntegrador::menuDigital));

    QStringList ids;
    for (const auto &e : service_.getByIntegradores({})) ids << e.idPedido;
    // The unreadable rows sit between two good ones, so order 4 being listed shows that reading
    // goes on after a failure.
    EXPECT_EQ(ids, (QStringList{"1", "4"}));
    EXPECT_EQ(service_.getByIntegradores({EnumIntegrador::proprio}).size(), 0u);
    // Two readable rows plus the three inserted by hand.
    EXPECT_EQ(service_.getQtdPedidosComErro(QStringList{}), 5) << "the count still sees every live row";

    QString log;
    // Joins all matching log files, so the checks below don't depend on which of them received the
    // lines.
    for (const QFileInfo &f : QDir(Logger::loadLogsPath()).entryInfoList({QStringLiteral("*-log.txt")})) {
        QFile arq(f.absoluteFilePath());
        if (arq.open(QIODevice::ReadOnly)) log += QString::fromUtf8(arq.readAll());
    }
    for (const char *id : {"a", "b", "c"})
        EXPECT_TRUE(log.contains(QStringLiteral("Pedido com erro %1 ignorado").arg(QLatin1String(id)))) << id;
    EXPECT_TRUE(log.contains(QStringLiteral("Integrador não identificado.")));
}

}  // namespace
