#include "app/modules/administrativo/sincronizacao/submodules/log_autenticacao/log_autenticacao_sinc_service.h"

#include "app/shared/utils/logger.h"

using namespace contrato;

LogAutenticacaoContract::Json LogAutenticacaoContract::toJson() const {
    const LogAutenticacaoDto *r = registro();
    const QString dispositivo = r && r->idDispositivoLog ? *r->idDispositivoLog : idDispositivo;
    Json j = base(campos(), dispositivo);
    j["idOperadorLogado"] = r ? texto(r->idOperadorLogado) : Json(nullptr);
    j["tipoAutenticacao"] = r ? Json(enumValor(r->tipoAutenticacao)) : Json(nullptr);
    j["autorizada"] = se([](const LogAutenticacaoDto &x) { return x.autorizada; });
    j["detalhes"] = texto(r ? r->detalhes : std::nullopt);
    j["idOperadorAutorizador"] = texto(r ? r->idOperadorAutorizador : std::nullopt);
    return j;
}

void LogAutenticacaoContract::fromJson(const Json &json) {
    Leitor l(json);
    LogAutenticacaoDto r;
    r.fields = l.base();
    r.idOperadorLogado = l.textoObrigatorio("idOperadorLogado");
    std::optional<EnumTipoAutenticacao> tipo;
    if (auto c = l.inteiro("tipoAutenticacao"); c && *c >= INT32_MIN && *c <= INT32_MAX)
        tipo = enumGetByValue<EnumTipoAutenticacao>(int(*c));
    if (!tipo) {
        Logger::saveLogFile(QStringLiteral("Tipo de autenticação inválido recebido da nuvem: ") +
                                QString::fromStdString(json.value("tipoAutenticacao", Json()).dump()),
                            std::nullopt);
        throw AppException(QStringLiteral("Erro ao converter valores."));
    }
    r.tipoAutenticacao = *tipo;
    r.autorizada = l.booleanoObrigatorio("autorizada");
    r.detalhes = l.texto("detalhes");
    r.idOperadorAutorizador = l.texto("idOperadorAutorizador");
    // Without a device the entry is this terminal's.
    const QString dispositivo = l.idDispositivo();
    r.idDispositivoLog = dispositivo.isEmpty() ? sinc_base::idDispositivoAtual() : dispositivo;
    dto = r;
    idDispositivo = dispositivo;
}
