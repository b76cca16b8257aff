/*
 * Fakes with public fields: a test fills in the answers, runs the controller and then reads what
 * was recorded. Save methods of the services return their argument without storing it, so a test
 * that needs changed data must set the field itself. Dialog answers come from queues consumed
 * front first, with a default once a queue is empty. PdvServicosFalsos ties the fakes together and
 * hands the same instances to both the application controller and the counter's dependencies, so a
 * change made later in a test is seen by both.
 */
#pragma once

// In-memory services and a dialog seam that answers from a script, so the
// counter's logic runs without a database or a screen.

#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_checkout_config/services/balanca_checkout_config_service.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/dados_empresa/services/i_dados_empresa_service.h"
#include "app/modules/administrativo/operadores/submodules/permissoes/services/i_permissoes_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/produto/repositories/prod_complemento_repository_local.h"
#include "app/modules/produto/repositories/prod_composicao_item_repository_local.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/exceptions/app_exception.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <map>

// Two of the queries answer from lista; the others return empty results, and the updates do
// nothing. A test that depends on another query has to extend this class.
class ProdutosFalsos : public IProdutoService {
public:
    std::vector<ProdutoDto> lista;
    // Counts the reads of the two list methods, which lets a test tell a reload from the use of
    // products already held.
    int leituras = 0;
    std::vector<ProdutoDto> getAllProdutos() const override {
        // The interface makes the method const, so the counter is raised through a cast. This is
        // valid as long as the object itself isn't declared const.
        ++const_cast<ProdutosFalsos *>(this)->leituras;
        return lista;
    }
    std::vector<ProdutoDto> getApenasProdutosComEstoque() const override {
        ++const_cast<ProdutosFalsos *>(this)->leituras;
        std::vector<ProdutoDto> r;
        // Stock matters for normal products alone: a normal one with quantity 0 is left out, while
        // a composed one with quantity 0 stays in.
        for (const auto &p : lista)
            if (p.qtdEstoque > 0 || p.tipoProdutoComposicao != EnumTipoProdutoComposicao::normal) r.push_back(p);
        return r;
    }
    std::vector<ProdutoDto> getByListIds(const QStringList &, SqlExecutor *) const override { return {}; }
    std::vector<ProdutoDto> getByCodigoBarras(const QString &) const override { return {}; }
    bool existsProdutoAtivo(const QString &) const override { return false; }
    std::vector<ProdutoDto> getProdutosTipoNormal() const override { return {}; }
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override { return {}; }
    std::vector<ProdutoDto> getProdutosVendidoCatalogo() const override { return {}; }
    std::vector<ProdutoDto> getProdutosExibidosNoMenuDigital() const override { return {}; }
    std::vector<ProdutoDto> getProdutosByIdPontoImpressao(const QString &) const override { return {}; }
    std::vector<ProdutoDto> produtosConfiguradosEmOutroPontoImpressao(const QString &) const override { return {}; }
    std::vector<ProdutoDto> getProdutosComNcmInvalido() const override { return {}; }
    std::vector<ProdutoDto> getMultissaboresIFood(const std::optional<QStringList> &) const override { return {}; }
    // Returns the product unchanged and doesn't add it to lista, so later reads won't show it.
    ProdutoDto saveOrUpdateProduto(ProdutoDto p) override { return p; }
    ProdutoDto saveOrUpdateProdutoInTransaction(ProdutoDto p, Transaction &) override { return p; }
    void updatePatch(std::vector<Operations>) override {}
    void deleteProduto(ProdutoDto) override {}
    void updateNcm(const std::vector<ProdutoDto> &) override {}
    void updateCest(const std::vector<ProdutoDto> &) override {}
    void updateIdIFood(const ProdutoDto &) override {}
    void removerTodosIdIFood() override {}
    void removerTodosIdPizzaIFood() override {}
    void recarregarProdutosParaSincronizacaoIFood() override {}
    void limparIdsPizzaInutilizados() override {}
};

// Reduces the cash register to one flag. Lookups of closings find nothing, and temCaixaAberto
// ignores which operator or register is asked about.
class CaixaFalso : public IFechamentoCaixaService {
public:
    // Starts open so that sales can run without preparation; set it to false to test the closed
    // case.
    bool aberto = true;
    std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &) const override { return std::nullopt; }
    std::optional<FechamentoCaixaDto> getPrevious(const QString &, const std::optional<QString> &) const override { return {}; }
    std::optional<FechamentoCaixaDto> getNext(const QString &, const std::optional<QString> &) const override { return {}; }
    bool getPostDated(const std::optional<QString> &) const override { return false; }
    // Sets the flag but returns an empty record, so the amount and date passed in can't be checked
    // afterwards.
    FechamentoCaixaDto abrirCaixa(const std::optional<QString> &, double, const QDateTime &) override {
        aberto = true;
        return {};
    }
    // Leaves aberto as it was; a test that needs a closed register changes the field directly.
    FechamentoCaixaDto fecharCaixa(const std::optional<QString> &) override { return {}; }
    bool temCaixaAberto(const std::optional<QString> &) const override { return aberto; }
    // Accepts in either state and doesn't consult aberto.
    void validarCaixaAberto() const override {}
    void compartilharFechamento(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &) override {}
};

// Gives the same company for both lookups, whatever id is passed. An unset field means no company
// is registered.
class EmpresaFalsa : public IDadosEmpresaService {
public:
    std::optional<DadosEmpresaDto> empresa;
    std::optional<DadosEmpresaDto> getFirst() const override { return empresa; }
    std::optional<DadosEmpresaDto> getById(const std::optional<QString> &, bool) const override { return empresa; }
    DadosEmpresaDto saveOrUpdate(DadosEmpresaDto r) override { return r; }
};

// Answers with a fixed configuration and notes the grid setting when it is saved.
class AppConfigFalso : public IAppConfigService {
public:
    std::optional<AppConfigDto> config;
    // Values in the order they were saved, so a test can check how often the setting was written
    // as well as the last choice. config isn't changed by it.
    std::vector<bool> gradeGravada;
    std::optional<AppConfigDto> getFirst() const override { return config; }
    AppConfigDto saveOrUpdate(AppConfigDto r) override { return r; }
    void saveExibirProdutosPDVEmGrid(bool v) override { gradeGravada.push_back(v); }
    void enviarLogApi(const std::optional<QString> &, const nlohmann::ordered_json &) override {}
};

// Offers a label scale configuration and nothing else: its product list is empty and the export
// returns an empty string. Without a value in config, it behaves as if none had been set up.
class EtiquetadoraFalsa : public IConfigBalancaEtiquetadoraService {
public:
    std::optional<ConfigBalancaEtiquetadoraDto> config;
    std::optional<ConfigBalancaEtiquetadoraDto> getFirst() const override { return config; }
    ConfigBalancaEtiquetadoraDto saveOrUpdate(ConfigBalancaEtiquetadoraDto r) override { return r; }
    std::vector<ProdutoDto> getProdutosBalancaEtiquetadora() const override { return {}; }
    void salvarProdutosBalancaEtiquetadora(const std::vector<ProdutoDto> &) override {}
    QString exportarProdutos(const std::vector<ProdutoDto> &, EnumModeloBalancaEtiquetadora, std::optional<int>) override {
        return {};
    }
};

// Holds the checkout scale's configuration; leave config unset to run the counter without such a
// scale.
class BalancaCheckoutFalsa : public IBalancaCheckoutConfigService {
public:
    std::optional<BalancaCheckoutConfigDto> config;
    std::optional<BalancaCheckoutConfigDto> getFirst() const override { return config; }
    BalancaCheckoutConfigDto saveOrUpdate(BalancaCheckoutConfigDto r) override { return r; }
};

// Add-on groups by subgroup id, answered without the database.
class ComplementosFalsos : public ProdComplementoRepositoryLocal {
public:
    std::map<QString, std::vector<ProdComplementoDto>> porSubgrupo;
    std::vector<ProdComplementoDto> getByIdSubgrupo(const QString &id, bool) const override {
        // Uses find because operator[] would insert a missing key and isn't available on a const
        // map. An unknown subgroup gives an empty list, and the bool argument has no effect.
        auto it = porSubgrupo.find(id);
        return it == porSubgrupo.end() ? std::vector<ProdComplementoDto>{} : it->second;
    }
};

// Replaces the stored flavour items of a composed product, keyed by that product's id; an id
// without an entry gives an empty list.
class SaboresFalsos : public ProdComposicaoItemRepositoryLocal {
public:
    std::map<QString, std::vector<ProdComposicaoItemDto>> porProduto;
    std::vector<ProdComposicaoItemDto> getByProdutoComposicao(const QString &id) const override {
        auto it = porProduto.find(id);
        return it == porProduto.end() ? std::vector<ProdComposicaoItemDto>{} : it->second;
    }
};

// Every dialog answered from the test's script; what was asked is noted.
class DialogosFalsos : public PdvDialogos {
public:
    // Error messages are kept apart from chamadas, so a test can assert that no error appeared
    // without filtering the other calls.
    QStringList erros;
    // Names of the dialogs in the order they were opened, some with a detail after a colon. Tests
    // compare these texts, so changing one breaks their expectations.
    QStringList chamadas;
    // Scripted answers. An entry holding nullopt is a cancelled dialog, which has the same effect
    // as an empty queue but allows a cancel between two real answers.
    std::deque<std::optional<double>> quantidades, confirmacoes, precos;
    std::deque<bool> complementos{true}, permissoes;
    std::deque<std::optional<DescontoDto>> descontos;
    std::deque<std::optional<OperadorDto>> atendentes;
    std::deque<std::optional<QString>> observacoes;
    std::deque<RespostaFalhaBalanca> falhas;
    QStringList mensagensFalha;
    // Takes the place of the user in the flavour dialog: it receives the product and the candidate
    // items and may change them.
    std::function<void(const ProdutoDto &, const QList<VendaItemPtr> &)> multissabor;
    std::function<void(double)> validarQuantidade;
    // Runs while the price dialog would be open, which lets a test look at or change state at that
    // moment.
    std::function<void()> aoPedirPreco;

    // Takes the next scripted answer, or returns padrao without touching the queue when it is
    // empty. With {2.0, nullopt} queued, three calls give 2.0, nullopt and then the default.
    template <class T>
    static T proxima(std::deque<T> &fila, T padrao) {
        if (fila.empty()) return padrao;
        T v = fila.front();
        fila.pop_front();
        return v;
    }

    void erro(QWidget *, const QString &m) override { erros << m; }
    std::optional<double> informarQuantidade(QWidget *, double, int, QWidget *, std::function<void(double)> aoAlterar,
                                             std::function<void(double)> validar) override {
        chamadas << QStringLiteral("quantidade");
        auto q = proxima(quantidades, std::optional<double>());
        // A cancelled dialog calls neither callback. Otherwise the change is reported before it is
        // validated, and an exception from validar goes straight to the caller with the answer
        // already consumed.
        if (q) {
            if (aoAlterar) aoAlterar(*q);
            if (validar) validar(*q);
        }
        return q;
    }
    std::optional<double> confirmarQuantidade(QWidget *, double q) override {
        // The suggested quantity becomes part of the entry: 1.5 is recorded as "confirmar:1.5".
        chamadas << QStringLiteral("confirmar:") + QString::number(q);
        return proxima(confirmacoes, std::optional<double>());
    }
    std::optional<double> informarPrecoVenda(QWidget *, const VendaItemPtr &item) override {
        chamadas << QStringLiteral("preco");
        // Called before the queue is read, so the hook can still supply the price that is about to
        // be returned.
        if (aoPedirPreco) aoPedirPreco();
        auto p = proxima(precos, std::optional<double>());
        // The price is written to the item as well as returned; on a cancel the item keeps its old
        // price.
        if (p) item->setValorUnitario(*p);
        return p;
    }
    // Records how many add-ons were offered, not which. The dialog counts as confirmed unless
    // false is queued.
    bool informarComplementos(QWidget *, const VendaItemPtr &, const QList<ComplementoItemPtr> &lista) override {
        chamadas << QStringLiteral("complementos:") + QString::number(lista.size());
        return proxima(complementos, true);
    }
    // Has no result to return, so the outcome lies in what the multissabor hook does to the items.
    void informarMultissabor(QWidget *, const ProdutoDto &p, const QList<VendaItemPtr> &sabores) override {
        chamadas << QStringLiteral("multissabor:") + QString::number(sabores.size());
        if (multissabor) multissabor(p, sabores);
    }
    std::optional<OperadorDto> selecionarAtendente(QWidget *) override {
        chamadas << QStringLiteral("atendente");
        return proxima(atendentes, std::optional<OperadorDto>());
    }
    std::optional<DescontoDto> desconto(QWidget *, const DescontoDto &) override {
        chamadas << QStringLiteral("desconto");
        return proxima(descontos, std::optional<DescontoDto>());
    }
    // Leaves no entry in chamadas, so a test can't see from there that a note was asked for.
    std::optional<QString> observacao(QWidget *, const QString &, const std::optional<QString> &) override {
        return proxima(observacoes, std::optional<QString>());
    }
    // Permission is refused by default; a test that needs it must queue true. The description is
    // recorded so the protected action can be identified.
    bool solicitarPermissaoAdmin(QWidget *, const QString &descricao, const QString &, EnumTipoAutenticacao) override {
        chamadas << QStringLiteral("admin:") + descricao;
        return proxima(permissoes, false);
    }
    // Runs the work directly on the calling thread and returns its value. An exception thrown by
    // the work reaches the caller, after the message has been recorded.
    double progresso(QWidget *, const QString &m, std::function<double()> trabalho) override {
        chamadas << m;
        return trabalho();
    }
    // Without a queued answer the dialog counts as closed, so a retry loop in the caller isn't fed
    // repeated retries by default.
    RespostaFalhaBalanca falhaBalanca(QWidget *, const QString &m) override {
        mensagensFalha << m;
        return proxima(falhas, RespostaFalhaBalanca::fechado);
    }
};

// Builds a product with the fields the counter needs. casas decides the unit: 0 gives UN for whole
// pieces, while 3 gives KG with three decimals. Each text in codigos becomes one barcode, and the
// group is a common one until grupo changes it.
inline ProdutoDto produto(const QString &id, const QString &descricao, double preco, const QStringList &codigos = {},
                          int casas = 0) {
    ProdutoDto p;
    p.fields.id = id;
    p.descricao = descricao;
    p.precoVenda = preco;
    p.prodUnidade.descricao = casas ? QStringLiteral("KG") : QStringLiteral("UN");
    p.prodUnidade.numeroCasasDecimais = casas;
    p.prodGrupo.fields.id = QStringLiteral("g-geral");
    p.prodGrupo.descricao = QStringLiteral("Geral");
    for (const QString &c : codigos) {
        ProdCodBarrasDto b;
        b.codigoBarra = c;
        p.codigosBarras.push_back(b);
    }
    return p;
}

// Moves a product out of the common group; id and description are set together so that they can't
// disagree.
inline void grupo(ProdutoDto &p, const QString &id, const QString &descricao) {
    p.prodGrupo.fields.id = id;
    p.prodGrupo.descricao = descricao;
}

// Supplies the permissions that AppController is built with. They can be changed after that
// through the shared pointer.
class PermissoesFalsas : public IPermissoesService {
public:
    std::optional<PermissoesDto> permissoes;
    std::optional<PermissoesDto> getFirst() const override { return permissoes; }
    PermissoesDto saveOrUpdate(PermissoesDto r) override { return r; }
};

// Creates an operator without base fields. The third argument is the name in lower case, so "Caixa
// Um" gives "caixa um"; tests that need distinct operators should pass distinct names.
inline OperadorDto operador(EnumFuncaoOperador funcao, const QString &nome = QStringLiteral("Caixa Um"), double comissao = 0) {
    return OperadorDto(std::nullopt, nome, nome.toLower(), QString(), funcao, comissao, true);
}


// The set of fakes a counter controller is built with; a company in SP.
struct PdvServicosFalsos {
    // The fakes declared below already exist when this body runs, because member initialisers come
    // first. app is the exception: it has none and is built here from three of them.
    PdvServicosFalsos() {
        DadosEmpresaDto e;
        // The city is held by a shared pointer, so it must be created before its state can be set
        // on the next line.
        e.endereco.cidade = std::make_shared<CidadeDto>();
        e.endereco.cidade->siglaEstado = QStringLiteral("SP");
        empresa->empresa = e;
        AppController::Servicos s;
        s.dadosEmpresa = empresa;
        s.appConfig = appConfig;
        s.permissoes = permissoes;
        app = std::make_shared<AppController>(s, AppController::Plataforma{});
    }
    // Can be called more than once. The three product services are new each time, but they wrap
    // the same repositories, so data placed in the fakes stays visible to each controller.
    PdvController::Dependencias dependencias() {
        PdvController::Dependencias d;
        d.produtoService = produtos;
        d.fechamentoCaixaService = caixa;
        d.appController = app;
        d.dadosEmpresaService = empresa;
        d.appConfigService = appConfig;
        d.configBalancaEtiquetadoraService = etiquetadora;
        d.balancaCheckoutConfigService = balanca;
        d.prodComplementoService = std::make_shared<ProdComplementoService>(complementosRepo);
        // Shares complementosRepo with the service above, so one map feeds both add-ons and
        // compositions.
        d.prodComposicaoService = std::make_shared<ProdComposicaoService>(complementosRepo);
        d.prodComposicaoItemService = std::make_shared<ProdComposicaoItemService>(saboresRepo);
        d.dialogos = dialogos;
        // Copied only when a test has set it; otherwise the value that Dependencias starts with is
        // left alone. It must therefore be set before this method is called.
        if (lerBalanca) d.lerBalanca = lerBalanca;
        return d;
    }

    // The fakes are public so that tests can script them directly. Change the object behind the
    // pointer rather than the pointer itself: app keeps the instances it was given at
    // construction.
    std::shared_ptr<ProdutosFalsos> produtos = std::make_shared<ProdutosFalsos>();
    std::shared_ptr<CaixaFalso> caixa = std::make_shared<CaixaFalso>();
    std::shared_ptr<EmpresaFalsa> empresa = std::make_shared<EmpresaFalsa>();
    std::shared_ptr<AppConfigFalso> appConfig = std::make_shared<AppConfigFalso>();
    std::shared_ptr<PermissoesFalsas> permissoes = std::make_shared<PermissoesFalsas>();
    std::shared_ptr<EtiquetadoraFalsa> etiquetadora = std::make_shared<EtiquetadoraFalsa>();
    std::shared_ptr<BalancaCheckoutFalsa> balanca = std::make_shared<BalancaCheckoutFalsa>();
    std::shared_ptr<ComplementosFalsos> complementosRepo = std::make_shared<ComplementosFalsos>();
    std::shared_ptr<SaboresFalsos> saboresRepo = std::make_shared<SaboresFalsos>();
    std::shared_ptr<DialogosFalsos> dialogos = std::make_shared<DialogosFalsos>();
    std::function<double(const BalancaCheckoutConfigDto &)> lerBalanca;
    std::shared_ptr<AppController> app;
};
