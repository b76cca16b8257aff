/*
 * Replaces the services behind the summary's controller with maps and recorders that a test fills
 * and inspects directly. The fixtures hold the fakes through shared pointers and hand the same
 * ones to the controller, so a change made by the test is seen at the controller's next read. The
 * basic fixture puts a sale and its note into the maps and counts deletions. The derived one adds
 * customers and answers the dialogs from its own fields, recording what was asked. Saving through
 * these fakes returns the record and leaves the maps alone.
 */
#pragma once

// Sales, notes, settings and customers held in memory for the summary's
// controller and screen.
#include "tests/support/nota_fiscal_nula.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"
#include "app/shared/exceptions/shared_exceptions.h"

#include <gtest/gtest.h>

namespace resumo_fakes {

// Serves both as the answer to the device query and as the device of the sales made by venda(), so
// those sales belong to the device running the test.
inline const QString kEste = QStringLiteral("00000000-0000-0000-0000-0000000000aa");

struct VendasFalsas : IVendaService {
    std::map<QString, VendaDto> vendas;
    VendaDto saveOrUpdate(VendaDto v, std::vector<VendaDto>) override { return v; }
    VendaDto saveOrUpdateInTransaction(VendaDto v, Transaction &) override { return v; }
    void validarVenda(const VendaDto &) override {}
    void cancelar(VendaDto) override {}
    void deleteVenda(VendaDto &, Transaction *) override {}
    std::optional<QString> compartilhado;
    // Makes getById() throw instead of answering, to test a failed load; the other methods are not
    // affected.
    bool falhar = false;
    std::optional<SharePluginResponse> compartilharVendaNaoFiscal(const DadosEmpresaDto &, const std::vector<ContaPagarReceberDto> &,
                                                                  const VendaDto &) override {
        // A response always comes back, even with `compartilhado` unset; what varies is the value
        // inside it.
        return SharePluginResponse{compartilhado, EnumSharingMode::SO};
    }
    std::optional<VendaDto> getById(const std::optional<QString> &id, bool deleted) const override {
        if (falhar) throw AppException(QStringLiteral("Banco indisponível."));
        // The caller must ask for deleted records too, otherwise a cancelled sale would not be
        // found in a real store. The expectation marks the test as failed but still lets the
        // lookup go on.
        EXPECT_TRUE(deleted);
        const auto it = vendas.find(id.value_or(QString()));
        if (it == vendas.end()) return std::nullopt;
        return it->second;
    }
    VendaDto updateStatusPedidoDelivery(VendaDto v) override { return v; }
};

struct NotasFalsas : NotaFiscalServiceNulo {
    std::map<QString, NotaFiscalDto> notas;
    // Ids of the notes whose DANFE was requested, in order of the calls; nothing is exported.
    std::vector<QString> danfes;
    std::optional<NotaFiscalDto> getById(const QString &id) const override {
        const auto it = notas.find(id);
        if (it == notas.end()) return std::nullopt;
        return it->second;
    }
    // Scans in key order and gives the first note that refers to `id`. If two refer to the same
    // one, the smaller key wins; notes without a reference never match.
    std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &id) const override {
        for (const auto &[_, n] : notas)
            if (n.idNotaFiscalReferenciada == id) return n;
        return std::nullopt;
    }
    void exportarDanfe(const NotaFiscalDto &n, const std::optional<QString> &, const std::optional<QString> &) override {
        danfes.push_back(n.fields.id.value_or(QString()));
    }
};

struct ConfigFalsa : INfeConfigService {
    // The one configuration behind all three reads. Left empty it stands for a shop without any:
    // getFirst() and getById() give nothing, whatever the id, and getAll() gives an empty list.
    std::optional<NfeConfigDto> config;
    std::optional<NfeConfigDto> getFirst() const override { return config; }
    std::optional<NfeConfigDto> getById(const std::optional<QString> &, bool) const override { return config; }
    std::vector<NfeConfigDto> getAll() const override { return config ? std::vector<NfeConfigDto>{*config} : std::vector<NfeConfigDto>{}; }
    NfeConfigDto saveOrUpdate(NfeConfigDto r) override { return r; }
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto r, Transaction &) override { return r; }
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return r; }
    void updateNfcContingenciaOffline(const NfeConfigDto &) override {}
};

inline NotaFiscalDto nota(const QString &id, EnumModelo modelo, EnumSituacaoNotaFiscal situacao, const std::optional<QString> &ref = {}) {
    NotaFiscalDto n;
    n.fields.id = id;
    n.modelo = modelo;
    n.situacao = situacao;
    n.idNotaFiscalReferenciada = ref;
    return n;
}

}  // namespace resumo_fakes

using namespace resumo_fakes;

namespace resumo_fakes {

// Gives the text of a thrown std::exception. The fixed text for the case without one keeps "did
// not throw" apart from an exception whose text is empty.
inline QString errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        return exceptionText(e);
    }
    return QStringLiteral("(sem erro)");
}

struct ClientesFalsos : IClienteService {
    std::map<QString, ClienteDto> clientes;
    std::vector<QString> documentos;
    std::vector<ClienteDto> getAll(SqlExecutor *) const override { return {}; }
    std::optional<ClienteDto> getById(const std::optional<QString> &id, bool deleted) const override {
        EXPECT_TRUE(deleted);
        const auto it = clientes.find(id.value_or(QString()));
        if (it == clientes.end()) return std::nullopt;
        return it->second;
    }
    ClienteDto saveOrUpdate(ClienteDto r) override { return r; }
    void deleteRecord(ClienteDto) override {}
    // Lookups by document or telephone find nobody, even when `clientes` has entries; only
    // getById() reads the map.
    std::optional<ClienteDto> getByCpfCnpj(const QString &) const override { return std::nullopt; }
    std::vector<ClienteDto> getByTelefone(const QString &) const override { return {}; }
    // Records the document, writes it into the store it was given and returns that same store, so
    // the caller's object changes too. The pointer must not be null.
    std::shared_ptr<VendaClienteStore> atualizarCnpjCpfCliente(const QString &doc, std::shared_ptr<VendaClienteStore> c) override {
        documentos.push_back(doc);
        c->cpf = doc;
        return c;
    }
};

// Name, id and address are filled in, so a test varies only the document. The id "c1" is not added
// to ClientesFalsos; a test that needs the lookup must do that itself.
inline VendaClienteDto clienteCompleto(const QString &cpf) {
    VendaClienteDto c;
    c.idCliente = QStringLiteral("c1");
    c.nomeCliente = QStringLiteral("Maria");
    c.cpfCliente = cpf;
    EnderecoDto e;
    e.logradouro = QStringLiteral("Rua A");
    e.numero = QStringLiteral("1");
    e.bairro = QStringLiteral("Centro");
    e.cep = QStringLiteral("80000-000");
    // The city is held by pointer and has to exist before its code is set.
    e.cidade = std::make_shared<CidadeDto>();
    e.cidade->codigoCidade = 4106902;
    c.endereco = e;
    return c;
}

}  // namespace resumo_fakes

class Resumo : public ::testing::Test {
public:
    void SetUp() override {
        // This query is static, shared by the whole process. TearDown() resets it so that the
        // device id does not leak into later tests.
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kEste); });
        // The optional must hold a value before a field is set through it.
        config->config = NfeConfigDto{};
        config->config->isNfcHabilitada = true;
    }
    void TearDown() override { BaseDtoFields::setDeviceIdQuery({}); }

    std::unique_ptr<PdvVendaResumoController> controller() {
        // The dependencies are given by position, so their order must match the declaration of
        // Dependencias.
        return std::make_unique<PdvVendaResumoController>(PdvVendaResumoController::Dependencias{
            vendas, notas, config, [this](QWidget *, const VendaDto &v) {
                // Counts the deletion and answers with a cancelled copy. The sale in the map stays
                // as it was, so a reload would still find it live.
                ++exclusoes;
                VendaDto r = v;
                r.vendaCancelada = true;
                return r;
            }});
    }
    // A sale of this device, in the open till, with its NFC-e authorised.
    VendaDto venda(const QString &id = QStringLiteral("v1")) {
        VendaDto v(BaseDtoFields{id, QDateTime::currentDateTime(), std::nullopt, std::nullopt}, {}, 1);
        v.idDispositivo = kEste;
        v.pertenceAoCaixaAberto = true;
        v.existeCrediarioLiquidado = false;
        v.notaFiscalComSituacaoParaExcluirVenda = true;
        v.idNotaFiscal = QStringLiteral("nfce");
        // The note always has the same id: a second sale made here shares it, and each call sets
        // it back to authorised.
        notas->notas[QStringLiteral("nfce")] = nota(QStringLiteral("nfce"), EnumModelo::NFCe, EnumSituacaoNotaFiscal::autorizada);
        // The map keeps a copy. Changes a test makes to the returned sale reach the controller
        // only after it is stored in the map again.
        vendas->vendas.insert_or_assign(id, v);
        return v;
    }

    std::shared_ptr<VendasFalsas> vendas = std::make_shared<VendasFalsas>();
    std::shared_ptr<NotasFalsas> notas = std::make_shared<NotasFalsas>();
    std::shared_ptr<ConfigFalsa> config = std::make_shared<ConfigFalsa>();
    int exclusoes = 0;
};

class ResumoCliente : public Resumo {
public:
    // Unlike controller(), deletion here returns the sale unchanged and is not counted, and
    // confirmations are refused. The callbacks read the fixture's fields when they are called, so
    // a test may change the answers after creating the controller.
    std::unique_ptr<PdvVendaResumoController> controllerCliente() {
        PdvVendaResumoController::Dependencias d{vendas, notas, config, [](QWidget *, const VendaDto &v) { return v; }};
        d.modoHomologacao = [] { return true; };
        d.clienteService = clientes;
        d.solicitarCpf = [this] { return solicitarCpf; };
        auto c = std::make_unique<PdvVendaResumoController>(std::move(d));
        PdvVendaResumoController::Telas t;
        t.informarCpfCnpj = [this](QWidget *) { return documento; };
        t.perguntarCliente = [this](QWidget *, PdvVendaResumoController::PerguntaCliente p, const VendaClienteDto &) {
            perguntas.push_back(p);
            return resposta;
        };
        t.paginaCliente = [this](QWidget *, const VendaClienteDto &) {
            ++paginas;
            return pagina ? std::optional(*pagina) : std::nullopt;
        };
        t.confirmar = [](QWidget *, const QString &, const QString &) { return false; };
        c->setTelas(std::move(t));
        return c;
    }
    std::shared_ptr<ClientesFalsos> clientes = std::make_shared<ClientesFalsos>();
    bool solicitarCpf = true;
    std::optional<DocumentoClienteResponse> documento;
    std::vector<PdvVendaResumoController::PerguntaCliente> perguntas;
    // Has three states: yes, no, and unset, which is what the dialog gives unless a test chooses
    // otherwise.
    std::optional<bool> resposta;
    std::optional<VendaClienteDto> pagina;
    int paginas = 0;
};

