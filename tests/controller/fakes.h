/*
 * Lets an AppController run with no database, network or device. A test fills the public fields of
 * the fakes in an AppFixture, calls criar(), and the controller reads them through the service
 * interfaces. The fixture keeps pointers to the same fakes it hands over, so a record can be
 * changed, or a counter read, after the controller exists. The platform functions hold the
 * fixture's address, so it must outlive the controller and must not be copied or moved once they
 * are made. Two helpers at the end build small company and operator records.
 */
#pragma once

// Fakes of the services the application state reads, each holding its record
// in memory and counting what it was asked.

#include "tests/support/base_centralizada_service_nulo.h"
#include "app/app_controller.h"

#include <functional>
#include <stdexcept>

// The identifier passed to getById() is ignored, and falha affects getFirst() alone. A save
// replaces the record and returns a copy of what is now stored.
struct FakeDadosEmpresa : IDadosEmpresaService {
    std::optional<DadosEmpresaDto> record;
    std::function<void()> falha;  // thrown by getFirst when set
    std::optional<DadosEmpresaDto> getFirst() const override {
        if (falha) falha();
        return record;
    }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return record; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return *(record = r); }
};

// Every write ends in the same record, and the Transaction is not looked at, so nothing is rolled
// back when one fails.
struct FakeNfeConfig : INfeConfigService {
    std::optional<NfeConfigDto> record;
    std::optional<NfeConfigDto> getFirst() const override { return record; }
    std::optional<NfeConfigDto> getById(const std::optional<QString> &, bool) const override { return record; }
    std::vector<NfeConfigDto> getAll() const override { return record ? std::vector{*record} : std::vector<NfeConfigDto>{}; }
    NfeConfigDto saveOrUpdate(NfeConfigDto r) override { return *(record = r); }
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto r, Transaction &) override { return *(record = r); }
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return *(record = r); }
    void updateNfcContingenciaOffline(const NfeConfigDto &r) override { record = r; }
};

struct FakePermissoes : IPermissoesService {
    std::optional<PermissoesDto> record;
    mutable int leituras = 0;
    std::optional<PermissoesDto> getFirst() const override {
        ++leituras;
        return record;
    }
    PermissoesDto saveOrUpdate(PermissoesDto r) override { return *(record = r); }
};

// Reads come from the list a test fills; saves and deletions do not change it. Lookups by id or
// login find nobody, and access is refused.
struct FakeOperadores : IOperadorService {
    std::vector<OperadorDto> all;
    std::vector<OperadorDto> getAll() const override { return all; }
    std::optional<OperadorDto> getById(const std::optional<QString> &, bool) const override { return std::nullopt; }
    std::optional<OperadorDto> getFirst() const override {
        return all.empty() ? std::nullopt : std::optional(all.front());
    }
    OperadorDto saveOrUpdate(OperadorDto r) override { return r; }
    void deleteRecord(OperadorDto) override {}
    std::optional<OperadorDto> getByLoginAndSenha(const QString &, const QString &) const override { return std::nullopt; }
    std::optional<OperadorDto> getByLogin(const QString &) const override { return std::nullopt; }
    bool permitirAcesso(const QString &, const QString &) const override { return false; }
    void redefinirSenha(OperadorDto) override {}
};

struct FakeBaseCentralizada : BaseCentralizadaServiceNulo {
    // Starts with a default record, where the other optional records here start empty, so a test
    // can write through it at once; reset() plays the missing configuration.
    std::optional<BaseCentralizadaDto> record = BaseCentralizadaDto{};
    int starts = 0, stops = 0;
    std::optional<BaseCentralizadaDto> getFirst() const override { return record; }
    void start_sync() override { ++starts; }
    void stop_sync() override { ++stops; }
};

struct FakePagamentoIntegrado : IPagamentoIntegradoConfigService {
    std::optional<PagamentoIntegradoConfigDto> record;
    int saves = 0;
    std::optional<PagamentoIntegradoConfigDto> getFirst() const override { return record; }
    PagamentoIntegradoConfigDto saveOrUpdate(PagamentoIntegradoConfigDto r) override {
        // Counting the writes lets a test prove that the settings are stored once and not at each
        // identity load.
        ++saves;
        return *(record = r);
    }
    QString getNomeDispositivo(const BaseCentralizadaDto &) const override { return QStringLiteral("Caixa 1"); }
};

struct FakeConfigDispositivo : IConfigDispositivoService {
    std::optional<ConfigDispositivoDto> record;
    std::optional<ConfigDispositivoDto> getFirst() const override { return record; }
    ConfigDispositivoDto saveOrUpdate(ConfigDispositivoDto r) override { return *(record = r); }
};

// The state over these fakes, with a fixed clock and platform stand-ins.
struct AppFixture {
    std::shared_ptr<FakeDadosEmpresa> empresa = std::make_shared<FakeDadosEmpresa>();
    std::shared_ptr<FakeNfeConfig> nfe = std::make_shared<FakeNfeConfig>();
    std::shared_ptr<FakePermissoes> permissoes = std::make_shared<FakePermissoes>();
    std::shared_ptr<FakeOperadores> operadores = std::make_shared<FakeOperadores>();
    std::shared_ptr<FakeBaseCentralizada> base = std::make_shared<FakeBaseCentralizada>();
    std::shared_ptr<FakePagamentoIntegrado> pagamento = std::make_shared<FakePagamentoIntegrado>();
    std::shared_ptr<FakeConfigDispositivo> dispositivo = std::make_shared<FakeConfigDispositivo>();
    // Day counts and expiry dates in the tests are worked out from this moment. The platform's
    // clock reads the member at each call, so moving it also moves the time of a controller
    // already built.
    QDateTime agora = QDateTime(QDate(2027, 3, 10), QTime(12, 0));
    int enviosLog = 0;
    std::function<void()> falhaEnvioLog;
    std::function<ostrel::Certificate(const QByteArray &, const QString &)> abrirCertificado;
    std::vector<bool> telaAtiva;
    int idasAoInicio = 0;

    AppController::Servicos servicos() const {
        // Services not assigned here keep the default of Servicos; a test that needs another one
        // sets it on the returned object.
        AppController::Servicos s;
        s.dadosEmpresa = empresa;
        s.nfeConfig = nfe;
        s.permissoes = permissoes;
        s.operador = operadores;
        s.baseCentralizada = base;
        s.pagamentoIntegradoConfig = pagamento;
        s.configDispositivo = dispositivo;
        return s;
    }
    AppController::Plataforma plataforma() {
        AppController::Plataforma p;
        p.deviceInfo = [] { return AppController::Json{{"appVersion", "16.4.0"}, {"cnpj", ""}, {"serialDispositivo", "S1"}}; };
        p.agora = [this] { return agora; };
        p.enviarLogApi = [this](const std::optional<QString> &, const AppController::Json &) {
            // The failure is thrown before the count, so enviosLog holds successful sends only.
            if (falhaEnvioLog) falhaEnvioLog();
            ++enviosLog;
        };
        p.abrirCertificado = [this](const QByteArray &a, const QString &s) {
            // A test that sets no reader gets this error on opening a certificate, rather than a
            // call on an empty std::function.
            if (!abrirCertificado) throw std::runtime_error("sem leitor");
            return abrirCertificado(a, s);
        };
        p.manterTelaSempreAtiva = [this](bool v) { telaAtiva.push_back(v); };
        p.irParaInicio = [this] { ++idasAoInicio; };
        p.contaDigitalUrl = [] { return QStringLiteral("https://conta.exemplo.test/"); };
        p.limparTokenCloud = [] {};
        return p;
    }
    std::shared_ptr<AppController> criar() { return std::make_shared<AppController>(servicos(), plataforma()); }
};

inline DadosEmpresaDto empresaEm(const QString &uf, const QString &cpfCnpj = QStringLiteral("12345678000195")) {
    DadosEmpresaDto d;
    d.nome = QStringLiteral("Bar do Zé");
    d.cpfCnpj = cpfCnpj;
    // The state hangs on the city and not on the address itself, so a company with a UF needs a
    // city object.
    auto cidade = std::make_shared<CidadeDto>();
    cidade->siglaEstado = uf;
    d.endereco.cidade = cidade;
    return d;
}

inline OperadorDto operadorCom(EnumFuncaoOperador funcao) {
    OperadorDto o;
    o.login = QStringLiteral("ana");
    o.funcao = funcao;
    return o;
}
