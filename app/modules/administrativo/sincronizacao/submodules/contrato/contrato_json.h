#pragma once

// What every wire record of the cloud base shares: the base keys, the form of
// each kind of value and the child lists. Reading is strict by kind: a key of
// another JSON type fails, a decimal key refuses a number written without a
// fraction (10 fails, 10.0 passes), an integer key refuses one with a fraction.
// Writing puts every decimal with a fraction (5 is written 5.0) and every
// date-time as local time without zone ("2024-03-05T14:07:09.120").
//
//   Json j = contrato::base(dto ? &dto->fields : nullptr, idDispositivo);
//   j["descricao"] = contrato::texto(dto ? dto->descricao : std::nullopt);
//
//   contrato::Leitor l(json);
//   r.fields = l.base();
//   r.descricao = l.texto("descricao");
//   idDispositivo = l.idDispositivo();

#include "app/shared/dtos/base_dto_fields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <vector>

namespace contrato {

using Json = nlohmann::ordered_json;

// A JSON value a wire record cannot take; the text names the key.
class ConversaoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
[[noreturn]] void falhar(const char *chave, const char *motivo);

// ---- writing -------------------------------------------------------------------

Json texto(const std::optional<QString> &v);
Json texto(const QString &v);
// Always a JSON decimal: 5 is written 5.0.
Json decimal(double v);
Json decimal(const std::optional<double> &v);
Json inteiro(const std::optional<qlonglong> &v);
Json inteiro(const std::optional<int> &v);
Json booleano(const std::optional<bool> &v);
Json dataHora(const std::optional<QDateTime> &v);
// Standard Base64 with padding; null when there are no bytes.
Json bytes(const std::optional<QByteArray> &v);

// Where a wire record puts "dataHoraUltimaAlteracao" (most do not write it)
// and whether "idDispositivo" follows the base keys or is written later by
// the wire record itself.
enum class UltimaAlteracao { naoEscrita, aposCriado, aposDeletado };
struct FormaBase {
    UltimaAlteracao ultimaAlteracao = UltimaAlteracao::naoEscrita;
    bool dispositivoNaBase = true;
    // The sale family: a record without a creation time (or no record) is
    // written as created now.
    bool criadoAgoraSeVazio = false;
};
// "id", "dataHoraCriado", "dataHoraDeletado" and "idDispositivo" (null when
// the device id is empty); every value null without a record.
Json base(const BaseDtoFields *fields, const QString &idDispositivo, FormaBase forma = {});
Json idDispositivo(const QString &id);

// Each record through its wire record C, carrying the parent's device id.
template <class C, class Lista>
Json lista(const Lista &records, const QString &idDispositivo) {
    Json out = Json::array();
    for (const auto &r : records) {
        C c;
        c.dto = r;
        c.idDispositivo = idDispositivo;
        out.push_back(c.toJson());
    }
    return out;
}

// ---- reading -------------------------------------------------------------------

class Leitor {
public:
    // Fails unless the value is an object.
    explicit Leitor(const Json &json);

    // The key's value, or null when it is missing or null.
    const Json *valor(const char *chave) const;
    bool presente(const char *chave) const { return valor(chave) != nullptr; }
    const Json &json() const { return json_; }

    std::optional<QString> texto(const char *chave) const;
    QString textoObrigatorio(const char *chave) const;
    std::optional<qlonglong> inteiro(const char *chave) const;
    qlonglong inteiroObrigatorio(const char *chave) const;
    // Strict: a number written without a fraction fails.
    std::optional<double> decimal(const char *chave) const;
    double decimalObrigatorio(const char *chave) const;
    double decimalOu(const char *chave, double padrao) const { return decimal(chave).value_or(padrao); }
    std::optional<bool> booleano(const char *chave) const;
    bool booleanoObrigatorio(const char *chave) const;
    bool booleanoOu(const char *chave, bool padrao) const { return booleano(chave).value_or(padrao); }
    // Blank text gives none; a text that does not parse fails; a zone
    // designator or offset is converted to local time.
    std::optional<QDateTime> dataHora(const char *chave) const;
    // Base64 (standard alphabet); anything else fails.
    std::optional<QByteArray> bytes(const char *chave) const;

    // "id" and the three date-time keys.
    BaseDtoFields base() const;
    // "idDispositivo"; empty when missing or null unless required.
    QString idDispositivo(bool obrigatorio = false) const;

    // A list of child objects, each read by its wire record C (only the
    // record kept); missing or null gives an empty list.
    template <class C>
    std::vector<typename C::Record> lista(const char *chave) const {
        std::vector<typename C::Record> out;
        const Json *v = valor(chave);
        if (!v) return out;
        if (!v->is_array()) falhar(chave, "lista esperada");
        out.reserve(v->size());
        for (const Json &e : *v) {
            if (!e.is_object()) falhar(chave, "cada elemento deve ser um objeto");
            C c;
            c.fromJson(e);
            if (c.dto) out.push_back(std::move(*c.dto));
        }
        return out;
    }
    // The array's elements, each required to be an object (missing or null: none).
    std::vector<Json> elementos(const char *chave) const;

private:
    const Json &json_;
};

}  // namespace contrato

#include "app/modules/administrativo/sincronizacao/submodules/base/i_sinc_contract.h"

namespace contrato {

// The shape every wire record shares: a record or none and the device id.
template <class T>
class Contrato : public ISincContract<T> {
public:
    Contrato() = default;
    Contrato(std::optional<T> record, QString dispositivo) {
        this->dto = std::move(record);
        this->idDispositivo = std::move(dispositivo);
    }

protected:
    const T *registro() const { return this->dto ? &*this->dto : nullptr; }
    const BaseDtoFields *campos() const { return this->dto ? &this->dto->base() : nullptr; }
    // f(record) when there is a record, else null.
    template <class F>
    Json se(F f) const {
        return this->dto ? Json(f(*this->dto)) : Json(nullptr);
    }
};

}  // namespace contrato
