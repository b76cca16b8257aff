/*
 * Runs the counter: it loads settings and catalogue, filters the products and turns typed text,
 * scanned codes and taps into items of the current sale. load() sets up the company data, the
 * limits and the sale; filtrarProdutos() reads the catalogue when needed and publishes the matches
 * in observable values. Enter, barcodes and taps meet in adicionarProduto(), which asks for
 * quantity, price and complements before it changes the sale. Published products are pointers into
 * produtos_, so the published list must be emptied before that vector is replaced. Refusals are
 * thrown as exceptions, and a dialog closed by the user just ends the operation.
 */
#include "app/modules/pdv/pdv_controller.h"
#include "platform/observable/observable.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/balanca_checkout_config/services/balanca_checkout_config_service.h"
#include "app/modules/administrativo/balanca_etiquetadora_config/services/config_balanca_etiquetadora_service.h"
#include "app/modules/administrativo/config_comprovantes/services/i_config_comprovantes_service.h"
#include "app/modules/administrativo/config_mesas_comandas/services/i_config_mesas_comandas_service.h"
#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/submodules/atendimento/exceptions/operacao_bloqueada_atendimento_em_fechamento_exception.h"
#include "app/modules/produto/services/prod_composicao_service.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "app/modules/produto/services/produto_service.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/modules/pdv/submodules/venda/stores/texto_store.h"
#include "app/shared/utils/product_codes.h"
#include "libs/pivelle/src/helper/leitura_balanca.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <limits>

namespace {

// One normal form for sorting and searching, so that "Pão" and "PAO" compare alike. Both sides of
// a comparison must go through it.
QString semAcentoMinusculo(const QString &s) { return ext::removerAcentos(s).toLower(); }

bool isBlank(const QString &s) { return s.trimmed().isEmpty(); }

bool apenasDigitos(const QString &s) {
    // std::all_of is true for an empty range, so the empty text has to be refused first.
    if (s.isEmpty()) return false;
    // Compares with ASCII digits, because QChar::isDigit() would also accept digits of other
    // scripts.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Scrolls a visible area to its start or end. No start value is set, so the movement begins where
// the bar stands. The bar is the parent of the animation, which therefore cannot outlive it.
void animarScroll(QAbstractScrollArea *area, bool paraOFim, int duracaoMs, QEasingCurve curva) {
    if (!area || !area->isVisible()) return;
    QScrollBar *barra = area->verticalScrollBar();
    auto *anim = new QPropertyAnimation(barra, "value", barra);
    anim->setDuration(duracaoMs);
    anim->setEasingCurve(curva);
    anim->setEndValue(paraOFim ? barra->maximum() : 0);
    // Rows made on the way down can be taller than they were counted: the end moves with them.
    if (paraOFim) QObject::connect(barra, &QScrollBar::rangeChanged, anim, [anim](int, int maximo) { anim->setEndValue(maximo); });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Keeps the order of the input and copies pointers, not products, so the result is valid as long
// as the list it came from.
QList<const ProdutoDto *> porTipo(const QList<const ProdutoDto *> &lista, EnumTipoProdutoComposicao tipo) {
    QList<const ProdutoDto *> r;
    for (const ProdutoDto *p : lista)
        if (p->tipoProdutoComposicao == tipo) r.append(p);
    return r;
}

}  // namespace

PdvController::PdvController(Dependencias dependencias, QObject *parent) : QObject(parent), d_(std::move(dependencias)) {
    // The caller may leave out the dialogs and the scale reader, and both get a standard version
    // here. The rest of the class uses them without a null check.
    if (!d_.dialogos) d_.dialogos = std::make_shared<PdvDialogosPadrao>();
    // Standard dialogs need to know their controller, also when the caller passed them in. Other
    // implementations are left as they are.
    if (auto *padrao = dynamic_cast<PdvDialogosPadrao *>(d_.dialogos.get())) padrao->vincular(this);
    if (!d_.lerBalanca)
        d_.lerBalanca = [](const BalancaCheckoutConfigDto &c) {
            // Fields missing from the stored configuration keep the defaults of BalancaConfig,
            // except the port, which becomes an empty text.
            pivelle::BalancaConfig cfg;
            if (c.modeloBalanca) cfg.modelo = *c.modeloBalanca;
            cfg.porta = c.porta.value_or(QString());
            cfg.baudRate = c.baudRate.value_or(cfg.baudRate);
            cfg.bits = c.bits.value_or(cfg.bits);
            if (c.parity) cfg.parity = *c.parity;
            if (c.stopBits) cfg.stopBits = *c.stopBits;
            cfg.sleep = c.sleep.value_or(cfg.sleep);
            return pivelle::LeituraBalanca::lerPeso(cfg);
        };
    // A sale exists from the start, so the getters below can dereference venda without a check
    // even before load() has run.
    venda = std::make_shared<VendaStore>(false, 1);
    ultimaVendaStore = std::make_shared<UltimaVendaStore>();

    // Delays the search while the user types: each change of the text restarts the interval, and
    // one search runs once it has passed quietly.
    timerPesquisa_ = new QTimer(this);
    timerPesquisa_->setSingleShot(true);
    timerPesquisa_->setInterval(kAtrasoPesquisaMs);
    connect(timerPesquisa_, &QTimer::timeout, this, [this] { _pesquisarTexto(); });

    // Both lists derive from produtosFiltrados, so that is the one value to set. A product of
    // another composition type would appear in neither.
    observable::bind(produtosNormais_, [this] { return porTipo(produtosFiltrados.value(), EnumTipoProdutoComposicao::normal); });
    observable::bind(produtosMultissabores_,
        [this] { return porTipo(produtosFiltrados.value(), EnumTipoProdutoComposicao::multissabor); });

    // When the search field loses the focus the page takes it back, so that
    // typed keys and the barcode reader reach the counter again.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        focoConexao_ = connect(app, &QApplication::focusChanged, this, [this](QWidget *antigo, QWidget *novo) {
            // Qt reports a null new widget when the application itself loses the focus. The
            // condition holds then too, and the page gets the focus instead of the search field.
            if (searchFocusNode && antigo == searchFocusNode && novo != searchFocusNode && pdvFocusNode)
                pdvFocusNode->setFocus(Qt::OtherFocusReason);
        });
}

PdvController::~PdvController() = default;

// Compares the raw descriptions, so case and accents count here, unlike in ordemDescricao().
bool PdvController::ordenarComplementos(const ComplementoItemPtr &a, const ComplementoItemPtr &b) {
    return a->descricao.value() < b->descricao.value();
}

// ---- computed ----------------------------------------------------------------

bool PdvController::isNegociacao() const { return venda.value()->tipoVenda.value() == EnumTipoVenda::negociacao; }
bool PdvController::isDelivery() const { return venda.value()->tipoVenda.value() == EnumTipoVenda::delivery; }
bool PdvController::isAtendimento() const { return venda.value()->tipoVenda.value() == EnumTipoVenda::atendimento; }

bool PdvController::enableOpcaoImprimir() const {
    const auto &v = venda.value();
    return v->isAtendimento() && v->dataHoraCriado.value().has_value() && !v->finalizacaoAtendimentos;
}

// Hidden just when the total is not positive and the last sale is on display. With an empty sale
// and no last sale to show, the button is therefore visible.
bool PdvController::botaoConcluirVisible() const { return venda.value()->valorTotal() > 0 || !ultimaVendaVisible(); }

bool PdvController::visibleFinalizarAtendimentos() const {
    const auto &c = configMesasComandas.value();
    return c && c->habilitado && c->tipoAtendimento == EnumTipoAtendimentoConfig::comandas &&
           !venda.value()->finalizacaoAtendimentos;
}

bool PdvController::visibleCaixaFechadoNegociacao() const { return !temCaixaAberto.value() && isNegociacao(); }

// Not the opposite of visibleCaixaAbertoMesasDelivery(): for a delivery with the till closed, and
// an operator who is not an attendant, both are true. For an attendant both are false.
bool PdvController::visibleCaixaFechadoMesasDelivery() const {
    const bool atendente = d_.appController && d_.appController->operadorAtendente();
    return !atendente && !temCaixaAberto.value() && !isNegociacao();
}

bool PdvController::visibleCaixaAbertoMesasDelivery() const {
    if (d_.appController && d_.appController->operadorAtendente()) return false;
    return temCaixaAberto.value() || !isNegociacao();
}

bool PdvController::atendimentoComCaixaAberto() const {
    return isAtendimento() && !venda.value()->finalizacaoAtendimentos && temCaixaAberto.value();
}

// The last sale is shown while the new one is still untouched. A zero total does not prove that,
// since a sale whose items were cancelled can also total zero, so one cancelled item is enough to
// hide it. A last sale that was a delivery is not shown.
bool PdvController::ultimaVendaVisible() const {
    const auto &u = ultimaVendaStore.value();
    if (!u || !u->temVenda() || u->isDelivery()) return false;
    const auto &v = venda.value();
    if (v->valorTotal() != 0) return false;
    for (const auto &i : v->itens.value())
        if (i->cancelado.value()) return false;
    return true;
}

bool PdvController::nfcConfigurada() const {
    const auto &n = nfeConfig.value();
    return n && n->certificadoDigital.has_value();
}

// nfcConfigurada() comes first because it proves that nfeConfig holds a value. A flag that was not
// filled in counts as off.
bool PdvController::nfcHabilitada() const { return nfcConfigurada() && nfeConfig.value()->isNfcHabilitada.value_or(false); }

std::string PdvController::toString() const {
    std::string s;
    // The writer fills s, so fim() has to run before s is returned. Large objects appear by type
    // name and lists by size.
    texto_store::Texto t(s);
    t.add("quantidadeItemAInserir", quantidadeItemAInserir.value())
        .add("pageController", pageController.value() ? QStringLiteral("PageController") : QStringLiteral("null"))
        .add("configMesasComandas", configMesasComandas.value() ? QStringLiteral("ConfigMesasComandasDto") : QStringLiteral("null"))
        .add("pageViewItemActive", pageViewItemActive.value())
        .add("produtosFiltrados", static_cast<int>(produtosFiltrados.value().size()))
        .add("venda", QStringLiteral("VendaStore"))
        .add("ultimaVendaStore", QStringLiteral("UltimaVendaStore"))
        .add("visibleMultissabores", visibleMultissabores.value())
        .add("grupos", static_cast<int>(grupos.value().size()))
        .add("grupoSelecionado", grupoSelecionado.value() ? grupoSelecionado.value()->descricao.value_or(QString()) : QStringLiteral("null"))
        .add("ultimoTextoPesquisado", ultimoTextoPesquisado.value())
        .add("textoPesquisa", textoPesquisa.value())
        .add("showTextFieldBuscaProduto", showTextFieldBuscaProduto.value())
        .add("isLoading", isLoading.value())
        .add("temCaixaAberto", temCaixaAberto.value())
        .add("filtrando", filtrando.value())
        .add("pdvFocusNode", QStringLiteral("FocusNode"))
        .add("searchFocusNode", QStringLiteral("FocusNode"))
        .add("qtdVendasCliente", qtdVendasCliente.value() ? QString::number(*qtdVendasCliente.value()) : QStringLiteral("null"))
        .add("exibirProdutosEmGrid", exibirProdutosEmGrid.value())
        .add("nfeConfig", nfeConfig.value() ? QStringLiteral("NfeConfigDto") : QStringLiteral("null"))
        .add("isNegociacao", isNegociacao())
        .add("isDelivery", isDelivery())
        .add("isAtendimento", isAtendimento())
        .add("enableOpcaoImprimir", enableOpcaoImprimir())
        .add("botaoConcluirVisible", botaoConcluirVisible())
        .add("ultimaVendaVisible", ultimaVendaVisible())
        .add("produtosNormais", static_cast<int>(produtosNormais().size()))
        .add("produtosMultissabores", static_cast<int>(produtosMultissabores().size()))
        .add("visibleFinalizarAtendimentos", visibleFinalizarAtendimentos())
        .add("enabledExcluirNegociacao", enabledExcluirNegociacao())
        .add("visibleCaixaFechadoNegociacao", visibleCaixaFechadoNegociacao())
        .add("visibleCaixaFechadoMesasDelivery", visibleCaixaFechadoMesasDelivery())
        .add("visibleCaixaAbertoMesasDelivery", visibleCaixaAbertoMesasDelivery())
        .add("atendimentoComCaixaAberto", atendimentoComCaixaAberto())
        .add("showAppBar", showAppBar())
        .add("nfcHabilitada", nfcHabilitada())
        .add("nfcConfigurada", nfcConfigurada());
    t.fim();
    return s;
}

// ---- start-up ------------------------------------------------------------------

void PdvController::resolverLimiteCpf(const std::optional<AppConfigDto> &config) {
    // Without a configuration there is no limit, and the company address is not needed.
    if (!config) {
        definirLimiteCpf = false;
        valorLimiteCpf = 0.0;
        return;
    }
    // Binding the temporary optional to a const reference keeps it alive until the end of the
    // method. dadosEmpresa must have been filled before, which load() does.
    const auto &endereco = dadosEmpresa ? std::optional<EnderecoDto>(dadosEmpresa->endereco) : std::nullopt;
    if (!endereco || !endereco->cidade || !endereco->cidade->siglaEstado)
        throw AppException(QStringLiteral("O endereço da empresa não possui cidade ou estado cadastrado."));
    const QString uf = *endereco->cidade->siglaEstado;
    // Both answers depend on the state, which is why an address without one was refused above. An
    // empty answer counts as no limit.
    definirLimiteCpf = config->definirLimiteValorOrDefault(uf).value_or(false);
    valorLimiteCpf = config->valorLimiteCpfOrDefault(uf).value_or(0.0);
}

// Prepares the counter for a new sale or for one that is being edited. On failure isLoading is
// lowered and the exception passes on; settings assigned before that point keep their new values.
void PdvController::load(EnumTipoVenda tipoVenda, std::optional<EnumStatusMesaComanda> status, VendaPtr vendaExistente,
                         std::shared_ptr<VendaClienteStore> vendaCliente) {
    isLoading = true;
    try {
        statusMesaComanda = status;
        verificarCaixaAberto();
        std::optional<AppConfigDto> config;
        if (d_.appController) config = d_.appController->config.appConfig();
        // Without a stored configuration the current values stay, whereas
        // carregarCustomizacaoPDV() falls back to false.
        if (config) {
            apenasProdutosComEstoque = config->apenasProdutosComEstoque;
            exibirEstoque = config->exibirEstoque;
            solicitarCpf = config->solicitarCpf;
            exibirProdutosEmGrid = config->exibirProdutosPdvEmGrid;
        }
        // Must come before resolverLimiteCpf(), which reads the address from it.
        dadosEmpresa = d_.appController ? d_.appController->config.dadosEmpresa() : std::nullopt;
        if (!dadosEmpresa) throw AppException(QStringLiteral("Os dados da empresa não foram cadastrados."));
        nfeConfig = d_.nfeConfigService ? d_.nfeConfigService->getFirst() : std::nullopt;
        resolverLimiteCpf(config);
        if (d_.configComprovantesService) configComprovantes = d_.configComprovantesService->getConfig();
        configMesasComandas = d_.configMesasComandasService ? d_.configMesasComandasService->getFirst() : std::nullopt;

        // limparVenda() carries the type of the current sale over to the new one, so the type has
        // to be set first. An existing sale replaces this store below and keeps its own type.
        venda.value()->setTipoVenda(tipoVenda);
        if (!vendaExistente) {
            limparVenda();
            // The customer passed in is used for a new delivery and ignored in the other cases.
            if (tipoVenda == EnumTipoVenda::delivery) venda.value()->setCliente(vendaCliente);
        } else {
            // Checked before the assignment, so a refused sale does not replace the current one.
            if (vendaExistente->vendaFinalizada())
                throw AppException(QStringLiteral("Não é possível editar uma venda já finalizada."));
            venda = vendaExistente;
        }
        if (venda.value()->cliente.value()) atualizarQtdVendasCliente();
        isLoading = false;
    } catch (...) {
        isLoading = false;
        throw;
    }
}

// Applies changed settings without starting the sale again. It relies on the company data that
// load() stored, since resolverLimiteCpf() needs the state.
void PdvController::carregarCustomizacaoPDV() {
    const std::optional<AppConfigDto> config = d_.appController ? d_.appController->config.appConfig() : std::nullopt;
    exibirEstoque = config ? config->exibirEstoque : false;
    solicitarCpf = config ? config->solicitarCpf : false;
    resolverLimiteCpf(config);
    const bool apenasComEstoque = config ? config->apenasProdutosComEstoque : false;
    // The stock switch decides which products are read from the service, so a change of it empties
    // the catalogue. The filter below then finds no products and loads them again.
    if (apenasComEstoque != apenasProdutosComEstoque) {
        apenasProdutosComEstoque = apenasComEstoque;
        // Emptied first, because its pointers lead into the vector cleared on the next line.
        produtosFiltrados = QList<const ProdutoDto *>{};
        produtos_.clear();
        descricoesNormalizadas_.clear();
        // Rebuilt on the empty list, so that no lookup returns a product that is gone.
        indiceCodigoBarras_.build(produtos_);
    }
    filtrarProdutos();
}

void PdvController::setPageViewItemActive(int index) {
    // Stored before the tabs move, so a handler of the tab change already sees the new index. The
    // comparison leaves tabs alone that are already there.
    pageViewItemActive = index;
    if (tabController && tabController->currentIndex() != index) tabController->setCurrentIndex(index);
}

bool PdvController::setVisibleMultissabores() {
    visibleMultissabores = !visibleMultissabores.value();
    // Returns the state after the toggle, true when the strip is now open.
    return visibleMultissabores.value();
}

void PdvController::topScroll(QAbstractScrollArea *scroll) { animarScroll(scroll, false, 300, QEasingCurve::OutCubic); }

// Puts a new store in place of the old one instead of emptying it, so whoever still holds the old
// pointer keeps the old sale unchanged. Only the sale type is carried over.
void PdvController::limparVenda() {
    const EnumTipoVenda tipo = venda.value()->tipoVenda.value();
    VendaStore::Dados dados;
    dados.tipoVenda = tipo;
    // A delivery sale needs its delivery part from the beginning, here with the status aberto.
    if (tipo == EnumTipoVenda::delivery) {
        VendaDelivery delivery;
        delivery.status = EnumDeliveryPedidoStatus::aberto;
        dados.delivery = VendaDeliveryStoreFactory::fromDto(delivery);
    }
    venda = std::make_shared<VendaStore>(false, 1, std::move(dados));
    qtdVendasCliente = std::nullopt;
    quantidadeItemAInserir = 1;
}

// ---- catalogue -----------------------------------------------------------------

bool PdvController::ordemDescricao(const QString &a, const QString &b) {
    // Normalises both texts on every comparison, which is fine for the few groups. The product
    // list computes its keys beforehand instead.
    return semAcentoMinusculo(a) < semAcentoMinusculo(b);
}

// Reads the catalogue and replaces list, search texts, barcode index and groups together. Nothing
// is touched until the service has answered, so an exception from it leaves the old catalogue in
// use.
void PdvController::carregarProdutos() {
    std::vector<ProdutoDto> lista =
        apenasProdutosComEstoque ? d_.produtoService->getApenasProdutosComEstoque() : d_.produtoService->getAllProdutos();
    // Keys computed once: sorting 100,000 products compares each many times.
    std::vector<std::pair<QString, int>> chaves;
    chaves.reserve(lista.size());
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) chaves.emplace_back(semAcentoMinusculo(lista[i].descricao), i);
    // Sorts the small pairs and not the products. Equal descriptions stay in the order of the
    // service.
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ProdutoDto> ordenada;
    std::vector<QString> normalizadas;
    ordenada.reserve(lista.size());
    normalizadas.reserve(lista.size());
    // The two vectors stay parallel. For "Uva" and "Água" the sorted keys are ("agua", 1) and
    // ("uva", 0), so position 0 gets the product "Água" and the search text "agua".
    for (auto &c : chaves) {
        ordenada.push_back(std::move(lista[c.second]));
        normalizadas.push_back(std::move(c.first));
    }
    produtosFiltrados = QList<const ProdutoDto *>{};  // its entries point into the old list
    produtos_ = std::move(ordenada);
    // Kept with the list: every search compares with them.
    descricoesNormalizadas_ = std::move(normalizadas);
    // Built once the list is in its final place, because lookups return pointers to its products.
    indiceCodigoBarras_.build(produtos_);
    reconstruirGrupos();
}

// Derives the groups from the loaded products, so a group without products is not offered. The
// first product seen with an id supplies the group data, and products without a group id share one
// entry.
void PdvController::reconstruirGrupos() {
    QList<ProdGrupoDto> lista;
    QSet<QString> vistos;
    for (const auto &p : produtos_) {
        const QString id = p.prodGrupo.fields.id.value_or(QString());
        if (vistos.contains(id)) continue;
        vistos.insert(id);
        lista.append(p.prodGrupo);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const ProdGrupoDto &a, const ProdGrupoDto &b) {
        return ordemDescricao(a.descricao.value_or(QString()), b.descricao.value_or(QString()));
    });
    // This entry gets a description but no id here, and filtrarProdutos() skips the group test
    // when the chosen group has no id.
    ProdGrupoDto todos;
    todos.descricao = QStringLiteral("Todos");
    lista.prepend(todos);
    grupos = lista;
    const auto &sel = grupoSelecionado.value();
    if (!sel || !lista.contains(*sel)) grupoSelecionado = todos;
}

// Publishes the products that match the chosen group and the last searched text. The catalogue is
// read when it is empty or when forcar asks for it. If that fails, filtrando is lowered before the
// exception passes on, or the page would stay on its loading view.
void PdvController::filtrarProdutos(bool forcar) {
    filtrando = true;
    try {
        if (produtos_.empty() || forcar) carregarProdutos();
    } catch (...) {
        filtrando = false;
        throw;
    }
    // Read after the load, which may have changed the chosen group.
    const std::optional<QString> idGrupo = grupoSelecionado.value() ? grupoSelecionado.value()->fields.id : std::nullopt;
    QString texto = ultimoTextoPesquisado.value();
    if (!isBlank(texto)) {
        texto = ext::removerAcentos(texto);
        ultimoTextoPesquisado = texto;
        // A typed barcode shows its product alone, whatever group is chosen.
        if (const ProdutoDto *p = indiceCodigoBarras_.findUnico(texto)) {
            // This return skips the end of the method, so filtrando has to be lowered here as
            // well.
            produtosFiltrados = QList<const ProdutoDto *>{p};
            filtrando = false;
            return;
        }
    }
    // Every word must occur somewhere in the description, in any order: "2l coca" finds "Coca Cola
    // 2L". Repeated spaces give blank pieces, which are dropped.
    QStringList palavras;
    if (!isBlank(texto))
        for (const QString &w : texto.split(QLatin1Char(' ')))
            if (!isBlank(w)) palavras << w.toLower();
    QList<const ProdutoDto *> resultado;
    for (size_t i = 0; i < produtos_.size(); ++i) {
        const ProdutoDto &p = produtos_[i];
        if (idGrupo && p.prodGrupo.fields.id != idGrupo) continue;
        if (!palavras.isEmpty()) {
            // The index is shared with produtos_, so the two vectors must have the same length and
            // order.
            const QString &desc = descricoesNormalizadas_[i];
            bool ok = true;
            for (const QString &w : palavras)
                if (!desc.contains(w)) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
        }
        resultado.append(&p);
    }
    // produtos_ is already in description order and the filter keeps it.
    produtosFiltrados = resultado;
    filtrando = false;
}

void PdvController::selecionarGrupo(const ProdGrupoDto &grupo) {
    grupoSelecionado = grupo;
    filtrarProdutos();
}

// Records the text at once and leaves the search to the timer. Adding by barcode also ends here
// with an empty text, so the full list of the group comes back after the pause.
void PdvController::setTextoPesquisa(const QString &texto) {
    timerPesquisa_->stop();
    textoPesquisa = texto;
    timerPesquisa_->start();
}

// Called by the timer and directly by code that cannot wait. The comparison avoids filtering again
// when the text was already searched.
void PdvController::_pesquisarTexto() {
    if (ultimoTextoPesquisado.value() != textoPesquisa.value()) {
        ultimoTextoPesquisado = textoPesquisa.value();
        filtrarProdutos();
    }
}

// The observable changes first, so the page switches before the choice is saved. Without the
// service the choice is not stored.
void PdvController::alterarLayoutProdutos(bool grid) {
    exibirProdutosEmGrid = grid;
    if (d_.appConfigService) d_.appConfigService->saveExibirProdutosPDVEmGrid(grid);
}

// ---- adding items ---------------------------------------------------------------

void PdvController::enterPressed(QWidget *ctx) {
    // Enter handles the text now, so a pending search must not run later on top of it.
    timerPesquisa_->stop();
    const QString texto = textoPesquisa.value();
    if (isBlank(texto)) return;
    // Text made of digits alone is taken as a barcode and is not searched in the descriptions.
    if (apenasDigitos(texto)) {
        adicionarItemCodigoBarras(ctx, texto);
        return;
    }
    // The timer may not have fired yet, so the filter is brought up to the typed text before its
    // result is used.
    _pesquisarTexto();
    adicionarProdutoFiltrado(ctx);
}

// Adds the product if the filter left exactly one. The result is true or an exception.
bool PdvController::adicionarProdutoFiltrado(QWidget *ctx) {
    const auto lista = produtosFiltrados.value();
    if (lista.isEmpty()) throw AppException(QStringLiteral("Nenhum produto encontrado."));
    if (lista.size() > 1) throw AppException(QStringLiteral("Mais de um produto encontrado.\nSelecione qual deseja inserir."));
    // Copied because the dialogs opened while adding may let the catalogue be rebuilt, which would
    // leave the pointer dangling.
    const ProdutoDto produto = *lista.first();
    adicionarProduto(ctx, produto);
    // Reached when adding did not throw, so after an error the text stays in the field. The direct
    // search restores the list without the delay.
    textoPesquisa = QString();
    _pesquisarTexto();
    return true;
}

double PdvController::getQuantidadeProdutoBalancaEtiquetadora(const QString &codigo, const ConfigBalancaEtiquetadoraDto &config) {
    const double v = TratarCodigoBalancaEtiquetadoraUtils::getPesoOuValor(codigo);
    return config.modoUtilizacao == EnumModoUtilizacaoBalancaEtiquetadora::Valor ? v / 100.0 : v / 1000.0;
}

// Adds a product by its code. Codes of 13 characters that begin with 2 are read as scale labels
// and do not reach the barcode index, even when labels are switched off, which is an error. The
// search text is emptied on success and on failure, so the next scan starts clean.
void PdvController::adicionarItemCodigoBarras(QWidget *ctx, const QString &codigo) {
    try {
        if (codigo.startsWith(QLatin1Char('2')) && codigo.size() == 13) {
            const std::optional<ConfigBalancaEtiquetadoraDto> config =
                d_.configBalancaEtiquetadoraService ? d_.configBalancaEtiquetadoraService->getFirst() : std::nullopt;
            if (!config || !config->habilitadoBalancaEtiquetadora)
                throw AppException(QStringLiteral("Balança etiquetadora não habilitada nas configurações."));
            double quantidade = getQuantidadeProdutoBalancaEtiquetadora(codigo, *config);
            const int codigoProduto = TratarCodigoBalancaEtiquetadoraUtils::getCodigoProdutoBalancaEtiquetadora(codigo);
            // Looks in the loaded catalogue, so this needs filtrarProdutos() to have run. The
            // first product with the code wins.
            auto it = std::find_if(produtos_.begin(), produtos_.end(), [&](const ProdutoDto &p) {
                return p.codigoProdutoBalancaEtiquetadora == codigoProduto;
            });
            if (it == produtos_.end())
                throw AppException(QStringLiteral("Produto não encontrado com o código de barras: '") + codigo + QStringLiteral("'"));
            if (config->modoUtilizacao == EnumModoUtilizacaoBalancaEtiquetadora::Valor) {
                if (!(it->precoVenda > 0)) {
                    // This item serves the price dialog and does not enter the sale.
                    auto item = VendaItemStoreFactory::novo(*it, 1, venda.value()->base.value().id);
                    const std::optional<double> preco = showDialogConfirmarPrecoVenda(ctx, item);
                    if (!preco || !(*preco > 0)) throw AppException(QStringLiteral("Preço do produto deve ser informado."));
                    it->precoVenda = *preco;  // kept for the rest of the visit, not stored
                }
                // Turns the printed price into a quantity: 12.50 at a unit price of 25.00 gives
                // 0.5. The price is above zero by now, and because it was written into the
                // product, adicionarProduto() does not ask for it again.
                quantidade = quantidade / it->precoVenda;
            }
            adicionarProduto(ctx, *it, quantidade);
        } else {
            const auto achados = indiceCodigoBarras_.find(codigo);
            if (achados.empty())
                throw AppException(QStringLiteral("Nenhum produto encontrado com o código de barras: '") + codigo + QStringLiteral("'"));
            // A code shared by several products is refused instead of taking the first one.
            if (achados.size() > 1)
                throw AppException(QStringLiteral("Mais de um produto foi encontrado com o mesmo código de barras: '") + codigo +
                                   QStringLiteral("'"));
            adicionarProduto(ctx, *achados.front());
        }
    } catch (...) {
        setTextoPesquisa(QString());
        throw;
    }
    setTextoPesquisa(QString());
}

// The item is built apart and enters the sale after all questions are answered. Closing a dialog
// returns early, with the sale unchanged and the armed quantity kept for the next try. A given
// peso comes from a scale label and replaces the quantity questions.
void PdvController::adicionarProduto(QWidget *ctx, const ProdutoDto &produto, std::optional<double> peso) {
    validarAlteracaoVenda();
    // Asks the service again instead of using temCaixaAberto, which may be out of date. Other sale
    // types may take items with the till closed.
    if (isNegociacao()) validarCaixaAberto();
    if (produto.tipoProdutoComposicao == EnumTipoProdutoComposicao::multissabor) {
        adicionarMultissabor(ctx, produto);
        quantidadeItemAInserir = 1;
        return;
    }
    auto item = VendaItemStoreFactory::novo(produto, 1, venda.value()->base.value().id);
    // Units without decimals take the armed quantity, so 3 armed before a scan adds 3 units. For
    // the other units it is not used, though a completed addition still resets it to 1.
    if (produto.prodUnidade.numeroCasasDecimais.value_or(0) == 0 && !peso) {
        item->setQtd(quantidadeItemAInserir.value());
    } else {
        const std::optional<BalancaCheckoutConfigDto> balanca =
            d_.balancaCheckoutConfigService ? d_.balancaCheckoutConfigService->getFirst() : std::nullopt;
        std::optional<double> qtd;
        // The scale is read when the unit is weighed at the till and the scale is enabled. With a
        // preset weight the manual method stores it without opening a dialog.
        if (!peso && produto.prodUnidade.pesadaNoCaixa.value_or(false) && balanca && balanca->habilitada)
            qtd = _informarQuantidadeFracionadaAtravesDaBalanca(ctx, *balanca, item);
        else
            qtd = _informarQuantidadeFracionadaManualmente(ctx, item, peso);
        if (!qtd) return;
    }
    if (produto.precoVenda == 0) {
        // The dialog receives the item itself, and only whether it was answered matters here.
        if (!showDialogConfirmarPrecoVenda(ctx, item)) return;
    }
    const auto complementos = getComplementoItens(produto.prodSubgrupo.fields.id);
    const bool temMinimo = std::any_of(complementos.begin(), complementos.end(),
                                       [](const ComplementoItemPtr &c) { return c->limiteMinimo.value() > 0; });
    // The complements are asked for when at least one has a minimum. If all are optional, the item
    // goes in without the question.
    if (temMinimo) {
        item->setComplementoItens(complementos);
        if (!showDialogInformarComplementos(ctx, item, complementos)) return;
    }
    venda.value()->adicionarItem(item);
    // Gives the focus back to the page, so that the next scan does not land in the search field.
    if (searchFocusNode && searchFocusNode->hasFocus() && pdvFocusNode) pdvFocusNode->setFocus(Qt::OtherFocusReason);
    emit itemAdicionado();
    // The list may be destroyed before the delay ends. The QPointer is then null, and
    // animarScroll() ignores it.
    if (QPointer<QAbstractScrollArea> area = scrollControllerItens)
        QTimer::singleShot(200, this, [area] { animarScroll(area, true, 500, QEasingCurve::InOutQuad); });
    quantidadeItemAInserir = 1;
}

std::optional<double> PdvController::_informarQuantidadeFracionadaManualmente(QWidget *ctx, const VendaItemPtr &item,
                                                                              std::optional<double> pesoPreDefinido) {
    if (pesoPreDefinido) {
        item->qtd = *pesoPreDefinido;  // unrounded, as the label carries it
        return pesoPreDefinido;
    }
    // An empty answer means that no quantity was given, and the item is left as it was.
    const std::optional<double> qtd = showDialogInformarQuantidade(ctx, item);
    if (qtd) item->setQtd(*qtd);
    return qtd;
}

// Reads the weight and, on failure, lets the user type it, read again or give up. Incomplete
// settings take the same path as a failed reading, so typing the weight is still possible then. An
// empty result makes adicionarProduto() drop the item.
std::optional<double> PdvController::_informarQuantidadeFracionadaAtravesDaBalanca(QWidget *ctx, const BalancaCheckoutConfigDto &config,
                                                                                   const VendaItemPtr &item) {
    try {
        if (!config.porta || !config.baudRate || !config.bits || !config.sleep || !config.tempoLimite)
            throw AppException(QStringLiteral("Configurações da balança incompletas."));
        // The reader and the configuration are copied into the job, so it depends neither on this
        // object nor on the caller's variables while the progress dialog runs it.
        const auto ler = d_.lerBalanca;
        const double peso = dialogos().progresso(ctx, QStringLiteral("Pesando produto..."), [ler, config] { return ler(config); });
        item->setQtd(peso);
        return peso;
    } catch (const std::exception &e) {
        QString texto = exceptionText(e);
        // 11 is the length of the prefix "Exception: ", which the user should not see.
        if (texto.startsWith(QStringLiteral("Exception: "))) texto = texto.mid(11);
        switch (dialogos().falhaBalanca(ctx, texto)) {
        case RespostaFalhaBalanca::preencherManualmente: return _informarQuantidadeFracionadaManualmente(ctx, item);
        case RespostaFalhaBalanca::lerNovamente: return _informarQuantidadeFracionadaAtravesDaBalanca(ctx, config, item);
        case RespostaFalhaBalanca::fechado: return std::nullopt;
        }
        return std::nullopt;
    }
}

std::optional<double> PdvController::showDialogInformarQuantidade(QWidget *ctx, const VendaItemPtr &item) {
    // A creation time marks an item that is already stored, and its quantity is fixed.
    if (item->base.value().dataHoraCriado)
        throw AppException(QStringLiteral("Não é possivel alterar a quantidade do produto salvo."));
    // The dialog tries quantities on a clone, so typing does not change the real item. The caller
    // writes the accepted value into it.
    auto copia = item->clone();
    return dialogos().informarQuantidade(
        ctx, item->qtd.value(), item->casasDecimaisUnidade.value(), nullptr, [copia](double q) { copia->setQtd(q); },
        [copia](double q) {
            copia->setQtd(q);
            // Refuses a quantity so small that a priced item has no net total left. Items with a
            // unit price of zero pass.
            if (copia->valorUnitario.value() > 0 && !(copia->valorTotalLiquido() > 0))
                throw AppException(QStringLiteral("Quantidade muito baixa.\nValor em reais deve ser maior ou igual a 1 centavo."));
        });
}

std::optional<double> PdvController::showDialogConfirmarPrecoVenda(QWidget *ctx, const VendaItemPtr &item) {
    return dialogos().informarPrecoVenda(ctx, item);
}

// Arms the quantity that the next added product will take. No item is changed here.
void PdvController::informarQuantidadeComAtalho(QWidget *ctx, const QString &texto) {
    double numero = ext::convertToDouble(texto);
    // Written as a negation so that a value that is not a number is refused too.
    if (!(numero > 0)) throw AppException(QStringLiteral("Quantidade deve ser maior que zero."));
    if (numero > 9999999999.99) throw ValorMaximoException(9999999999.99);
    // Large numbers are often a slip, such as part of a code, so 1000 asks for confirmation and
    // 999 does not. The dialog may return a different number, and closing it leaves the armed
    // quantity as it was.
    if (numero > 999) {
        const std::optional<double> confirmado = dialogos().confirmarQuantidade(ctx, numero);
        if (!confirmado) return;
        numero = *confirmado;
        // The confirmed value is checked as the typed one was.
        if (!(numero > 0)) throw AppException(QStringLiteral("Quantidade deve ser maior que zero."));
        if (numero > 9999999999.99) throw ValorMaximoException(9999999999.99);
    }
    // The armed quantity is a whole number of the platform's int: larger ones
    // would wrap around into a wrong (even negative) quantity.
    if (numero >= static_cast<double>(std::numeric_limits<int>::max()) + 1)
        throw ValorMaximoException(std::numeric_limits<int>::max());
    quantidadeItemAInserir = static_cast<int>(numero);
    // The typed number has been used up, so it must not stay behind as a search text.
    setTextoPesquisa(QString());
    showTextFieldBuscaProduto = false;
}

// A sale without an attendance passes. One whose attendance is being closed must not change, since
// its total is being settled.
void PdvController::validarAlteracaoVenda() {
    const auto &at = venda.value()->atendimento.value();
    if (at && at->emFechamento.value()) throw OperacaoBloqueadaAtendimentoEmFechamentoException();
}

// Throws unless the service reports an open till for this device. A missing service counts as
// closed. The cached temCaixaAberto is neither read nor updated here.
void PdvController::validarCaixaAberto() {
    if (!d_.fechamentoCaixaService) throw AppException(QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
    const std::optional<QString> id =
        d_.appController ? std::optional<QString>(d_.appController->baseCentralizada.idDispositivo.value()) : std::nullopt;
    if (!d_.fechamentoCaixaService->temCaixaAberto(id))
        throw AppException(QStringLiteral("Não é possível realizar esta operação com o caixa fechado."));
}

void PdvController::verificarCaixaAberto() {
    const std::optional<QString> id =
        d_.appController ? std::optional<QString>(d_.appController->baseCentralizada.idDispositivo.value()) : std::nullopt;
    // Refreshes the observable that the pages watch, and without the service it becomes false.
    temCaixaAberto = d_.fechamentoCaixaService && d_.fechamentoCaixaService->temCaixaAberto(id);
}

// The first check avoids the dialog when the till is already open, for instance since the last
// reading. The second reads the result from the service instead of relying on how the dialog was
// closed.
void PdvController::abrirCaixaDialog(QWidget *ctx) {
    verificarCaixaAberto();
    if (!temCaixaAberto.value() && d_.aberturaCaixaDialog) d_.aberturaCaixaDialog->show(ctx);
    verificarCaixaAberto();
}

// ---- operations the later work fills -----------------------------------------------

void PdvController::indisponivel(const char *operacao) { throw PdvOperacaoIndisponivelException(QString::fromLatin1(operacao)); }

