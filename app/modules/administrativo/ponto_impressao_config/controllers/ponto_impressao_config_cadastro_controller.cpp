#include "app/modules/administrativo/ponto_impressao_config/controllers/ponto_impressao_config_cadastro_controller.h"

#include "app/shared/services/coleta_dados_util.h"
#include "platform/observable/observable.h"

#include <cmath>

PontoImpressaoConfigCadastroController::PontoImpressaoConfigCadastroController(
    std::shared_ptr<IPontoImpressaoConfigService> service, std::shared_ptr<OnDataChangedController> lista,
    std::shared_ptr<IImpressaoTesteService> comprovanteService, std::shared_ptr<IConfigComprovantesService> configComprovantes)
    : service_(std::move(service)), lista_(std::move(lista)), comprovanteService_(std::move(comprovanteService)),
      configComprovantes_(std::move(configComprovantes)) {}

bool PontoImpressaoConfigCadastroController::canDelete() const {
    return podeDeletar && pontoImpressaoConfig->base.dataHoraCriado.has_value();
}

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

void PontoImpressaoConfigCadastroController::save() {
    const PontoImpressaoConfigDto salvo = service_->saveOrUpdate(pontoImpressaoConfig->toDto());
    // A retry after a failed routing updates the point instead of inserting it again.
    pontoImpressaoConfig->base = BaseStoreFields::fromBaseDtoFields(salvo.fields);
    std::vector<ProdutoDto> modificados;
    for (const auto &row : produtosSelecionadosAgora.value()) {
        if (row->selecionado.value() == row->selecionadoInicialmente) continue;
        ProdutoDto p = row->produto;
        if (row->selecionado.value()) p.pontoImpressao = salvo;
        else p.pontoImpressao.reset();
        modificados.push_back(std::move(p));
    }
    if (!modificados.empty()) service_->saveOrUpdateProdutosModificados(modificados);
    ColetaDadosUtil::PontoImpressaoEvento e;
    e.descricao = salvo.descricao.value_or(QString());
    e.servidor = salvo.servidor.value_or(QString());
    e.porta = salvo.porta.value_or(QString()).toInt();
    e.fonteAumentada = salvo.aumentarFonteImpressao;
    e.bobina = EnumTamanhoBobinaImpressoraInfo::descricao(salvo.tamanhoBobinaImpressora);
    e.numeroColunas = salvo.numeroColunas.value_or(0);
    try {
        ColetaDadosUtil::pontoImpressao(e, quantidadeProdutosSelecionados());
    } catch (...) {
        // A usage report never blocks the save.
    }
    notificar(salvo);
}

void PontoImpressaoConfigCadastroController::deleteRecord() {
    PontoImpressaoConfigDto d = pontoImpressaoConfig->toDto();
    service_->deleteRecord(d);
    if (!d.fields.dataHoraDeletado) d.fields.dataHoraDeletado = QDateTime::currentDateTime();
    if (lista_) lista_->notifyOnDataChanged(std::make_shared<PontoImpressaoConfigDto>(d), true);
}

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
void PontoImpressaoConfigCadastroController::setTamanhoBobina(std::optional<EnumTamanhoBobinaImpressora> v) {
    pontoImpressaoConfig->tamanhoBobinaImpressora = v.value_or(EnumTamanhoBobinaImpressora::bobina80MM);
    formChanged = true;
}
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
    if (!pontoImpressaoConfig->base.dataHoraCriado)
        throw AppException(QStringLiteral("Salve o ponto de impressão antes de vincular o Fendral."));
    pontoImpressaoConfig->monitorKdsHabilitado = v;
    formChanged = true;
}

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

void PontoImpressaoConfigCadastroController::selecionarProdutos(const std::optional<ProdutosSelecionar> &rows) {
    if (!rows) return;
    formChanged = true;
    ProdutosSelecionar novos;
    for (const auto &r : *rows) {
        bool inicial = false;
        for (const auto &s : produtosSelecionadosSalvos_) {
            const auto pontoSalvo = s->produto.pontoImpressao ? s->produto.pontoImpressao->fields.id : std::nullopt;
            const auto pontoAgora = r->produto.pontoImpressao ? r->produto.pontoImpressao->fields.id : std::nullopt;
            if (s->produto.fields.id == r->produto.fields.id && pontoSalvo == pontoAgora) inicial = true;
        }
        novos << std::make_shared<ProdutoSelecionarStore>(r->produto, r->selecionado.value(), inicial);
    }
    produtosSelecionadosAgora = novos;
}

int PontoImpressaoConfigCadastroController::quantidadeProdutosSelecionados() const {
    int n = 0;
    for (const auto &r : produtosSelecionadosAgora.value())
        if (r->selecionado.value()) ++n;
    return n;
}

void PontoImpressaoConfigCadastroController::imprimirTeste() {
    const bool logo = configComprovantes_ ? configComprovantes_->getConfig().habilitadoLogoEmpresa : false;
    comprovanteService_->imprimirTestePontoImpressao(logo, pontoImpressaoConfig->toDto());
}

void PontoImpressaoConfigCadastroController::vincularMonitorKds(const QString &codigo) {
    const PontoImpressaoConfigDto r = service_->vincularMonitorKDS(codigo, pontoImpressaoConfig->toDto());
    pontoImpressaoConfig->monitorKdsIdVinculacao = r.monitorKdsIdVinculacao;
    if (r.fields.dataHoraCriado) notificar(r);
}

void PontoImpressaoConfigCadastroController::desvincularMonitorKds() {
    const auto r = service_->desvincularMonitorKDS(pontoImpressaoConfig->toDto());
    pontoImpressaoConfig->monitorKdsIdVinculacao = std::nullopt;
    if (r) notificar(*r);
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
