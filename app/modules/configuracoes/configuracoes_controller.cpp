/*
 * Builds the settings menu from a few observable properties and keeps it current. Background loads
 * write the summary, the NF-e flag and the update flag; one binding turns these into the full
 * menu, another splits the search text into words, and a third filters the menu by those words for
 * display. Entries open through a replaceable navigation function, whose closing callback can
 * start a reload that runs the same path again. Loads that change entries are counted, so that
 * listeners can wait until the count is back at zero.
 */
#include "app/modules/configuracoes/configuracoes_controller.h"
#include "platform/observable/observable.h"

#include "app/modules/release_notes/release_note.h"
#include "app/shared/components/menu/menu_item_habilitado_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/plugins/auto_update/auto_update_plugin.h"
#include "app/shared/routing/routing.h"
#include "app/shared/utils/logger.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/async/async.h"
#include "platform/modular/modular.h"

#include <QPointer>

namespace {
// Default for deps_.abrir. The result of the closed page is dropped, since callers need just the
// moment of closing; onClosed may be empty, as when historicoVersoes() runs with its default
// arguments.
void abrirNoNavegador(const QString &path, std::function<void()> onClosed) {
    modular::Modular::to().push(path, {}, [onClosed = std::move(onClosed)](const QVariant &) {
        if (onClosed) onClosed();
    });
}

const QString kNomeAppKds = QStringLiteral("Zantrel KDS");

QString textoBool(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
}  // namespace

// The order matters: deps_ is completed first, isPessoaJuridica_ is settled before construirMenu()
// can read it, and the loads start last, so their results land in properties that already feed the
// menu.
ConfiguracoesController::ConfiguracoesController(std::shared_ptr<IConfiguracoesService> service, Dependencias deps,
                                                 QObject *parent)
    : QObject(parent), service_(std::move(service)), deps_(std::move(deps)) {
    if (!deps_.abrir) deps_.abrir = abrirNoNavegador;
    // Fixed for this visit: a company saved meanwhile counts from the next one.
    if (deps_.dadosEmpresa) {
        const auto empresa = deps_.dadosEmpresa();
        // No company record counts as a legal entity, so a new installation shows "Nota fiscal".
        // Without dadosEmpresa the member's initial true gives the same result.
        isPessoaJuridica_ = !empresa || empresa->isPessoaJuridica();
    }
    observable::bind(matches, [this] {
        const auto s = search.value();
        // Two spaces in "nota  fiscal" give "nota", "" and "fiscal"; the filter below skips the
        // blank word.
        return s ? s->split(QLatin1Char(' ')) : QStringList{};
    });
    observable::bind(menuGrupos_, [this] {
        // Read here so that the binding follows them.
        (void)configuracoesResumoDto.value();
        (void)nfceConfigurada.value();
        (void)updateAvailable.value();
        return construirMenu();
    });
    observable::bind(menuGruposDisplay, [this] {
        // The words read once, before anything decides: a binding reads the same properties every time.
        const QList<MenuGrupo> grupos = menuGrupos_.value();
        const auto s = search.value();
        const QStringList palavras = matches.value();
        if (!s || s->trimmed().isEmpty()) return grupos;
        QList<MenuGrupo> out;
        for (const MenuGrupo &g : grupos) {
            if (g.isEmpty()) continue;
            MenuGrupo kept{std::nullopt, {}};
            for (const MenuItem &i : g.items) {
                bool todas = true;
                // An item stays when searchAll accepts each non-blank word, so a further word can
                // narrow the result but not widen it. The visible flag is not looked at: a hidden
                // item that matches is kept, still marked hidden.
                for (const QString &w : palavras)
                    if (!w.trimmed().isEmpty() && !i.searchAll(w)) todas = false;
                if (todas) kept.items << i;
            }
            if (!kept.items.isEmpty()) out << kept;
        }
        return out;
    });

    // checkUpdate() is not counted in carregando_, so the page does not wait for it. The other two
    // are: with both on their way the count is 2, and carregou comes when the second ends.
    checkUpdate();
    checkNfceConfigurada();
    carregarConfiguracoesResumo();

}

std::optional<QString> ConfiguracoesController::setSearch(const std::optional<QString> &value) {
    search = value;
    return value;
}

void ConfiguracoesController::historicoVersoes(std::function<void()> onClosed, QWidget *sobre) {
    if (sobre) {
        // A page route goes into the main window's stack, under the open dialog.
        ReleaseNoteWidget::abrirHistorico(sobre->window());
        if (onClosed) onClosed();
        return;
    }
    deps_.abrir(route().page(QStringLiteral("release_notes")).to(), std::move(onClosed));
}

void ConfiguracoesController::checkUpdate() {
    if (!deps_.autoUpdate) return;
    AutoUpdatePlugin *plugin = deps_.autoUpdate;
    // The worker captures the plugin alone and does not touch the controller. A failed check is
    // logged and leaves updateAvailable as it was.
    async::run(
        this, [plugin] { return plugin->needUpdate(); }, [this](bool need) { updateAvailable = need; },
        async::Options().onError([](std::exception_ptr e) { Logger::saveLogFile(e, std::nullopt, true); }));
}

// then runs on all three ways out (no query supplied, success, failure), so a chained load starts
// even when this one fails.
void ConfiguracoesController::checkNfceConfigurada(std::function<void()> then) {
    auto consulta = deps_.nfeConfigurada;
    if (!consulta) {
        if (then) then();
        return;
    }
    ++carregando_;
    async::run(
        this, [consulta] { return consulta(); },
        [this, then](bool configurada) {
            // Set before fimDeCarga(), whose carregou makes the page rebuild: the menu must
            // already see the new value. then comes last, so a load it starts is counted after
            // this one is closed. Back from "Nota fiscal", with nothing else running, carregando_
            // goes 1, 0, 1, 0 and carregou is emitted twice.
            nfceConfigurada = configurada;
            fimDeCarga();
            if (then) then();
        },
        async::Options().onError([this, then](std::exception_ptr e) {
            Logger::saveLogFile(e, std::nullopt, true);
            fimDeCarga();
            if (then) then();
        }));
}

void ConfiguracoesController::carregarConfiguracoesResumo() {
    auto service = service_;
    // A failure keeps the last summary and reaches the error zone.
    ++carregando_;
    async::run(
        this, [service] { return service->getResumo(); },
        [this](ConfiguracoesResumoDto resumo) {
            configuracoesResumoDto = resumo;
            fimDeCarga();
        },
        async::Options().onError([this](std::exception_ptr e) {
            // The count must fall on failure too; otherwise carregando() would stay true and the
            // page, which waits for it before its first menu, would never show one.
            fimDeCarga();
            ErrorZone::report(e);
        }));
}

// Each ++carregando_ must be met by exactly one call here. Of two overlapping loads, the first to
// finish takes the count from 2 to 1 and emits nothing.
void ConfiguracoesController::fimDeCarga() {
    if (--carregando_ == 0) emit carregou();
}

MenuItem ConfiguracoesController::item(const QString &title, const QStringList &subTitles, bool visible, bool habilitado,
                                       const QString &path, bool recarregar) const {
    MenuItem i;
    i.title = title;
    i.subTitles = subTitles;
    i.visible = visible;
    i.habilitado = habilitado;
    if (habilitado) i.trailing = [] { return new MenuItemHabilitadoWidget; };
    // The builders are const, but a later tap can start loads and emit a signal, which need the
    // mutable controller.
    auto *self = const_cast<ConfiguracoesController *>(this);
    i.onTap = [self, path, recarregar](QWidget *) {
        // The opened page may close after the controller is gone; the QPointer is then null and
        // the callback does nothing.
        QPointer<ConfiguracoesController> vivo(self);
        self->deps_.abrir(path, [vivo, recarregar] {
            if (!vivo) return;
            if (recarregar) vivo->carregarConfiguracoesResumo();
            emit vivo->entradaFechada();
        });
    };
    return i;
}

// Makes the whole list anew on each run. Entries that do not apply are hidden through visible,
// never left out, which keeps positions fixed for the icon table at the end.
QList<MenuGrupo> ConfiguracoesController::construirMenu() const {
    const auto r = configuracoesResumoDto.value();
    const bool carregado = r.has_value();
    const ConfiguracoesResumoDto f = r.value_or(ConfiguracoesResumoDto{});
    // Until the summary arrives f holds default values; the carregado test keeps them from showing
    // as marks.
    auto mark = [carregado](bool v) { return carregado && v; };
    const bool configurada = nfceConfigurada.value();  // read whatever the company is: the menu's binding follows it
    // Gates the four entries after "Nota fiscal": a legal entity without NF-e settings sees none
    // of them, nor does an individual who has them.
    const bool fiscal = isPessoaJuridica_ && configurada;
    // Names given to child(), and the module given to childOf(), must match a path in
    // ConfiguracoesModule::routes(): child("pix_config") relies on "/pix_config". root() serves
    // modules outside that table, such as "operador".
    auto child = [](const QString &name) { return route().page(name).to(); };
    auto childOf = [](const QString &module, const QString &page) { return route().page(module).page(page).to(); };
    auto root = [](const QString &name) { return route().module(name).to(); };
    const QString nomeBuscaPreco = SQFLiteHelper::nomeAppBuscaPreco();
    const QString nomePesagem = SQFLiteHelper::nomeAppPesagemAutomatica();

    QList<MenuGrupo> g(9);
    g[0].items << item("Dados da empresa", {}, true, false, root("dados_empresa"), false);
    MenuItem sinc = item("Sincronização", {"Habilitar sincronização entre dispositivos"}, true,
                         mark(f.sincronizacaoHabilitada), child("base_centralizada"), true);
    sinc.key = QStringLiteral("btn sincronizacao");
    g[0].items << sinc;

    g[1].items << item("Usuários", {}, true, false, root("operador"), false)
               << item("Restrições de acesso", {"Configurar restrições de acesso a recursos"}, true, false,
                       root("permissoes"), false)
               << item("Registro de autorizações",
                       {"Visualizar registro de autorizações e tentativas de acesso a recursos restritos"}, true, false,
                       root("log_autenticacao"), false);

    MenuItem nota = item("Nota fiscal", {"NFC-e", "NF-e", "Certificado", "Série e número"}, isPessoaJuridica_,
                         mark(f.nfceHabilitada), root("nfe_config"), false);
    {
        auto *self = const_cast<ConfiguracoesController *>(this);
        const QString path = root("nfe_config");
        // Replaces the onTap set by item(), because closing this page can change nfceConfigurada
        // as well as the summary. The NF-e check goes first, and the summary is loaded from its
        // then.
        nota.onTap = [self, path](QWidget *) {
            self->deps_.abrir(path, [self] { self->checkNfceConfigurada([self] { self->carregarConfiguracoesResumo(); }); });
        };
    }
    g[2].items << nota
               << item("Configuração fiscal padrão", {"CSOSN ICMS", "CST PIS/COFINS"}, fiscal, false,
                       childOf("fiscal", "fiscal_saida"), false)
               << item("Inutilização de nota fiscal", {"Justificar numerações não utilizadas"}, fiscal, false,
                       child("nota_fiscal_inutilizacao"), false)
               << item("Notas fiscais pendentes", {"Gerenciar notas emitidas em contingência offline"}, fiscal, false,
                       child("nota_fiscal_pendente"), false)
               << item("Verificação de NCM", {"Lista de produtos com NCM inválido"}, fiscal, false,
                       child("ncm_produtos_invalidos"), false);

    g[3].items << item("Pagamento Integrado", {"Integração com maquininhas smart POS no caixa"}, true,
                       mark(f.pagamentoIntegradoHabilitado), child("pagamento_integrado_config"), true)
               << item("Ordem de Pagamento", {"Integração com maquininhas smart POS separadas do caixa"}, true,
                       mark(f.ordemPagamentoHabilitado), child("ordem_pagamento_config"), true)
               << item("Pix", {"Pagamentos via QR Code"}, true, mark(f.pixHabilitado), child("pix_config"), true)
               << item("Crediário", {"Juros", "Multa", "Carência"}, true, false, child("financeiro_config"), false);

    g[4].items << item("Catálogo Online", {"Para delivery"}, true, mark(f.catalogoOnlineHabilitado),
                       childOf("catalogo_online_menu_digital", "catalogo_online"), true)
               << item("Menu Digital", {"Para mesas ou comandas"}, true, mark(f.menuDigitalHabilitado),
                       childOf("catalogo_online_menu_digital", "menu_digital"), true)
               << item(nomeBuscaPreco, {QStringLiteral("Integração com o aplicativo ") + nomeBuscaPreco + "."}, true,
                       false, child("busca_preco_config"), true)
               << item(nomePesagem, {"Integração com aplicativo de pesagem de produtos para restaurantes."}, true, false,
                       child("pesagem_automatica_config"), true)
               << item("iFood", {}, true, mark(f.ifoodHabilitado), child("configuracao_ifood"), true)
               << item("Mesas e comandas", {"Taxas de serviço", "Limite de consumo"}, true,
                       mark(f.mesasComandasHabilitado), child("mesas_comandas_config"), true)
               << item("Taxas de entrega", {}, true, false, child("taxa_delivery"), false);

    g[5].items << item("Grupos e subgrupos", {}, true, false, root("prod_grupo"), false)
               << item("Unidades", {}, true, false, root("prod_unidade"), false)
               << item("Fornecedores", {}, true, false, child("fornecedor"), false)
               << item("Cidades", {}, true, false, child("cidade"), false);

    g[6].items << item("Impressora", {"Tamanho da bobina", "Aumentar fonte", "Gaveta de dinheiro"},
                       !posComImpressoraInterna(), mark(f.impressoraHabilitada), child("impressora_config"), true)
               << item("Pontos de impressão",
                       {kNomeAppKds, "Tamanho da bobina", "Aumentar fonte", "Produtos do ponto de impressão"},
                       true, false, child("ponto_impressao_config"), false)
               << item("Comprovantes", {"Habilitar impressão de comprovantes", "Carnê", "Recibo", "Ticket", "NFC-e"}, true,
                       false, child("config_comprovantes"), false);

    g[7].items << item("Balança de checkout", {"Pesagem de produtos"}, true, mark(f.balancaCheckoutConfigHabilitado),
                       child("balanca_checkout_config"), true)
               << item("Balança etiquetadora",
                       {"Configuração da balança etiquetadora", "Exportar produtos para balança etiquetadora"}, true,
                       mark(f.configBalancaEtiquetadoraHabilitado), child("config_balanca_etiquetadora"), true);

    g[8].items << item("Backup", {}, true, false, child("backup"), false);
    // Not made by item(), since it has no path to open: the tap hands over to onUpdate. That
    // member is read at tap time, so it can be set after the menu was built; while it is unset the
    // tap does nothing.
    MenuItem atualizar;
    atualizar.title = QStringLiteral("Atualização disponível");
    atualizar.visible = updateAvailable.value();
    {
        auto *self = const_cast<ConfiguracoesController *>(this);
        atualizar.onTap = [self](QWidget *ctx) {
            if (self->onUpdate) self->onUpdate(ctx);
        };
    }
    g[8].items << atualizar;

    // Each item's icon, group by group in the order the items were added.
    using I = AppIcon;
    // Position is the sole link between icon and entry: icones[4][4], moped, belongs to the fifth
    // entry of the fifth group, "iFood". An entry inserted midway needs its icon at the same
    // place, or the icons after it go to the wrong entries.
    static const QList<QList<AppIcon>> icones = {
        {I::storefront, I::cloud},
        {I::groups, I::manageAccounts, I::factCheck},
        {I::settingsEthernet, I::receipt, I::cancel, I::signalWifiOff, I::rule},
        {I::pointOfSale, I::requestQuote, I::pix, I::paid},
        {I::shoppingCart, I::menuBook, I::priceCheck, I::scale, I::moped, I::tableBar, I::localShipping},
        {I::category, I::straighten, I::factory, I::locationOn},
        {I::print, I::deviceHub, I::receipt},
        {I::scale, I::label},
        {I::fileDownload, I::update},
    };
    const QColor cor = AppTheme::secondary();  // read once: the menu's binding follows the theme through it
    // value() covers a position the table lacks: an entry added at the end of a group without an
    // icon gets settings, not an out-of-range read.
    for (int n = 0; n < g.size(); ++n)
        for (int k = 0; k < g[n].items.size(); ++k) g[n].items[k].icon = app_icons::icon(icones.value(n).value(k, I::settings), cor);
    return g;
}

QString ConfiguracoesController::toString() const {
    QStringList grupos;
    for (const MenuGrupo &g : menuGruposDisplay.value()) {
        QStringList t;
        for (const MenuItem &i : g.items) t << i.title;
        grupos << QLatin1Char('[') + t.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const auto r = configuracoesResumoDto.value();
    // The multi-argument arg() fills all seven places in one pass. Chained calls would scan text
    // already inserted, so a search for "%3" would itself be replaced by a later value.
    return QStringLiteral("configuracoesResumoDto: %1\nsearch: %2\nupdateAvailable: %3\nnfceConfigurada: %4\n"
                          "matches: %5\nposComImpressoraInterna: %6\nmenuGruposDisplay: %7")
        .arg(r ? r->toString() : QStringLiteral("null"), search.value().value_or(QStringLiteral("null")),
             textoBool(updateAvailable.value()), textoBool(nfceConfigurada.value()),
             QLatin1Char('[') + matches.value().join(QStringLiteral(", ")) + QLatin1Char(']'),
             textoBool(posComImpressoraInterna()), QLatin1Char('[') + grupos.join(QStringLiteral(", ")) + QLatin1Char(']'));
}
