#include "app/modules/integracoes/delivery/submodules/ifood/produto/produto_ifood.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDateTime>

using Json = nlohmann::ordered_json;

namespace {

Json texto(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }

Json horario(const char *quando) {
    const QTime t = QDateTime::fromString(QString::fromLatin1(quando), QStringLiteral("yyyy-MM-dd HH:mm:ss")).time();
    return Json::array({t.hour(), t.minute(), t.second()});
}

}  // namespace

Json Price::toJson() const {
    Json j;
    j["value"] = value ? Json(*value) : Json("");
    j["originalValue"] = nullptr;
    return j;
}

Json Shifts::toJson() const {
    Json j;
    j["startTime"] = horario("2021-01-01 00:00:00");
    j["endTime"] = horario("2021-01-01 23:59:59");
    for (const char *dia : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) j[dia] = true;
    return j;
}

ProdutoIFood ProdutoIFood::fromProdutoDto(const ProdutoDto &p, const std::optional<QByteArray> &foto, bool complementoItem) {
    ProdutoIFood r;
    if (idIFoodDefinido(p.idProdutoIFood)) r.id = p.idProdutoIFood;
    r.name = p.descricao.left(65);
    if (p.descricaoDetalhada && !p.descricaoDetalhada->trimmed().isEmpty()) r.description = p.descricaoDetalhada->left(2000);
    r.externalCode = QString::fromLatin1(complementoItem ? "C" : "P") + p.fields.id.value_or(QString());
    // iFood reads the data address by its bytes; the label stays PNG whatever the format.
    if (foto && !foto->isEmpty()) r.image = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(foto->toBase64());
    r.price.value = p.precoIFood();
    return r;
}

Json ProdutoIFood::toJson() const {
    Json j;
    j["id"] = texto(id);
    j["name"] = name.toStdString();
    j["description"] = texto(description);
    j["externalCode"] = externalCode.toStdString();
    j["image"] = texto(image);
    j["shifts"] = Json::array({Shifts().toJson()});
    j["serving"] = "NOT_APPLICABLE";
    j["dietaryRestrictions"] = Json::array();
    j["price"] = price.toJson();
    j["ean"] = nullptr;
    return j;
}

std::optional<QString> idDaRespostaIFood(const Json &reply) {
    if (!reply.is_object()) return std::nullopt;
    const auto it = reply.find("id");
    if (it == reply.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QString idCriadoNoIFood(const Json &reply) {
    const auto id = idDaRespostaIFood(reply);
    if (!idIFoodDefinido(id)) throw AppException(QStringLiteral("O iFood não informou o id do registro criado."));
    return *id;
}

QStringList idsDaListaIFood(const Json &reply) {
    QStringList ids;
    if (reply.is_array())
        for (const Json &e : reply)
            if (auto id = idDaRespostaIFood(e)) ids << *id;
    return ids;
}
