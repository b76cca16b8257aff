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
    const QString token = tokenDaAtivacao(codigo);
    aplicarToken(token);
    return token;
}

QString ContaDigitalConfigController::tokenDaAtivacao(const QString &codigo) const {
    return service_->registrarAplicativo(codigo);
}

void ContaDigitalConfigController::aplicarToken(const QString &token) {
    config->token = token;
    if (!token.trimmed().isEmpty()) config->setHabilitado(true);
}

QString ContaDigitalConfigController::linkRegistro() const { return app_.contaDigitalPainelUrl(true); }
QString ContaDigitalConfigController::linkPainel() const { return app_.contaDigitalPainelUrl(false); }

bool ContaDigitalConfigController::precisaConfirmarPix() const {
    return config->pixHabilitado.value() && pixConfig->catalogoHabilitado.value();
}

void ContaDigitalConfigController::save() { aplicarGravacao(gravar(prepararGravacao())); }

ContaDigitalConfigController::Gravacao ContaDigitalConfigController::prepararGravacao() const {
    if (config->habilitado.value() && config->catalogoFormasPagamento.value().empty())
        throw AppException(QStringLiteral(
            "Para habilitar o pagamento online, é necessário selecionar ao menos uma forma de pagamento."));
    Gravacao g{config->toDto(), pixConfig->toDto()};
    // Every check first, then both cloud writes, then both rows in one local
    // transaction: the catalogue never ends up offering Pix both ways.
    service_->verificar(g.conta);
    pixService_->verificar(g.pix);
    return g;
}

ContaDigitalConfigController::Gravacao ContaDigitalConfigController::gravar(Gravacao g) const {
    g.conta = service_->saveOrUpdateCloud(std::move(g.conta));
    g.pix = pixService_->saveOrUpdateCloud(std::move(g.pix));
    auto db = SQFLiteHelper::getDb();
    db->transaction([&](Transaction &txn) {
        g.conta = service_->saveOrUpdateInTransaction(g.conta, txn);
        g.pix = pixService_->saveOrUpdateInTransaction(g.pix, txn);
    });
    return g;
}

void ContaDigitalConfigController::aplicarGravacao(const Gravacao &g) {
    config = std::shared_ptr<ContaDigitalConfigStore>(ContaDigitalConfigStoreFactory::fromDto(g.conta));
    pixConfig->fromDto(g.pix);
    formChanged = false;
}
