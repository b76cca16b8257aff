/*
 * Links this installation to a company in the cloud, moves the first full copy of the data down or
 * up, and then keeps the periodic sync running. Registering or finding the device ends with an
 * identity row saved locally and mirrored in the application state; the initial load reads that
 * row's cargaInicial to choose between download and upload, and its sincronizando to tell a
 * resumed load from a new one. Both directions take a restore point before moving entity data,
 * write their final flags in one local transaction and start the timer last. Several cloud
 * questions are answered by status, so the no-content and not-found exceptions are often results
 * here, not errors.
 */
#include "app/modules/administrativo/base_centralizada/services/base_centralizada_service.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/sincronizacao/stores/sincronizacao_store.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/deixados_de_fora.h"
#include "app/modules/app_config/repositories/app_config_repository_local.h"
#include "app/shared/api/api.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/plugins/plugin_manager.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "libs/kordan/src/utils/jwt_utils.h"
#include "platform/async/async.h"
#include "platform/async/na_ui.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QThread>

namespace {

using Json = nlohmann::ordered_json;

// toStdString gives UTF-8, the encoding nlohmann needs to serialize a string.
std::string str(const QString &s) { return s.toStdString(); }

// Follows the keys one object at a time. A missing key, a step into something that is not an
// object, or a final value such as null, a boolean or a fraction all give an empty string, so
// callers test isEmpty() instead of catching. Integers become decimal text: an id sent as 42 or as
// "42" reads "42" either way.
QString textoJson(const Json &j, std::initializer_list<const char *> caminho) {
    const Json *at = &j;
    for (const char *k : caminho) {
        if (!at->is_object()) return {};
        auto it = at->find(k);
        if (it == at->end()) return {};
        at = &*it;
    }
    if (at->is_string()) return QString::fromStdString(at->get<std::string>());
    if (at->is_number_integer()) return QString::number(at->get<long long>());
    return {};
}

// The device's number and id in an answer of the cloud base.
DispositivoCloud lerDispositivo(const Json &j) {
    DispositivoCloud d;
    d.id = textoJson(j, {"id"});
    auto codigo = j.is_object() ? j.find("codigo") : j.end();
    // The range is tested on the 64-bit value, so the cast to int below cannot overflow: 1 and
    // 999999 pass, 0 and 1000000 throw. An empty id throws as well, so a DispositivoCloud returned
    // from here carries both parts.
    if (d.id.isEmpty() || codigo == j.end() || !codigo->is_number_integer() || codigo->get<long long>() < 1 ||
        codigo->get<long long>() > 999999)
        throw AppException(QStringLiteral("Resposta inválida da nuvem ao cadastrar o dispositivo."));
    d.codigo = static_cast<int>(codigo->get<long long>());
    return d;
}

QString comPrefixo(const QString &prefixo, const std::exception &e) { return prefixo + exceptionText(e); }

}  // namespace

// The four members filled here may be left null by the caller. The others stay as given: appConfig
// and dadosEmpresa are tested where start_sync and the registration read them, and
// verificarServicosDisponiveis tests sincronizacao before a load uses it.
BaseCentralizadaService::BaseCentralizadaService(Dependencias dependencias) : d_(std::move(dependencias)) {
    if (!d_.repository) d_.repository = std::make_shared<BaseCentralizadaRepositoryLocal>();
    if (!d_.fechamentoCaixa) d_.fechamentoCaixa = std::make_shared<FechamentoCaixaRepositoryLocal>();
    // Looked up at each call, not once, so it can give null when no application state is bound;
    // the users of d_.app() test for that.
    if (!d_.app) d_.app = [] { return modular::Modular::tryGet<AppController>(); };
    if (!d_.serialHardware) d_.serialHardware = [] { return PluginManager::getInstance().deviceInfo.serial(); };
}

QString BaseCentralizadaService::info(const Json &deviceInfo, const char *key) { return textoJson(deviceInfo, {key}); }

QString BaseCentralizadaService::nomeDispositivo(int codigo) {
    // Two is a minimum width, not a limit: code 123 gives "Dispositivo 123".
    return QStringLiteral("Dispositivo ") + QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0'));
}

void BaseCentralizadaService::naUi(const std::function<void()> &f) { async::naUi(f); }

// Callers save the record first and call this afterwards, so the application state does not show
// an identity or a flag that the local base failed to store. Capturing by reference is fine
// because naUi waits for the function to finish.
void BaseCentralizadaService::atualizarEstado(const BaseCentralizadaDto &record) {
    naUi([&] {
        if (auto app = d_.app()) app->setBaseCentralizada(record);
    });
}

// With no row yet the result is a new record that exists only in memory; it has to go through
// saveOrUpdate, which inserts it, before updateInTransaction can find it.
BaseCentralizadaDto BaseCentralizadaService::registroAtual() const {
    return d_.repository->getFirst().value_or(BaseCentralizadaFactory::newDto());
}

std::optional<BaseCentralizadaDto> BaseCentralizadaService::getFirst() const { return d_.repository->getFirst(); }

BaseCentralizadaDto BaseCentralizadaService::saveOrUpdate(BaseCentralizadaDto record) {
    // Local only: the sync state is this device's own.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        // A creation date alone does not prove that the row is still there, since the tables may
        // have been emptied or restored since the record was read; the id is looked up too, and a
        // record without its row is inserted. An insert sets the id on this copy, so callers must
        // go on with the returned record, not with the one they passed.
        if (record.fields.dataHoraCriado && d_.repository->dataExists(record.fields.id, &txn))
            d_.repository->updateInTransaction(record, txn);
        else
            record.fields.id = d_.repository->saveInTransaction(record, txn);
    });
    return record;
}

// The registrations and the initial load call this before anything else, which is what makes the
// message's promise that nothing was changed true. It also ensures that sincronizacao is not null
// for the rest of the load.
void BaseCentralizadaService::verificarServicosDisponiveis() const {
    if (!d_.sincronizacao) throw AppException(QStringLiteral("Sincronização com a nuvem indisponível."));
    const QStringList faltam = d_.sincronizacao->entidadesSemServico();
    if (faltam.isEmpty()) return;
    // At most five names are listed: with 7 missing the text says 7, shows five and ends in ",
    // ..."; with 3 it shows all three and no dots.
    throw AppException(QStringLiteral(
                           "A sincronização com a nuvem ainda não está disponível nesta versão do sistema: %1 tipos de "
                           "dados ainda não são sincronizados (%2). Nada foi alterado.")
                           .arg(faltam.size())
                           .arg(faltam.mid(0, 5).join(QStringLiteral(", ")) + (faltam.size() > 5 ? QStringLiteral(", ...") : QString())));
}

// ---- registration ------------------------------------------------------------------

bool BaseCentralizadaService::empresaCadastrada(const QString &cpfCnpj) {
    if (cpfCnpj.trimmed().isEmpty())
        throw AppException(QStringLiteral("O campo CPF/CNPJ é obrigatório para ativar a sincronização com a nuvem."));
    // The status carries the answer: no content means the company is registered. Other failures go
    // up to the caller, so a lost connection is not read as "not registered".
    try {
        BaseCentralizadaApi::get(QStringLiteral("empresas/cpfCnpj/") + Api::encodeSegment(cpfCnpj.trimmed()));
        return false;  // an answer with content: not this company
    } catch (const NoContentException &) {
        return true;
    } catch (const NotFoundException &) {
        return false;
    }
}

// The ids are read from the token's own payload, so one request is enough. The token is asked for
// with the unregistered-device id because this runs before the device has one from the cloud. An
// empty company id stops the process; an empty user id does not.
IdsCloud BaseCentralizadaService::buscarIdsCloud() {
    const JwtUtils jwt(BaseCentralizadaApi::gerarToken(BaseCentralizadaDto::idDispositivoNaoRegistrado()));
    IdsCloud ids{textoJson(jwt.payload(), {"nameid"}), textoJson(jwt.payload(), {"unique_name"})};
    if (ids.idEmpresa.isEmpty()) throw AppException(QStringLiteral("Empresa não encontrada na nuvem."));
    return ids;
}

// The result becomes record.cargaInicial and so sets the direction of the initial load: true
// downloads, false uploads. A field that is missing or not boolean counts as false, while other
// request failures are passed on, so that an error does not turn into an upload.
bool BaseCentralizadaService::verificarCargaInicialRealizada(const QString &idEmpresa) {
    try {
        const Json j = BaseCentralizadaApi::get(QStringLiteral("empresas/") + Api::encodeSegment(idEmpresa));
        auto carga = j.find("cargaInicial");
        return carga != j.end() && carga->is_boolean() && carga->get<bool>();
    } catch (const NotFoundException &) {
        return false;
    } catch (const NoContentException &) {
        return false;
    }
}

BaseCentralizadaDto BaseCentralizadaService::cadastrarBaseCentralizada(const Json &deviceInfo) {
    verificarServicosDisponiveis();
    BaseCentralizadaDto record = registroAtual();
    // The local company data is checked before the request, so an incomplete register fails with
    // nothing created in the cloud.
    const auto empresa = d_.dadosEmpresa ? d_.dadosEmpresa->getFirst() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Dados da empresa não cadastrado."));
    const QString cpfCnpj = empresa->cpfCnpj.value_or(QString()).trimmed();
    if (cpfCnpj.isEmpty()) throw AppException(QStringLiteral("CPF/CNPJ não cadastrado nos dados da empresa."));
    // The cloud password comes from the CPF/CNPJ each time; it is never stored.
    const QString senha = Encrypt::encrypt(cpfCnpj);
    Json body = Json::object();
    // The company id kept locally is the one read from the answer below, not this value.
    body["idEmpresa"] = str(generateUuidV1());
    body["nome"] = str(empresa->nome.value_or(QString()));
    body["cpfCnpj"] = str(cpfCnpj);
    body["email"] = str(empresa->email.value_or(QString()));
    body["dispositivoNome"] = str(empresa->nome.value_or(QString()));
    body["dispositivoMarca"] = str(info(deviceInfo, "manufacturer"));
    body["dispositivoModelo"] = str(info(deviceInfo, "accessFrom"));
    body["dispositivoSO"] = str(info(deviceInfo, "operationalSystemVersion"));
    body["dispositivoSerial"] = str(info(deviceInfo, "serial"));
    body["senha"] = str(senha);
    body["senhaConfirmacao"] = str(senha);
    const Json answer = BaseCentralizadaApi::post(QStringLiteral("empresas"), body);

    // A missing "dispositivo" becomes an empty object, which lerDispositivo rejects. This check
    // and the one on the company id come before saveOrUpdate, so an incomplete answer leaves the
    // local row as it was.
    const DispositivoCloud dispositivo = lerDispositivo(answer.value("dispositivo", Json::object()));
    record.idDispositivo = dispositivo.id;
    record.codigoDispositivo = dispositivo.codigo;
    record.idUsuario = textoJson(answer, {"usuario", "id"});
    record.idEmpresa = textoJson(answer, {"empresa", "id"});
    if (record.idEmpresa->isEmpty()) throw AppException(QStringLiteral("Resposta inválida da nuvem ao cadastrar a empresa."));
    record.ultimoIdSincronizado = 0;
    const QString token = textoJson(answer, {"auth", "accessToken"});
    // Set before ativarEmpresa, so that the request there can use it. An answer without a token
    // leaves the current one in place.
    if (!token.isEmpty()) BaseCentralizadaApi::setBearerToken(token);

    record = saveOrUpdate(record);
    atualizarEstado(record);
    // Comes after the save: if the activation fails the caller gets the exception, but the
    // identity the cloud has just given is already stored.
    ativarEmpresa(*record.idEmpresa);
    return record;
}

// Links this device to a company that is already registered. Nothing is saved until the token, the
// device and the initial-load state have all been obtained, so a failure in any request leaves the
// stored row unchanged.
BaseCentralizadaDto BaseCentralizadaService::buscarCadastroNoCloud(const Json &deviceInfo) {
    verificarServicosDisponiveis();
    BaseCentralizadaDto record = registroAtual();
    const IdsCloud ids = buscarIdsCloud();
    record.idEmpresa = ids.idEmpresa;
    record.idUsuario = ids.idUsuario;
    record.idDispositivo = BaseCentralizadaDto::idDispositivoNaoRegistrado();
    const DispositivoCloud dispositivo = tratarCadastroDispositivoCloud(deviceInfo, ids.idEmpresa);
    record.codigoDispositivo = dispositivo.codigo;
    record.idDispositivo = dispositivo.id;
    record.cargaInicial = verificarCargaInicialRealizada(ids.idEmpresa);
    record = saveOrUpdate(record);
    atualizarEstado(record);
    return record;
}

void BaseCentralizadaService::ativarEmpresa(const QString &idEmpresa) {
    BaseCentralizadaApi::post(QStringLiteral("empresas/") + Api::encodeSegment(idEmpresa) + QStringLiteral("/ativar"));
}

DispositivoCloud BaseCentralizadaService::tratarCadastroDispositivoCloud(const Json &deviceInfo, const QString &idEmpresa) {
    const QString hardware = d_.serialHardware ? d_.serialHardware().trimmed() : QString();
    // "Unidentified" counts as no serial; looking it up would make every device that reports it
    // share one cloud registration.
    if (!hardware.isEmpty() && hardware != QLatin1String("Unidentified")) {
        if (auto encontrado = carregarDadosDevicePeloSerial(hardware)) {
            // The match was by hardware serial, so the cloud's entry may hold older device data;
            // this sends the current data, the application serial included. The second lookup
            // matches by that application serial and skips the update.
            atualizarDispositivo(encontrado->id, deviceInfo);
            return *encontrado;
        }
    }
    const QString serial = info(deviceInfo, "serial").trimmed();
    if (!serial.isEmpty()) {
        if (auto encontrado = carregarDadosDevicePeloSerial(serial)) return *encontrado;
    }
    return cadastrarDispositivo(idEmpresa, deviceInfo);
}

// No content and not found both mean an unknown serial. Other errors must go through: taken for
// "unknown", they would lead tratarCadastroDispositivoCloud to register the same device again.
std::optional<DispositivoCloud> BaseCentralizadaService::carregarDadosDevicePeloSerial(const QString &serial) {
    try {
        return lerDispositivo(BaseCentralizadaApi::get(QStringLiteral("dispositivos/serial/") + Api::encodeSegment(serial)));
    } catch (const NoContentException &) {
        return std::nullopt;
    } catch (const NotFoundException &) {
        return std::nullopt;
    }
}

DispositivoCloud BaseCentralizadaService::cadastrarDispositivo(const QString &idEmpresa, const Json &deviceInfo) {
    Json body = Json::object();
    body["nome"] = str(info(deviceInfo, "accessFrom"));
    body["marca"] = str(info(deviceInfo, "manufacturer"));
    body["modelo"] = str(info(deviceInfo, "accessFrom"));
    body["so"] = str(info(deviceInfo, "operationalSystem"));
    body["serial"] = str(info(deviceInfo, "serial"));
    body["idEmpresa"] = str(idEmpresa);
    // The number and the id come from the cloud's answer; nothing here chooses them.
    return lerDispositivo(BaseCentralizadaApi::post(QStringLiteral("dispositivos"), body));
}

void BaseCentralizadaService::atualizarDispositivo(const QString &idDispositivo, const Json &deviceInfo) {
    Json body = Json::object();
    body["id"] = str(idDispositivo);
    body["nome"] = str(info(deviceInfo, "accessFrom"));
    body["marca"] = str(info(deviceInfo, "manufacturer"));
    body["modelo"] = str(info(deviceInfo, "accessFrom"));
    body["so"] = str(info(deviceInfo, "operationalSystem"));
    body["serial"] = str(info(deviceInfo, "serial"));
    body["Ativo"] = true;
    // An answer without content is a normal success for this request, and nothing in the answer is
    // needed.
    try {
        BaseCentralizadaApi::put(QStringLiteral("dispositivos"), body);
    } catch (const NoContentException &) {
    }
}

// ---- initial load ----------------------------------------------------------------------

void BaseCentralizadaService::pontoDeRestauracaoDaCarga(const BaseCentralizadaDto &record) {
    // A resumed load keeps the point its start took. A new one finding a point
    // there finds one an earlier load left when it was stopped between its end
    // and the point's renaming: kept under its dated name, never taken for
    // this load's (a cancel would put back a file older than this one).
    if (!record.sincronizando) {
        SQFlitePontoDeRestauracao::carregar(false);
        if (SQFlitePontoDeRestauracao::backupJaExiste()) SQFlitePontoDeRestauracao::renomearComTimestamp();
    }
    SQFlitePontoDeRestauracao::criar();
}

void BaseCentralizadaService::realizarSincronizacaoInicial(LoadingDialogController &controller, BaseCentralizadaDto record) {
    verificarServicosDisponiveis();
    controller.setMessage(QStringLiteral("Verificando estado da carga inicial..."));
    // True means that the cloud already holds a full load, so this device's data is replaced by
    // it. Otherwise control falls through to the upload below.
    if (record.cargaInicial) {
        try {
            controller.setMessage(QStringLiteral("Buscando a carga inicial..."));
            // Must come before buscarCargaInicial, which empties the local tables; a cancel could
            // not bring them back without this point.
            pontoDeRestauracaoDaCarga(record);
            buscarCargaInicial(controller, record);
            // Reached on success only. After an error other than a cancel the point keeps its
            // name, and once the stored row says sincronizando the next attempt resumes and still
            // has the point of its start.
            SQFlitePontoDeRestauracao::renomearComTimestamp();
            // The load is already stored at this point; these calls bring the application state in
            // line with the data that replaced the old tables.
            naUi([&] {
                auto app = d_.app();
                if (!app) return;
                ErrorZone::run([&] { app->carregarDadosEmpresa(); });
                ErrorZone::run([&] { app->atualizarInstanciaCertificadoDigital(); });
                ErrorZone::run([&] { app->carregarConfigMesasComandas(); });
            });
        } catch (const LoadingDialogCancelException &e) {
            // The database goes back to the restore point; this device keeps its identity.
            SQFlitePontoDeRestauracao::restaurar();
            // The restored file may lack the row that record points to, since the download may
            // have inserted it after the point was taken. saveOrUpdate looks the id up and inserts
            // or updates to suit.
            record.setAtributosSincronizacaoDesativada();
            record = saveOrUpdate(record);
            atualizarEstado(record);
            throw LoadingDialogCancelException(
                QStringLiteral("Você escolheu cancelar a sincronização com a nuvem, seu banco foi restaurado ao estado "
                               "anterior.\nErro: ") +
                e.message());
        } catch (const AplicativoDesatualizadoParaSincronizar &) {
            // Passed on unchanged so that the caller can still recognize it by type; the next
            // clause would turn it into a general AppException.
            throw;
        } catch (const std::exception &e) {
            throw AppException(comPrefixo(QStringLiteral("Houve um erro durante a sincronização.\nErro: "), e));
        }
        return;
    }
    // Asked for a resumed upload as well as for a new one, and before the API tables are cleared,
    // so a device that may not send does not wipe what another is sending.
    if (!podeEnviarCargaInicial(record.idDispositivo))
        throw AppException(QStringLiteral(
            "Outro dispositivo já iniciou o processo de envio da carga inicial nesta empresa, é necessário que ele termine o "
            "envio dos dados para que outros dispositivos possam iniciar a sincronização."));
    // Only a new upload starts from cleared API tables. A resumed one skips the entities already
    // sent, so clearing here would lose them for good.
    if (!record.sincronizando) {
        d_.sincronizacao->limparTodasTabelasApi();
        sinc_base::esquecerDeixadosDeFora();
    }
    try {
        // Has to run before enviarCargaInicial, which sets record.sincronizando: with the flag
        // already true, a point left by an earlier load would be taken for this one's.
        pontoDeRestauracaoDaCarga(record);
        controller.setMessage(QStringLiteral("Realizando carga inicial..."));
        // Done before the upload, so that the rows go up with the device id the cloud gave.
        SQFLiteHelper::atualizarIdDispositivo(record.idDispositivo);
        enviarCargaInicial(controller, record);
        SQFlitePontoDeRestauracao::renomearComTimestamp();
    } catch (const LoadingDialogCancelException &e) {
        // Nothing local changed besides the device ids: the database stays.
        SQFlitePontoDeRestauracao::renomearComTimestamp();
        // Starts from the stored row because enviarCargaInicial changes record in memory, and
        // those changes may not have been committed when the cancel arrives.
        BaseCentralizadaDto atual = registroAtual();
        atual.setAtributosSincronizacaoDesativada();
        atual = saveOrUpdate(atual);
        atualizarEstado(atual);
        throw LoadingDialogCancelException(QStringLiteral("Você escolheu cancelar a sincronização com a nuvem.\nErro: ") +
                                           e.message());
    }
}

void BaseCentralizadaService::buscarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) {
    // The periodic sync is stopped, and waited for on the UI thread, before the tables are
    // emptied; a run in the middle of the load would work on half-filled tables.
    naUi([&] {
        if (auto app = d_.app()) app->sincInfo.reset();
        d_.sincronizacao->stop_sync();
    });
    if (!record.sincronizando) {
        // Taken before any data: what changes while the download runs is pulled afterwards.
        record.ultimoIdSincronizado = buscarUltimoIdSincronizado();
        record.sincronizando = true;
        // Marked as running in the transaction that empties the file: a
        // closed program leaves either both or neither, and a resumed
        // download never empties it again.
        SQFLiteHelper::limparTabelasDoBanco([&](Transaction &txn) {
            // Passing txn makes the lookup see this transaction's own view of the table. On either
            // branch record.fields.id ends up naming a stored row, which the update that closes
            // the load depends on.
            if (record.fields.dataHoraCriado && d_.repository->dataExists(record.fields.id, &txn))
                d_.repository->updateInTransaction(record, txn);
            else
                record.fields.id = d_.repository->saveInTransaction(record, txn);
        });
        atualizarEstado(record);
    }
    d_.sincronizacao->buscarCargaInicial(controller, record);
    // Both are asked after the download, which may itself have brought this device's row or its
    // current cash closing. Creating them without asking would duplicate them.
    const bool semDispositivo = !d_.dispositivos->getByIdDispositivo(record.idDispositivo);
    const bool semCaixa = !d_.fechamentoCaixa->getCurrent(record.idDispositivo);
    // The final flags and the device's own rows are committed together. If this fails, the stored
    // row still says sincronizando and the next attempt resumes instead of emptying the tables
    // again.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        record.tabelasSincronizadas.clear();
        record.mensagemErro.reset();
        record.ativada = true;
        record.sincronizando = false;
        record.dataUltimaSincronizacao = QDateTime::currentDateTime();
        record.cargaInicial = true;
        d_.repository->updateInTransaction(record, txn);
        // Emptied before the two inserts, so that a queue entry made by them is not lost.
        limparTabelaDeSincronizacao(txn);
        if (semDispositivo) cadastrarDispositivoCliente(record, txn);
        if (semCaixa) criarFechamentoCaixaDispositivo(record, txn);
    });
    atualizarEstado(record);
    iniciarTimer();
}

void BaseCentralizadaService::enviarCargaInicial(LoadingDialogController &controller, BaseCentralizadaDto &record) {
    record.sincronizando = true;
    d_.dispositivos->limparTabela();
    d_.fechamentoCaixa->verificarCaixasAbertos(record.idDispositivo);
    d_.sincronizacao->enviarCargaInicial(controller, record);
    // Read after the upload, unlike the download: if the cloud stands at 3000 by now, the sync
    // starts from 3000 and does not pull back what this device has just sent. Read before the
    // completion too, because other devices may start once it is accepted, and their changes must
    // come after this id.
    const qint64 ultimo = buscarUltimoIdSincronizado();
    // The cloud's acceptance comes first: no request may wait inside a local
    // transaction. Should the local transaction fail, a new attempt skips every
    // entity and asks for the completion again.
    postCargaInicialConcluir(record.idEmpresa.value_or(QString()));
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        record.ativada = true;
        record.mensagemErro.reset();
        record.tabelasSincronizadas.clear();
        record.ultimoIdSincronizado = ultimo;
        record.cargaInicial = true;
        record.sincronizando = false;
        record.dataUltimaSincronizacao = QDateTime::currentDateTime();
        d_.repository->updateInTransaction(record, txn);
        // Has to come before the criarSincronizacaoInicial calls: they queue entries in this same
        // transaction, and clearing afterwards would delete them.
        limparTabelaDeSincronizacao(txn);
        // No lookup first, unlike the download: the device register was cleared at the start of
        // this method.
        cadastrarDispositivoCliente(record, txn);
        // What the per-entity upload does not carry goes by the queue.
        d_.sincronizacao->criarSincronizacaoInicialFotos(txn);
        d_.sincronizacao->criarSincronizacaoInicialContasReceberAvulsas(txn);
        d_.sincronizacao->criarSincronizacaoInicialVendas(txn);
        d_.sincronizacao->criarSincronizacaoInicialVinculoVendasNotasFiscais(txn);
    });
    atualizarEstado(record);
    iniciarTimer();
}

// No content means that no other device holds the initial upload, so this one may send. An answer
// with content, or not found, refuses.
bool BaseCentralizadaService::podeEnviarCargaInicial(const QString &idDispositivo) {
    try {
        BaseCentralizadaApi::get(QStringLiteral("empresas/dispositivo-inicial/") + Api::encodeSegment(idDispositivo));
        return false;
    } catch (const NoContentException &) {
        return true;
    } catch (const NotFoundException &) {
        return false;
    }
}

qint64 BaseCentralizadaService::buscarUltimoIdSincronizado() {
    try {
        const Json j = BaseCentralizadaApi::get(QStringLiteral("sincronizacoes/ultimo"));
        auto id = j.find("id");
        // A malformed id throws instead of falling back to 0, because 0 is a valid position, the
        // very beginning, and would be stored as such.
        if (id == j.end() || !id->is_number_integer() || id->get<long long>() < 0)
            throw AppException(QStringLiteral("Resposta inválida da nuvem ao buscar a última sincronização."));
        return id->get<long long>();
    } catch (const NoContentException &) {
        // No content means the cloud has no sync entry yet.
        return 0;
    }
}

void BaseCentralizadaService::postCargaInicialConcluir(const QString &idEmpresa) {
    // Tested first so that being offline gives its own exception type rather than a general
    // request error.
    if (!ConnectivityUtils::isOnline()) throw SemConexaoInternetBaseCentralizada();
    BaseCentralizadaApi::post(QStringLiteral("empresas/carga-inicial/") + Api::encodeSegment(idEmpresa) +
                              QStringLiteral("/concluir"));
}

// The row gets a new id of its own, separate from the cloud's idDispositivo, so the save cannot
// match an existing row of this device. The caller must know that there is none, and must supply
// the transaction.
void BaseCentralizadaService::cadastrarDispositivoCliente(const BaseCentralizadaDto &record, Transaction &txn) {
    DispositivoClienteDto dispositivo;
    dispositivo.fields.id = generateUuidV1();
    dispositivo.codigoDispositivo = record.codigoDispositivo;
    dispositivo.nome = nomeDispositivo(record.codigoDispositivo);
    dispositivo.idDispositivo = record.idDispositivo;
    d_.dispositivos->saveOrUpdateInTransaction(dispositivo, txn);
}

// Like the device row, created without a check: callers first ask getCurrent whether this device
// already has one.
void BaseCentralizadaService::criarFechamentoCaixaDispositivo(const BaseCentralizadaDto &record, Transaction &txn) {
    FechamentoCaixaDto caixa = FechamentoCaixaDto::novo(record.idDispositivo);
    d_.fechamentoCaixa->saveInTransaction(caixa, txn);
}

void BaseCentralizadaService::limparBaseDoDispositivo() { SQFLiteHelper::limparTabelasDoBanco(); }

void BaseCentralizadaService::limparTabelaDeSincronizacao(Transaction &txn) { SQFLiteHelper::limparTabelaDeSincronizacao(txn); }

// ---- the periodic sync ----------------------------------------------------------------

void BaseCentralizadaService::iniciarTimer() {
    naUi([&] { d_.sincronizacao->start_sync(); });
}

void BaseCentralizadaService::stop_sync() {
    naUi([&] { d_.sincronizacao->stop_sync(); });
}

void BaseCentralizadaService::start_sync() {
    const auto config = d_.appConfig ? d_.appConfig->getFirst() : std::nullopt;
    if (!config) throw AppException(QStringLiteral("AppConfig não cadastrado."));
    if (config->migracaoSerialRealizada) {
        iniciarTimer();
        return;
    }
    auto *app = QCoreApplication::instance();
    // A weak pointer, so that the background work does not keep the service alive. It is empty
    // when the service is not owned by a shared_ptr; the tasks could then never lock it, so that
    // case takes the direct path below.
    std::weak_ptr<BaseCentralizadaService> self = weak_from_this();
    if (app && QThread::currentThread() == app->thread() && !self.expired()) {
        // The device is looked up in the cloud once, off the UI thread; the
        // timer starts when that is done (unless the service is gone by then).
        async::run(
            app,
            [self] {
                if (auto s = self.lock()) s->migrarSerial();
            },
            [self] {
                if (auto s = self.lock()) s->iniciarTimer();
            },
            async::Options().onError([](std::exception_ptr e) { ErrorZone::report(e); }));
        return;
    }
    // Already off the UI thread, or with no application to return to: the lookup runs here, and if
    // it throws the timer is not started and the caller gets the error.
    migrarSerial();
    iniciarTimer();
}

void BaseCentralizadaService::migrarSerial() {
    // value() throws when there is no row; start_sync has checked that before calling.
    AppConfigDto config = d_.appConfig->getFirst().value();
    BaseCentralizadaDto record = registroAtual();
    Json info = Json::object();
    // deviceInfo is read on the UI thread. With no application state the object stays empty and
    // its serial reads as "", leaving the hardware serial as the only lookup.
    naUi([&] {
        if (auto app = d_.app()) info = app->deviceInfo();
    });
    const DispositivoCloud dispositivo = tratarCadastroDispositivoCloud(info, record.idEmpresa.value_or(QString()));
    record.idDispositivo = dispositivo.id;
    record.codigoDispositivo = dispositivo.codigo;
    // Asked with the id just received, which may differ from the stored one; a changed identity
    // may have neither a device row nor a current cash closing.
    const bool semDispositivo = !d_.dispositivos->getByIdDispositivo(record.idDispositivo);
    const bool semCaixa = !d_.fechamentoCaixa->getCurrent(record.idDispositivo);
    config.migracaoSerialRealizada = true;
    AppConfigRepositoryLocal appConfig;
    // The new identity and the flag that ends the migration are committed together. On failure the
    // flag stays false, so the next start_sync looks the device up again.
    SQFLiteHelper::getDb()->transaction([&](Transaction &txn) {
        d_.repository->updateInTransaction(record, txn);
        appConfig.updateInTransaction(config, txn);
        if (semDispositivo) cadastrarDispositivoCliente(record, txn);
        if (semCaixa) criarFechamentoCaixaDispositivo(record, txn);
    });
    atualizarEstado(record);
}

// ---- the company's cloud password -------------------------------------------------------------

void BaseCentralizadaService::atualizaSenhaQueltoCloud() {
    const auto empresa = d_.dadosEmpresa ? d_.dadosEmpresa->getFirst() : std::nullopt;
    if (!empresa) throw AppException(QStringLiteral("Empresa não encontrada."));
    // The old CPF/CNPJ doubles as the mark of a pending change: with none stored there is nothing
    // to move and the cloud is not contacted.
    if (!empresa->cpfCnpjAntigo || empresa->cpfCnpjAntigo->trimmed().isEmpty()) return;
    try {
        Json body = Json::object();
        body["cpfCnpj"] = str(empresa->cpfCnpj.value_or(QString()));
        body["email"] = str(empresa->email.value_or(QString()));
        body["senha"] = str(Encrypt::encrypt(*empresa->cpfCnpjAntigo));
        body["senhaNova"] = str(Encrypt::encrypt(empresa->cpfCnpj.value_or(QString())));
        // The old number is cleared only after this request succeeds. If it throws, the column
        // keeps its value and a later call tries again.
        BaseCentralizadaApi::post(QStringLiteral("Usuarios/alterar-senha"), body);
        // Only this column changes, and it never travels to the cloud.
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE dados_empresa SET cpf_cnpj_antigo = NULL WHERE id_dados_empresa = ?"),
                                        {empresa->fields.id ? QVariant(*empresa->fields.id) : QVariant()});
    } catch (const std::exception &e) {
        throw AppException(comPrefixo(QStringLiteral("Houve um erro ao atualizar CPF/CNPJ.\nErro: "), e));
    }
}
