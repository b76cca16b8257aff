#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/pages/dados_empresa_controller.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/routing/routing.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/modular/modular.h"
#include "platform/observable/observable.h"

#include <QSet>

NfeConfigController::NfeConfigController(std::shared_ptr<INfeConfigService> nfeConfigService,
                                         std::shared_ptr<INotaFiscalService> notaFiscalService,
                                         std::shared_ptr<IDispositivoSerieNfceService> dispositivoService,
                                         AppController &app, std::shared_ptr<IDadosEmpresaService> dadosEmpresaService,
                                         std::shared_ptr<IInstituicaoFinanceiraPosService> instituicaoFinanceiraService,
                                         std::shared_ptr<IAutorizacaoObterXmlService> autorizacaoObterXmlService)
    : nfeConfigStore(std::make_shared<NfeConfigStore>()),
      nfeConfigService_(std::move(nfeConfigService)),
      notaFiscalService_(std::move(notaFiscalService)),
      dispositivoService_(std::move(dispositivoService)),
      app_(app),
      dadosEmpresaService_(std::move(dadosEmpresaService)),
      instituicaoFinanceiraService_(std::move(instituicaoFinanceiraService)),
      autorizacaoObterXmlService_(std::move(autorizacaoObterXmlService)) {
    navegacao_.abrirDadosEmpresaPrimeirosPassos = [] {
        DadosEmpresaArgsPage args;
        args.primeirosPassos = true;
        args.focarTelefone = false;
        modular::Modular::to().push(route().module(QStringLiteral("dados_empresa")).to(), QVariant::fromValue(args));
    };
    certificadoApi_ = [](const DadosEmpresaDto &) { return std::make_shared<CertificadoDigitalApiService>(); };
}

bool NfeConfigController::syncOn() const { return app_.baseCentralizada.ativada.value(); }

QString NfeConfigController::ufEmpresa() const {
    if (!dadosEmpresa_ || !dadosEmpresa_->endereco.cidade) return {};
    return dadosEmpresa_->endereco.cidade->siglaEstado.value_or(QString()).toUpper();
}

bool NfeConfigController::podeEmitirEmContingenciaNoEstado() const { return ufEmpresa() != QLatin1String("CE"); }

void NfeConfigController::load() {
    isLoadingProp = true;
    try {
        if (auto cfg = nfeConfigService_->getFirst()) nfeConfigStore->fromDto(cfg);
        ListaInstituicoes insts;
        for (const auto &d : instituicaoFinanceiraService_->getAll()) insts << InstituicaoFinanceiraStoreFactory::fromDto(d);
        instituicoesFinanceiras = insts;
        ListaAutorizadas auts;
        for (const auto &d : autorizacaoObterXmlService_->getAll()) auts << AutorizacaoObterXmlStoreFactory::fromDto(d);
        instituicoesAutorizadas = auts;
        if (onConfigCarregada) onConfigCarregada(*nfeConfigStore);
        if (syncOn()) {
            seriesNfceEmUso = dispositivoService_->getSeriesNfceUtilizadas();
            dispositivoAtual = dispositivoService_->getByIdDispositivo(app_.baseCentralizada.idDispositivo.value());
            if (nfeConfigStore->serieNfce.value() && dispositivoAtual)
                dispositivoAtual->numeroSerieNfce = nfeConfigStore->serieNfce.value();
        }
        dadosEmpresa_ = dadosEmpresaService_ ? dadosEmpresaService_->getFirst() : std::nullopt;
        if (ufEmpresa() == QLatin1String("GO") && !nfeConfigService_->getFirst()) {
            nfeConfigStore->setInformacoesPosHabilitado(true);
            nfeConfigStore->setObrigatorioInformarBandeiraCartao(true);
        }
    } catch (...) {
        isLoadingProp = false;
        throw;
    }
    isLoadingProp = false;
}

void NfeConfigController::validate() const {
    const NfeConfigStore &s = *nfeConfigStore;
    if (s.isNfcHabilitada.value() == true && s.informacoesPosHabilitado.value() &&
        s.obrigatorioInformarInstituicaoFinanceira.value() == true && instituicoesFinanceiras.value().isEmpty())
        throw AppException(QStringLiteral(
            "É necessário cadastrar pelo menos uma instituição financeira para obrigar o preenchimento deste campo."));
}

namespace {

QString digitos(const std::optional<QString> &t) {
    QString d;
    for (const QChar c : t.value_or(QString()))
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

void NfeConfigController::salvar(bool irParaProximaEtapa) { gravacao(irParaProximaEtapa).executarAqui(); }

GravacaoEmEtapas NfeConfigController::gravacao(bool irParaProximaEtapa) {
    validate();
    auto concluir = [this, irParaProximaEtapa] {
        formChanged = false;
        if (irParaProximaEtapa) proximaEtapa();
        else if (navegacao_.fechar) navegacao_.fechar();
    };
    const bool nfcHabilitada = nfeConfigStore->isNfcHabilitada.value() == true;
    const bool grava = nfcHabilitada || nfeConfigService_->getFirst().has_value();
    if (!grava) return {[] {}, concluir};
    if (!podeEmitirEmContingenciaNoEstado()) nfeConfigStore->setTipoEmissaoNfce();

    struct Estado {
        NfeConfigDto config;
        std::vector<AutorizacaoObterXmlDto> autorizadas;
        std::vector<InstituicaoFinanceiraPosDto> instituicoes;
        std::optional<DispositivoSerieNfceDto> dispositivo;
        std::optional<NfeConfigDto> gravado;
        bool localFalhou = false;
    };
    auto e = std::make_shared<Estado>();
    // Local checks first: nothing reaches the cloud for a save that the
    // database would refuse.
    e->config = nfeConfigStore->toDto();
    nfeConfigService_->validar(e->config);
    if (autorizadasAlteradas) {
        QSet<QString> vistos;
        int vivos = 0;
        for (const auto &a : instituicoesAutorizadas.value()) {
            const QString d = digitos(a->cpfCnpj.value());
            if (vistos.contains(d)) throw AppException(QStringLiteral("CPF/CNPJ já cadastrado."));
            vistos.insert(d);
            ++vivos;
        }
        if (vivos > kMaximoAutorizadas)
            throw AppException(mensagemMaximoAutorizadas());
        for (const auto &a : instituicoesAutorizadasDeletada.value()) e->autorizadas.push_back(a->toDto());
        for (const auto &a : instituicoesAutorizadas.value()) e->autorizadas.push_back(a->toDto());
    }
    if (instituicoesAlteradas) {
        for (const auto &i : instituicoesFinanceirasDeletada.value()) e->instituicoes.push_back(i->toDto());
        for (const auto &i : instituicoesFinanceiras.value()) e->instituicoes.push_back(i->toDto());
    }
    if (syncOn() && dispositivoAtual) {
        e->dispositivo = dispositivoAtual;
        e->dispositivo->numeroSerieNfce = nfeConfigStore->serieNfce.value();
    }

    GravacaoEmEtapas g;
    g.naRede = [e, dispositivos = dispositivoService_, configs = nfeConfigService_,
                instituicoes = instituicaoFinanceiraService_, autorizacoes = autorizacaoObterXmlService_] {
        // Cloud writes, each before any local transaction opens.
        if (e->dispositivo) e->dispositivo = dispositivos->saveOrUpdateCloud(*e->dispositivo);
        e->config = configs->saveOrUpdateCloud(std::move(e->config));
        for (auto &i : e->instituicoes) i = instituicoes->saveOrUpdateCloud(std::move(i));
        for (auto &a : e->autorizadas) a = autorizacoes->saveOrUpdateCloud(std::move(a));

        // Then every local write in one transaction.
        NfeConfigDto gravado;
        try {
            auto db = SQFLiteHelper::getDb();
            db->transaction([&](Transaction &txn) {
                if (e->dispositivo) dispositivos->saveOrUpdateInTransaction(*e->dispositivo, txn);
                gravado = configs->saveOrUpdateInTransaction(e->config, txn);
                for (const auto &i : e->instituicoes) instituicoes->saveOrUpdateInTransaction(i, txn);
                for (const auto &a : e->autorizadas) autorizacoes->saveOrUpdateInTransaction(a, txn);
            });
        } catch (...) {
            e->localFalhou = true;
            throw;
        }
        e->gravado = std::move(gravado);
    };
    g.depois = [this, e, concluir] {
        if (e->localFalhou) nfeConfigService_->concluirGravacao(false);
        if (!e->gravado) return;
        nfeConfigService_->concluirGravacao(true);
        if (e->dispositivo) dispositivoAtual = e->dispositivo;
        nfeConfigStore->fromDto(*e->gravado);
        concluir();
    };
    return g;
}

void NfeConfigController::proximaEtapa() {
    const auto cert = nfeConfigStore->certificadoDigital.value();
    const bool semArquivo = !cert || !cert->arquivo.value();
    if (syncOn() && (nfeConfigStore->isNfcHabilitada.value() != true || semArquivo)) {
        if (auto cfg = app_.config.appConfig()) {
            cfg->hideConfigNotaFiscal = true;
            app_.updateConfig(*cfg);
        }
    }
    if (navegacao_.abrirDadosEmpresaPrimeirosPassos) navegacao_.abrirDadosEmpresaPrimeirosPassos();
}

bool NfeConfigController::verificarNumerosSerieNFCe(QWidget *context) {
    const auto serie = nfeConfigStore->serieNfce.value();
    if (nfeConfigStore->isNfcHabilitada.value() != true || !syncOn() || !serie || !seriesNfceEmUso.contains(*serie))
        return true;
    if (dispositivoAtual && dispositivoAtual->numeroSerieNfce == serie) return true;
    QStringList nomes;
    for (const auto &d : dispositivoService_->getBySerieNfce(*serie)) {
        if (dispositivoAtual && d.id == dispositivoAtual->id) continue;
        nomes << QLatin1Char('"') + d.nome.value_or(QString()) + QLatin1Char('"');
    }
    if (nomes.isEmpty()) return true;
    const QString mensagem = QStringLiteral("Série está configurada para ") +
                             (nomes.size() == 1 ? QStringLiteral("o dispositivo ") : QStringLiteral("os dispositivos ")) +
                             nomes.join(QStringLiteral(", ")) +
                             QStringLiteral(".\nDeseja utilizar esta série também?\n\n* Poderão ocorrer erros de "
                                            "duplicidade ao transmitir a nota.");
    return ConfirmDialog::confirm(context, QStringLiteral("Série NFC-e em utilização"), mensagem,
                                  QStringLiteral("CONFIRMAR"), QStringLiteral("CANCELAR"));
}

int NfeConfigController::getUltimoNumeroNfe(int serie) const {
    return notaFiscalService_ ? notaFiscalService_->getUltimoNumeroBySerieModelo(serie, EnumModelo::NFe) : 0;
}

int NfeConfigController::getUltimoNumeroNfce(int serie) const {
    return notaFiscalService_ ? notaFiscalService_->getUltimoNumeroBySerieModelo(serie, EnumModelo::NFCe) : 0;
}

void NfeConfigController::setNfceHabilitada(std::optional<bool> value) {
    const auto atual = nfeConfigStore->isNfcHabilitada.value();
    if (!atual) nfeConfigStore->isNfcHabilitada = std::optional<bool>(false);
    else nfeConfigStore->isNfcHabilitada = std::optional<bool>(value.value_or(!*atual));
}

void NfeConfigController::setCertificado(const ostrel::Certificate &c) {
    auto cert = nfeConfigStore->certificadoDigital.value();
    if (!cert) return;
    observable::Action batch;
    cert->setSujeito(c.subject());
    cert->setArquivo(c.certificadoDigitalArquivo());
    cert->setSenha(c.password());
    std::optional<QDateTime> vence;
    if (c.expirationTime()) {
        QDateTime d = QDateTime::fromString(*c.expirationTime(), Qt::ISODateWithMs);
        if (!d.isValid()) d = QDateTime::fromString(*c.expirationTime(), Qt::ISODate);
        if (d.isValid()) vence = d;
    }
    cert->setVencimento(vence);
}

std::shared_ptr<ICertificadoDigitalApiService> NfeConfigController::certificadoApi() const {
    if (!dadosEmpresa_ || !certificadoApi_) return nullptr;
    return certificadoApi_(*dadosEmpresa_);
}

std::optional<NfeConfigController::BuscaCertificado> NfeConfigController::buscaCertificado() const {
    auto api = certificadoApi();
    if (!api) return std::nullopt;
    return BuscaCertificado{std::move(api), *dadosEmpresa_};
}

std::optional<QString> NfeConfigController::BuscaCertificado::uuidUltimo() const {
    const auto l = api->latest(empresa);
    if (!l) return std::nullopt;
    return l->uuid;
}

std::optional<CertificadoDigitalApiContract> NfeConfigController::BuscaCertificado::ultimo() const {
    const auto l = api->latest(empresa);
    if (!l) return std::nullopt;
    return api->get(empresa, l->id);
}

bool NfeConfigController::certificadoNovo(const std::optional<QString> &uuidUltimo) const {
    return uuidUltimo && nfeConfigStore->uuidCertificadoDigital != uuidUltimo;
}

void NfeConfigController::aplicarCertificadoDigital(const CertificadoDigitalApiContract &c) {
    observable::Action batch;
    if (auto cert = nfeConfigStore->certificadoDigital.value()) {
        cert->setArquivo(c.certificadoDigital);
        cert->setSenha(c.senha);
        cert->setSujeito(c.nome);
        cert->setVencimento(c.vencimento);
    }
    nfeConfigStore->uuidCertificadoDigital = c.uuid;
    if (c.idCsc) nfeConfigStore->setIdCsc(c.idCsc);
    if (c.csc) nfeConfigStore->setCsc(c.csc);
}

void NfeConfigController::marcarAlterado() { formChanged = true; }

QString NfeConfigController::mensagemMaximoAutorizadas() {
    return QStringLiteral("É permitido autorizar no máximo %1 CPF/CNPJ a obter o XML.").arg(kMaximoAutorizadas);
}

void NfeConfigController::adicionarInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i) {
    auto l = instituicoesFinanceiras.value();
    l << i;
    instituicoesFinanceiras = l;
    if (i->padrao.value()) definirInstituicaoFinanceiraPadrao(i);
    formChanged = true;
    instituicoesAlteradas = true;
}

void NfeConfigController::alterarInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i) {
    auto l = instituicoesFinanceiras.value();
    for (auto &x : l) {
        if (x->base.id != i->base.id) continue;
        x->nome = i->nome.value();
        x->cnpj = i->cnpj.value();
        x->padrao = i->padrao.value();
        if (i->padrao.value()) definirInstituicaoFinanceiraPadrao(i);
        instituicoesFinanceiras = ListaInstituicoes();
        instituicoesFinanceiras = l;
        formChanged = true;
        instituicoesAlteradas = true;
        return;
    }
}

void NfeConfigController::definirInstituicaoFinanceiraPadrao(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i) {
    for (const auto &x : instituicoesFinanceirasDeletada.value()) x->padrao = x->base.id == i->base.id;
    for (const auto &x : instituicoesFinanceiras.value()) x->padrao = x->base.id == i->base.id;
}

void NfeConfigController::removerInstituicaoFinanceira(const std::shared_ptr<InstituicaoFinanceiraPosStore> &i) {
    if (i->base.dataHoraCriado) {
        i->base.dataHoraDeletado = QDateTime::currentDateTime();
        auto d = instituicoesFinanceirasDeletada.value();
        d << i;
        instituicoesFinanceirasDeletada = d;
    }
    auto l = instituicoesFinanceiras.value();
    l.removeIf([&](const auto &x) { return x == i || x->base.id == i->base.id; });
    instituicoesFinanceiras = l;
    formChanged = true;
    instituicoesAlteradas = true;
}

void NfeConfigController::adicionarCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a) {
    auto l = instituicoesAutorizadas.value();
    // The note's schema takes at most ten autXML groups: an eleventh entry
    // would make every note invalid.
    if (l.size() >= kMaximoAutorizadas) throw AppException(mensagemMaximoAutorizadas());
    l << a;
    instituicoesAutorizadas = l;
    formChanged = true;
    autorizadasAlteradas = true;
}

void NfeConfigController::alterarCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a) {
    auto l = instituicoesAutorizadas.value();
    for (auto &x : l) {
        if (x->base.id != a->base.id) continue;
        x->cpfCnpj = a->cpfCnpj.value();
        instituicoesAutorizadas = ListaAutorizadas();
        instituicoesAutorizadas = l;
        formChanged = true;
        autorizadasAlteradas = true;
        return;
    }
}

void NfeConfigController::removerCpfCnpjAutorizadoObterXml(const std::shared_ptr<AutorizacaoObterXmlStore> &a) {
    if (a->base.dataHoraCriado) {
        a->base.dataHoraDeletado = QDateTime::currentDateTime();
        auto d = instituicoesAutorizadasDeletada.value();
        d << a;
        instituicoesAutorizadasDeletada = d;
    }
    auto l = instituicoesAutorizadas.value();
    l.removeIf([&](const auto &x) { return x == a || x->base.id == a->base.id; });
    instituicoesAutorizadas = l;
    formChanged = true;
    autorizadasAlteradas = true;
}

QString NfeConfigController::toString() const {
    return observable::Describe(QStringLiteral("NfeConfigController"))
        .field(QStringLiteral("isLoading"), isLoadingProp.value())
        .field(QStringLiteral("nfeConfigStore"), nfeConfigStore)
        .field(QStringLiteral("instituicoesFinanceiras"), instituicoesFinanceiras.value())
        .field(QStringLiteral("instituicoesFinanceirasDeletada"), instituicoesFinanceirasDeletada.value())
        .field(QStringLiteral("instituicoesAutorizadas"), instituicoesAutorizadas.value())
        .field(QStringLiteral("instituicoesAutorizadasDeletada"), instituicoesAutorizadasDeletada.value())
        .field(QStringLiteral("formChanged"), formChanged)
        .field(QStringLiteral("isPOS"), isPOS())
        .text();
}
