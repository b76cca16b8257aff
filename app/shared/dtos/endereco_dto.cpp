#include "app/shared/dtos/endereco_dto.h"

#include <QStringList>

namespace {

bool emptyText(const std::optional<QString> &t) { return t && t->isEmpty(); }
bool missing(const std::optional<QString> &t) { return !t || t->isEmpty(); }
bool filled(const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); }

}  // namespace

bool EnderecoDto::isEmpty() const {
    return emptyText(logradouro) && emptyText(numero) && emptyText(cep) && emptyText(complemento) &&
           emptyText(bairro) && emptyText(pontoReferencia) && (!cidade || !cidade->codigoCidade);
}

bool EnderecoDto::incompleto() const {
    return missing(logradouro) || missing(numero) || missing(cep) || missing(bairro) || !cidade || !cidade->codigoCidade;
}

QString EnderecoDto::enderecoCompleto() const {
    QStringList street;
    for (const auto *t : {&logradouro, &numero, &complemento})
        if (filled(*t)) street << **t;

    std::vector<std::optional<QString>> candidates;
    const bool withCity = cidade && cidade->codigoCidade;
    if (withCity) candidates = {bairro, cidade->descricao, cidade->siglaEstado};
    if (filled(cep)) candidates.push_back((withCity ? QStringLiteral("- ") : QString()) + QStringLiteral("CEP: ") + *cep);
    QStringList district;
    for (const auto &c : candidates)
        if (filled(c)) district << *c;

    const QString reference = filled(pontoReferencia) ? QStringLiteral("Referência: ") + *pontoReferencia : QString();
    return street.join(QStringLiteral(", ")) + QLatin1Char('\n') + district.join(QStringLiteral(", ")) +
           QLatin1Char('\n') + reference;
}
