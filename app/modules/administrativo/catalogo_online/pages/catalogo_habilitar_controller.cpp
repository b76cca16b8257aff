/*
 * Holds the state behind the catalogue and digital-menu pages and carries out their actions, with
 * one flag choosing the platform each time. Loading replaces the settings store and the product
 * list, which notify the page through their properties. Sub-pages and the product picker are
 * opened through the navigator and answer by callback, and their result replaces the held value.
 * Saving the switch takes two steps: save returns the stored record and aplicar publishes it.
 */
#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/factories/configuracao_catalogo_factory.h"
#include "app/modules/administrativo/catalogo_online/pages/identificacao_page.h"
#include "app/modules/produto/pages/busca/selecionar/produto_selecionar_controller.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/navigator.h"

#include <QtConcurrent>

// Starts from a default store, so the page can draw before the first load without a null check. An
// AppController that is not passed in is looked up in the module container, and may still be
// absent.
CatalogoHabilitarController::CatalogoHabilitarController(std::shared_ptr<IConfiguracaoCatalogoService> service,
                                                         bool isCatalogoOnline, std::shared_ptr<AppController> app)
    : configuracaoCatalogo(ConfiguracaoCatalogoFactory::newStore()), service_(std::move(service)),
      isCatalogoOnline_(isCatalogoOnline), app_(app ? std::move(app) : modular::Modular::tryGet<AppController>()) {}

// Without an AppController the cloud base counts as off.
bool CatalogoHabilitarController::baseCentralizadaAtivada() const { return app_ && app_->baseCentralizada.ativada.value(); }

// The settings are read before the products, so a failure in the first step, such as an unreadable
// colour, also skips the product list. If only the products fail, the new settings stay beside the
// old list.
void CatalogoHabilitarController::load() {
    loading = true;
    ErrorZone::run([this] {
        // With no stored record the store already held, at first the defaults, is kept.
        if (const auto r = service_->getFirst()) configuracaoCatalogo = ConfiguracaoCatalogoFactory::fromDto(*r);
        const auto lista = isCatalogoOnline_ ? service_->getProdutosVendidoCatalogo() : service_->getProdutosExibidosNoMenuDigital();
        produtos = QList<ProdutoDto>(lista.begin(), lista.end());
    });
    // Set outside the error zone block, so the page leaves its loading view after a handled
    // failure as well.
    loading = false;
}

// Changes none of the observed properties; the caller passes the result to aplicar once the
// blocking work is over.
ConfiguracaoCatalogoDto CatalogoHabilitarController::save(const ConfiguracaoCatalogoDto &record) {
    return service_->saveOrUpdate(record);
}

// Publishes a new store built from the saved record, which makes the page redraw. A record whose
// colours cannot be parsed throws and leaves the current store in place.
void CatalogoHabilitarController::aplicar(const ConfiguracaoCatalogoDto &salvo) {
    configuracaoCatalogo = ConfiguracaoCatalogoFactory::fromDto(salvo);
}

bool CatalogoHabilitarController::exibirMensagemLojaFechadaCatalogoOnline(const ConfiguracaoCatalogoDto &record) const {
    return service_->exibirMensagemLojaFechadaCatalogoOnline(record);
}

bool CatalogoHabilitarController::salvarProdutosSelecionados(const QList<std::pair<ProdutoDto, bool>> &alterados,
                                                             QList<ProdutoDto> escolhidos) {
    std::vector<ProdutoDto> gravar;
    // Each pair is copied, so the new flag is written to the copy and the caller's rows stay as
    // they were. Only the flag of this page's platform changes; the other platform's keeps its
    // value.
    for (auto [p, escolhido] : alterados) {
        (isCatalogoOnline_ ? p.vendidoNoCatalogo : p.exibidoNoMenuDigital) = escolhido;
        gravar.push_back(std::move(p));
    }
    // With sync on this is the cloud's PATCH: on a worker, the picker's
    // progress on screen and the window turning meanwhile.
    const auto servico = service_;
    // The service and the flag are copied for the worker, which therefore never reads this
    // controller's members.
    const bool catalogo = isCatalogoOnline_;
    modular::Modular::waitFor(QtConcurrent::run([servico, catalogo, gravar = std::move(gravar)] {
        if (catalogo) servico->salvarProdutosCatalogoOnline(gravar);
        else servico->salvarProdutosMenuDigital(gravar);
    }));
    // Assigned after the wait, on the calling thread. The list is replaced by the full choice, not
    // merged with the changed products.
    produtos = std::move(escolhidos);
    return true;
}

// Opens the picker with the current products ticked and hands it a callback that splits its rows
// into what must be stored and what the page lists. The callback captures this, so the controller
// has to outlive the picker's use of it.
void CatalogoHabilitarController::selecionarProdutos() {
    ProdutoSelecionarDto dto;
    dto.titulo = isCatalogoOnline_ ? QStringLiteral("Catálogo Online") : QStringLiteral("Menu Digital");
    dto.subtitulo = isCatalogoOnline_ ? QStringLiteral("Selecione os produtos para vender no Catálogo Online.")
                                      : QStringLiteral("Selecione os produtos para exibir no Menu Digital.");
    for (const ProdutoDto &p : produtos.value()) {
        const bool marcado = isCatalogoOnline_ ? p.vendidoNoCatalogo : p.exibidoNoMenuDigital;
        // The tick is passed twice, as the current state and as the initial one that the save
        // compares against.
        dto.produtosSelecionados << std::make_shared<ProdutoSelecionarStore>(p, marcado, marcado);
    }
    dto.exibirMultissabores = true;
    dto.plataformaVenda = isCatalogoOnline_ ? EnumPlataformaVenda::catalogoOnline : EnumPlataformaVenda::menuDigital;
    ProdutoSelecionarOnSave onSave = [this](const ProdutosSelecionar &linhas) -> std::optional<bool> {
        QList<std::pair<ProdutoDto, bool>> alterados;
        QList<ProdutoDto> escolhidos;
        for (const auto &l : linhas) {
            const bool s = l->selecionado.value();
            // A ticked product that gets unticked goes only to alterados, a newly ticked one goes
            // to both lists, and one left ticked goes only to escolhidos. Unchanged rows are thus
            // listed without being written again.
            if (s != l->selecionadoInicialmente) alterados.append({l->produto, s});
            if (s) {
                // The listed copy carries the new flag, because the next opening of the picker
                // reads its ticks from there.
                ProdutoDto p = l->produto;
                (isCatalogoOnline_ ? p.vendidoNoCatalogo : p.exibidoNoMenuDigital) = true;
                escolhidos << p;
            }
        }
        return salvarProdutosSelecionados(alterados, escolhidos);
    };
    modular::Modular::to().push(QStringLiteral("/produto/selecionar"),
                                QVariantMap{{QStringLiteral("dto"), QVariant::fromValue(dto)},
                                            {QStringLiteral("onSave"), QVariant::fromValue(onSave)}});
}

// Opens a page below the current route. A page closed without a settings store as its result
// changes nothing, and a null store is ignored too, since the rest of the class dereferences the
// held one unchecked.
void CatalogoHabilitarController::abrir(const QString &pagina, const QVariant &argumento) {
    modular::Modular::to().push(route().page(pagina).to(), argumento, [this](const QVariant &r) {
        if (!r.canConvert<ConfiguracaoCatalogoStorePtr>()) return;
        if (auto salvo = r.value<ConfiguracaoCatalogoStorePtr>()) configuracaoCatalogo = salvo;
    });
}

void CatalogoHabilitarController::identificacao() {
    // The clone keeps unsaved edits away from the store this page displays; they arrive only if
    // the page returns a store.
    abrir(QStringLiteral("identificacao"),
          QVariant::fromValue(IdentificacaoArgsPage{configuracaoCatalogo.value()->clone(), isCatalogoOnline_}));
}

void CatalogoHabilitarController::selecionarHorarioAtendimento() {
    abrir(QStringLiteral("horario_atendimento"), QVariant::fromValue(configuracaoCatalogo.value()->clone()));
}

// The option pages make copies of their own.
void CatalogoHabilitarController::formasPagamento() {
    abrir(QStringLiteral("formas_pagamento"), QVariant::fromValue(configuracaoCatalogo.value()));
}

void CatalogoHabilitarController::opcoesEntrega() {
    abrir(QStringLiteral("opcoes_entrega"), QVariant::fromValue(configuracaoCatalogo.value()));
}

void CatalogoHabilitarController::opcoesPedido() {
    // The order options have a separate page for each platform, while the other settings routes
    // are the same for both.
    abrir(isCatalogoOnline_ ? QStringLiteral("opcoes_pedido_catalogo") : QStringLiteral("opcoes_pedido_menu_digital"),
          QVariant::fromValue(configuracaoCatalogo.value()));
}

QString CatalogoHabilitarController::toString() const {
    // The three-argument form substitutes in one pass, so a "%2" inside the store's own text is
    // left alone.
    return QStringLiteral("configuracaoCatalogo: %1\nloading: %2\nprodutos: %3")
        .arg(configuracaoCatalogo.value()->toString(), loading.value() ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(produtos.value().size()));
}
