/*
 * Translates the price-checker settings and device links between their records and the cloud's
 * JSON. Both start from the shared base fields and add their own; reading goes through a Leitor
 * and replaces the record and the device id.
 */
#include "app/modules/administrativo/sincronizacao/submodules/busca_preco/busca_preco_sinc_service.h"

using namespace contrato;

namespace {
const FormaBase kUltimaAposDeletado{UltimaAlteracao::aposDeletado, true};
const FormaBase kUltimaAposDeletadoDispositivoAoFim{UltimaAlteracao::aposDeletado, false};
}  // namespace

BuscaPrecoConfigContract::Json BuscaPrecoConfigContract::toJson() const {
    // Settings cannot be written without a record, while a link with none is written with null
    // fields.
    if (!dto) throw ConversaoException("Configurações do aplicativo ausentes.");
    Json j = base(campos(), idDispositivo, kUltimaAposDeletado);
    j["senha"] = texto(encrypter_.encrypt(dto->senha));
    return j;
}

void BuscaPrecoConfigContract::fromJson(const Json &json) {
    Leitor l(json);
    BuscaPrecoConfigDto r(l.base());
    r.senha = encrypter_.decrypt(l.textoObrigatorio("senha"));
    // Set only after the password was read and deciphered, so a failure there leaves the earlier
    // record in place.
    dto = r;
    idDispositivo = l.idDispositivo();
}

BuscaPrecoVinculacaoContract::Json BuscaPrecoVinculacaoContract::toJson() const {
    Json j = base(campos(), idDispositivo, kUltimaAposDeletadoDispositivoAoFim);
    const BuscaPrecoVinculacaoDto *r = registro();
    j["idVinculacao"] = r ? texto(r->buscaPrecoIdVinculacao) : Json(nullptr);
    j["nomeDispositivo"] = r ? texto(r->nomeDispositivo) : Json(nullptr);
    // Assigned last because ordered_json keeps insertion order. The contrato:: prefix is needed,
    // as the member of the same name hides the function.
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

void BuscaPrecoVinculacaoContract::fromJson(const Json &json) {
    Leitor l(json);
    BuscaPrecoVinculacaoDto r(l.base());
    r.buscaPrecoIdVinculacao = l.textoObrigatorio("idVinculacao");
    r.nomeDispositivo = l.textoObrigatorio("nomeDispositivo");
    dto = r;
    idDispositivo = l.idDispositivo();
}
