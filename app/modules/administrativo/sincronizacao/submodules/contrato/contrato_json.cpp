/*
 * Supplies the shared conversions under the sync contracts: small functions write one value each,
 * base() writes the keys common to records, and Leitor reads keys back with a check of their type.
 * In reading, a missing key and a null are the same thing, and a wrong type throws with the key's
 * name. The shared state, the fixed "now" and the key search positions, is kept per thread, so it
 * needs no lock.
 */
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_agora.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace contrato {

// Must never return: callers dereference an optional or use a value straight after it. A text
// under "valor" gives: Valor inválido em "valor": decimal esperado.
void falhar(const char *chave, const char *motivo) {
    throw ConversaoException(std::string("Valor inválido em \"") + chave + "\": " + motivo + ".");
}

// ---- writing -------------------------------------------------------------------

Json texto(const std::optional<QString> &v) { return v ? Json(v->toStdString()) : Json(nullptr); }
Json texto(const QString &v) { return Json(v.toStdString()); }
// The number stays a JSON float even when whole: 10 is written as 10.0, which Leitor::decimal
// needs because it refuses integers.
Json decimal(double v) { return Json(v); }
Json decimal(const std::optional<double> &v) { return v ? Json(*v) : Json(nullptr); }
Json inteiro(const std::optional<qlonglong> &v) { return v ? Json(static_cast<std::int64_t>(*v)) : Json(nullptr); }
Json inteiro(const std::optional<int> &v) { return v ? Json(*v) : Json(nullptr); }
Json booleano(const std::optional<bool> &v) { return v ? Json(*v) : Json(nullptr); }

namespace {
// A converted copy only when needed: each conversion asks the system's zone
// (a file look-up), and most times are local already.
QDateTime local(const QDateTime &d) { return d.timeSpec() == Qt::LocalTime ? d : d.toLocalTime(); }
}  // namespace

Json dataHora(const std::optional<QDateTime> &v) {
    // An invalid date is written as null, like an unset one.
    if (!v || !v->isValid()) return nullptr;
    return dateTimeToIso(local(*v)).toStdString();
}

// An empty array becomes an empty text, not null, so it stays distinct from an unset one.
Json bytes(const std::optional<QByteArray> &v) {
    if (!v) return nullptr;
    return v->toBase64().toStdString();
}

namespace {
thread_local std::optional<Json> agoraAtivo;
}  // namespace

MesmoAgora::MesmoAgora() {
    // A nested object finds the time already set and stays a non-owner, so its end does not clear
    // the time. If a sale opens one and an item opens another, both use the sale's time until the
    // sale's object ends.
    if (agoraAtivo) return;
    agoraAtivo = dataHora(QDateTime::currentDateTime());
    dono_ = true;
}
MesmoAgora::~MesmoAgora() {
    if (dono_) agoraAtivo.reset();
}
Json MesmoAgora::agora() { return agoraAtivo ? *agoraAtivo : dataHora(QDateTime::currentDateTime()); }

Json idDispositivo(const QString &id) { return id.isEmpty() ? Json(nullptr) : Json(id.toStdString()); }

// With no fields the keys are still written, as nulls, except that the creation time may become
// "now". The last-change time goes after the creation time, after the deletion time, or nowhere,
// as the form asks.
Json base(const BaseDtoFields *f, const QString &dispositivo, FormaBase forma) {
    Json j = Json::object();
    // Room for a record's keys up front: a growing object copies every key again.
    j.get_ref<Json::object_t &>().reserve(48);
    j["id"] = f ? texto(f->id) : Json(nullptr);
    j["dataHoraCriado"] = f ? dataHora(f->dataHoraCriado) : Json(nullptr);
    // Runs after the date conversion, so an invalid creation time is replaced as well as an unset
    // one.
    if (forma.criadoAgoraSeVazio && j["dataHoraCriado"].is_null()) j["dataHoraCriado"] = MesmoAgora::agora();
    if (forma.ultimaAlteracao == UltimaAlteracao::aposCriado)
        j["dataHoraUltimaAlteracao"] = f ? dataHora(f->dataHoraUltimaAlteracao) : Json(nullptr);
    j["dataHoraDeletado"] = f ? dataHora(f->dataHoraDeletado) : Json(nullptr);
    if (forma.ultimaAlteracao == UltimaAlteracao::aposDeletado)
        j["dataHoraUltimaAlteracao"] = f ? dataHora(f->dataHoraUltimaAlteracao) : Json(nullptr);
    if (forma.dispositivoNaBase) j["idDispositivo"] = idDispositivo(dispositivo);
    return j;
}

// ---- reading -------------------------------------------------------------------

Leitor::Leitor(const Json &json) : json_(json) {
    // Arrays, plain values and null are refused here, so valor() can take the object's storage
    // without testing again.
    if (!json_.is_object()) throw ConversaoException("Registro recebido não é um objeto JSON.");
}

namespace {
// Where the next key of an object is looked for first: keys are mostly read
// in the order they were written. Kept for the few objects being read at
// once on this thread (a record and the children it reads in between).
struct Leitura {
    const void *objeto = nullptr;
    size_t proxima = 0;
};
// With four slots, a fifth object takes over the oldest filled one; the object that lost its slot
// merely starts again from key 0.
thread_local Leitura leituras[4];
thread_local unsigned substituir = 0;

// Slots are matched by address, and a new object may reuse an old one's address. That is harmless
// because the position is only a hint: valor() still goes through all keys before giving up.
size_t &proximaChaveDe(const void *objeto) {
    for (Leitura &l : leituras)
        if (l.objeto == objeto) return l.proxima;
    Leitura &nova = leituras[substituir++ % 4];
    nova = {objeto, 0};
    return nova.proxima;
}
}  // namespace

const Json *Leitor::valor(const char *chave) const {
    const auto &chaves = json_.get_ref<const Json::object_t &>();
    size_t &proximaChave = proximaChaveDe(&json_);
    const auto *itens = chaves.data();
    const size_t n = chaves.size();
    const size_t tamanho = std::strlen(chave);
    // Starts at the hint and wraps once. With 5 keys and a hint of 3 it tries 3, 4, 0, 1, 2; a
    // stale hint of 9 is brought back to 0 and still covers all 5.
    for (size_t k = 0, i = proximaChave; k < n; ++k, ++i) {
        if (i >= n) i = 0;
        const std::string &nome = itens[i].first;
        if (nome.size() != tamanho || std::memcmp(nome.data(), chave, tamanho) != 0) continue;
        // May equal the number of keys after the last one; the wrap above handles that on the next
        // call.
        proximaChave = i + 1;
        return itens[i].second.is_null() ? nullptr : &itens[i].second;
    }
    return nullptr;
}

std::optional<QString> Leitor::texto(const char *chave) const {
    const Json *v = valor(chave);
    if (!v) return std::nullopt;
    if (!v->is_string()) falhar(chave, "texto esperado");
    const std::string &t = v->get_ref<const std::string &>();
    // The length is passed along, so a text with a zero character inside is not cut short.
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

QString Leitor::textoObrigatorio(const char *chave) const {
    auto v = texto(chave);
    if (!v) falhar(chave, "texto obrigatório");
    return *v;
}

std::optional<qlonglong> Leitor::inteiro(const char *chave) const {
    const Json *v = valor(chave);
    if (!v) return std::nullopt;
    // The parser stores non-negative integers as unsigned, so these are tested first.
    // 9223372036854775807 passes; one more would not fit the signed result and throws.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qlonglong>::max())) falhar(chave, "inteiro fora do intervalo");
        return qlonglong(u);
    }
    if (!v->is_number_integer()) falhar(chave, "inteiro esperado");
    return v->get<std::int64_t>();
}

qlonglong Leitor::inteiroObrigatorio(const char *chave) const {
    auto v = inteiro(chave);
    if (!v) falhar(chave, "inteiro obrigatório");
    return *v;
}

std::optional<double> Leitor::decimal(const char *chave) const {
    const Json *v = valor(chave);
    if (!v) return std::nullopt;
    // Strict on form: 5.0 is accepted, while 5 is an integer and throws.
    if (!v->is_number_float()) falhar(chave, "decimal esperado");
    return v->get<double>();
}

double Leitor::decimalObrigatorio(const char *chave) const {
    auto v = decimal(chave);
    if (!v) falhar(chave, "decimal obrigatório");
    return *v;
}

std::optional<bool> Leitor::booleano(const char *chave) const {
    const Json *v = valor(chave);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) falhar(chave, "verdadeiro ou falso esperado");
    return v->get<bool>();
}

bool Leitor::booleanoObrigatorio(const char *chave) const {
    auto v = booleano(chave);
    if (!v) falhar(chave, "verdadeiro ou falso obrigatório");
    return *v;
}

std::optional<QDateTime> Leitor::dataHora(const char *chave) const {
    auto t = texto(chave);
    // A blank text counts as no date, but a text that cannot be parsed throws.
    if (!t || t->trimmed().isEmpty()) return std::nullopt;
    auto d = dateTimeFromIso(t->trimmed());
    if (!d || !d->isValid()) falhar(chave, "data e hora inválida");
    return local(*d);
}

std::optional<QByteArray> Leitor::bytes(const char *chave) const {
    auto t = texto(chave);
    if (!t) return std::nullopt;
    // Without the abort option, Qt skips characters outside the Base64 alphabet and would return
    // altered data instead of an error.
    auto r = QByteArray::fromBase64Encoding(t->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) falhar(chave, "Base64 inválido");
    return *r;
}

BaseDtoFields Leitor::base() const {
    BaseDtoFields f;
    f.id = texto("id");
    f.dataHoraCriado = dataHora("dataHoraCriado");
    f.dataHoraDeletado = dataHora("dataHoraDeletado");
    f.dataHoraUltimaAlteracao = dataHora("dataHoraUltimaAlteracao");
    return f;
}

QString Leitor::idDispositivo(bool obrigatorio) const {
    // When required, a missing or null id throws but an empty text passes; otherwise a missing id
    // and an empty one both come back empty.
    auto v = obrigatorio ? std::optional<QString>(textoObrigatorio("idDispositivo")) : texto("idDispositivo");
    return v.value_or(QString());
}

// Returns copies, so the elements do not depend on the source object. A missing list is empty, and
// one element that is not an object, null included, rejects the whole list.
std::vector<Json> Leitor::elementos(const char *chave) const {
    const Json *v = valor(chave);
    if (!v) return {};
    if (!v->is_array()) falhar(chave, "lista esperada");
    std::vector<Json> out;
    out.reserve(v->size());
    for (const Json &e : *v) {
        if (!e.is_object()) falhar(chave, "cada elemento deve ser um objeto");
        out.push_back(e);
    }
    return out;
}

}  // namespace contrato
