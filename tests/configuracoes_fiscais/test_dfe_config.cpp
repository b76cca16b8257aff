// The DF-e query cursor over a real database file: the first read creates the
// row, the one-hour spacing, and the local-only save of the invoice query.
#include "app/modules/administrativo/dfe_config/services/dfe_config_service.h"
#include "tests/fiscal/fiscal_fixture.h"

namespace {

class DfeConfigTest : public FiscalFixture {};

TEST_F(DfeConfigTest, FirstReadCreatesTheRowThatMayQueryRightAway) {
    DfeConfigService s(std::make_shared<DfeConfigRepositoryLocal>());
    const QDateTime antes = QDateTime::currentDateTime();
    const DfeConfigDto d = s.getConfig();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dfe").toInt(), 1);
    EXPECT_EQ(d.ultNSU, 0);
    EXPECT_EQ(d.maxNSU, 0);
    EXPECT_GE(d.dataHoraProximaConsulta, antes);
    EXPECT_FALSE(scalar("SELECT data_hora_criado FROM config_dfe").toString().isEmpty());
    EXPECT_EQ(s.getConfig().fields.id, d.fields.id);  // the same row afterwards
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dfe").toInt(), 1);
    EXPECT_TRUE(d.podeConsultar(d.dataHoraProximaConsulta.addMSecs(1)));
}

TEST_F(DfeConfigTest, NextQueryWaitsAnHourAndIsRefusedAtTheStoredMoment) {
    DfeConfigDto d = DfeConfigDto::novo();
    const QDateTime antes = QDateTime::currentDateTime();
    d.adicionarMinutosProximaConsulta();
    const qint64 segundos = antes.secsTo(d.dataHoraProximaConsulta);
    EXPECT_GE(segundos, 3599);
    EXPECT_LE(segundos, 3601);
    EXPECT_FALSE(d.podeConsultar(d.dataHoraProximaConsulta));
    EXPECT_TRUE(d.podeConsultar(d.dataHoraProximaConsulta.addMSecs(1)));
    EXPECT_FALSE(d.podeConsultar());
}

TEST_F(DfeConfigTest, LocalSaveInsertsThenUpdatesAndRowsReadBack) {
    DfeConfigService s(std::make_shared<DfeConfigRepositoryLocal>());
    DfeConfigDto d = DfeConfigDto::novo();
    DfeConfigRepositoryLocal repo;
    EXPECT_FALSE(repo.toMap(d).value("data_hora_criado").toString().isEmpty());  // no creation time: now
    db_->transaction([&](Transaction &txn) { d = s.saveOrUpdateInTransactionLocal(d, txn); });
    d.ultNSU = 120;
    d.maxNSU = 300;
    db_->transaction([&](Transaction &txn) { d = s.saveOrUpdateInTransactionLocal(d, txn); });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM config_dfe").toInt(), 1);
    const auto lido = s.getFirst();
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->ultNSU, 120);
    EXPECT_EQ(lido->maxNSU, 300);
    // A row whose NSU is not an integer cannot be read.
    db_->execute("UPDATE config_dfe SET ult_nsu = 'x'");
    EXPECT_NE(errorOf([&] { s.getFirst(); }), QStringLiteral("(sem erro)"));
}

}  // namespace
