// An initial upload that stopped half-way is resumed by the first screen of
// the next start, against the fake cloud base, and completes.
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "tests/sincronizacao/fila_fixture.h"
#include "tests/sincronizacao/inicio_programa.h"
#include "tests/sincronizacao/terminal_fixture.h"

TEST(RetomadaCargaInicial, TheFirstScreenResumesAnInterruptedUpload) {
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    NuvemDosGravadores nuvem;
    auto dispositivos = std::make_shared<DispositivoClienteService>();
    Terminal t{QString()};
    t.usar();
    BancoReal::inserir("dados_empresa", "empresa-1", {{"nome", "Bar do Zé"}, {"cpf_cnpj", kCnpjEmpresa}, {"email", "ze@bar.com.br"}});
    BancoReal::inserir("sangria", "s1", {{"id_dispositivo", "antigo"}});
    BancoReal::inserir("suprimento", "p1", {{"id_dispositivo", "antigo"}});
    BaseCentralizadaService::Dependencias d;
    d.appConfig = std::make_shared<AppConfigService>();
    d.dadosEmpresa = std::make_shared<DadosEmpresaService>();
    d.dispositivos = dispositivos;
    d.sincronizacao = t.motor;
    d.app = [a = t.app] { return a; };
    d.serialHardware = [] { return QStringLiteral("hw-serial-1"); };
    auto servico = std::make_shared<BaseCentralizadaService>(d);

    // The first attempt stops at the withdrawals: the program closes there.
    BaseCentralizadaDto record = servico->cadastrarBaseCentralizada(t.info);
    nuvem.forcar("POST", "/sangria/carga-inicial", 500);
    LoadingDialogController progresso(QStringLiteral("Aguarde..."));
    EXPECT_THROW(servico->realizarSincronizacaoInicial(progresso, record), ApiException);
    const BaseCentralizadaDto interrompido = t.linhaEstado();
    ASSERT_TRUE(interrompido.sincronizando);
    const int feitas = static_cast<int>(interrompido.tabelasSincronizadas.size());
    EXPECT_EQ(feitas, 23);  // every entity before the withdrawals
    EXPECT_FALSE(interrompido.tabelasSincronizadas.contains("sangria"));
    SQFLiteHelper::closeDb();

    // The next start.
    nuvem.esquecerPedidos();
    EXPECT_EQ(inicio_programa::iniciar(t, servico), QStringLiteral("/dashboard/"));

    const BaseCentralizadaDto fim = t.linhaEstado();
    EXPECT_TRUE(fim.ativada && fim.cargaInicial);
    EXPECT_FALSE(fim.sincronizando);
    EXPECT_TRUE(nuvem.empresa(kCnpjEmpresa.toStdString())->cargaInicial);
    // The cloud was not cleared again and the finished resources were not sent again.
    EXPECT_EQ(nuvem.contar("DELETE", "/cidade/remover/todos"), 0u);
    EXPECT_EQ(nuvem.contar("POST", "/suprimento/carga-inicial"), 1u);
    EXPECT_EQ(nuvem.contar("POST", "/sangria/carga-inicial"), 1u);
    EXPECT_EQ(nuvem.registros("sangria").size(), 1u);
    // The first attempt reached the withdrawals; the second went on from them.
    EXPECT_EQ(t.gravacoes->todas().filter("enviarCargaInicial").size(), (feitas + 1) + (53 - feitas));
    ASSERT_TRUE(dispositivos->getByIdDispositivo(fim.idDispositivo).has_value());
    EXPECT_EQ(t.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    SQFLiteHelper::closeDb();
}
