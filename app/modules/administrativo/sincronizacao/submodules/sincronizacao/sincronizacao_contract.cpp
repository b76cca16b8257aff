#include "app/modules/administrativo/sincronizacao/submodules/sincronizacao/sincronizacao_contract.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDateTime>

namespace {

struct Codigo {
    const char *operacao;
    int codigo;
};
constexpr Codigo kCodigos[] = {{"insert", 0}, {"update", 1}, {"delete", 2}};

[[noreturn]] void ilegivel(const QString &detalhe) {
    throw AppException(QStringLiteral("Registro de sincronização inválido recebido da nuvem: ") + detalhe);
}

QString texto(const nlohmann::ordered_json &json, const char *key, bool obrigatorio) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        if (obrigatorio) ilegivel(QString::fromLatin1(key));
        return QString();
    }
    if (!it->is_string()) ilegivel(QString::fromLatin1(key));
    return QString::fromStdString(it->get<std::string>());
}

}  // namespace

int SincronizacaoContract::codigoOperacao(const QString &operacao) {
    for (const auto &c : kCodigos)
        if (operacao == QLatin1String(c.operacao)) return c.codigo;
    return -1;
}

std::optional<QString> SincronizacaoContract::operacaoDoCodigo(qint64 codigo) {
    for (const auto &c : kCodigos)
        if (codigo == c.codigo) return QString::fromLatin1(c.operacao);
    return std::nullopt;
}

const SincronizacaoDto &SincronizacaoContract::vazio() {
    static const SincronizacaoDto v;
    return v;
}

const SincronizacaoDto &SincronizacaoContract::change() const { return dto ? *dto : vazio(); }

SincronizacaoContract::Json SincronizacaoContract::toJson() const {
    const SincronizacaoDto &c = change();
    Json j = Json::object();
    if (c.fields.id) {
        bool numero = false;
        const qlonglong id = c.fields.id->toLongLong(&numero);
        j["id"] = numero ? Json(id) : Json(c.fields.id->toStdString());
    } else {
        j["id"] = nullptr;
    }
    j["dataHora"] = c.fields.dataHoraCriado ? Json(dateTimeToIso(*c.fields.dataHoraCriado).toStdString()) : Json(nullptr);
    j["nomeEntidade"] = c.nomeEntidade.toStdString();
    j["idEntidade"] = c.idEntidade.toStdString();
    j["idDispositivo"] = idDispositivo.isEmpty() ? Json(nullptr) : Json(idDispositivo.toStdString());
    const int codigo = codigoOperacao(c.operacao);
    j["operacao"] = codigo < 0 ? Json(nullptr) : Json(codigo);
    return j;
}

void SincronizacaoContract::fromJson(const Json &json) {
    if (!json.is_object()) ilegivel(QStringLiteral("não é um objeto"));
    SincronizacaoDto c;
    auto id = json.find("id");
    if (id != json.end() && !id->is_null()) {
        if (!id->is_number_integer()) ilegivel(QStringLiteral("id"));
        c.fields.id = QString::number(id->get<qint64>());
    }
    const QString quando = texto(json, "dataHora", false);
    if (!quando.isEmpty()) {
        // Times of the cloud may carry a zone; the change log keeps local time.
        auto lido = dateTimeFromIso(quando);
        if (!lido) {
            const QDateTime comZona = QDateTime::fromString(quando, Qt::ISODateWithMs);
            if (!comZona.isValid()) ilegivel(QStringLiteral("dataHora"));
            lido = comZona.toLocalTime();
        }
        c.fields.dataHoraCriado = lido;
    }
    c.nomeEntidade = texto(json, "nomeEntidade", false);
    c.idEntidade = texto(json, "idEntidade", false);
    auto op = json.find("operacao");
    if (op == json.end() || !op->is_number_integer()) ilegivel(QStringLiteral("operacao"));
    const auto operacao = operacaoDoCodigo(op->get<qint64>());
    if (!operacao) ilegivel(QStringLiteral("operacao ") + QString::number(op->get<qint64>()));
    c.operacao = *operacao;
    const QString dispositivo = texto(json, "idDispositivo", false);
    auto disp = json.find("idDispositivo");
    if (disp != json.end()) idDispositivo = dispositivo;
    dto = std::move(c);
}
