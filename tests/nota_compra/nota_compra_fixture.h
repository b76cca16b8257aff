#pragma once

// Purchase invoices over a real database, against the local tax authority of
// the web-service tests (mutual TLS; schemas and signatures checked by it),
// with the DF-e cursor's clock in the test's hands and a cloud that records
// what it is sent.
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"
#include "app/modules/nfe_web_service_configuration/repositories/nfe_web_service_configuration_repository_local.h"
#include "app/shared/utils/logger.h"
#include "libs/tessaly/src/repositories/nfe_repository.h"
#include "libs/tessaly/src/shared/gzip_utils.h"
#include "platform/os/installation_settings.h"
#include "tests/estoque/estoque_fixture.h"
#include "tests/fiscal/fiscal_fixture.h"
#include "tests/nota_compra/nota_fornecedor.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "tests/tessaly_ws/ws_support.h"

#include <QTemporaryDir>

namespace nota_compra {

// The web-service client over the fake with a generous time limit (the fake
// runs xmllint and xmlsec1 on every message); the real signer.
class AmbienteTeste : public NotaFiscalAmbiente {
public:
    AmbienteTeste() : NotaFiscalAmbiente([] { return QStringLiteral("dispositivo-1"); }) {}
    // Each call builds a new client that belongs to the caller, with the addresses taken from the
    // configuration passed in.
    std::unique_ptr<tessaly::INFeWebService> webService(const ostrel::Certificate &c,
                                                        const NFeWebServiceConfigurationDto &e) const override {
        return std::make_unique<tessaly::NFeWebService>(c, e.toTransporte(), std::chrono::milliseconds(30000));
    }
};

// Settings kept in memory as a single optional record; until one is set, getFirst() answers
// nullopt.
class ConfigFiscal : public INfeConfigRepositoryLocal {
public:
    std::optional<NfeConfigDto> getFirst() const override { return config; }
    // Replaces the whole record and reports one row changed, even if there was none before.
    int update(NfeConfigDto &r) override {
        config = r;
        return 1;
    }
    // The assignment yields the optional itself, so the dereference returns a copy of what has
    // just been stored.
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return *(config = r); }
    void updateNfcContingenciaOffline(const NfeConfigDto &) override {}
    std::optional<NfeConfigDto> config;
};

// The cloud of invoices: records every call with whether a local transaction
// was open at that moment, and answers what the test set.
class NuvemNotas : public INotaFiscalCompraSincService {
public:
    // Echoes the note and fills in the creation time only when it is missing, so a note that
    // already has one comes back unchanged.
    NotaFiscalCompraDto post(const NotaFiscalCompraDto &n) override {
        registrar("POST");
        NotaFiscalCompraDto r = n;
        if (!r.fields.dataHoraCriado) r.fields.dataHoraCriado = QDateTime::currentDateTime();
        return r;
    }
    NotaFiscalCompraDto put(const NotaFiscalCompraDto &n) override {
        registrar("PUT");
        return n;
    }
    // The two parts of the answer are independent: with responderNota false the note is left out,
    // but the stock adjustments are still returned.
    Exclusao excluir(const NotaFiscalCompraDto &n) override {
        registrar("PUT notaFiscalCompra");
        excluidas.push_back(n);
        Exclusao e;
        if (responderNota) e.nota = n;
        e.ajustesEstoque = ajustes;
        return e;
    }
    void patch(const JsonPatchDocument &d) override {
        registrar("PATCH notaFiscalCompra");
        patches.push_back(d.toJson());
    }
    NotasConsultadas enviarNotasConsultadas(const NotasConsultadas &e) override {
        registrar("POST notaFiscalCompra/notasConsultadas");
        return e;
    }

    // Adds one entry to each of two parallel lists, so dentroDeTransacao[i] belongs to
    // chamadas[i]; both must grow together. Every override calls it first, before it builds its
    // answer. It asks the shared database for its state, so that database has to be open.
    void registrar(const char *chamada) {
        chamadas << QString::fromLatin1(chamada);
        dentroDeTransacao.push_back(SQFLiteHelper::getDb()->inTransaction());
    }
    QStringList chamadas;
    std::vector<bool> dentroDeTransacao;
    std::vector<nlohmann::ordered_json> patches;
    std::vector<NotaFiscalCompraDto> excluidas;
    bool responderNota = true;
    std::vector<ProdAjusteEstoqueDto> ajustes;
};

class NotaCompraFixture : public EstoqueFixture {
public:
    void SetUp() override {
        // The base goes first because db_ is used further down.
        EstoqueFixture::SetUp();
        // Makes the test CA the one the client checks the server against; the TLS connection to
        // the local authority depends on it.
        os::InstallationSettings::setForTesting(tessaly::NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
        agora_ = QDateTime(QDate(2026, 12, 28), QTime(10, 0), Qt::LocalTime);
        // The lambda reads agora_ at each call, so a test moves time just by assigning to it. It
        // also captures this, which is why TearDown removes it.
        DfeConfigDto::setRelogio([this] { return agora_; });
        empresa_ = std::make_shared<FakeEmpresaService>();
        // Has to agree with the uf in the UPDATE below, since only that state's row gets the
        // fake's addresses.
        empresa_->set(QStringLiteral("PR"));
        config_ = std::make_shared<ConfigFiscal>();
        NfeConfigDto c;
        c.ambiente = EnumAmbiente::homologacao;
        config_->config = c;
        dfe_ = std::make_shared<DfeConfigService>(std::make_shared<DfeConfigRepositoryLocal>());
        nuvem_ = std::make_shared<NuvemNotas>();
        // Only the distribution and event addresses are redirected. Their paths, such as
        // "/RecepcaoEvento", are what pedidos() is then asked for.
        db_->execute(QStringLiteral("UPDATE nfe_web_service SET endereco_dfe_consulta = ?, endereco_dfe_recepcao = ? WHERE uf = 'PR'"),
                     {fake_.url(QStringLiteral("/NFeDistribuicaoDFe")), fake_.url(QStringLiteral("/RecepcaoEvento"))});
        // Comes last because the dependencies are copied from the members at this moment; a
        // pointer still null here would stay null inside the service.
        service_ = criarServico(nuvem_);
    }
    void TearDown() override {
        // The service goes before the base closes down, and the clock is removed before the
        // fixture it points to is destroyed.
        service_.reset();
        DfeConfigDto::setRelogio({});
        EstoqueFixture::TearDown();
    }

    // Takes the cloud as a parameter so that a test can build another service with a different one
    // over the same settings, cursor and database.
    std::shared_ptr<NotaFiscalCompraService> criarServico(std::shared_ptr<INotaFiscalCompraSincService> sinc) {
        NotaFiscalCompraDependencias d;
        d.nfeConfig = config_;
        d.enderecos = std::make_shared<NFeWebServiceConfigurationService>(std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(),
                                                                          empresa_);
        d.dfeConfig = dfe_;
        d.entradas = std::make_shared<EntradaRepositoryLocal>();
        d.ajustes = std::make_shared<ProdAjusteEstoqueRepositoryLocal>();
        d.ambiente = std::make_shared<AmbienteTeste>();
        // Evaluated when the service asks, so a company changed in mid-test is seen. The raw this
        // means that no service may outlive the fixture.
        d.empresa = [this] { return empresa_->empresa; };
        d.certificado = [this]() -> std::optional<ostrel::Certificate> {
            // Setting comCertificado_ to false makes the next request find no certificate, without
            // rebuilding the service.
            if (!comCertificado_) return std::nullopt;
            return ws::certificate();
        };
        return std::make_shared<NotaFiscalCompraService>(std::make_shared<NotaFiscalCompraRepositoryLocal>(), std::move(sinc),
                                                         std::move(d));
    }

    // A summary stored as the distribution query leaves it: waiting for its XML, not manifested.
    NotaFiscalCompraDto resumoSalvo(const QString &chave) {
        // Only the key varies, so summaries saved with different keys share the same supplier,
        // date and value of 10.00.
        tessaly::ResNfe r;
        r.chNFe = chave;
        r.CNPJ = QStringLiteral("11222333000181");
        r.xNome = QStringLiteral("DISTRIBUIDORA");
        r.dhEmi = QStringLiteral("2026-12-20T09:30:00-03:00");
        r.vNF = QStringLiteral("10.00");
        NotaFiscalCompraDto n = NotaFiscalCompraDto::fromResNfe(r);
        NotaFiscalCompraRepositoryLocal().save(n);
        return n;
    }

    std::vector<FakeSefaz::Request> pedidos(const std::string &caminho) const {
        // Copies of the requests whose path matches exactly, in the order the fake lists them.
        std::vector<FakeSefaz::Request> out;
        for (const auto &r : fake_.requests())
            if (r.path == caminho) out.push_back(r);
        return out;
    }
    std::string problemas() const {
        // Joins what the fake noted against each request; an empty text means it had nothing to
        // object to.
        std::string out;
        for (const auto &r : fake_.requests()) out += r.problems;
        return out;
    }
    // Reads the stored row anew on each call, so it shows what was persisted. It dereferences the
    // result, so a row must already exist.
    DfeConfigDto cursor() { return *DfeConfigRepositoryLocal().getFirst(); }

    QTemporaryDir pasta_;
    FakeSefaz fake_;
    QDateTime agora_;
    bool comCertificado_ = true;
    std::shared_ptr<FakeEmpresaService> empresa_;
    std::shared_ptr<ConfigFiscal> config_;
    std::shared_ptr<DfeConfigService> dfe_;
    std::shared_ptr<NuvemNotas> nuvem_;
    // Declared last and so destroyed first, before the objects its lambdas reach through the
    // fixture.
    std::shared_ptr<NotaFiscalCompraService> service_;
};

}  // namespace nota_compra
