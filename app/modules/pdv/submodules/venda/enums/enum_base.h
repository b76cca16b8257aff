#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>

// Shared shape of the stored enumerations of the sale: each value has its
// name (text form "EnumX.name"), its stored integer and its description.
struct EnumEntrada {
    const char *nome;
    int valor;
    const char *descricao;
};

// Specialised per enumeration: `nomeEnum` and `entradas` in declaration order.
template <class E> struct EnumInfo;

template <class E> const EnumEntrada &enumEntrada(E e) { return EnumInfo<E>::entradas[static_cast<size_t>(e)]; }

template <class E> int enumValor(E e) { return enumEntrada(e).valor; }

template <class E> QString enumDescricao(E e) { return QString::fromUtf8(enumEntrada(e).descricao); }

// "EnumTipoVenda.delivery": the text form used in logs and store texts.
template <class E> std::string enumTexto(E e) {
    return std::string(EnumInfo<E>::nomeEnum) + "." + enumEntrada(e).nome;
}

template <class E> std::optional<E> enumGetByValue(std::optional<int> valor) {
    if (!valor) return std::nullopt;
    const auto &lista = EnumInfo<E>::entradas;
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].valor == *valor) return static_cast<E>(i);
    return std::nullopt;
}

template <class E> std::optional<E> enumGetByDescription(const QString &descricao) {
    const auto &lista = EnumInfo<E>::entradas;
    for (size_t i = 0; i < lista.size(); ++i)
        if (QString::fromUtf8(lista[i].descricao) == descricao) return static_cast<E>(i);
    return std::nullopt;
}
