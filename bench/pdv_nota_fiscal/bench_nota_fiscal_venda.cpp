// Building and signing the NFC-e batch of a 50-item counter sale, with the
// product, tax-burden and settings look-ups on a real SQLite file, as the
// finalisation does before sending it. Target: under 15 ms.
#include "app/modules/administrativo/fiscal/repositories/configuracao_fiscal_repository_local.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_service.h"
#include "app/modules/produto/repositories/produto_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "app/shared/utils/product_codes.h"
#include "platform/os/installation_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/tessaly/nfe_samples.h"
#include "tests/tessaly_ws/ws_support.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// The issuing company held in memory, so its look-ups cost no SQL in the measure. Both getters
// return the same record whatever id is asked for, and saveOrUpdate hands its argument back
// without keeping it.
class Empresa : public IDadosEmpresaService {
public:
    Empresa() {
        e.razaoSocial = QStringLiteral("Mercado Teste Ltda");
        e.nome = QStringLiteral("Mercado Teste");
        e.cpfCnpj = QStringLiteral("12345678000195");
        e.inscricaoEstadual = QStringLiteral("9012345678");
        e.endereco.logradouro = QStringLiteral("Rua XV de Novembro");
        e.endereco.numero = QStringLiteral("1000");
        e.endereco.bairro = QStringLiteral("Centro");
        e.endereco.cep = QStringLiteral("80020-310");
        auto c = std::make_shared<CidadeDto>();
        c->codigoCidade = 4106902;
        // Must agree with sigla_estado in the ncm_config row seeded below, which is entered for
        // this state only.
        c->siglaEstado = QStringLiteral("PR");
        c->descricao = QStringLiteral("Curitiba");
        e.endereco.cidade = c;
    }
    std::optional<DadosEmpresaDto> getFirst() const override { return e; }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return e; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
    DadosEmpresaDto e;
};

// What the sale's note service asks of the running program. config stays empty until the benchmark
// assigns the saved one, which has to happen before the first note is built; the certificate is
// made once, with the object, so creating it stays out of the timed loop.
class Contexto : public IVendaNotaFiscalContexto {
public:
    std::optional<NfeConfigDto> nfeConfigDto() const override { return config; }
    std::optional<ostrel::Certificate> certificadoDigital() const override { return certificado; }
    QString versaoApp() const override { return QStringLiteral("16.4.0"); }
    QString idDispositivo() const override { return QStringLiteral("dispositivo"); }
    std::optional<QString> merchantIdIFood() const override { return std::nullopt; }
    std::optional<NfeConfigDto> config;
    ostrel::Certificate certificado = ws::certificate();
};

// A valid EAN-13 per product: the barcode look-up takes the first valid one.
QString ean(int i) {
    // Nine fixed digits and three of the padded index make the twelve that the check digit is
    // computed from. For i = 1 the base is 789100010001, whose weighted sum is 49, so the digit is
    // 1 and the code 7891000100011. An index above 999 would make the code too long.
    const QString base = QStringLiteral("789100010%1").arg(i, 3, 10, QLatin1Char('0'));
    return base + QString::number(GTINUtils::calcDV(base));
}

// Everything before the loop is untimed setup, run again on each call the library makes, with its
// own directory and database. The directory is declared first so that it is destroyed last, after
// the database has been closed.
void BM_NfceDeUmaVendaDe50Itens(benchmark::State &state) {
    ScopedBaseDir dir;
    os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    os::InstallationSettings::setForTesting(tessaly::CryptUtils::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
    os::InstallationSettings::setForTesting(tessaly::CryptUtils::kIvSetting, QStringLiteral("fedcba9876543210"));
    samples::setRespTecSettings();
    // Gives the same id as Contexto::idDispositivo. It is a process-wide hook, so it is set before
    // the first DTO is built and cleared at the end.
    BaseDtoFields::setDeviceIdQuery([] { return std::optional(QStringLiteral("dispositivo")); });
    auto db = SQFLiteHelper::getDb();
    // The products below name a unit 'u', subgroup 's' and group 'g' that this setup never
    // inserts; enforced foreign keys could refuse them. SQLite keeps this setting per connection.
    db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    VendaDto venda(BaseDtoFields{}, {}, 1);
    venda.tipoVenda = EnumTipoVenda::negociacao;
    // Each turn ties three things by one id: the product row, its barcode and the sale's item. The
    // look-ups made for an item therefore find a row of its own, fifty different products rather
    // than one repeated.
    for (int i = 1; i <= 50; ++i) {
        const QString id = QStringLiteral("p%1").arg(i);
        db->execute(QStringLiteral("INSERT INTO produto (id_produto, descricao, id_prod_unidade, id_prod_subgrupo, id_prod_grupo, origem_mercadoria, codigo_produto, ncm, cst_icms, "
                                   "cst_pis_cofins) VALUES (?, ?, 'u', 's', 'g', 0, ?, '22021000', '102', '07')"),
                    {id, QStringLiteral("Produto %1").arg(i, 2, 10, QLatin1Char('0')), i});
        db->execute(QStringLiteral("INSERT INTO prod_cod_barras (id_prod_cod_barras, codigo_barra, id_produto) VALUES (?, ?, ?)"),
                    {generateUuidV1(), ean(i), id});
        VendaItemDto it;
        it.idProduto = id;
        it.descricao = QStringLiteral("Produto %1").arg(i, 2, 10, QLatin1Char('0'));
        it.unidade = QStringLiteral("UN");
        it.qtd = 2;
        it.valorUnitario = 4.5;
        // 2 x 4.5 = 9 with no discount or surcharge, so gross, net and operation totals are equal.
        // Fifty such items give the 450 set below as the sale's total and as its single cash
        // payment; change one and the others must follow.
        it.valorTotalBruto = it.valorTotalLiquido = it.valorTotalOperacao = 9;
        venda.itens.push_back(it);
    }
    // One row serves all fifty items: they share this NCM, and the company's state is PR.
    db->execute(QStringLiteral("INSERT INTO ncm_config (id_ncm_config, sigla_estado, codigo_ncm, excecao, valor_tributos_nacional_federal, "
                               "valor_tributos_importados_federal, valor_tributos_estadual, valor_tributos_municipal) "
                               "VALUES ('n', 'PR', '22021000', '', 4.2, 5.2, 18, 0)"));
    venda.valorTotalLiquido = venda.valorTotal = 450;
    VendaFormaPagamentoDto f;
    f.formaPagamento = EnumFormaPagamento::dinheiro;
    f.valor = f.valorVenda = 450;
    venda.pagamento.formasPagamento = {f};

    auto contexto = std::make_shared<Contexto>();
    auto configRepo = std::make_shared<NfeConfigRepositoryLocal>();
    NfeConfigDto c;
    CertificadoDigitalDto cert;
    cert.senha = QString::fromLatin1(TestCertificates::kPassword);
    // Relative to the current time, so the configured certificate never counts as expired however
    // late the benchmark is run.
    cert.vencimento = QDateTime::currentDateTime().addYears(1);
    // Placeholder bytes, not a readable certificate file; the usable certificate is the one
    // Contexto returns.
    cert.certificadoDigitalArquivo = QByteArray("pfx");
    c.certificadoDigital = cert;
    c.idCsc = 1;
    c.csc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");
    c.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    c.serieNfce = 1;
    c.ultimoNumeroNfce = 100;
    c.ambiente = EnumAmbiente::homologacao;
    c.isNfcHabilitada = true;
    c.justificativaContingenciaNfce = QString();
    c.motivoCancelamentoNfce = QStringLiteral("Venda cancelada a pedido do cliente");
    c.serieNfe = 1;
    c.ultimoNumeroNfe = 1;
    // The returned configuration replaces the local one, so the context carries what the service
    // handed back after saving. The same repository object goes to the note service below, which
    // thus reads the saved row.
    c = NfeConfigService(configRepo).saveOrUpdate(c);
    contexto->config = c;
    auto empresa = std::make_shared<Empresa>();
    NotaFiscalService::Dependencias nd;
    nd.notaFiscalRepository = std::make_shared<NotaFiscalRepositoryLocal>();
    VendaNotaFiscalDependencias d;
    d.notaFiscal = std::make_shared<NotaFiscalService>(nd);
    d.nfeConfig = configRepo;
    d.empresa = empresa;
    d.produtos = std::make_shared<ProdutoRepositoryLocal>();
    d.configuracaoFiscal = std::make_shared<ConfiguracaoFiscalRepositoryLocal>();
    d.webServices = std::make_shared<NFeWebServiceConfigurationService>(std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(), empresa);
    d.ncm = std::make_shared<NcmConfigRepositoryLocal>();
    d.contexto = contexto;
    d.ambiente = std::make_shared<NotaFiscalAmbiente>(nullptr);
    // Built once, after all its dependencies are filled in; its construction is not part of the
    // time per note.
    VendaNotaFiscalService service(d, VendaRepositoryLocal::criar());

    {
        for (auto _ : state) {
            // The same unsaved sale is built into a note on every pass, and nothing is sent from
            // here. Reading the size of xmlEnviado needs the XML to be present, and it keeps the
            // result from being optimised away.
            const NotaFiscalDto nota = service.montarNotaFiscal(venda, EnumModelo::NFCe, false);
            benchmark::DoNotOptimize(nota.autorizacao.xmlEnviado->size());
        }
    }
    // This function's own handle is let go before the shared connection is closed, and both happen
    // while the temporary directory still exists.
    db.reset();
    SQFLiteHelper::closeDb();
    BaseDtoFields::setDeviceIdQuery({});
}
BENCHMARK(BM_NfceDeUmaVendaDe50Itens)->Unit(benchmark::kMillisecond);

}  // namespace

// The database is opened and closed inside the benchmark, so nothing is left to close here. The
// exit code is 0 whatever the time; the target is to be read from the report.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
