// The company profile, the company's devices, the digital account, the
// authorisation log and the label scale on the cloud wire, and their sync
// services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/config_balanca_etiquetadora/config_balanca_etiquetadora_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/conta_digital_config/conta_digital_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dados_empresa/dados_empresa_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/dispositivo_cliente/dispositivo_cliente_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/log_autenticacao/log_autenticacao_sinc_service.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The city is a bare reference holding an id and nothing else, since only the id travels, under
// "idCidade".
DadosEmpresaDto empresa() {
    DadosEmpresaDto e;
    e.fields.id = QStringLiteral("de1");
    e.fields.dataHoraCriado = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
    e.razaoSocial = QStringLiteral("Bar do Zé Ltda");
    e.nome = QStringLiteral("Bar do Zé");
    e.cpfCnpj = QStringLiteral("12345678000199");
    e.endereco.logradouro = QStringLiteral("Rua das Flores");
    e.endereco.cidade = std::make_shared<CidadeDto>();
    e.endereco.cidade->fields.id = QStringLiteral("cid1");
    // The first byte is zero, so without the explicit length the logo would be empty. The byte
    // 0xff is there to catch a signed conversion.
    e.logoEmpresa = QByteArray("\x00\xff\x10", 3);
    return e;
}

}  // namespace

// The logo has one form going up and another coming down, so the contract cannot read its own
// output. Each further read in this test must therefore replace the logo first, or it would fail
// for that reason and hide the one under test.
TEST(EmpresaContractTest, TheLogoGoesUpAsNumbersAndComesBackAsBase64) {
    const Json j = DadosEmpresaContract(empresa(), QStringLiteral("d1")).toJson();
    casos::golden("dados_empresa.json", j);
    // Bytes are written unsigned: 0xff appears as 255, not as -1.
    EXPECT_EQ(j["logoEmpresa"].dump(), "[0,255,16]");
    EXPECT_TRUE(falha<DadosEmpresaContract>(j));  // the array form is not read
    // Stands in for the cloud's answer: the bytes 00 ff 10 become the text "AP8Q", which has to
    // decode to the same three bytes.
    const auto lido = casos::ler<DadosEmpresaContract>(com(j, "logoEmpresa", QByteArray("\x00\xff\x10", 3).toBase64().toStdString()));
    EXPECT_EQ(lido.dto->logoEmpresa, empresa().logoEmpresa);
    EXPECT_EQ(lido.dto->endereco.cidade->fields.id, QStringLiteral("cid1"));
    const auto semCidade = casos::ler<DadosEmpresaContract>(com(com(j, "logoEmpresa", nullptr), "idCidade", nullptr));
    ASSERT_TRUE(semCidade.dto->endereco.cidade);  // a reference without id, not no city
    EXPECT_FALSE(semCidade.dto->endereco.cidade->fields.id);
    // The logo is null here, a form just shown to be readable, so the missing device id alone
    // explains the failure.
    EXPECT_TRUE(falha<DadosEmpresaContract>(com(com(j, "logoEmpresa", nullptr), "idDispositivo", std::nullopt)));
}

// In the device and log records "idDispositivo" is data of the record itself, so the id given to
// the contract's constructor must not overwrite it. The tests use two different ids to show which
// one wins.
TEST(EmpresaContractTest, DevicesAccountLogAndScale) {
    DispositivoClienteDto d;
    d.fields.id = QStringLiteral("dc1");
    d.codigoDispositivo = 2;
    d.nome = QStringLiteral("CAIXA-02");
    d.idDispositivo = QStringLiteral("outro-terminal");
    d.numeroSerieNfce = 3;
    const Json dj = DispositivoClienteContract(d, QStringLiteral("este-terminal")).toJson();
    casos::golden("dispositivo_cliente.json", dj);
    EXPECT_EQ(dj["idDispositivo"], "outro-terminal");  // the device described, not the sender
    EXPECT_TRUE(*casos::ler<DispositivoClienteContract>(dj).dto == d);
    // The id says which device is described, so a null one is refused.
    EXPECT_TRUE(falha<DispositivoClienteContract>(com(dj, "idDispositivo", nullptr)));

    ContaDigitalConfigDto c;
    c.fields.id = QStringLiteral("cd1");
    c.habilitado = true;
    c.token = QStringLiteral("tok-1");
    // Two payment forms, so that the order of the list is checked by the round trip as well.
    c.catalogoFormasPagamento = {EnumCatalogoFormaPagamento::pix, EnumCatalogoFormaPagamento::cartao};
    const Json cj = ContaDigitalConfigContract(c, QStringLiteral("d1")).toJson();
    casos::golden("conta_digital_config.json", cj);
    EXPECT_TRUE(*casos::ler<ContaDigitalConfigContract>(cj).dto == c);
    // A null list is accepted and written back as an empty one, so the null does not survive a
    // round trip.
    const auto semFormas = casos::ler<ContaDigitalConfigContract>(com(cj, "catalogoFormasPagamento", nullptr));
    EXPECT_EQ(ContaDigitalConfigContract(*semFormas.dto, QString()).toJson()["catalogoFormasPagamento"], Json::array());
    // One unknown code fails the whole record; it is not dropped from the list.
    EXPECT_EQ(*falha<ContaDigitalConfigContract>(com(cj, "catalogoFormasPagamento", Json::array({7}))), "Forma de pagamento inválida.");
    EXPECT_TRUE(falha<ContaDigitalConfigContract>(com(cj, "token", std::nullopt)));

    LogAutenticacaoDto log;
    log.fields.id = QStringLiteral("la1");
    log.idOperadorLogado = QStringLiteral("op1");
    log.tipoAutenticacao = EnumTipoAutenticacao::abrirGaveta;
    log.autorizada = true;
    log.idDispositivoLog = QStringLiteral("caixa-3");
    const Json lj = LogAutenticacaoContract(log, QStringLiteral("d1")).toJson();
    casos::golden("log_autenticacao.json", lj);
    // The contract was given "d1" as its sender, yet the log's own device goes out.
    EXPECT_EQ(lj["idDispositivo"], "caixa-3");
    EXPECT_EQ(*falha<LogAutenticacaoContract>(com(lj, "tipoAutenticacao", 99)), "Erro ao converter valores.");
    // A log without the key is attributed to the device that reads it, so the test has to supply
    // that id through the global query.
    BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("este-terminal")); });
    const auto semDispositivo = casos::ler<LogAutenticacaoContract>(com(lj, "idDispositivo", std::nullopt));
    // The query is global, so it is cleared right after the read; otherwise later tests in the
    // same process would run with this device id.
    BaseDtoFields::setDeviceIdQuery({});
    EXPECT_EQ(semDispositivo.dto->idDispositivoLog, QStringLiteral("este-terminal"));

    ConfigBalancaEtiquetadoraDto b;
    b.fields.id = QStringLiteral("be1");
    b.habilitadoBalancaEtiquetadora = true;
    b.casasDecimais = 3;
    b.modoUtilizacao = EnumModoUtilizacaoBalancaEtiquetadora::Peso;
    b.modeloBalancaEtiquetadora = EnumModeloBalancaEtiquetadora::toledo;
    const Json bj = ConfigBalancaEtiquetadoraContract(b, QStringLiteral("d1")).toJson();
    casos::golden("config_balanca_etiquetadora.json", bj);
    EXPECT_TRUE(*casos::ler<ConfigBalancaEtiquetadoraContract>(bj).dto == b);
    // The number of decimal places has to be an integer in the JSON too: 3 reads, 3.0 does not.
    EXPECT_TRUE(falha<ConfigBalancaEtiquetadoraContract>(com(bj, "casasDecimais", 3.0)));
    EXPECT_TRUE(falha<ConfigBalancaEtiquetadoraContract>(com(bj, "modeloBalancaEtiquetadora", 9)));
}

// Adds nothing to the base, but gives these tests a suite of their own. No encryption key is
// installed, unlike in the settings' fixture.
struct ServicosEmpresa : NuvemComBanco {};

// One record per service goes through the shared round trip on the path that the service must use.
// Each record fills what its reader insists on and leaves the rest at the defaults.
TEST_F(ServicosEmpresa, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    DadosEmpresaSincService empresas;
    DadosEmpresaDto e = empresa();
    e.logoEmpresa.reset();  // the cloud would answer it as Base64; the fake echoes
    idaEVolta(empresas, e, "dadosempresas");
    DispositivoClienteSincService dispositivos;
    DispositivoClienteDto d;
    d.fields.id = QStringLiteral("dc1");
    // Cannot stay unset, because the reader refuses a device without its id.
    d.idDispositivo = kEu;
    d.codigoDispositivo = 1;
    idaEVolta(dispositivos, d, "DispositivosCliente");
    ContaDigitalConfigSincService contas;
    ContaDigitalConfigDto c;
    c.fields.id = QStringLiteral("cd1");
    c.token = QStringLiteral("tok");
    idaEVolta(contas, c, "configContaDigital");
    LogAutenticacaoSincService logs;
    LogAutenticacaoDto l;
    l.fields.id = QStringLiteral("la1");
    l.idOperadorLogado = QStringLiteral("op1");
    // The log takes its device from its own field, not from the sender, so it has to be filled in
    // here.
    l.idDispositivoLog = kEu;
    idaEVolta(logs, l, "LogAutenticacao");
    ConfigBalancaEtiquetadoraSincService balancas;
    ConfigBalancaEtiquetadoraDto b;
    b.fields.id = QStringLiteral("be1");
    idaEVolta(balancas, b, "configBalancaEtiquetadora");
}
