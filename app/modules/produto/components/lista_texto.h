#pragma once

// Ordering and word search shared by the product sub-record lists.
#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/extensions/string_extensions.h"

#include <algorithm>
#include <optional>

namespace lista_texto {

// In place by the key: absent first, the others in plain character order.
template <class Chave>
void ordenar(Records &all, Chave chave) {
    std::stable_sort(all.begin(), all.end(), [&](const RecordPtr &a, const RecordPtr &b) {
        const std::optional<QString> ka = chave(a), kb = chave(b);
        if (!ka || !kb) return !ka && kb;
        return *ka < *kb;
    });
}

// The text without accents, in lower case, contains the word (accents gone too).
inline bool contem(const QString &texto, const QString &palavra) {
    return ext::removerAcentos(texto).toLower().contains(ext::removerAcentos(palavra).toLower());
}

// The records passing `atende` for every non-blank word of the search (split
// at each blank, accents removed first); all of them without a word.
template <class Teste>
Records porPalavras(const Records &all, const QString &search, Teste atende) {
    Records out = all;
    for (const QString &palavra : ext::removerAcentos(search).split(QLatin1Char(' '))) {
        if (ext::isNullOrWhiteSpace(palavra)) continue;
        Records restantes;
        for (const auto &r : out)
            if (atende(r, palavra)) restantes << r;
        out = restantes;
    }
    return out;
}

}  // namespace lista_texto
