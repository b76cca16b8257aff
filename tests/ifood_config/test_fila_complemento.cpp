// The counter's new complement option, saved to the register, queues its
// subgroup and its product for the iFood menu push in the real queue table
// of a file created by the program.
#include "app/app_controller.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/services/i_configuracao_ifood_service.h"
#include "app/modules/integracoes/delivery/submodules/ifood/sincronizacao/repositories/sincronizacao_ifood_repository_local.h"
#include "app/modules/pdv/components/complementos/adicionar_complemento_item_dialog.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/modules/produto/services/prod_complemento_item_service.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"
#include "tests/components/dialog_driver.h"
#include "tests/ifood_config/produto_raiz.h"
#include "tests/support/root_app.h"
#include "tests/support/guardado.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using Fila = std::vector<std::pair<QString, QString>>;

// Reads the queue back as (entity name, entity id) pairs in the order getAll() returns them. The
// tests compare the whole vector, so a missing row, an extra row or a swapped order fails alike.
Fila fila() {
    Fila out;
    for (const auto &r : SincronizacaoIFoodRepositoryLocal().getAll()) out.emplace_back(r.nomeEntidade, r.idEntidade);
    return out;
}

TEST(FilaIFoodComplemento, CounterDialogQueuesTheSubgroupAndTheProductOfTheNewOption) {
    root_app::Root root;
    root.widget->resize(900, 700);
    root.widget->show();
    root_app::esperarPrimeiraTela(root);
    CadastroRaiz cadastro;
    auto db = cadastro.db;
    const QString subgrupo = cadastro.subgrupo;
    // The subgroup was pushed to iFood before.
    db->execute(QStringLiteral("UPDATE prod_subgrupo SET id_prod_subgrupo_ifood = 'cat-ifood-1' WHERE id_prod_subgrupo = ?"), {subgrupo});

    ConfiguracaoIFoodDto c;
    c.iFoodHabilitado = true;
    c.accessToken = QStringLiteral("token");
    c.refreshToken = QStringLiteral("renovacao");
    // Goes through the service registered in Modular rather than a local instance, so the setting
    // is stored by the same object the running program resolves.
    modular::Modular::get<IConfiguracaoIFoodService>()->saveOrUpdate(c);

    const ProdutoDto p = cadastro.vendidoNoIFood(QStringLiteral("X-Burguer"), 20);
    ProdComplementoDto adicionais;
    adicionais.nome = QStringLiteral("Adicionais");
    adicionais.idProdSubgrupo = subgrupo;
    adicionais.limiteMinimo = 0;
    adicionais.limiteMaximo = 0;
    ProdComplementoItemDto ovo;
    ovo.descricao = QStringLiteral("Ovo");
    ovo.preco = 2;
    adicionais.itens.push_back(ovo);
    ProdComplementoRepositoryLocal().save(adicionais);
    // Setup is over: emptying the table here means that every row seen later was queued by the
    // dialog, not by the saves of the product and the complement above.
    db->execute(QStringLiteral("DELETE FROM sincronizacao_ifood"));

    ComplementosContexto contexto;
    contexto.app = modular::Modular::get<AppController>();
    contexto.buscarProduto = [](const QString &id) { return ProdutoRepositoryLocal().getById(id, true); };
    contexto.complementoItemService = std::make_shared<ProdComplementoItemService>(std::make_shared<ProdComplementoItemRepositoryLocal>());
    AdicionarComplementoItemDialog::Entrada entrada;
    entrada.idProduto = *p.fields.id;
    // Taken after save(), because the record was built here without an id.
    entrada.idComplemento = adicionais.fields.id;
    entrada.nomeComplemento = QStringLiteral("Adicionais");
    // Registered before show(), which returns only once the dialog is closed; code placed after
    // show() could not drive it. An ASSERT inside the handler leaves the handler alone, not the
    // test, so the result of show() is asserted as well.
    testing_ui::whenModal([](QWidget *m) {
        const Guardado a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(a);
        // The marks come from the product, read on a worker.
        ASSERT_TRUE(QTest::qWaitFor([a] { return a->produtoCarregado(); }, 5000));
        QTest::keyClicks(a->descricaoField()->edit(), "Cheddar");
        // Emptied first so the typed digits do not mix with text the field already holds.
        a->precoField()->edit()->clear();
        QTest::keyClicks(a->precoField()->edit(), "350");
        QTest::mouseClick(a->salvarNovoItem(), Qt::LeftButton);
        // Return comes last, after both fields and the click on salvarNovoItem(), since it ends
        // the dialog and show() must then report success.
        QTest::keyClick(a->precoField()->edit(), Qt::Key_Return);
    });
    ASSERT_TRUE(AdicionarComplementoItemDialog::show(nullptr, entrada, contexto));
    // One saved option gives two rows, the subgroup first and the product second.
    EXPECT_EQ(fila(), (Fila{{"prod_subgrupo", subgrupo}, {"produto", *p.fields.id}}));

    // A second option queues nothing twice.
    testing_ui::whenModal([](QWidget *m) {
        const Guardado a = qobject_cast<AdicionarComplementoItemDialog *>(m);
        ASSERT_TRUE(QTest::qWaitFor([a] { return a->produtoCarregado(); }, 5000));
        QTest::keyClicks(a->descricaoField()->edit(), "Bacon");
        QTest::mouseClick(a->salvarNovoItem(), Qt::LeftButton);
        // The price is left as the dialog presents it; only the description differs from the first
        // run's steps.
        QTest::keyClick(a->precoField()->edit(), Qt::Key_Return);
    });
    ASSERT_TRUE(AdicionarComplementoItemDialog::show(nullptr, entrada, contexto));
    // The queue was not emptied between the two runs, so the same two rows prove that the second
    // save found both entities already waiting. Queuing without that check would leave four rows
    // here.
    EXPECT_EQ(fila(), (Fila{{"prod_subgrupo", subgrupo}, {"produto", *p.fields.id}}));
}

}  // namespace
