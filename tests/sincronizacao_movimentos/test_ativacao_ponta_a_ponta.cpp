// The program's own root with every position of the sync list filled, over
// real database files and the fake cloud base: a first terminal turns cloud
// sync on from the sync screen and uploads its data, a second one turns it on
// from its screen and downloads that data.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/base_centralizada/pages/base_centralizada_page.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/conta_pagar_receber/conta_pagar_receber_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/venda/venda_sinc_service.h"
#include "app/shared/controller/sinc_services_list.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/catalogo_online/roteiro_dialogos.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/sincronizacao_movimentos/instalacao.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The same id is used for the local save, the look-ups in the cloud and the read on the second
// terminal, so all three speak of one row.
const QString kConta = QStringLiteral("conta-avulsa-1");

// Built from fixed values, dates included, so that two calls give equal records: one is saved on
// the first terminal, and a fresh one is the yardstick for what the second terminal downloaded.
ContaPagarReceberDto contaAvulsa() {
    ContaPagarReceberDto c;
    c.fields.id = kConta;
    c.fields.dataHoraCriado = QDateTime(QDate(2026, 1, 5), QTime(9, 30));
    c.tipoConta = EnumTipoConta::crediario;
    c.positivaNegativa = true;
    c.valor = 120.5;
    c.vencimento = QDateTime(QDate(2026, 2, 5), QTime(0, 0));
    c.documento = QStringLiteral("001.0-1/1");
    return c;
}

}  // namespace

TEST(AtivacaoPontaAPonta, TwoTerminalsTurnSyncOnFromTheScreenWithEveryPositionFilled) {
    // Set before any Instalacao exists, because its constructor already starts the program.
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemFalsa nuvem;
    // A process-wide override that outlives the test body, hence the reset to nullopt in the last
    // line.
    ConnectivityUtils::setOnlineForTesting(true);

    std::string produtoNaNuvem;
    {
        // The block bounds A's life. Both terminals go through the same static SQFLiteHelper and
        // Paths, so A's destructor has to close its database before B's constructor points them at
        // another folder.
        Instalacao a([](Database &db) {
            EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
            ContaPagarReceberDto c = contaAvulsa();
            ContaPagarReceberRepositoryLocal().save(c, true);
        });
        // Checked before sync is switched on, so that an entity left without a service shows up as
        // such and not as some later failure of the load.
        EXPECT_TRUE(modular::Modular::get<SincServicesList>()->entidadesSemServico().isEmpty());
        const QString textos = a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"),
                                        QStringLiteral("btn ok dialog carga inicial concluida")});
        EXPECT_TRUE(textos.contains(QStringLiteral("A sincronização com a nuvem foi habilitada com sucesso."))) << textos.toStdString();
        EXPECT_FALSE(textos.contains(QStringLiteral("não está disponível"))) << textos.toStdString();
        // The two ASSERTs stop the test here, since the next step reads element 0 of the products.
        ASSERT_TRUE(nuvem.empresa("12345678000195") && nuvem.empresa("12345678000195")->cargaInicial);
        ASSERT_EQ(nuvem.registros("produtos").size(), 1u);
        produtoNaNuvem = nuvem.registros("produtos")[0].dump();
        // The loose receivable waits in the queue for the first pass.
        EXPECT_FALSE(nuvem.registro("contaPagarReceber", kConta.toStdString()));
        // The record is awaited after the call, as the upload need not be over when sync()
        // returns.
        modular::Modular::get<ISincronizacaoService>()->sync();
        ASSERT_TRUE(QTest::qWaitFor([&] { return nuvem.registro("contaPagarReceber", kConta.toStdString()).has_value(); }, 30000));
        // Stopped while A's database is still open, so that no further pass is due when the block
        // closes it.
        modular::Modular::get<ISincronizacaoService>()->stop_sync();
    }

    // B is seeded with nothing beyond the shop row each Instalacao gets, so the product and the
    // receivable found below must have come from the cloud.
    Instalacao b([](Database &) {});
    const QString textos = b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    EXPECT_TRUE(textos.contains(QStringLiteral("substituirá pelos dados salvos em nuvem"))) << textos.toStdString();
    EXPECT_TRUE(BaseCentralizadaRepositoryLocal().getFirst()->tabelasSincronizadas.isEmpty());
    // What A had arrived here.
    const auto conta = ContaPagarReceberRepositoryLocal().getById(kConta);
    ASSERT_TRUE(conta);
    // Comparing the JSON texts checks every field the contract writes at once, such as the value
    // 120.5 and the due date.
    EXPECT_EQ(ContaPagarReceberContract(*conta, QString()).toJson().dump(),
              ContaPagarReceberContract(contaAvulsa(), QString()).toJson().dump());
    EXPECT_TRUE(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM produto WHERE id_produto = 'refri'")).size() == 1);
    // Every resource of the list was asked for its records.
    size_t contagens = 0;
    // "/count" is 6 characters long, so the size test asks for a resource name in front of it.
    // Requests are tallied, not distinct resources: one asked for twice adds 2.
    for (const auto &p : nuvem.pedidos())
        if (p.size() > 6 && (p.ends_with("/count") || p.ends_with("/count-sem-venda"))) ++contagens;
    EXPECT_GE(contagens, 40u);
    modular::Modular::get<ISincronizacaoService>()->stop_sync();
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}

// A company whose cloud copy holds a loose service kept without its key (as
// an earlier build sent it): a new terminal's download from the sync screen
// ends, stores the rest and says on screen, in Portuguese, what it left out.
TEST(AtivacaoPontaAPonta, ADownloadThatMeetsARowTheCloudKeptBrokenEndsAndSaysSoOnScreen) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    // Called for its effect, with the result dropped: the message expected below quotes a count of
    // exactly 1, which notes left by an earlier test in the same process could upset.
    sinc_base::tomarDeixadosDeFora();
    NuvemFalsa nuvem;
    ConnectivityUtils::setOnlineForTesting(true);
    // Takes the place of a first terminal: with the company already known to the cloud, B is led
    // through the download dialogs, not the upload ones.
    nuvem.cadastrarEmpresa("12345678000195", true);
    // The intact record, there to show that the broken one does not hold back its neighbours.
    nuvem.gravar("contaPagarReceber", ContaPagarReceberContract(contaAvulsa(), QString()).toJson());
    VendaDto avulso(BaseDtoFields{QStringLiteral("v-avulso"), QDateTime(QDate(2026, 1, 5), QTime(10, 0)), std::nullopt, std::nullopt}, {}, 2);
    avulso.tipoVenda = EnumTipoVenda::atendimento;
    avulso.codigoVenda = 7;
    avulso.codigoDispositivo = 1;
    // The sale's id and the label are filled in, but the service's own id is left out; that is the
    // broken part.
    VendaAtendimentoDto servico;
    servico.idVenda = QStringLiteral("v-avulso");
    servico.identificador = QStringLiteral("#BALCAO");
    avulso.atendimento = servico;
    nuvem.gravar("vendas", VendaContract(avulso, QString()).toJson());

    Instalacao b([](Database &) {});
    // One answer more than a plain download takes: the last one closes the notice about what was
    // left out. Since ligar waits until the script is used up, a notice that does not appear fails
    // the test.
    const QString textos =
        b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar"), QStringLiteral("btn confirmar")});
    EXPECT_TRUE(textos.contains(QStringLiteral("Um registro recebido da nuvem estava incompleto e ficou de fora deste dispositivo "
                                               "(1 de vendas). Os demais dados foram baixados.")))
        << textos.toStdString();
    EXPECT_TRUE(ContaPagarReceberRepositoryLocal().getById(kConta));
    // The sale is expected to be missing as a whole, not stored without its service.
    EXPECT_TRUE(SQFLiteHelper::getDb()->query(QStringLiteral("SELECT 1 FROM venda WHERE id_venda = 'v-avulso'")).isEmpty());
    modular::Modular::get<ISincronizacaoService>()->stop_sync();
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
}
