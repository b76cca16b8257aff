#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <QByteArray>

#include <optional>

// The tax authority rejected the note, its query or its cancellation.
class ExcRejeicao : public AppException {
public:
    explicit ExcRejeicao(QString mensagem, std::optional<QByteArray> xml = std::nullopt, std::optional<QString> codigo = std::nullopt)
        : AppException(std::move(mensagem)), xml(std::move(xml)), codigo(std::move(codigo)) {}
    const QString &mensagem() const { return message(); }

    // Whether the counter may offer to issue the note offline after this code.
    static bool podeEmitirOfflineByCodigo(const QString &codigo) {
        static const QStringList bloqueados = {QStringLiteral("539"), QStringLiteral("680"), QStringLiteral("204"),
                                               QStringLiteral("485"), QStringLiteral("502"), QStringLiteral("227")};
        return !bloqueados.contains(codigo);
    }

    // The authority holds the note's number of its series for another note
    // (539) or voided it (206): no note can take that number any more.
    bool numeroJaUsadoNaSefaz() const { return codigo == u"539" || codigo == u"206"; }
    // The authority already received this very note (204).
    bool notaJaRecebida() const { return codigo == u"204"; }

    std::optional<QByteArray> xml;  // the sent batch's root element
    std::optional<QString> codigo;  // cStat
};

// cStat 656: too many requests.
class ExcRejeicaoConsumoIndevido : public ExcRejeicao {
public:
    explicit ExcRejeicaoConsumoIndevido(QString mensagem) : ExcRejeicao(std::move(mensagem)) {}
};

// The use of the note was denied (110, 301, 302).
class ExcNFeDenegada : public AppException {
public:
    using AppException::AppException;
};

// cStat 106.
class ExcLoteNaoLocalizado : public AppException {
public:
    ExcLoteNaoLocalizado() : AppException(QString::fromUtf8("Lote não localizado.")) {}
};

// cStat 105.
class ExcLoteEmProcessamento : public AppException {
public:
    ExcLoteEmProcessamento() : AppException(QString::fromUtf8("Lote em processamento.")) {}
};
