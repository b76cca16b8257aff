/*
 * Answers whether a postal address is blank or incomplete and lays it out as text; the three
 * helpers differ on null and on blanks, so a text of spaces is neither empty nor missing, yet is
 * not printed.
 */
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

// Both line breaks are written even when a part is absent, so the text keeps three lines: "Rua A,
// 10", then "Centro, Campinas, SP - CEP: 13000-000", then an empty reference line.
QString EnderecoDto::enderecoCompleto() const {
    QStringList street;
    for (const auto *t : {&logradouro, &numero, &complemento})
        if (filled(*t)) street << **t;

    // Only the parts present are joined: an empty district, city or state
    // leaves no stray separator before the postcode.
    QStringList district;
    // The district is printed only together with a city that has its code.
    if (cidade && cidade->codigoCidade)
        for (const auto &c : {bairro, cidade->descricao, cidade->siglaEstado})
            if (filled(c)) district << *c;
    QString line = district.join(QStringLiteral(", "));
    if (filled(cep)) line += (line.isEmpty() ? QString() : QStringLiteral(" - ")) + QStringLiteral("CEP: ") + *cep;

    const QString reference = filled(pontoReferencia) ? QStringLiteral("Referência: ") + *pontoReferencia : QString();
    return street.join(QStringLiteral(", ")) + QLatin1Char('\n') + line + QLatin1Char('\n') + reference;
}
