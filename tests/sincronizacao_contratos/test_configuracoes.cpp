// The restaurant board's settings, the fiscal settings and the payment-order
// settings on the cloud wire, the hooks that act on pulled ones, and their
// sync services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/autorizacao_obter_xml/autorizacao_obter_xml_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/config_mesas_comandas/config_mesas_comandas_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/configuracao_fiscal/configuracao_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nfe_config/nfe_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/ordem_pagamento_config/ordem_pagamento_config_sinc_service.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

#include <chrono>
#include <future>

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The 120 milliseconds are there on purpose: a writer or reader that dropped the fraction would
// give back a different creation time and fail the whole-record comparisons below.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
// One fixed key for the fiscal contract test and for the service fixture. The certificate password
// is encrypted on its way to the wire, so the stored golden text only matches while this key stays
// the same.
const QByteArray kChave = "0123456789abcdef0123456789abcdef";

// The limit 150.5 has a fraction that binary floating point holds exactly, so the record can be
// compared with == after a trip through JSON.
ConfigMesasComandasDto configMesas() {
    ConfigMesasComandasDto c;
    c.fields.id = QStringLiteral("cm1");
    c.fields.dataHoraCriado = kCriado;
    c.fields.dataHoraUltimaAlteracao = kCriado.addSecs(60);
    c.habilitado = true;
    c.tipoAtendimento = EnumTipoAtendimentoConfig::comandas;
    c.limiteConsumo = {true, 150.5};
    return c;
}

// The id and number vary because the board test needs two distinct tables; the rest is fixed so
// that a second call builds an equal record to compare a read against.
MesaConfigDto mesa(const QString &id, int numero) {
    MesaConfigDto m;
    m.fields.id = id;
    m.fields.dataHoraCriado = kCriado;
    m.numero = numero;
    m.versao = 3;
    return m;
}

// Series 2 and last number 77 are non-zero so that the zeros expected after a read prove that the
// numbering did not come from the wire. Each call builds a fresh record, which lets the tests
// change one copy and compare with another.
NfeConfigDto nfe() {
    NfeConfigDto n;
    n.fields.id = QStringLiteral("nf1");
    n.fields.dataHoraCriado = kCriado;
    n.idCsc = 1;
    n.csc = QStringLiteral("CSC-123");
    CertificadoDigitalDto c;
    c.senha = QStringLiteral("senha-do-pfx");
    c.sujeito = QStringLiteral("CN=Bar do Zé");
    c.vencimento = QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59));
    // The length is given because the last byte is zero: built from the bare literal, the array
    // would stop there and hold 3 bytes instead of 4.
    c.certificadoDigitalArquivo = QByteArray("\x30\x82\x01\x00", 4);
    n.certificadoDigital = c;
    n.codigoRegimeTributario = EnumTipoCrtNotaFiscal::MEI;
    n.serieNfce = 2;
    n.ultimoNumeroNfce = 77;
    n.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    n.isNfcHabilitada = true;
    n.justificativaContingenciaNfce = QStringLiteral("Sem internet na loja");
    n.serieNfe = 1;
    n.ultimoNumeroNfe = 5;
    n.ambiente = EnumAmbiente::producao;
    n.motivoCancelamentoNfce = QStringLiteral("Pedido desfeito");
    n.imprimirComprovanteNaoFiscal = true;
    return n;
}

}  // namespace

// Each record is written, compared with its golden file and read back; then single keys are
// removed, nulled or mistyped to pin which of them the reader forgives.
TEST(ConfiguracoesContractTest, TablesAndTabsSettings) {
    const Json c = ConfigMesasComandasContract(configMesas(), QStringLiteral("d1")).toJson();
    casos::golden("config_mesas_comandas.json", c);
    const auto lido = casos::ler<ConfigMesasComandasContract>(c);
    EXPECT_TRUE(*lido.dto == configMesas());
    // With both limit keys gone the reader falls back to a disabled limit of 0.0, so a record that
    // lacks them still loads.
    Json sem = c;
    sem.erase("limiteConsumoHabilitado");
    sem.erase("limiteConsumoValor");
    EXPECT_EQ(casos::ler<ConfigMesasComandasContract>(sem).dto->limiteConsumo, (LimiteConsumoAtendimentoDto{false, 0.0}));
    // Only the value is null here, and it alone becomes 0.0; the read does not fail as it does for
    // the wrong kind of number below.
    EXPECT_EQ(casos::ler<ConfigMesasComandasContract>(com(c, "limiteConsumoValor", nullptr)).dto->limiteConsumo.valor, 0.0);
    // A JSON integer is not taken for a decimal: 150.5 reads, 50 is refused.
    EXPECT_TRUE(falha<ConfigMesasComandasContract>(com(c, "limiteConsumoValor", 50)));
    // An unknown service type is an error, unlike the tax regime in the fiscal settings, where an
    // unknown code falls back to a default.
    EXPECT_TRUE(falha<ConfigMesasComandasContract>(com(c, "tipoAtendimento", 7)));

    const Json m = MesaConfigContract(mesa(QStringLiteral("m1"), 12), QStringLiteral("d1")).toJson();
    casos::golden("mesa_config.json", m);
    EXPECT_TRUE(*casos::ler<MesaConfigContract>(m).dto == mesa(QStringLiteral("m1"), 12));
    // The strictness holds in the other direction too: 3 is a version, 3.0 is not.
    EXPECT_TRUE(falha<MesaConfigContract>(com(m, "versao", 3.0)));
    // The blocked flag has no default on reading, so a table that arrives without the key is
    // refused.
    EXPECT_TRUE(falha<MesaConfigContract>(com(m, "bloqueada", std::nullopt)));
    // An id and a number are enough for a tab: its other keys, the device id among them, may be
    // missing.
    const auto comanda = casos::ler<ComandaConfigContract>(Json{{"id", "c1"}, {"numero", 40}});
    EXPECT_EQ(comanda.dto->numero, 40);

    TaxaServicoDto t;
    t.fields.id = QStringLiteral("t1");
    t.nome = QStringLiteral("Serviço");
    // The whole number is chosen with care: the contract has to write it as 10.0, because its own
    // reader refuses the integer 10, as the last expectation of this test shows.
    t.valor = 10;
    t.tipo = EnumTipoTaxaServico::percentual;
    t.obrigatoria = true;
    const Json tj = TaxaServicoContract(t, QStringLiteral("d1")).toJson();
    casos::golden("taxa_servico.json", tj);
    EXPECT_TRUE(*casos::ler<TaxaServicoContract>(tj).dto == t);
    EXPECT_TRUE(falha<TaxaServicoContract>(com(tj, "tipo", 9)));  // no default type
    EXPECT_TRUE(falha<TaxaServicoContract>(com(tj, "valor", 10)));
}

// The encryption key must be installed before the first contract is written, because writing the
// record encrypts the certificate password. The test then follows the record both ways and checks
// which fields survive, which get a default and which stop the read.
TEST(ConfiguracoesContractTest, FiscalSettingsCarryTheCertificateButNotTheNumbering) {
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kChave));
    const Json j = NfeConfigContract(nfe(), QStringLiteral("d1")).toJson();
    casos::golden("nfe_config.json", j);
    // Encrypting the same text twice with one key has to give the same result, or this comparison
    // and the golden file could not hold.
    EXPECT_EQ(j["senha"], Encrypt::encrypt(QStringLiteral("senha-do-pfx")).toStdString());
    // A record without a cancellation reason still goes up with one: the writer puts in a standard
    // sentence instead of null.
    NfeConfigDto semMotivo = nfe();
    semMotivo.motivoCancelamentoNfce.reset();
    EXPECT_EQ(NfeConfigContract(semMotivo, QString()).toJson()["motivoCancelamentoNfce"], "Operação cancelada pelo cliente");
    const auto lido = casos::ler<NfeConfigContract>(j);
    EXPECT_EQ(lido.dto->certificadoDigital, nfe().certificadoDigital);
    // The source record holds series 2 and number 77, yet the read gives 0 for both. A pulled
    // record therefore knows nothing about the numbering, and storing it as it comes would wipe
    // the local count; the merge tests below cover that step.
    EXPECT_EQ(lido.dto->serieNfce, 0);
    EXPECT_EQ(lido.dto->ultimoNumeroNfce, 0);
    EXPECT_EQ(lido.dto->ambiente, EnumAmbiente::producao);
    EXPECT_EQ(lido.dto->tipoEmissaoNfce, EnumTipoEmissaoNfce::normal);
    EXPECT_EQ(lido.dto->codigoRegimeTributario, EnumTipoCrtNotaFiscal::MEI);
    // A regime code that is present but unknown, 99 here, becomes simplesNacional, while a missing
    // key is refused just below.
    EXPECT_EQ(casos::ler<NfeConfigContract>(com(j, "codigoRegimeTributario", 99)).dto->codigoRegimeTributario,
              EnumTipoCrtNotaFiscal::simplesNacional);
    EXPECT_TRUE(falha<NfeConfigContract>(com(j, "codigoRegimeTributario", std::nullopt)));
    // Text that is not Base64 fails the read instead of giving an empty or cut certificate.
    EXPECT_TRUE(falha<NfeConfigContract>(com(j, "certificadoDigitalArquivo", "%%%")));
    NfeConfigDto semCertificado = nfe();
    semCertificado.certificadoDigital.reset();
    const Json s = NfeConfigContract(semCertificado, QString()).toJson();
    // Without a certificate its four keys are still written, each as null, so the set of keys on
    // the wire does not change.
    for (const char *k : {"senha", "sujeito", "vencimento", "certificadoDigitalArquivo"}) EXPECT_EQ(s[k], nullptr) << k;
    // The way back is not symmetrical: four nulls give a certificate with empty fields, not an
    // absent one. An empty optional would not compare equal to a default certificate, so this line
    // tells the two apart.
    EXPECT_EQ(casos::ler<NfeConfigContract>(s).dto->certificadoDigital, CertificadoDigitalDto{});

    ConfiguracaoFiscalDto f;
    f.fields.id = QStringLiteral("cf1");
    f.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("500"));
    f.pAliqEfetIcms = 18;
    f.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("01"));
    const Json fj = ConfiguracaoFiscalContract(f, QStringLiteral("d1")).toJson();
    casos::golden("configuracao_fiscal.json", fj);
    // The two lookups fail with different messages, so the text shows which of the two codes was
    // not found. Code 500 reads and 101 does not.
    EXPECT_EQ(*falha<ConfiguracaoFiscalContract>(com(fj, "cstIcms", "101")), "Situação tributária de ICMS não encontrada");
    EXPECT_EQ(*falha<ConfiguracaoFiscalContract>(com(fj, "cstPisCofins", "49")), "Situação tributária não encontrada");
    EXPECT_TRUE(falha<ConfiguracaoFiscalContract>(com(fj, "pAliqEfetIcms", 18)));
    // These settings insist on the sender's device id, while the tab above was read without one.
    EXPECT_TRUE(falha<ConfiguracaoFiscalContract>(com(fj, "idDispositivo", std::nullopt)));
    EXPECT_TRUE(falha<AutorizacaoObterXmlContract>(Json{{"id", "a1"}}));
}

// The key is spelled differently in each direction, so the contract cannot read its own output. A
// change that made both spellings equal would break one side of the exchange.
TEST(ConfiguracoesContractTest, APaymentTerminalIsWrittenIdPosAndReadIdPOS) {
    OrdemPagamentoConfigPosDto p;
    p.fields.id = QStringLiteral("pos1");
    p.idPos = 31;
    p.nome = QStringLiteral("POS balcão");
    p.serial = QStringLiteral("SN-1");
    const Json j = OrdemPagamentoConfigPosContract(p, QStringLiteral("d1")).toJson();
    casos::golden("ordem_pagamento_config_pos.json", j);
    EXPECT_TRUE(falha<OrdemPagamentoConfigPosContract>(j));  // the cloud answers "idPOS"
    // Builds the cloud's answer from the written record by renaming that one key, so the
    // comparison with the original also covers the other fields.
    Json resposta = j;
    resposta.erase("idPos");
    resposta["idPOS"] = 31;
    EXPECT_TRUE(*casos::ler<OrdemPagamentoConfigPosContract>(resposta).dto == p);
    OrdemPagamentoConfigDto c;
    c.fields.id = QStringLiteral("op1");
    c.idEmpresa = 9;
    const Json cj = OrdemPagamentoConfigContract(c, QStringLiteral("d1")).toJson();
    casos::golden("ordem_pagamento_config.json", cj);
    EXPECT_EQ(casos::ler<OrdemPagamentoConfigContract>(cj).dto->idEmpresa, 9);
    EXPECT_TRUE(falha<OrdemPagamentoConfigContract>(com(cj, "idEmpresa", nullptr)));
}

// Adds the encryption key to the base fixture, since the fiscal settings service encrypts whenever
// it sends. The base SetUp has to be called by name, because this override replaces it.
struct ServicosConfiguracoes : NuvemComBanco {
    void SetUp() override {
        NuvemComBanco::SetUp();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kChave));
    }
    // Builds the notice of a change, which carries only the entity name, the record id and the
    // operation. The values are not in it, so a test has to put the record in the fake cloud first
    // and the service fetches it from there.
    static SincronizacaoContract mudanca(const char *entidade, const QString &id) {
        SincronizacaoDto c;
        c.nomeEntidade = QString::fromLatin1(entidade);
        c.idEntidade = id;
        c.operacao = QStringLiteral("update");
        return SincronizacaoContract(c, QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b"));
    }
};

// Runs one record per service through the shared round trip. The last argument is the path that
// the service is expected to use; the spelling follows no common pattern, so a path cannot be
// derived from another one or from the entity name.
TEST_F(ServicosConfiguracoes, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    ConfigMesasComandasSincService config;
    idaEVolta(config, configMesas(), "configMesasComandas");
    MesaConfigSincService mesas;
    idaEVolta(mesas, mesa(QStringLiteral("m1"), 1), "mesaConfig");
    ComandaConfigSincService comandas;
    ComandaConfigDto c;
    c.fields.id = QStringLiteral("c1");
    c.numero = 5;
    idaEVolta(comandas, c, "comandaConfig");
    TaxaServicoSincService taxas;
    TaxaServicoDto t;
    t.fields.id = QStringLiteral("t1");
    t.nome = QStringLiteral("Serviço");
    idaEVolta(taxas, t, "taxaServico");
    NfeConfigSincService nfes;
    idaEVolta(nfes, nfe(), "NfeConfigs");
    ConfiguracaoFiscalSincService fiscais;
    ConfiguracaoFiscalDto f;
    f.fields.id = QStringLiteral("cf1");
    // Both tax situations are filled in because the reader refuses codes it cannot find.
    f.sitTribIcms = SituacaoTributariaIcmsDto::getByCodigo(QStringLiteral("102"));
    f.sitTribPisCofins = SituacaoTributariaPisCofinsDto::getByCodigo(QStringLiteral("99"));
    idaEVolta(fiscais, f, "configuracoesfiscais");
    AutorizacaoObterXmlSincService autorizacoes;
    AutorizacaoObterXmlDto a;
    a.fields.id = QStringLiteral("ax1");
    a.cpfCnpj = QStringLiteral("12345678000199");
    idaEVolta(autorizacoes, a, "autorizacaoObterXml");
    OrdemPagamentoConfigSincService ordem;
    OrdemPagamentoConfigDto o;
    o.fields.id = QStringLiteral("op1");
    o.idEmpresa = 3;
    idaEVolta(ordem, o, "OrdemPagamentoConfig");
    // Pins the page size of the fiscal settings service, so changing it is a visible decision.
    EXPECT_EQ(nfes.dadosPorRequisicao(), 20);
}

// The local row and the cloud record differ in each field that must stay local: series 4 against
// 2, last number 812 against 77, test environment against production. Whatever value is found
// afterwards therefore tells where it came from.
TEST_F(ServicosConfiguracoes, APulledFiscalSettingKeepsTheLocalNumbering) {
    NfeConfigSincService nfes;
    NfeConfigDto local = nfe();
    local.serieNfce = 4;
    local.ultimoNumeroNfce = 812;
    local.ambiente = EnumAmbiente::homologacao;
    local.informacoesPosHabilitado = true;
    nfes.repository().save(local, true);
    NfeConfigDto nuvemRec = nfe();
    // These two fields are the ones the cloud is allowed to change, so the test also fails if the
    // merge simply keeps the whole local row.
    nuvemRec.csc = QStringLiteral("CSC-NOVO");
    nuvemRec.codigoRegimeTributario = EnumTipoCrtNotaFiscal::simplesNacional;
    nuvem.gravar("NfeConfigs", NfeConfigContract(nuvemRec, QStringLiteral("outro")).toJson());
    nfes.sincFromCloud(mudanca("config_nfe", QStringLiteral("nf1")));
    const auto depois = nfes.repository().getFirst();
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->serieNfce, 4);
    EXPECT_EQ(depois->ultimoNumeroNfce, 812);
    // The environment does travel on the wire and is read from it, as the contract test shows.
    // Keeping the local one is thus the work of the merge before saving, not of the reader.
    EXPECT_EQ(depois->ambiente, EnumAmbiente::homologacao);
    EXPECT_TRUE(depois->informacoesPosHabilitado);
    EXPECT_EQ(depois->csc, QStringLiteral("CSC-NOVO"));
    EXPECT_EQ(depois->codigoRegimeTributario, EnumTipoCrtNotaFiscal::simplesNacional);
}

// Covers a lost update. The pull copies last number 812 from the local row into the record it is
// about to store; if a note then stores 813 and the pull writes its older copy, the count falls
// back to 812.
TEST_F(ServicosConfiguracoes, ANoteIssuedWhileAPullOfTheSettingsMergesThemKeepsItsNumber) {
    // The pull held between its read of the local row and its write, while a
    // note is issued (offline, so the number is all it stores).
    struct Segurada : NfeConfigSincService {
        // Has to be set before the pull starts, because calling an empty std::function throws.
        std::function<void()> entre;
        void antesDeSalvar(NfeConfigDto &pulled) override {
            // The base hook runs first because it does the merge with the local row. Were the note
            // issued before it, the merge would already see 813 and the test would pass without
            // proving anything.
            NfeConfigSincService::antesDeSalvar(pulled);
            entre();
        }
    } nfes;
    NfeConfigDto local = nfe();
    local.ultimoNumeroNfce = 812;
    // The date in nfe() will pass one day; this one keeps the local certificate from expiring
    // between test runs.
    local.certificadoDigital->vencimento = QDateTime(QDate(2099, 1, 1), QTime(0, 0));
    nfes.repository().save(local, true);
    NfeConfigDto nuvemRec = nfe();
    nuvemRec.csc = QStringLiteral("CSC-NOVO");
    nuvem.gravar("NfeConfigs", NfeConfigContract(nuvemRec, QStringLiteral("outro")).toJson());

    NotaFiscalService::Dependencias d;
    // The note service gets repositories of its own, so it and the pull share no repository object
    // and meet only in the stored rows.
    d.notaFiscalRepository = std::make_shared<NotaFiscalRepositoryLocal>();
    d.nfeConfigRepository = std::make_shared<NfeConfigRepositoryLocal>();
    NotaFiscalService notas(d);
    NotaFiscalDto nota;
    nota.modelo = EnumModelo::NFCe;
    nota.serie = 2;
    // The number right after the local 812, in the same series 2 as the settings.
    nota.numero = 813;
    nota.chaveAcesso = QStringLiteral("41261212345678000195650020000008131000008135");
    nota.situacao = EnumSituacaoNotaFiscal::naoEnviada;
    nota.offline = true;
    nota.dataHoraEmissao = QDateTime::currentDateTime();
    // Declared outside the hook because the future of std::async waits in its destructor. Held
    // inside, it would keep the hook from returning until the note was stored, and if the note
    // were waiting for the pull, neither could go on.
    std::future<void> emissao;
    nfes.entre = [&] {
        // The explicit launch policy matters: without it the call may be deferred until get(), and
        // then nothing would run during the pull.
        emissao = std::async(std::launch::async, [&] { notas.emitir(nota); });
        // Long enough for the note to be stored when nothing holds it back.
        emissao.wait_for(std::chrono::seconds(2));
    };
    nfes.sincFromCloud(mudanca("config_nfe", QStringLiteral("nf1")));
    // Waits for the note to finish before the row is read, and passes on an exception thrown while
    // issuing it.
    emissao.get();
    const auto depois = nfes.repository().getFirst();
    // The cloud's code must arrive and the note's number must stay: neither writer may undo the
    // other.
    EXPECT_EQ(depois->ultimoNumeroNfce, 813) << "the next note would take 813 again";
    EXPECT_EQ(depois->csc, QStringLiteral("CSC-NOVO"));
}

// A board listens to saved tables while two pulls run. The listener notes the number before it
// throws, so the failed call is counted too, and the vector shows both the order and that each
// table was announced once.
TEST_F(ServicosConfiguracoes, APulledTableReachesTheOpenBoardOnce) {
    MesaConfigSincService mesas;
    std::vector<int> ouvidas;
    RegistrosSalvosNuvem::mesas().listen([&](const MesaConfigDto &m) {
        ouvidas.push_back(m.numero);
        if (m.numero == 7) throw std::runtime_error("falha do quadro");
    });
    nuvem.gravar("mesaConfig", MesaConfigContract(mesa(QStringLiteral("m7"), 7), QString()).toJson());
    nuvem.gravar("mesaConfig", MesaConfigContract(mesa(QStringLiteral("m8"), 8), QString()).toJson());
    // The listener's exception must not escape from the sync: a fault in the screen is no reason
    // to fail a pull.
    EXPECT_NO_THROW(mesas.sincFromCloud(mudanca("mesa_config", QStringLiteral("m7"))));
    mesas.sincFromCloud(mudanca("mesa_config", QStringLiteral("m8")));
    EXPECT_EQ(ouvidas, (std::vector<int>{7, 8}));  // a failing board keeps hearing
    // The channel is reached through a static call and outlives the test, while the listener holds
    // a reference to a local vector. Left registered, it would write to a dead object at the next
    // saved table.
    RegistrosSalvosNuvem::mesas().disposeListenSaved();
    EXPECT_TRUE(MesaConfigRepositoryLocal().dataExists(QStringLiteral("m8")));
}
