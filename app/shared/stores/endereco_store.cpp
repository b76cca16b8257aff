#include "app/shared/stores/endereco_store.h"

#include "platform/observable/observable.h"

EnderecoStore::EnderecoStore(std::optional<QString> l, std::optional<QString> n, std::optional<QString> c,
                             std::optional<QString> comp, std::optional<QString> b, std::shared_ptr<CidadeStore> cid,
                             std::optional<QString> p)
    : logradouro(std::move(l)), numero(std::move(n)), cep(std::move(c)), complemento(std::move(comp)),
      bairro(std::move(b)), cidade(std::move(cid)), pontoReferencia(std::move(p)) {}

std::optional<QString> EnderecoStore::setLogradouro(std::optional<QString> v) { logradouro = v; return v; }
std::optional<QString> EnderecoStore::setNumero(std::optional<QString> v) { numero = v; return v; }
std::optional<QString> EnderecoStore::setCep(std::optional<QString> v) { cep = v; return v; }
std::optional<QString> EnderecoStore::setComplemento(std::optional<QString> v) { complemento = v; return v; }
std::optional<QString> EnderecoStore::setBairro(std::optional<QString> v) { bairro = v; return v; }
std::shared_ptr<CidadeStore> EnderecoStore::setCidade(std::shared_ptr<CidadeStore> v) { cidade = v; return v; }
std::optional<QString> EnderecoStore::setPontoReferencia(std::optional<QString> v) { pontoReferencia = v; return v; }

EnderecoDto EnderecoStore::toDto() const {
    EnderecoDto dto;
    dto.logradouro = logradouro.value();
    dto.numero = numero.value();
    dto.cep = cep.value();
    dto.complemento = complemento.value();
    dto.bairro = bairro.value();
    if (const auto c = cidade.value()) dto.cidade = std::make_shared<CidadeDto>(c->toDto());
    dto.pontoReferencia = pontoReferencia.value();
    return dto;
}

void EnderecoStore::fromDto(const std::optional<EnderecoDto> &dto) {
    if (!dto) return;
    observable::Action batch;  // observers see one change
    setLogradouro(dto->logradouro);
    setNumero(dto->numero);
    setCep(dto->cep);
    setComplemento(dto->complemento);
    setBairro(dto->bairro);
    setPontoReferencia(dto->pontoReferencia);
    setCidade(dto->cidade ? CidadeStore::fromDto(*dto->cidade) : nullptr);
}

namespace {
std::optional<QString> trimmed(const std::optional<QString> &v) {
    return v ? std::optional<QString>(v->trimmed()) : std::nullopt;
}
std::optional<QString> cityName(const std::shared_ptr<CidadeStore> &c) {
    return c ? trimmed(c->descricao.value()) : std::nullopt;
}
}  // namespace

bool EnderecoStore::operator==(const EnderecoStore &o) const {
    if (this == &o) return true;
    return trimmed(logradouro.value()) == trimmed(o.logradouro.value()) && trimmed(numero.value()) == trimmed(o.numero.value()) &&
           trimmed(cep.value()) == trimmed(o.cep.value()) &&
           trimmed(complemento.value()) == trimmed(o.complemento.value()) &&
           trimmed(bairro.value()) == trimmed(o.bairro.value()) &&
           trimmed(pontoReferencia.value()) == trimmed(o.pontoReferencia.value()) &&
           cityName(cidade.value()) == cityName(o.cidade.value());
}

QString EnderecoStore::toString() const {
    auto t = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("null")); };
    const auto c = cidade.value();
    return QStringLiteral("logradouro: ") + t(logradouro.value()) + QStringLiteral(",\nnumero: ") + t(numero.value()) +
           QStringLiteral(",\ncep: ") + t(cep.value()) + QStringLiteral(",\ncomplemento: ") + t(complemento.value()) +
           QStringLiteral(",\nbairro: ") + t(bairro.value()) + QStringLiteral(",\ncidade: ") +
           (c ? c->toString() : QStringLiteral("null")) + QStringLiteral(",\npontoReferencia: ") +
           t(pontoReferencia.value()) + QStringLiteral("\n    ");
}
