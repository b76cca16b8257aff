#pragma once

// Reading cases of a wire record: an object that reads, or one that must fail.
#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace casos {

using Json = nlohmann::ordered_json;

// The golden file of a wire record's object, kept in tests/<pasta>/golden/.
inline void goldenEm(const char *pasta, const char *nome, const Json &j) {
    compararComGolden(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/") + QString::fromLatin1(pasta) + QStringLiteral("/golden/") +
                          QString::fromLatin1(nome),
                      QByteArray::fromStdString(j.dump(2) + "\n"));
}
inline void golden(const char *nome, const Json &j) { goldenEm("sincronizacao_contratos", nome, j); }

// `base` with `chave` replaced (a missing value removes the key).
inline Json com(Json base, const char *chave, std::optional<Json> valor) {
    if (valor) base[chave] = *valor;
    else base.erase(chave);
    return base;
}

// Reads `j` with a fresh wire record C; the error text when it fails.
template <class C>
std::optional<std::string> falha(const Json &j, C *lido = nullptr) {
    try {
        C c;
        c.fromJson(j);
        if (lido) *lido = c;
        return std::nullopt;
    } catch (const std::exception &e) {
        return std::string(e.what());
    }
}

template <class C>
C ler(const Json &j) {
    C c;
    c.fromJson(j);
    return c;
}

}  // namespace casos
