// "Crediário": the default row of a new database, the page's round trip of the
// percentages and the refused deletion.
#include "app/modules/administrativo/financeiro_config/pages/financeiro_config_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/configuracoes/shots.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds a new service on a new local repository at each call. They all work on the one database
// that the tests also reach through SQFLiteHelper, so a row changed by SQL shows on a page opened
// afterwards, and a page's save can be read back by query.
std::shared_ptr<FinanceiroConfigService> servico() {
    return std::make_shared<FinanceiroConfigService>(std::make_shared<FinanceiroConfigRepositoryLocal>());
}

// Opens the page and waits for its load.
struct Pagina {
    // Declared before page, which is built from it: members are initialised in the order they are
    // declared.
    std::shared_ptr<FinanceiroConfigController> c = std::make_shared<FinanceiroConfigController>(servico());
    FinanceiroConfigPage page{c};
    Pagina() {
        page.resize(600, 500);
        page.show();
        // Runs the event loop until the record is there. Before that the setters do nothing, so an
        // edit made too early would be lost.
        QTRY_VERIFY(c->financeiroConfig.value().has_value());
        QTest::qWait(1);
    }
};

TEST(FinanceiroConfig, NewDatabaseHoldsTheDefaultRowAndThePageShowsIt) {
    const auto rows = SQFLiteHelper::getDb()->query("SELECT * FROM financeiro_config");
    // Must stop the test on failure, since rows[0] is read next.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("tipo_juros").toInt(), 0);
    EXPECT_EQ(rows[0].value("carencia").toInt(), 0);
    EXPECT_FALSE(rows[0].value("data_hora_criado").isNull());
    Pagina p;
    EXPECT_EQ(p.page.tipoJuros()->combo()->currentText(), QStringLiteral("Simples"));
    EXPECT_EQ(p.page.juros()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.page.multa()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(p.page.carencia()->value(), 0);
    p.page.grab().save(shot("crediario.png"));
}

TEST(FinanceiroConfig, PercentagesRoundTripAndAnUnknownCodeSavesAsSimple) {
    // 7 is a code the page doesn't know, and 3 gives the interest a value that the emptied field
    // must replace.
    SQFLiteHelper::getDb()->execute("UPDATE financeiro_config SET tipo_juros = 7, juros_percentual = 3");
    {
        // The block destroys the first page before the row is read and the second page opens, so
        // the later values can only come from the database.
        Pagina p;
        EXPECT_EQ(p.page.tipoJuros()->combo()->currentText(), QStringLiteral("Simples"));
        // Typed with a decimal comma, stored as 2.5 and shown again with two decimals as "2,50".
        p.page.multa()->setText(QStringLiteral("2,5"));
        p.page.juros()->setText(QString());
        p.page.carencia()->setValue(10);
        ASSERT_TRUE(p.page.scaffold()->saveProcedure());
    }
    const auto row = SQFLiteHelper::getDb()->query("SELECT * FROM financeiro_config").first();
    // The type was not touched on the page: saving wrote the shown "Simples" over the 7.
    EXPECT_EQ(row.value("tipo_juros").toInt(), 0);
    EXPECT_DOUBLE_EQ(row.value("multa_percentual").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(row.value("juros_percentual").toDouble(), 0);
    EXPECT_EQ(row.value("carencia").toInt(), 10);
    Pagina again;
    EXPECT_EQ(again.page.multa()->text(), QStringLiteral("2,50"));
    EXPECT_EQ(again.page.carencia()->value(), 10);
}

TEST(FinanceiroConfig, DeletionIsRefusedAndARecordWithoutTypeIsInvalid) {
    auto s = servico();
    FinanceiroConfigController c(s);
    c.load();
    EXPECT_FALSE(c.canDelete());
    try {
        c.deleteRecord();
        // Reached only if nothing was thrown; FAIL returns from the test, so the catch below is
        // not entered.
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não é permitido deletar a configuração financeira."));
    }
    FinanceiroConfigDto semTipo = s->get();
    // The missing type is refused by the service itself, with no page or controller involved.
    semTipo.tipoJuros.reset();
    try {
        s->saveOrUpdate(semTipo);
        FAIL();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipo de juros inválido."));
    }
    // Without a record the setters do nothing.
    FinanceiroConfigController vazio(s);
    // load() was not called on this controller, so the 5 has no record to go to and the getter
    // answers 0.
    vazio.setJurosPercentual(5);
    EXPECT_FALSE(vazio.financeiroConfig.value().has_value());
    EXPECT_EQ(vazio.jurosPercentual(), 0);
}

}  // namespace
