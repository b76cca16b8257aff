#include "app/modules/administrativo/config_conta_digital/conta_digital_config_controller.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/shared/database/sqflite_helper.h"

ContaDigitalConfigController::ContaDigitalConfigController(std::shared_ptr<IContaDigitalConfigService> service,
                                                           std::shared_ptr<IPixConfigService> pixService,
                                                           AppController &app)
    : service_(std::move(service)), pixService_(std::move(pixService)), app_(app) {}

void ContaDigitalConfigController::carregar(const ContaDigitalConfigStore &contaDigital, const PixConfigStore &pix) {
    config = std::shared_ptr<ContaDigitalConfigStore>(contaDigital.clone());
    pixConfig = pix.clone();
}

void ContaDigitalConfigController::validar() const {
    const auto &dados = app_.dadosEmpresa.value();
    if (!dados || dados->endereco.incompleto()) throw DadosEmpresaIncompletoException::enderecoIncompleto();
    if (dados->cpfCnpj.value_or(QString()).trimmed().isEmpty()) throw DadosEmpresaIncompletoException::semCpfCnpj();
}

QString ContaDigitalConfigController::registrarAplicativo(const QString &codigo) {
    const QString token = service_->registrarAplicativo(codigo);
    config->token = token;
    if (!token.trimmed().isEmpty()) config->setHabilitado(true);
    return token;
}

QString ContaDigitalConfigController::linkRegistro() const { return app_.contaDigitalPainelUrl(true); }
QString ContaDigitalConfigController::linkPainel() const { return app_.contaDigitalPainelUrl(false); }

bool ContaDigitalConfigController::precisaConfirmarPix() const {
    return config->pixHabilitado.value() && pixConfig->catalogoHabilitado.value();
}

void ContaDigitalConfigController::save() {
    if (config->habilitado.value() && config->catalogoFormasPagamento.value().empty())
        throw AppException(QStringLiteral(
            "Para habilitar o pagamento online, é necessário selecionar ao menos uma forma de pagamento."));
    ContaDigitalConfigDto conta = config->toDto();
    PixConfigDto pix = pixConfig->toDto();
    // Every check first, then both cloud writes, then both rows in one local
    // transaction: the catalogue never ends up offering Pix both ways.
    service_->verificar(conta);
    pixService_->verificar(pix);
    conta = service_->saveOrUpdateCloud(std::move(conta));
    pix = pixService_->saveOrUpdateCloud(std::move(pix));
    auto db = SQFLiteHelper::getDb();
    db->transaction([&](Transaction &txn) {
        conta = service_->saveOrUpdateInTransaction(conta, txn);
        pix = pixService_->saveOrUpdateInTransaction(pix, txn);
    });
    config = std::shared_ptr<ContaDigitalConfigStore>(ContaDigitalConfigStoreFactory::fromDto(conta));
    pixConfig->fromDto(pix);
    formChanged = false;
}
