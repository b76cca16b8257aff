/*
 * Builds a whole note service for each test: repositories, signing and the web-service client are
 * real, while the environment, the company and the application state are fakes. SetUp hands the
 * same shared objects to the services and to the fixture's members, so a test can change a fake or
 * read a repository and the service sees the same instance. nota() makes a signed note, the static
 * builders at the end make the XML of server answers, and the request helpers read back what the
 * local server received.
 */
#pragma once

// The note services over a real database, against the local tax authority
// of the web-service tests (mutual TLS, schemas, signatures checked).
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "tests/fiscal/fiscal_fixture.h"
#include "tests/support/nfce_emissao.h"
#include "tests/tessaly/nfe_samples.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "tests/tessaly_ws/ws_support.h"

#include <QDir>

class FakeAmbiente : public NotaFiscalAmbiente {
public:
    FakeAmbiente() : NotaFiscalAmbiente([] { return QStringLiteral("dispositivo-teste"); }) {}
    // Ignores the bytes and the password and returns the test certificate, so the configuration
    // can hold the placeholder "pfx" instead of a real file.
    ostrel::Certificate abrirCertificado(const QByteArray &, const QString &) const override { return ws::certificate(); }
    std::unique_ptr<tessaly::INFeWebService> webService(const ostrel::Certificate &c,
                                                        const NFeWebServiceConfigurationDto &e) const override {
        // The real client; only the time limit comes from the fake. It is read at each call, so a
        // changed limit applies to the next client made.
        return std::make_unique<tessaly::NFeWebService>(c, e.toTransporte(), tempoLimite);
    }
    // Records the wait instead of sleeping, so a test can check the pauses without spending the
    // time.
    void aguardar(std::chrono::milliseconds t) const override { esperas.push_back(t); }
    bool abrirArquivo(const QString &caminho) const override {
        abertos << caminho;
        // The path is noted even when the answer is false, which plays a machine where no program
        // opens the file.
        return leitorInstalado;
    }
    // Generous: the fake checks every message with external tools, which a
    // loaded machine (or a sanitizer build) makes slow. Stall tests shorten it.
    std::chrono::milliseconds tempoLimite{15000};
    // Mutable because the overridden methods that fill it are const.
    mutable std::vector<std::chrono::milliseconds> esperas;
    mutable QStringList abertos;
    bool leitorInstalado = true;
};

// Remembers what the DANFE was drawn from; writes the real PDF.
class DanfeGravada : public tessaly::DanfePdf {
public:
    QString generate(const tessaly::DanfeEntrada &e, const QString &pasta) const override {
        // Counted and noted before the drawing starts, so a call that fails in the base class
        // still shows up.
        ++chamadas;
        comProtocolo = e.infProt.has_value();
        mensagem = e.mensagemSefaz;
        return DanfePdf::generate(e, pasta);
    }
    mutable int chamadas = 0;
    mutable bool comProtocolo = false;
    mutable std::optional<QString> mensagem;
};

class NotaFiscalFixture : public FiscalFixture {
public:
    void SetUp() override {
        // Has to come first: it opens the database that the repositories and the address table
        // below rely on.
        FiscalFixture::SetUp();
        os::InstallationSettings::setForTesting(tessaly::NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
        os::InstallationSettings::setForTesting(tessaly::CryptUtils::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        os::InstallationSettings::setForTesting(tessaly::CryptUtils::kIvSetting, QStringLiteral("fedcba9876543210"));
        ConnectivityUtils::setOnlineForTesting(true);
        // The same device id as in FakeAmbiente and nota(), so the notes made here count as this
        // device's own. The base TearDown removes the query.
        BaseDtoFields::setDeviceIdQuery([] { return std::optional(QStringLiteral("dispositivo-teste")); });
        empresa = std::make_shared<FakeEmpresaService>();
        empresa->set(QStringLiteral("PR"));
        ambiente = std::make_shared<FakeAmbiente>();
        danfe = std::make_shared<DanfeGravada>();
        state = std::make_shared<FakeAppState>();
        notas = std::make_shared<NotaFiscalRepositoryLocal>();
        configRepo = std::make_shared<NfeConfigRepositoryLocal>(state);
        auto configService = std::make_shared<NfeConfigService>(configRepo);
        auto enderecos = std::make_shared<NFeWebServiceConfigurationService>(
            std::make_shared<NFeWebServiceConfigurationRepositoryLocal>(), empresa);
        inutilizacao = std::make_shared<NotaFiscalInutilizacaoService>(std::make_shared<NotaFiscalInutilizacaoRepositoryLocal>(),
                                                                       empresa, configService, enderecos, notas, ambiente);
        NotaFiscalService::Dependencias d;
        // This is also the repository given to the voiding service above, so both services work on
        // the same notes.
        d.notaFiscalRepository = notas;
        d.nfeConfigRepository = configRepo;
        d.webServiceConfigurationService = enderecos;
        d.dadosEmpresaService = empresa;
        d.inutilizacaoService = inutilizacao;
        d.ambiente = ambiente;
        d.danfe = danfe;
        service = std::make_shared<NotaFiscalService>(d);
        // Saved before the test body runs, because ultimoNfce() reads the stored configuration
        // without checking that there is one.
        configService->saveOrUpdate(config());
        apontarPara(fake.url(QString()));
        QDir::current().mkpath(QStringLiteral("temp"));
    }
    void TearDown() override {
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        FiscalFixture::TearDown();
    }

    static NfeConfigDto config() { return loja_emissora::nfce(EnumAmbiente::homologacao, QByteArray("pfx")); }

    // The PR rows of the address table at `base` (a fake path or a closed port).
    void apontarPara(const QString &base) { loja_emissora::apontarSefaz(*db_, base); }
    // Sends all five operations to one address. The numbered parameter ?1 is bound once and used
    // five times, and only rows of PR change, the state given to the company in SetUp.
    void apontarTudoPara(const QString &url) {
        db_->execute(QStringLiteral("UPDATE nfe_web_service SET endereco_nfe_autorizacao = ?1, endereco_nfe_ret_autorizacao = ?1, "
                                    "endereco_nfe_consulta = ?1, endereco_nfe_recepcao_evento = ?1, endereco_nfe_inutilizacao = ?1 "
                                    "WHERE uf = 'PR'"),
                     {url});
    }
    // Nothing normally listens on port 1 of the local machine, so the connection is refused at
    // once and the test need not wait for the time limit.
    static QString portaFechada() { return QStringLiteral("https://127.0.0.1:1"); }

    // A signed NFC-e numbered `numero` as the sale service builds it.
    NotaFiscalDto nota(int numero, const QString &indSinc = QStringLiteral("1"),
                       std::shared_ptr<const tessaly::NFeSigner> signer = std::make_shared<ws::CertificateSigner>(QStringLiteral("infNFe"))) {
        // The sample supplies everything but the number, so two notes from here differ in content
        // only by what follows from `numero`.
        const tessaly::InfNFe modelo = samples::infNfce(2);
        tessaly::InfNFeInput in;
        in.ide = modelo.ide;
        in.ide->nNF = QString::number(numero);
        // The trailing underscore is needed because Qt defines `emit` as a macro.
        in.emit_ = modelo.emit_;
        in.dest = modelo.dest;
        in.det = modelo.det;
        in.total = modelo.total;
        in.transp = modelo.transp;
        in.pag = modelo.pag;
        in.infAdic = modelo.infAdic;
        tessaly::InfNFe inf(std::move(in));
        inf.infRespTec = modelo.infRespTec;
        // Read after the number is set and before `inf` is moved into the envelope, which leaves
        // it unfit for reading.
        const QString chave = inf.chaveAcesso();
        tessaly::EnviNFe envi;
        envi.versao = QStringLiteral("4.00");
        envi.idLote = QString::number(numero);
        envi.indSinc = indSinc;
        envi.nfe.emplace_back(std::move(inf), samples::supl(), std::move(signer));
        const tessaly::xml::Node built = envi.build();
        // Exists only in memory: saving or sending it is up to the test.
        NotaFiscalDto n;
        n.chaveAcesso = chave;
        n.serie = 1;
        n.numero = numero;
        n.dataHoraEmissao = QDateTime::currentDateTime();
        n.cnf = QStringLiteral("12345678");
        n.situacao = EnumSituacaoNotaFiscal::naoEnviada;
        n.valorTotal = 18;
        n.dispositivo = QStringLiteral("dispositivo-teste");
        n.modelo = EnumModelo::NFCe;
        // Keeps the bytes of the signed envelope as built, together with the key taken from the
        // same content.
        n.autorizacao.xmlEnviado = tessaly::xml::toBytes(built.get());
        return n;
    }

    // Counts the requests of the whole test so far whose path matches exactly; compare two counts
    // to see what one step added.
    int pedidos(const std::string &caminho) const {
        int n = 0;
        for (const auto &r : fake.requests())
            if (r.path == caminho) ++n;
        return n;
    }
    // Joins what the server noted against each request; an empty string means it noted nothing.
    std::string problemas() const {
        std::string out;
        for (const auto &r : fake.requests()) out += r.problems;
        return out;
    }
    // Rows marked as deleted stay in the table but are left out of the count.
    int quantidadeNotas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE data_hora_deletado IS NULL")).toInt(); }
    // Needs a stored configuration whose last number is set, as both are dereferenced unchecked.
    int ultimoNfce() { return *configRepo->getFirst()->ultimoNumeroNfce; }

    // The result element of a protocol for the note with the given code.
    static std::string protocolo(const NotaFiscalDto &n, const std::string &cStat, const std::string &xMotivo) {
        // The protocol number is written only for code 110; with "100", for example, the element
        // is missing altogether. The texts go in unescaped, so they must already be valid XML.
        return R"(<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>)" + n.chaveAcesso.toStdString() +
               "</chNFe><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto>" +
               (cStat == "110" ? "<nProt>141260000000077</nProt>" : "") +
               "<digVal>ZGlnZXN0</digVal><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protNFe>";
    }
    static std::string retEnvi(const std::string &cStat, const std::string &xMotivo, const std::string &corpo = {}) {
        // `corpo` goes in last, for instance the result of protocolo(); left empty, the answer
        // carries a status for the batch but no protocol.
        return R"(<retEnviNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>)" +
               cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto>" + corpo +
               "</retEnviNFe>";
    }
    static std::string retConsSit(const NotaFiscalDto &n, const std::string &cStat, const std::string &xMotivo) {
        // Names the note by its key but holds no protocol, whatever the status code.
        return R"(<retConsSitNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>)" +
               cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto><chNFe>" +
               n.chaveAcesso.toStdString() + "</chNFe></retConsSitNFe>";
    }

protected:
    // Built with the fixture object, so its address is ready in SetUp. Being declared first here,
    // it is destroyed after the services that talk to it.
    FakeSefaz fake;
    std::shared_ptr<FakeEmpresaService> empresa;
    std::shared_ptr<FakeAmbiente> ambiente;
    std::shared_ptr<DanfeGravada> danfe;
    std::shared_ptr<FakeAppState> state;
    std::shared_ptr<NotaFiscalRepositoryLocal> notas;
    std::shared_ptr<NfeConfigRepositoryLocal> configRepo;
    std::shared_ptr<NotaFiscalInutilizacaoService> inutilizacao;
    std::shared_ptr<NotaFiscalService> service;
};
