/*
 * Maps a device record to JSON and back, with the device id taken from the record itself; reading
 * narrows both numbers to int and fails without a device id.
 */
#include "app/modules/administrativo/sincronizacao/submodules/dispositivo_cliente/dispositivo_cliente_sinc_service.h"

using namespace contrato;

DispositivoClienteContract::Json DispositivoClienteContract::toJson() const {
    Json j = base(campos(), idDispositivo, {UltimaAlteracao::naoEscrita, false});
    const DispositivoClienteDto *r = registro();
    j["codigo"] = inteiro(r ? r->codigoDispositivo : std::nullopt);
    j["nome"] = texto(r ? r->nome : std::nullopt);
    // base() skips the key here because its value would be the contract's id, not the record's.
    j["idDispositivo"] = r ? contrato::idDispositivo(r->idDispositivo) : Json(nullptr);
    j["numeroSerieNfce"] = inteiro(r ? r->numeroSerieNfce : std::nullopt);
    return j;
}

void DispositivoClienteContract::fromJson(const Json &json) {
    Leitor l(json);
    DispositivoClienteDto r;
    r.fields = l.base();
    auto int32 = [&](const char *k) -> std::optional<int> {
        auto v = l.inteiro(k);
        // Checked before narrowing: 2147483648 fails instead of turning into another number.
        if (v && (*v < INT32_MIN || *v > INT32_MAX)) falhar(k, "inteiro fora do intervalo");
        return v ? std::optional<int>(int(*v)) : std::nullopt;
    };
    r.codigoDispositivo = int32("codigo");
    r.nome = l.texto("nome");
    r.idDispositivo = l.idDispositivo(true);
    r.numeroSerieNfce = int32("numeroSerieNfce");
    dto = r;
    idDispositivo = r.idDispositivo;
}
