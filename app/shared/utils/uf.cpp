/*
 * Keeps one table of the Brazilian states and the Federal District and answers lookups and
 * comparisons against it. Listing and lookup by sigla both read that shared table and hand out
 * copies, while comparison and display text use only the object's own fields.
 */
#include "app/shared/utils/uf.h"

#include "app/shared/extensions/string_extensions.h"

namespace {

const QList<UF> &all() {
    // Built on the first call and constant afterwards; rows stand in sigla order, which is the
    // order values() returns.
    static const QList<UF> list{
        {12, "AC", QString::fromUtf8("Acre")},
        {27, "AL", QString::fromUtf8("Alagoas")},
        {13, "AM", QString::fromUtf8("Amazonas")},
        {16, "AP", QString::fromUtf8("Amapá")},
        {29, "BA", QString::fromUtf8("Bahia")},
        {23, "CE", QString::fromUtf8("Ceará")},
        {53, "DF", QString::fromUtf8("Distrito Federal")},
        {32, "ES", QString::fromUtf8("Espírito Santo")},
        {52, "GO", QString::fromUtf8("Goiás")},
        {21, "MA", QString::fromUtf8("Maranhão")},
        {31, "MG", QString::fromUtf8("Minas Gerais")},
        {50, "MS", QString::fromUtf8("Mato Grosso do Sul")},
        {51, "MT", QString::fromUtf8("Mato Grosso")},
        {15, "PA", QString::fromUtf8("Pará")},
        {25, "PB", QString::fromUtf8("Paraíba")},
        {26, "PE", QString::fromUtf8("Pernambuco")},
        {22, "PI", QString::fromUtf8("Piauí")},
        {41, "PR", QString::fromUtf8("Paraná")},
        {33, "RJ", QString::fromUtf8("Rio de Janeiro")},
        {24, "RN", QString::fromUtf8("Rio Grande do Norte")},
        {11, "RO", QString::fromUtf8("Rondônia")},
        {14, "RR", QString::fromUtf8("Roraima")},
        {43, "RS", QString::fromUtf8("Rio Grande do Sul")},
        {42, "SC", QString::fromUtf8("Santa Catarina")},
        {28, "SE", QString::fromUtf8("Sergipe")},
        {35, "SP", QString::fromUtf8("São Paulo")},
        {17, "TO", QString::fromUtf8("Tocantins")},
    };
    return list;
}

}  // namespace

QList<UF> UF::values() { return QList<UF>(all().begin(), all().end()); }

std::optional<UF> UF::getBySigla(const QString &sigla) {
    if (sigla.isNull()) return std::nullopt;
    // Table siglas are upper case, so "sp" finds "SP"; spaces are not trimmed, and an empty text
    // simply matches no row.
    const QString upper = sigla.toUpper();
    for (const UF &uf : all())
        if (uf.sigla_ == upper) return uf;
    return std::nullopt;
}

bool UF::operator==(const QString &text) const {
    if (text.isNull()) return false;
    // Two characters are compared only as a sigla; no name in the table is that short. Longer text
    // such as "acre" goes to the name comparison.
    if (text.size() == 2) return sigla_.compare(text, Qt::CaseInsensitive) == 0;
    return ext::removerAcentos(nome_).compare(ext::removerAcentos(text), Qt::CaseInsensitive) == 0;
}

// Gives, for example, "Acre (AC)".
QString UF::toString() const { return nome_ + QStringLiteral(" (") + sigla_ + u')'; }
