#pragma once

#include "app/modules/produto/dtos/produto_dto.h"
#include "app/shared/extensions/string_extensions.h"

#include <QList>
#include <QString>

// The product search of the lists and pickers. The text loses its accents;
// blank or empty text keeps everything. A barcode equal to the whole text
// (case and blanks count) shows its product alone; when no product or several
// share it, every non-blank word of the text must appear in the description
// (accents and case ignored), in any order. The order of `todos` is kept.
// `produtoDe` gives the product of an entry (null skips it).
template <class T, class ProdutoDe>
QList<T> filtrarProdutosPorTexto(const QList<T> &todos, const std::optional<QString> &texto, ProdutoDe produtoDe) {
    const QString busca = ext::removerAcentos(texto.value_or(QString()));
    if (ext::isNullOrWhiteSpace(busca)) return todos;

    QList<T> porCodigo;
    for (const T &e : todos) {
        const ProdutoDto *p = produtoDe(e);
        if (!p) continue;
        for (const auto &c : p->codigosBarras)
            if (c.codigoBarra == busca) {
                porCodigo << e;
                break;
            }
        if (porCodigo.size() > 1) break;
    }
    if (porCodigo.size() == 1) return porCodigo;

    QStringList palavras;
    for (const QString &w : busca.split(QLatin1Char(' ')))
        if (!ext::isNullOrWhiteSpace(w)) palavras << w.toLower();
    QList<T> out;
    for (const T &e : todos) {
        const ProdutoDto *p = produtoDe(e);
        if (!p) continue;
        const QString descricao = ext::removerAcentos(p->descricao).toLower();
        bool atende = true;
        for (const QString &w : palavras)
            if (!descricao.contains(w)) {
                atende = false;
                break;
            }
        if (atende) out << e;
    }
    return out;
}

// The plain form over a list of products.
inline QList<ProdutoDto> filtrarProdutosPorTexto(const QList<ProdutoDto> &todos, const std::optional<QString> &texto) {
    return filtrarProdutosPorTexto(todos, texto, [](const ProdutoDto &p) { return &p; });
}
