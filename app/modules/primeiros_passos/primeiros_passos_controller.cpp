#include "app/modules/primeiros_passos/primeiros_passos_controller.h"

#include "app/modules/administrativo/ncm_config/services/ncm_config_service.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/banco_danificado.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/plugins/device_info/device_info_plugin_base.h"
#include "app/shared/utils/rotinas_utils.h"
#include "platform/async/async.h"

#include <QThread>

namespace {

bool lerSincronizando() {
    const auto rows = SQFLiteHelper::getDb()->query(QStringLiteral(
        "SELECT sincronizando FROM base_centralizada WHERE data_hora_deletado IS NULL LIMIT 1"));
    return !rows.isEmpty() && rows.first().value(QStringLiteral("sincronizando")).toInt() == 1;
}

}  // namespace

PrimeirosPassosController::PrimeirosPassosController(Servicos servicos) : s_(std::move(servicos)) {
    if (!s_.limparTemporarios) s_.limparTemporarios = [](const auto &progress) { RotinasUtils::limparArquivosTemporarios(progress); };
    if (!s_.serialHardware) s_.serialHardware = [] { return DeviceInfoPluginBase::instance().serial(); };
    if (!s_.novoSerialAplicativo) s_.novoSerialAplicativo = [] { return generateUuidV1(); };
    if (!s_.sincronizando) s_.sincronizando = lerSincronizando;
    if (!s_.iniciarNcm) {
        s_.iniciarNcm = [appConfig = s_.appConfig, empresa = s_.dadosEmpresa](const QString &) {
            // Off the start: the table is only needed once products are taxed.
            // Through the service, so a company save's newer state is never
            // overwritten; it reads the company's state itself.
            std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), appConfig, empresa)
                ->initializeDataAsync();
        };
    }
    if (!s_.esperar) s_.esperar = [](int ms) { QThread::msleep(ulong(ms)); };
}

void PrimeirosPassosController::setStatus(const std::function<void(const QString &)> &progress, const QString &text) {
    if (progress) progress(text);
    else status = text;
}

bool PrimeirosPassosController::load(const std::function<void(const QString &)> &progress) {
    s_.limparTemporarios([&](const QString &text) { setStatus(progress, text); });
    setStatus(progress, QStringLiteral("Carregando dados..."));
    dadosEmpresa_ = s_.dadosEmpresa->getFirst();
    appConfig_ = s_.appConfig->getFirst();
    if (!appConfig_) throw AppException(QStringLiteral("Configuração do aplicativo não encontrada."));
    baseCentralizada_ = s_.baseCentralizada->getFirst();
    if (!baseCentralizada_) throw AppException(QStringLiteral("Configuração da sincronização não encontrada."));
    sincronizando_ = s_.sincronizando();

    // A database moved to another computer gets a new installation identity,
    // so that the cloud registers this device again.
    const QString serial = s_.serialHardware();
    if (appConfig_->serialHardware != serial) {
        appConfig_->serialAplicativo = s_.novoSerialAplicativo();
        appConfig_->serialHardware = serial;
        appConfig_->migracaoSerialRealizada = false;
        appConfig_ = s_.appConfig->saveOrUpdate(*appConfig_);
        if (s_.serialAplicativoNovo) s_.serialAplicativoNovo(appConfig_->serialAplicativo);
    }

    if (dadosEmpresa_) {
        const auto &cidade = dadosEmpresa_->endereco.cidade;
        if (cidade && cidade->siglaEstado) s_.iniciarNcm(*cidade->siglaEstado);
    }
    return true;
}

void PrimeirosPassosController::retornarSincronizacaoInicial(LoadingDialogController &dialog) {
    s_.esperar(2000);
    if (!s_.sincronizacaoInicial || !baseCentralizada_) return;
    s_.sincronizacaoInicial(dialog, *baseCentralizada_);
}

void PrimeirosPassosController::recarregarDadosEmpresa() { dadosEmpresa_ = s_.dadosEmpresa->getFirst(); }

bool PrimeirosPassosController::possuiOperadorCadastrado() const { return !s_.operador->getAll().empty(); }

PrimeiraTela PrimeirosPassosController::primeiraTela() const {
    if (!dadosEmpresa_) return PrimeiraTela::apresentacaoAplicativo;
    return possuiOperadorCadastrado() ? PrimeiraTela::login : PrimeiraTela::dashboard;
}

ErroInicializacao PrimeirosPassosController::tratarErro(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const DatabaseException &e) {
        // A damaged file (its pages or its header) is offered the repair.
        if (banco_danificado::ehDanificado(e.extendedCode())) {
            ErroDbCorrompidoException wrapped(e);
            return {std::make_exception_ptr(wrapped), exceptionText(wrapped), erro};
        }
        return {erro, exceptionText(e), nullptr};
    } catch (const std::exception &e) {
        return {erro, exceptionText(e), nullptr};
    } catch (...) {
        return {erro, QStringLiteral("Erro desconhecido"), nullptr};
    }
}

QString PrimeirosPassosController::toString() const { return QStringLiteral("status: %1").arg(status.value()); }
