// The counter's customer, the till's side-menu entries, the Pix QR codes and
// the "Venda" event, on the counter controller over in-memory services.
#include "app/modules/administrativo/pix_config/services/pix_config_service.h"
#include "app/modules/cidade/services/cidade_service.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pagamento_integrado/services/i_pagamento_integrado_pos_service.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/components/ordem_pagamento/ordem_pagamento_load_widget.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/stores/endereco_store.h"
#include "tests/caixa/caixa_fakes.h"
#include "tests/pdv/pdv_fixture.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/temp_dir.h"
#include "tests/venda/venda_fixture.h"

#include <QPushButton>
#include <QTest>

#include <QSet>

#include <deque>
#include <map>

namespace {

// Drives the counter controller through its customer, side-menu, Pix and payment-order entries,
// with in-memory services behind it. The fixture hands over those services and swaps the
// controller's hooks for lambdas that record routes, arguments and events and feed back queued
// page answers. A test queues its answers, calls the controller, then reads the sale store and the
// recorded lists. One test uses the real customer register over a local repository instead, to see
// its refusal reach the cashier. The fakes live as long as the fixture, so a loop over cases
// clears the lists it compares afresh.
struct ClientesFalsos : IClienteService {
    std::map<QString, ClienteDto> registros;
    std::vector<ClienteDto> salvos;
    std::vector<ClienteDto> getAll(SqlExecutor *) const override { return {}; }
    std::optional<ClienteDto> getById(const std::optional<QString> &id, bool) const override {
        if (!id || !registros.count(*id)) return std::nullopt;
        return registros.at(*id);
    }
    ClienteDto saveOrUpdate(ClienteDto r) override {
        // A new customer gets one fixed id, so a second new one would replace the first in
        // registros while salvos keeps both.
        if (!r.fields.id) r.fields.id = QStringLiteral("cli-novo");
        r.fields.dataHoraCriado = QDateTime::currentDateTime();
        // The register keeps only the city's key, as the local rows do.
        for (auto &e : r.clienteEnderecos)
            if (e.cidade) {
                // The city is held by shared pointer, so a new object takes the key. Blanking the
                // description in place would also strip it from whoever else holds that city, the
                // caller's record included.
                auto so = std::make_shared<CidadeDto>();
                so->fields.id = e.cidade->fields.id;
                e.cidade = so;
            }
        salvos.push_back(r);
        registros[*r.fields.id] = r;
        return r;
    }
    void deleteRecord(ClienteDto) override {}
    std::optional<ClienteDto> getByCpfCnpj(const QString &) const override { return std::nullopt; }
    std::vector<ClienteDto> getByTelefone(const QString &) const override { return {}; }
    std::shared_ptr<VendaClienteStore> atualizarCnpjCpfCliente(const QString &, std::shared_ptr<VendaClienteStore> c) override {
        return c;
    }
};

// Answers any id, even an absent one, with Curitiba/PR under the id it was asked for. A city that
// was stored as a bare key and later shows this name must therefore have been looked up here.
struct CidadesFalsas : ICidadeService {
    std::vector<CidadeDto> getAll(SqlExecutor *) const override { return {}; }
    std::optional<CidadeDto> getById(const std::optional<QString> &id, bool) const override {
        CidadeDto c;
        c.fields.id = id;
        c.descricao = QStringLiteral("Curitiba");
        c.siglaEstado = QStringLiteral("PR");
        return c;
    }
    CidadeDto saveOrUpdate(CidadeDto r) override { return r; }
    void deleteRecord(CidadeDto) override {}
    std::vector<CidadeDto> getContainsCodigoCidade(int) const override { return {}; }
    std::vector<CidadeDto> getContainsCodigoCidade(const QString &) const override { return {}; }
    std::vector<CidadeDto> getByFilters(const QString &, const QString &) const override { return {}; }
    std::optional<CidadeDto> getByDescription(const QString &, const QString &) const override { return std::nullopt; }
};

struct PixFalso : IPixConfigService {
    // Empty means no Pix settings at all. The Pix test changes it between calls through pix_, and
    // getFirst() hands out a copy of its state at that moment.
    std::optional<PixConfigDto> config;
    std::optional<PixConfigDto> getFirst() const override { return config; }
    PixConfigDto saveOrUpdate(PixConfigDto r) override { return r; }
    void verificarCatalogo(const PixConfigDto &) const override {}
    PixConfigDto saveOrUpdateCloud(PixConfigDto r) override { return r; }
    PixConfigDto saveOrUpdateInTransaction(PixConfigDto r, Transaction &) override { return r; }
};

struct AppsPos : IPagamentoIntegradoPOSService {
    std::vector<PagamentoIntegradoPOSDto> apps;
    std::vector<PagamentoIntegradoPOSDto> getAll() const override { return apps; }
    PagamentoIntegradoPOSDto saveOrUpdate(PagamentoIntegradoPOSDto r) override { return r; }
    void deleteRecord(PagamentoIntegradoPOSDto) override {}
};

struct ComprovanteQr : FakeComprovante {
    QStringList qrcodes;
    // Parameters arrive as total then ordinal, but the text puts the ordinal first: total 2 and
    // ordinal 1 are recorded as "1/2". The logo flag ends the line as 0 or 1.
    void imprimirQrCodePix(const QString &payload, int total, int ordinal, const QString &texto, bool logo) override {
        qrcodes << QStringLiteral("%1 %2/%3 %4 %5").arg(payload).arg(ordinal).arg(total).arg(texto).arg(int(logo));
    }
};

// Each customer built here carries the same CPF, so a test that needs one without a document has
// to build its own record.
ClienteDto cliente(const QString &id, const QString &nome) {
    ClienteDto c;
    c.fields.id = id;
    c.fields.dataHoraCriado = QDateTime::currentDateTime();
    c.nome = nome;
    c.cpf = QStringLiteral("111.444.777-35");
    return c;
}

}  // namespace

class ClienteEMenus : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // Stored as a function that fills in the dependencies, so a test can still replace it, as
        // the refused-save test does, provided it does so before calling controlador().
        ajustar_ = [this](PdvController::Dependencias &d) {
            d.clienteService = clientes_;
            d.cidadeService = std::make_shared<CidadesFalsas>();
            d.comprovanteService = comprovante_;
            d.impressoraConfigService = impressora_;
            d.pixConfigService = pix_;
            d.pagamentoIntegradoPOSService = apps_;
        };
    }
    // Gives the controller a fresh one-item sale worth total and a fresh set of hooks. Tests that
    // override a hook do it after this call, since the assignment at the end would discard an
    // earlier change.
    PdvController &controlador(double total = 50) {
        PdvController &c = criar();
        c.venda = VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("a"), total)}));
        auto g = PdvPagamentoGanchos::padrao();
        g->navegar = [this](const QString &rota, const QVariant &args, std::function<void(const QVariant &)> aoFechar) {
            rotas << rota;
            argumentos << args;
            // Takes one queued answer per page opened. An empty queue yields an invalid QVariant,
            // which stands for leaving the page without choosing.
            const QVariant r = respostas.empty() ? QVariant() : respostas.front();
            if (!respostas.empty()) respostas.pop_front();
            // Runs before the closing callback, so a test can change data as if it happened while
            // the page was open.
            if (aoPassar) aoPassar(rota);
            if (aoFechar) aoFechar(r);
        };
        g->confirmar = [](QWidget *, const QString &, const QString &, const QString &, const std::optional<QString> &) { return true; };
        // Returning the sale counts as stored, and returning nullopt as not stored; tests that
        // need the second case replace this hook.
        g->finalizacao = [](QWidget *, bool, bool, const VendaDto &dto) -> std::optional<VendaDto> { return dto; };
        g->eventoVenda = [this](bool grid, const VendaDto &v) { eventos << QStringLiteral("%1 %2").arg(grid).arg(v.valorTotal); };
        // Only cli-1 has earlier sales, so a count of 4 on the controller shows that the lookup
        // used the chosen customer's id.
        g->qtdVendasPorCliente = [](const QString &id) { return id == QStringLiteral("cli-1") ? 4 : 0; };
        c.ganchosPagamento = g;
        return c;
    }

    std::shared_ptr<ClientesFalsos> clientes_ = std::make_shared<ClientesFalsos>();
    std::shared_ptr<ComprovanteQr> comprovante_ = std::make_shared<ComprovanteQr>();
    std::shared_ptr<FakeImpressoraConfig> impressora_ = std::make_shared<FakeImpressoraConfig>();
    std::shared_ptr<PixFalso> pix_ = std::make_shared<PixFalso>();
    std::shared_ptr<AppsPos> apps_ = std::make_shared<AppsPos>();
    // Answers for the navigation hook, consumed from the front, one for each page opened.
    std::deque<QVariant> respostas;
    std::function<void(const QString &)> aoPassar;
    QStringList rotas, eventos;
    QVariantList argumentos;
};

TEST_F(ClienteEMenus, EscolherClienteLimpaDocumentoEReceitasDeOutroCliente) {
    PdvController &c = controlador();
    auto v = c.venda.value();
    // The sale starts with a document and receipts but no customer, so picking cli-1 counts as a
    // change of customer and must drop both.
    v->setCpfCnpjNotaFiscal(QStringLiteral("12345678909"));
    v->setRecebimentos(QList<RecebimentoPtr>{std::make_shared<RecebimentoPagamentoStore>()});
    respostas = {QVariant::fromValue(cliente(QStringLiteral("cli-1"), QStringLiteral("Ana Souza")))};
    c.selecionarCliente(nullptr);
    EXPECT_EQ(rotas, QStringList{QStringLiteral("/cliente/buscar")});
    ASSERT_TRUE(v->cliente.value());
    EXPECT_EQ(v->cliente.value()->nome.value(), QStringLiteral("Ana Souza"));
    EXPECT_FALSE(v->cpfCnpjNotaFiscal.value().has_value());
    EXPECT_FALSE(v->recebimentos.value().has_value()) << "the receipts were another customer's";
    EXPECT_EQ(c.qtdVendasCliente.value(), 4);

    // The same customer again keeps the receipts; leaving the list changes nothing.
    v->setRecebimentos(QList<RecebimentoPtr>{std::make_shared<RecebimentoPagamentoStore>()});
    // Same id as the customer already on the sale, which is what spares the receipts this time.
    respostas = {QVariant::fromValue(cliente(QStringLiteral("cli-1"), QStringLiteral("Ana Souza")))};
    c.selecionarCliente(nullptr);
    EXPECT_TRUE(v->recebimentos.value().has_value());
    const auto antes = v->cliente.value();
    // Both queued answers are used up, so this visit returns nothing. The pointers are compared,
    // which shows that the sale still holds the very same customer object and not an equal copy.
    c.selecionarCliente(nullptr);
    EXPECT_EQ(v->cliente.value(), antes);
}

TEST_F(ClienteEMenus, MenuDoClienteAbrirCadastroApagadoELimpar) {
    PdvController &c = controlador();
    auto v = c.venda.value();
    clientes_->registros[QStringLiteral("cli-1")] = cliente(QStringLiteral("cli-1"), QStringLiteral("Ana Souza"));
    v->setCliente(VendaClienteStoreFactory::fromClienteDto(clientes_->registros[QStringLiteral("cli-1")]));
    c.qtdVendasCliente = 4;
    // One choice per menu opened, in order. The hook below reads the front without checking for an
    // empty queue, so each further clienteOptionMenu call in this test needs another entry here.
    std::deque<std::optional<QString>> escolhas{QStringLiteral("Abrir cadastro"), QStringLiteral("Limpar")};
    std::vector<bool> habilitado;
    c.ganchos().menuCliente = [&](QWidget *, const QPoint &, bool abrir) {
        // Records whether the menu offers to open the register: true while the customer has an id,
        // false on the second visit, when the deleted record has left a customer without one.
        habilitado.push_back(abrir);
        auto e = escolhas.front();
        escolhas.pop_front();
        return e;
    };
    // The record is deleted while its form is open: an empty customer remains.
    aoPassar = [&](const QString &) { clientes_->registros.clear(); };
    c.clienteOptionMenu(nullptr, QPoint(10, 10));
    EXPECT_EQ(rotas, QStringList{QStringLiteral("/cliente/atualizar")});
    ASSERT_TRUE(v->cliente.value());
    EXPECT_FALSE(v->cliente.value()->id.has_value());
    EXPECT_EQ(v->cliente.value()->nome.value(), QString());

    // The second choice, "Limpar", goes further than the deletion did: the sale loses the customer
    // object itself, and the count of earlier sales becomes absent, not zero.
    c.clienteOptionMenu(nullptr, QPoint(10, 10));
    EXPECT_EQ(habilitado, (std::vector<bool>{true, false}));
    EXPECT_FALSE(v->cliente.value());
    EXPECT_FALSE(c.qtdVendasCliente.value().has_value());
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join("|").toStdString();
}

TEST_F(ClienteEMenus, CrediarioComClienteDigitadoCadastraOuBusca) {
    // The typed address below has no city, so the company's own city is the source of the
    // cidade-ctba key expected on the registered customer.
    DadosEmpresaDto e;
    e.endereco.cidade = std::make_shared<CidadeDto>();
    e.endereco.cidade->fields.id = QStringLiteral("cidade-ctba");
    e.endereco.cidade->descricao = QStringLiteral("Curitiba");
    empresa_->empresa = e;
    // The hook's answer picks the path: false registers the typed customer, true opens the search
    // page and takes the one chosen there.
    for (const bool buscar : {false, true}) {
        // Saves and routes are checked per turn and so are cleared; eventos is left to grow,
        // because the last check counts both turns together.
        clientes_->salvos.clear();
        rotas.clear();
        PdvController &c = controlador();
        auto digitado = std::make_shared<VendaClienteStore>();
        digitado->nome = QStringLiteral("Bruno Lima");
        digitado->fone = QStringLiteral("(41) 99999-0000");
        // Typed without a registered city.
        auto endereco = std::make_shared<EnderecoStore>(QStringLiteral("Rua das Flores"), QStringLiteral("10"));
        digitado->setEndereco(endereco, std::nullopt);
        c.venda.value()->setCliente(digitado);
        // Store credit for the full 50 of the sale: this form of payment needs a registered
        // customer, which is what raises the question below.
        c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::crediario, 50);
        int perguntas = 0;
        c.ganchos().clienteNaoCadastrado = [&](QWidget *, const VendaClienteStore &cl) {
            ++perguntas;
            EXPECT_EQ(cl.nome.value(), QStringLiteral("Bruno Lima"));
            return buscar;
        };
        // Queued only for the search turn. The other turn opens no page, so an answer left in the
        // queue would be taken by a later navigation.
        if (buscar) respostas = {QVariant::fromValue(cliente(QStringLiteral("cli-1"), QStringLiteral("Bruno Lima")))};
        EXPECT_TRUE(c.finalizarVenda(nullptr, true)) << dialogos_->erros.join("|").toStdString();
        EXPECT_EQ(perguntas, 1);
        // Read from the last finished sale, since finishing moves the counter on from the sale
        // held in c.venda.
        const auto salvo = c.ultimaVendaStore.value()->venda.value()->cliente.value();
        ASSERT_TRUE(salvo);
        ASSERT_TRUE(salvo->endereco.value()) << "the delivery address stays on the sale";
        EXPECT_EQ(salvo->endereco.value()->logradouro.value(), QStringLiteral("Rua das Flores"));
        if (buscar) {
            EXPECT_EQ(rotas, QStringList{QStringLiteral("/cliente/buscar")});
            EXPECT_TRUE(clientes_->salvos.empty());
            // The sale takes the id of the customer found, yet keeps the address typed at the
            // counter, as the check on the street above shows for both paths.
            EXPECT_EQ(salvo->id, QStringLiteral("cli-1"));
        } else {
            EXPECT_TRUE(dialogos_->chamadas.contains(QStringLiteral("Salvando cliente...")));
            ASSERT_EQ(clientes_->salvos.size(), 1u);
            EXPECT_EQ(clientes_->salvos[0].nome, QStringLiteral("Bruno Lima"));
            EXPECT_EQ(salvo->id, clientes_->salvos[0].fields.id);
            ASSERT_EQ(clientes_->salvos[0].clienteEnderecos.size(), 1u);
            // The stored record came back with its city key only: the name is read again.
            const ClienteDto relido = c.salvarCliente(clientes_->salvos[0]);
            ASSERT_EQ(relido.clienteEnderecos.size(), 1u);
            for (const auto &end : relido.clienteEnderecos) {
                ASSERT_TRUE(end.cidade);
                EXPECT_EQ(end.cidade->fields.id, QStringLiteral("cidade-ctba"));
                EXPECT_EQ(end.cidade->descricao, QStringLiteral("Curitiba"));
            }
        }
    }
    // One "Venda" event per stored sale.
    EXPECT_EQ(eventos.size(), 2);
}

// With cloud sync on and no customer cloud service, the customer register
// refuses: the counter shows the refusal and the sale is not finished, both
// when it registers the typed customer and when it stores the document typed
// for a registered customer's note.
TEST_F(ClienteEMenus, ARefusedCustomerSaveIsShownAndTheSaleStaysOpen) {
    ScopedBaseDir base;
    auto repositorio = std::make_shared<ClienteRepositoryLocal>();
    auto registro = std::make_shared<ClienteService>(repositorio);
    // Has to be saved before cloud sync is switched on below, because from then on the register
    // refuses. It has no document, so issuing a note for this customer makes the counter ask for
    // one.
    ClienteDto semDocumento;
    semDocumento.nome = QStringLiteral("Carla Dias");
    semDocumento = registro->saveOrUpdate(semDocumento);  // sync off: local
    // Replaces the function set in SetUp, so the controllers created below use the real register.
    // The shared pointer is captured by value and stays valid as long as the function does.
    ajustar_ = [this, registro](PdvController::Dependencias &d) {
        d.clienteService = registro;
        d.cidadeService = std::make_shared<CidadesFalsas>();
        d.pagamentoIntegradoPOSService = apps_;
    };
    // Both settings are static and outlive this test, so they are put back after the loop. The
    // checks in between are EXPECTs, or ASSERTs that leave only their own lambda, so a failed one
    // does not skip the reset.
    ConnectivityUtils::setOnlineForTesting(true);
    BaseDtoFields::setCloudSyncActiveQuery([] { return true; });
    NfeConfigDto nfe;
    nfe.isNfcHabilitada = true;
    // Taken from the exception itself, so the check follows the message if its wording changes.
    const QString recusa = GravacaoNuvemIndisponivelException().message();

    for (const bool digitado : {true, false}) {
        dialogos_->erros.clear();
        PdvController &c = controlador();
        if (digitado) {
            auto cliente = std::make_shared<VendaClienteStore>();
            cliente->nome = QStringLiteral("Bruno Lima");
            c.venda.value()->setCliente(cliente);
            c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::crediario, 50);
            c.ganchos().clienteNaoCadastrado = [](QWidget *, const VendaClienteStore &) { return false; };
        } else {
            // The note is issued: the document is asked before finishing.
            nfe.certificadoDigital = CertificadoDigitalDto{};
            c.nfeConfig = nfe;
            c.venda.value()->setCliente(VendaClienteStoreFactory::fromClienteDto(semDocumento));
            c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, 50);
            // Queued before finalizarVenda, which does not return while the document dialog is
            // open.
            testing_ui::whenModal([](QWidget *m) {
                auto *d = qobject_cast<InformarCpfCnpjClienteNotaDialog *>(m);
                ASSERT_TRUE(d);
                d->campo()->edit()->setFocus();
                // The check digits are valid: the first nine digits weighted 10 down to 2 give
                // 162, and 1620 mod 11 is 3; with that 3 included the sum is 204, and 2040 mod 11
                // is 5.
                QTest::keyClicks(d->campo()->edit(), QStringLiteral("11144477735"));
                auto *ok = d->findChild<QPushButton *>(QStringLiteral("Btn Confirmar"));
                ASSERT_TRUE(ok);
                QTest::mouseClick(ok, Qt::LeftButton);
            });
        }
        EXPECT_FALSE(c.finalizarVenda(nullptr, true)) << digitado;
        // Exactly one error per turn: a refusal shown twice, or a second error caused by it, would
        // fail here.
        EXPECT_EQ(dialogos_->erros, QStringList{recusa}) << digitado;
        EXPECT_FALSE(c.venda.value()->dataHoraFinalizada.value()) << digitado;
        EXPECT_TRUE(eventos.isEmpty()) << digitado;
    }
    BaseDtoFields::setCloudSyncActiveQuery({});
    ConnectivityUtils::setOnlineForTesting(std::nullopt);
    // The one row is the customer saved before sync was on. The typed customer was not stored, and
    // the document typed for the note did not reach the existing row.
    EXPECT_EQ(repositorio->getAll().size(), 1u);
    EXPECT_FALSE(repositorio->getById(semDocumento.fields.id)->cpf.has_value());
    // Closes the database while base is still in scope, since its directory goes away when the
    // test returns.
    SQFLiteHelper::closeDb();
}

TEST_F(ClienteEMenus, EventoVendaSoQuandoGuarda) {
    PdvController &c = controlador(100);
    c.exibirProdutosEmGrid = true;
    // Makes the first attempt end unstored, so it must report false and send no event.
    c.ganchos().finalizacao = [](QWidget *, bool, bool, const VendaDto &) -> std::optional<VendaDto> { return std::nullopt; };
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, 100);
    EXPECT_FALSE(c.finalizarVenda(nullptr, true));
    EXPECT_TRUE(eventos.isEmpty());
    c.ganchos().finalizacao = [](QWidget *, bool, bool, const VendaDto &dto) -> std::optional<VendaDto> { return dto; };
    // Tried again on the same sale without adding the payment again: the failed attempt must have
    // left the 100 in cash in place.
    EXPECT_TRUE(c.finalizarVenda(nullptr, true));
    // One event in all, from the second attempt: the grid flag true is written as 1, followed by
    // the total of 100.
    EXPECT_EQ(eventos, QStringList{QStringLiteral("1 100")});
}

TEST_F(ClienteEMenus, EntradasDoCaixaNoMenuLateral) {
    PdvController &c = controlador();
    c.totaisEmCaixaOptionMenu(nullptr);
    ASSERT_EQ(rotas, QStringList{QStringLiteral("./fechamento_caixa/totais_caixa_dispositivos")});
    EXPECT_EQ(argumentos[0].toMap().value(QStringLiteral("read_only")), QVariant(false));
    EXPECT_TRUE(argumentos[0].toMap().contains(QStringLiteral("id_dispositivo")));
    // The till closes between two visits to the totals page, so temCaixaAberto turns false only if
    // the controller asks the service again.
    caixa_->aberto = false;
    // Drops the first visit, so the full list compared at the end starts with the second one.
    rotas.clear();
    c.totaisEmCaixaOptionMenu(nullptr);
    EXPECT_FALSE(c.temCaixaAberto.value()) << "the till is read again after the totals page";
    caixa_->aberto = true;

    c.buscarSangriaSuprimentoOptionMenu(nullptr);
    c.menuFiscal(nullptr);
    c.configuracoesNfceOptionMenu(nullptr);
    EXPECT_EQ(rotas, QStringList({QStringLiteral("./fechamento_caixa/totais_caixa_dispositivos"),
                                  QStringLiteral("./buscar/buscar_sangrias_suprimentos"), QStringLiteral("/paf/"),
                                  QStringLiteral("/nfe_config/")}));
}

TEST_F(ClienteEMenus, GavetaPedePermissaoSoAQuemNaoEAdministrador) {
    struct Caso {
        std::optional<EnumFuncaoOperador> funcao;
        bool impressora;
        bool permissao;
        QStringList gaveta;
        bool pediu;
    };
    const QStringList abriu{QStringLiteral("gaveta")};
    // With no operator or with an administrator the drawer opens unasked, even though the queued
    // permission is false. A cashier is asked, and the answer decides: false leaves the drawer
    // shut, true opens it.
    for (const Caso &caso : {Caso{std::nullopt, true, false, abriu, false}, Caso{EnumFuncaoOperador::admin, true, false, abriu, false},
                             Caso{EnumFuncaoOperador::caixa, true, false, {}, true},
                             Caso{EnumFuncaoOperador::caixa, true, true, abriu, true}}) {
        comprovante_->chamadas.clear();
        dialogos_->chamadas.clear();
        if (caso.funcao) app_->setOperador(operador(*caso.funcao));
        else app_->setOperador(std::nullopt);
        if (caso.impressora) impressora_->habilitar();
        // Assigned, not appended, so a reply left unused by a case that asks nothing does not pass
        // to the next.
        dialogos_->permissoes = {caso.permissao};
        PdvController &c = controlador();
        c.abrirGavetaOptionMenu(nullptr);
        EXPECT_EQ(comprovante_->chamadas, caso.gaveta);
        EXPECT_EQ(dialogos_->chamadas.contains(QStringLiteral("admin:Permissão concedida para abrir a gaveta de dinheiro")), caso.pediu);
        // The progress message must go with the drawer: a refused permission shows neither.
        EXPECT_EQ(dialogos_->chamadas.contains(QStringLiteral("Abrindo gaveta...")), !caso.gaveta.isEmpty());
    }
}

TEST_F(ClienteEMenus, QrCodePixSoComChaveHabilitadaEFormasNovas) {
    PdvController &c = controlador(100);
    QStringList mostrados;
    // Stands in for the QR dialog: it notes the instalments it was given and prints only the
    // first. For 30 and 20 that is total 2, ordinal 1 and the text of 30, which the printer fake
    // records as "payload 1/2".
    c.ganchos().qrCodePix = [&](QWidget *, const PixConfigDto &, const QList<double> &parcelas, const QString &origem,
                                std::function<void(const QString &, int, int, const QString &)> imprimir) -> std::optional<bool> {
        QStringList p;
        for (double x : parcelas) p << QString::number(x);
        mostrados << origem + QStringLiteral(" ") + p.join(QStringLiteral(","));
        imprimir(QStringLiteral("payload"), int(parcelas.size()), 1, ext::money(parcelas.value(0)));
        return true;
    };
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::pix, 30);
    // The cash sits between the two Pix payments, so "30,20" shows that other forms are skipped
    // and the order is kept.
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::dinheiro, 50);
    c.adicionarFormaPagamento(nullptr, EnumFormaPagamento::pix, 20);
    // No settings, or a key not enabled for the counter: no QR code.
    EXPECT_TRUE(c.showDialogQrCodePix(nullptr));
    PixConfigDto pix;
    pix.chavePix = QStringLiteral("loja@exemplo.com.br");
    pix_->config = pix;
    EXPECT_TRUE(c.showDialogQrCodePix(nullptr));
    EXPECT_TRUE(mostrados.isEmpty());
    // The key alone was not enough in the call above; this flag is the only thing changed before
    // the code appears.
    pix_->config->caixaHabilitado = true;
    EXPECT_TRUE(c.showDialogQrCodePix(nullptr));
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("VENDA 30,20")});
    EXPECT_EQ(comprovante_->qrcodes, QStringList{QStringLiteral("payload 1/2 ") + ext::money(30) + QStringLiteral(" 0")});
    // A linked app with Pix charges them there: no QR code.
    PagamentoIntegradoPOSDto app;
    app.possuiPix = true;
    apps_->apps = {app};
    mostrados.clear();
    EXPECT_TRUE(c.showDialogQrCodePix(nullptr));
    EXPECT_TRUE(mostrados.isEmpty());
}

TEST_F(ClienteEMenus, PedidoAnteriorCopiadoDuasVezesComIdsNovos) {
    PdvController &c = controlador(10);
    // Builds a new order on each call from the same two items, so the second copy would repeat the
    // ids of the first if the controller kept them.
    auto pedido = [] {
        return VendaStoreFactory::fromDto(fixture::venda({fixture::item(QStringLiteral("x"), 3), fixture::item(QStringLiteral("y"), 4)}));
    };
    c._preencherComPedidoCliente(pedido());
    c._preencherComPedidoCliente(pedido());
    const auto itens = c.venda.value()->itens.value();
    ASSERT_EQ(itens.size(), 5);
    QSet<QString> ids;
    for (const auto &i : itens) {
        // An item without an id counts as an empty string, so two such items would collapse into
        // one and fail the count of five.
        ids.insert(i->base.value().id.value_or(QString()));
        EXPECT_EQ(i->idVenda, c.venda.value()->base.value().id);
    }
    // The sale's own item plus two copies of two items makes five distinct ids.
    EXPECT_EQ(ids.size(), 5);
    // 10 for the first item plus twice 3 + 4 gives 24, so the second copy adds to the sale and
    // does not replace the first.
    EXPECT_DOUBLE_EQ(c.venda.value()->valorTotal(), 24);
}

TEST_F(ClienteEMenus, CartaoDaOrdemDePagamentoSoComOrdemEmAberto) {
    PdvController &c = controlador(50);
    EXPECT_EQ(c.ordemPagamentoLoadController(), c.ordemPagamentoLoadController()) << "one for the visit";
    struct Caso {
        // Without a value the sale gets no order at all, which is a different case from an order
        // that was cancelled or finished.
        std::optional<EnumStatusOrdemPagamento> status;
        bool cartao;
    };
    for (const Caso &caso : {Caso{std::nullopt, false}, Caso{EnumStatusOrdemPagamento::cancelada, false},
                             Caso{EnumStatusOrdemPagamento::finalizada, false}, Caso{EnumStatusOrdemPagamento::pendente, true}}) {
        auto v = c.venda.value();
        QList<OrdemPagamentoPtr> ordens;
        if (caso.status) {
            auto ordem = std::make_shared<VendaOrdemPagamentoStore>();
            ordem->idOrdemPagamento = 501;
            // Ties the order to the open sale, so the status is the only thing that differs
            // between the cases that have one.
            ordem->idVenda = v->base.value().id;
            ordem->status = *caso.status;
            ordens << ordem;
        }
        // Set before the page is built, and replaced on each turn, because the controller and its
        // sale are shared by all four cases.
        v->ordensPagamento = ordens;
        PdvPagamentoPage::Dependencias d;
        d.controlador = std::make_shared<PdvPagamentoControlador>(controller_);
        // A new page for each case, destroyed at the end of the turn, so a card drawn for one
        // status cannot be found in the next.
        PdvPagamentoPage page(d);
        page.resize(1000, 650);
        page.show();
        EXPECT_EQ(page.findChild<OrdemPagamentoLoadWidget *>() != nullptr, caso.cartao) << int(caso.status.value_or(EnumStatusOrdemPagamento::pendente));
        // The items are drawn as read-only summary lines.
        EXPECT_EQ(page.findChildren<ResumoItemWidget *>(QStringLiteral("item pagamento")).size(), 1);
    }
}
