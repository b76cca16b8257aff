// The import as the program's root binds it, on a database the program
// created: the order goes to the cloud of sales first, which this terminal
// cannot reach, so it is kept as a failed import; the sound still plays,
// asked for from the poller's worker.
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/catalogo_online/dominios_falsos.h"
#include "tests/delivery/canal_audio_gravado.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/root_app.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The import runs on a worker thread while this thread keeps handling events. The inner block
// destroys the root before the settings are cleared and the fake server stops.
TEST(ImportacaoNaRaiz, AnOrderTheCloudOfSalesCannotTakeIsKeptAsFailedAndSounds) {
    DominiosFalsos catalogo;
    // This handler answers only cursor 0, the last imported id before any import, so the stored
    // cursor must still be 0 when the worker asks.
    catalogo.servidor.Get(R"(/v1/integracoes/novosPedidos/lojadaana/ultimoPedidoImportado/0)",
                          [](const httplib::Request &, httplib::Response &res) {
                              res.set_content(pedidos_catalogo::envelope({pedidos_catalogo::delivery(41)}).dump(),
                                              "application/json");
                          });
    catalogo.start();
    // Set after start() and before the root is built, so the services bound there find the fake
    // address whenever they read it.
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo.base());
    os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
    {
        root_app::Root root;
        root.widget->resize(900, 700);
        root.widget->show();
        root_app::esperarPrimeiraTela(root);
        CanalGravado canal;

        ConfiguracaoCatalogoDto c = importacao_catalogo::configuracaoDaLoja();
        c.avisoSonoro = true;
        c.enviarPedidoPeloWhatsapp = false;  // the company data are not filled in here
        auto configs = modular::Modular::get<ConfiguracaoCatalogoRepositoryLocal>();
        configs->save(c);
        // The order's product is the shop's: only the cloud stands in the way.
        ASSERT_TRUE(inserirProdutosLoja(*SQFLiteHelper::getDb(), QStringLiteral("Bebidas"), {{"p1", "Suco", "", 7.5}}));

        auto importacao = modular::Modular::get<IPedidoCatalogoOnlineMenuDigitalService>();
        // Stays empty if the import throws, which keeps a run that returned no sales (0) apart
        // from one that failed; falha then carries the reason into the message.
        std::optional<size_t> salvas;
        QString falha;
        std::unique_ptr<QThread> t(QThread::create([&] {
            // An exception must not leave the thread's function, as that would end the whole test
            // program.
            try {
                salvas = importacao->obterNovosPedidos().size();
            } catch (const std::exception &e) {
                falha = QString::fromUtf8(e.what());
            }
        }));
        t->start();
        // Waits with the event loop running, so work the import hands to this thread can still be
        // done; a plain wait() would block it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return t->isFinished(); }, 20000));
        EXPECT_EQ(salvas, 0u) << falha.toStdString();
        // The cursor moves from 0 to 41 although no sale was made: the order counts as received,
        // and from here on its only copy is the error row.
        EXPECT_EQ(configs->getFirst()->ultimoIdPedidoImportado, 41);

        auto db = SQFLiteHelper::getDb();
        const auto erros = db->query(QStringLiteral("SELECT id_pedido, error FROM integracoes_pedido_error"));
        ASSERT_EQ(erros.size(), 1);
        EXPECT_EQ(erros[0].value(QStringLiteral("id_pedido")).toString(), QStringLiteral("41"));
        EXPECT_EQ(erros[0].value(QStringLiteral("error")).toString(),
                  QStringLiteral("Sem conexão com a internet.\nO pedido é gravado na nuvem e não pode ser importado no momento."))
            << "sync is off here";
        EXPECT_TRUE(db->query(QStringLiteral("SELECT 1 FROM venda")).isEmpty());

        // The request for the sound comes from the worker, so it may reach the channel after the
        // import has returned.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !canal.chamadas.empty(); }, 3000));
        EXPECT_EQ(canal.chamadas, std::vector<std::string>{"play once"});
    }
    // The settings are shared by the process; left in place they would point later tests at a
    // stopped server.
    for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"}) os::InstallationSettings::setForTesting(k, std::nullopt);
    catalogo.stop();
}

}  // namespace
