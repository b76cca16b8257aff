/*
 * Runs the edit page of one printing point. load fills the routed products, the setters change the
 * store and mark the form as changed, and saving, deleting, linking and unlinking are each built
 * as a GravacaoEmEtapas. The first step of each works on a snapshot and the service; the second
 * updates the store or tells the list. The two steps share their results through a shared_ptr, so
 * the first has no need to touch the controller.
 */
#include "app/modules/administrativo/ponto_impressao_config/controllers/ponto_impressao_config_cadastro_controller.h"

#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

#include <cmath>

PontoImpressaoConfigCadastroController::PontoImpressaoConfigCadastroController(
    std::shared_ptr<IPontoImpressaoConfigService> service, std::shared_ptr<OnDataChangedController> lista,
    std::shared_ptr<IImpressaoTesteService> comprovanteService, std::shared_ptr<IConfigComprovantesService> configComprovantes)
    : service_(std::move(service)), lista_(std::move(lista)), comprovanteService_(std::move(comprovanteService)),
      configComprovantes_(std::move(configComprovantes)) {}

// The creation time is what marks a point as stored, so a new point can't be deleted even when
// podeDeletar is true.
bool PontoImpressaoConfigCadastroController::canDelete() const {
    return podeDeletar && pontoImpressaoConfig->base.dataHoraCriado.has_value();
}

// Builds two lists with separate row objects, so unticking a row in the current list leaves the
// saved one intact. The saved list is the reference that selecionarProdutos compares with. Both
// flags start true because these products are already routed here.
void PontoImpressaoConfigCadastroController::load() {
    const QString id = pontoImpressaoConfig->base.id.value_or(QString());
    ProdutosSelecionar salvos, agora;
    for (const ProdutoDto &p : service_->getProdutosByIdPontoImpressao(id)) {
        salvos << std::make_shared<ProdutoSelecionarStore>(p, true, true);
        agora << std::make_shared<ProdutoSelecionarStore>(p, true, true);
    }
    produtosSelecionadosSalvos_ = salvos;
    produtosSelecionadosAgora = agora;
    produtosOutroPonto = service_->produtosConfiguradosEmOutroPontoImpressao(id);
}

void PontoImpressaoConfigCadastroController::notificar(const PontoImpressaoConfigDto &ponto) {
    if (lista_) lista_->notifyOnDataChanged(std::make_shared<PontoImpressaoConfigDto>(ponto), ponto.fields.isDeleted());
}

// Uses the same steps as the staged save, so a change to the saving rules belongs in
// gravacaoEmEtapas alone.
void PontoImpressaoConfigCadastroController::save() { gravacaoEmEtapas().executarAqui(); }

GravacaoEmEtapas PontoImpressaoConfigCadastroController::gravacaoEmEtapas() {
    // Shared by both steps. A filled salvo with concluido still false means that the point was
    // stored but a later step, such as the routing of products, failed.
    struct Estado {
        PontoImpressaoConfigDto ponto;
        std::vector<std::pair<ProdutoDto, bool>> mudancas;  // product, now selected
        int selecionados = 0;
        std::optional<PontoImpressaoConfigDto> salvo;
        bool concluido = false;
    };
    auto e = std::make_shared<Estado>();
    e->ponto = pontoImpressaoConfig->toDto();
    // Keeps just the rows whose tick differs from its initial value. A product that was ticked and
    // still is isn't written again; one that was ticked and no longer is enters as (product,
    // false).
    for (const auto &row : produtosSelecionadosAgora.value())
        if (row->selecionado.value() != row->selecionadoInicialmente) e->mudancas.emplace_back(row->produto, row->selecionado.value());
    e->selecionados = quantidadeProdutosSelecionados();
    auto service = service_;
    GravacaoEmEtapas g;
    g.naRede = [e, service] {
        // The point is saved first because the products must refer to the stored version,
        // including whatever the service filled in.
        e->salvo = service->saveOrUpdate(e->ponto);
        const PontoImpressaoConfigDto &salvo = *e->salvo;
        std::vector<ProdutoDto> modificados;
        // The pair is taken by value, so p can be changed and moved from while the snapshot in
        // mudancas stays whole.
        for (auto [p, selecionado] : e->mudancas) {
            if (selecionado) p.pontoImpressao = salvo;
            else p.pontoImpressao.reset();
            modificados.push_back(std::move(p));
        }
        if (!modificados.empty()) service->saveOrUpdateProdutosModificados(modificados);
        ColetaDadosUtil::PontoImpressaoEvento ev;
        ev.descricao = salvo.descricao.value_or(QString());
        ev.servidor = salvo.servidor.value_or(QString());
        // toInt gives 0 for an empty or non-numeric port, so the report is still built.
        ev.porta = salvo.porta.value_or(QString()).toInt();
        ev.fonteAumentada = salvo.aumentarFonteImpressao;
        ev.bobina = EnumTamanhoBobinaImpressoraInfo::descricao(salvo.tamanhoBobinaImpressora);
        ev.numeroColunas = salvo.numeroColunas.value_or(0);
        try {
            ColetaDadosUtil::pontoImpressao(ev, e->selecionados);
        } catch (...) {
            // A usage report never blocks the save.
        }
        e->concluido = true;
    };
    g.depois = [this, e] {
        if (!e->salvo) return;
        // A retry after a failed routing updates the point instead of inserting it again.
        pontoImpressaoConfig->base = BaseStoreFields::fromBaseDtoFields(e->salvo->fields);
        // The list hears of the point only after the products were handled too. After a partial
        // failure the store has the new base fields, but the list isn't told.
        if (e->concluido) notificar(*e->salvo);
    };
    return g;
}

void PontoImpressaoConfigCadastroController::deleteRecord() { exclusaoEmEtapas().executarAqui(); }

// The flag is set after deleteRecord returns, so if that call throws, the second step leaves the
// list alone.
GravacaoEmEtapas PontoImpressaoConfigCadastroController::exclusaoEmEtapas() {
    auto d = std::make_shared<PontoImpressaoConfigDto>(pontoImpressaoConfig->toDto());
    auto service = service_;
    auto feito = std::make_shared<bool>(false);
    GravacaoEmEtapas g;
    g.naRede = [d, service, feito] {
        service->deleteRecord(*d);
        *feito = true;
    };
    g.depois = [this, d, feito] {
        if (!*feito) return;
        // Gives the copy a deletion time if it has none, so the record sent to the list agrees
        // with the deleted flag passed beside it.
        if (!d->fields.dataHoraDeletado) d->fields.dataHoraDeletado = QDateTime::currentDateTime();
        if (lista_) lista_->notifyOnDataChanged(std::make_shared<PontoImpressaoConfigDto>(*d), true);
    };
    return g;
}

// An absent value is stored as empty text, not as an empty optional. The address and port setters
// do the same.
void PontoImpressaoConfigCadastroController::setDescricao(const std::optional<QString> &v) {
    pontoImpressaoConfig->descricao = v.value_or(QString());
    formChanged = true;
}
void PontoImpressaoConfigCadastroController::setServidor(const std::optional<QString> &v) {
    pontoImpressaoConfig->servidor = v.value_or(QString());
    formChanged = true;
}
void PontoImpressaoConfigCadastroController::setPorta(const std::optional<QString> &v) {
    pontoImpressaoConfig->porta = v.value_or(QString());
    formChanged = true;
}
void PontoImpressaoConfigCadastroController::setImpressaoHabilitada(bool v) {
    pontoImpressaoConfig->impressaoHabilitada = v;
    formChanged = true;
}
// With no choice, the 80 mm roll is used. The column count isn't touched here; a caller that wants
// it to follow the size must set it as well.
void PontoImpressaoConfigCadastroController::setTamanhoBobina(std::optional<EnumTamanhoBobinaImpressora> v) {
    pontoImpressaoConfig->tamanhoBobinaImpressora = v.value_or(EnumTamanhoBobinaImpressora::bobina80MM);
    formChanged = true;
}
// A fraction is cut, not rounded: 47.9 gives 47. Without a value the count depends on the roll
// size held at that moment, 48 for 80 mm and 32 otherwise, so a new size must be set before asking
// for the default.
void PontoImpressaoConfigCadastroController::setNumeroColunas(std::optional<double> v) {
    if (v) pontoImpressaoConfig->numeroColunas = int(std::trunc(*v));
    else
        pontoImpressaoConfig->numeroColunas =
            pontoImpressaoConfig->tamanhoBobinaImpressora.value() == EnumTamanhoBobinaImpressora::bobina80MM ? 48 : 32;
    formChanged = true;
}
void PontoImpressaoConfigCadastroController::setAumentarFonteImpressao(std::optional<bool> v) {
    pontoImpressaoConfig->aumentarFonteImpressao = v.value_or(false);
    formChanged = true;
}
void PontoImpressaoConfigCadastroController::setMonitorKdsHabilitado(bool v) {
    // The check comes before any change, so after the exception both the switch value and
    // formChanged are as they were.
    if (!pontoImpressaoConfig->base.dataHoraCriado)
        throw AppException(QStringLiteral("Salve o ponto de impressão antes de vincular o Fendral."));
    pontoImpressaoConfig->monitorKdsHabilitado = v;
    formChanged = true;
}

// Products are matched by id. The break makes a product appear once even if several ticked rows
// carry its id.
std::vector<ProdutoDto> PontoImpressaoConfigCadastroController::conflitos(const ProdutosSelecionar &rows) const {
    std::vector<ProdutoDto> out;
    for (const ProdutoDto &p : produtosOutroPonto)
        for (const auto &r : rows)
            if (r->selecionado.value() && r->produto.fields.id == p.fields.id) {
                out.push_back(p);
                break;
            }
    return out;
}

// An empty answer leaves the selection and formChanged alone. Otherwise the list is replaced, and
// each row's initial state is worked out again, since the save writes only the differences.
void PontoImpressaoConfigCadastroController::selecionarProdutos(const std::optional<ProdutosSelecionar> &rows) {
    if (!rows) return;
    formChanged = true;
    ProdutosSelecionar novos;
    for (const auto &r : *rows) {
        bool inicial = false;
        for (const auto &s : produtosSelecionadosSalvos_) {
            // A row counts as initially selected when the saved list has the same product with the
            // same point id. A saved product that comes back unticked gives initial true and
            // current false, so its route is removed. A product from another point that comes back
            // ticked gives false and true, so it is routed here. One that was not saved and is
            // unticked gives false twice and isn't written.
            const auto pontoSalvo = s->produto.pontoImpressao ? s->produto.pontoImpressao->fields.id : std::nullopt;
            const auto pontoAgora = r->produto.pontoImpressao ? r->produto.pontoImpressao->fields.id : std::nullopt;
            if (s->produto.fields.id == r->produto.fields.id && pontoSalvo == pontoAgora) inicial = true;
        }
        novos << std::make_shared<ProdutoSelecionarStore>(r->produto, r->selecionado.value(), inicial);
    }
    produtosSelecionadosAgora = novos;
}

// The list can also hold unticked rows, so its size is not the number of selected products.
int PontoImpressaoConfigCadastroController::quantidadeProdutosSelecionados() const {
    int n = 0;
    for (const auto &r : produtosSelecionadosAgora.value())
        if (r->selecionado.value()) ++n;
    return n;
}

// Prints with the values in the form, saved or not. Without a receipt settings service the logo is
// left out.
void PontoImpressaoConfigCadastroController::imprimirTeste() {
    const bool logo = configComprovantes_ ? configComprovantes_->getConfig().habilitadoLogoEmpresa : false;
    comprovanteService_->imprimirTestePontoImpressao(logo, pontoImpressaoConfig->toDto());
}

void PontoImpressaoConfigCadastroController::vincularMonitorKds(const QString &codigo) {
    vinculacaoMonitorKds(codigo).executarAqui();
}

// Only the link id is copied back into the store, so other edits not yet saved survive the
// linking. The list is told only if the returned point has a creation time.
GravacaoEmEtapas PontoImpressaoConfigCadastroController::vinculacaoMonitorKds(const QString &codigo) {
    return gravacaoDe(
        pontoImpressaoConfig->toDto(),
        [s = service_, codigo](const PontoImpressaoConfigDto &p) { return s->vincularMonitorKDS(codigo, p); },
        [this](const PontoImpressaoConfigDto &r) {
            pontoImpressaoConfig->monitorKdsIdVinculacao = r.monitorKdsIdVinculacao;
            if (r.fields.dataHoraCriado) notificar(r);
        });
}

void PontoImpressaoConfigCadastroController::desvincularMonitorKds() { desvinculacaoMonitorKds().executarAqui(); }

GravacaoEmEtapas PontoImpressaoConfigCadastroController::desvinculacaoMonitorKds() {
    // The two optionals separate three results. An empty outer one means the call didn't finish,
    // so the link stays. An empty inner one means it finished without returning a point, so the
    // link is cleared and the list isn't told. A filled inner one also updates the list.
    auto r = std::make_shared<std::optional<std::optional<PontoImpressaoConfigDto>>>();
    return {[s = service_, p = pontoImpressaoConfig->toDto(), r] { *r = s->desvincularMonitorKDS(p); },
            [this, r] {
                if (!*r) return;
                pontoImpressaoConfig->monitorKdsIdVinculacao = std::nullopt;
                if (**r) notificar(***r);
            }};
}

QString PontoImpressaoConfigCadastroController::toString() const {
    return observable::Describe(QStringLiteral("PontoImpressaoConfigCadastroController"))
        .field(QStringLiteral("pontoImpressaoConfig"), pontoImpressaoConfig->toString())
        .field(QStringLiteral("isLoading"), isLoading_.value())
        .field(QStringLiteral("formChanged"), formChanged)
        .field(QStringLiteral("produtosSelecionadosAgora"), int(produtosSelecionadosAgora.value().size()))
        .field(QStringLiteral("canDelete"), canDelete())
        .field(QStringLiteral("quantidadeProdutosSelecionados"), quantidadeProdutosSelecionados())
        .field(QStringLiteral("monitorKdsHabilitado"), pontoImpressaoConfig->monitorKdsHabilitado.value())
        .text();
}
