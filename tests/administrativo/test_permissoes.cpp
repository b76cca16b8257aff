// Access restrictions: the one stored row and the page that edits it.
#include "app/modules/administrativo/operadores/submodules/permissoes/pages/permissoes_page.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/permissoes_service.h"
#include "app/shared/components/form/form_field.h"
#include "tests/administrativo/administrativo_fixture.h"

#include <QCheckBox>
#include <QTest>

namespace {

using Permissoes = AdministrativoFixture;

// Walks the single row through insert, update, column default and refusal. The fixture behind the
// alias supplies db_ and scalar(), so the rows can also be checked without the service.
TEST_F(Permissoes, FirstSaveInsertsLaterSavesUpdateTheSameRow) {
    PermissoesService service;
    EXPECT_FALSE(service.getFirst());
    PermissoesDto p;
    p.validarCancelamentos = true;
    p.validarDesconto = true;
    p.valorMaximoDesconto = 12.5;
    // The returned DTO replaces p, so the second save starts from what the first one stored. The
    // row count of 1 below shows that it updated instead of inserting again.
    p = service.saveOrUpdate(p);
    p.validarCancelamentos = false;
    p.validarTransferenciaItensAtendimento = true;
    service.saveOrUpdate(p);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM permissoes_operadores").toInt(), 1);
    // Read back from the table: 12.5 was not touched between the saves, so it also shows that an
    // update keeps the unchanged fields.
    const auto lido = service.getFirst();
    ASSERT_TRUE(lido);
    EXPECT_FALSE(lido->validarCancelamentos);
    EXPECT_TRUE(lido->validarTransferenciaItensAtendimento);
    EXPECT_DOUBLE_EQ(lido->valorMaximoDesconto, 12.5);
    EXPECT_FALSE(lido->validarReimpressaoTicket);

    // The table's own default for the reprint flag is on.
    db_->execute(QStringLiteral("DELETE FROM permissoes_operadores"));
    // Only the id is given, so the other columns take their database defaults. The false read
    // above came from the DTO, which the save wrote out explicitly.
    db_->execute(QStringLiteral("INSERT INTO permissoes_operadores (id_permissoes_operadores) VALUES ('x')"));
    EXPECT_TRUE(service.getFirst()->validarReimpressaoTicket);

    PermissoesDto acima;
    // The limit itself is allowed; 100.01 is the first two-decimal value above it. The try block
    // is there to compare the message, and ADD_FAILURE() reports a save that went through.
    acima.valorMaximoDesconto = 100.01;
    try {
        service.saveOrUpdate(acima);
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O valor de desconto deve ser menor ou igual a 100."));
    }
}

TEST_F(Permissoes, PercentageFieldChecks) {
    // An empty optional means the text is accepted. Decimals use a comma, 100 is still inside the
    // range, and an empty text gets the range message, not the format one.
    const std::vector<std::pair<QString, std::optional<QString>>> casos{
        {"100", std::nullopt},
        {"10,50", std::nullopt},
        {"0,00", std::nullopt},
        {"100,01", QStringLiteral("O valor deve ser menor ou igual a 100")},
        {"", QStringLiteral("O valor deve ser menor ou igual a 100")},
        {"abc", QStringLiteral("Formato inválido")},
    };
    for (const auto &[texto, erro] : casos) EXPECT_EQ(PermissoesPage::validarLimite(texto), erro) << texto.toStdString();
}

// Without a record the page shows everything off and "0,00"; ticking and
// typing then saving stores the row and hands it to the application state.
TEST_F(Permissoes, PageLoadsEditsAndSaves) {
    auto service = std::make_shared<PermissoesService>();
    // Stays empty until the controller's callback runs, so the later ASSERT_TRUE shows that saving
    // handed the record over.
    std::optional<PermissoesDto> entregue;
    auto controller = std::make_shared<PermissoesController>(service, [&](const PermissoesDto &p) { entregue = p; });
    PermissoesPage page(controller);
    page.resize(700, 520);
    page.show();
    // Runs the event loop for 50 ms, so that work queued by show() is done before the initial
    // state is read.
    QTest::qWait(50);
    for (const char *nome : {"cancelamentos", "reimpressaoTicket", "transferenciaItens", "cadastrarItemComplemento", "desconto"})
        EXPECT_FALSE(page.checkBox(QString::fromLatin1(nome))->isChecked()) << nome;
    EXPECT_EQ(page.limiteDesconto()->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(page.limiteDesconto()->edit()->isEnabled());
    // Loading the defaults must not count as an edit.
    EXPECT_FALSE(controller->formChanged);

    // A click near the corner lands on the indicator. The default point is the widget's centre,
    // which a stretched check box may leave outside its clickable area.
    QTest::mouseClick(page.checkBox("desconto"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(page.checkBox("cancelamentos"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(page.limiteDesconto()->edit()->isEnabled());
    EXPECT_TRUE(controller->formChanged);
    page.limiteDesconto()->edit()->selectAll();
    // The digits fill the field from the cents upwards: "1550" reads as 15,50 and is stored as
    // 15.5. Selecting everything first makes them replace the "0,00".
    QTest::keyClicks(page.limiteDesconto()->edit(), QStringLiteral("1550"));
    AdministrativoFixture::screenshot(&page, QStringLiteral("permissoes_page"));
    ASSERT_TRUE(page.scaffold()->saveProcedure());

    const auto salvo = service->getFirst();
    ASSERT_TRUE(salvo);
    EXPECT_TRUE(salvo->validarCancelamentos);
    EXPECT_TRUE(salvo->validarDesconto);
    EXPECT_DOUBLE_EQ(salvo->valorMaximoDesconto, 15.5);
    ASSERT_TRUE(entregue);
    // The stored row, the callback's copy and the controller's state must share one id.
    EXPECT_EQ(entregue->fields.id, salvo->fields.id);
    EXPECT_EQ(controller->permissoes.value()->base->id, salvo->fields.id);
}

}  // namespace
