#pragma once

#include "app/shared/exceptions/app_exception.h"

#include <optional>

// A stored or received value with no member in its enumeration.
class ErroEnumException : public AppException {
public:
    ErroEnumException(const QString &enumName, const QString &value);
    // Enum: "EnumX", Value: "9".
    const QString &detail() const { return detail_; }

private:
    QString detail_;
};

// A database whose file is damaged (SQLite result code 11).
class ErroDbCorrompidoException : public AppException {
public:
    explicit ErroDbCorrompidoException(std::optional<QString> erro = std::nullopt);
    explicit ErroDbCorrompidoException(const std::exception &erro);
    const std::optional<QString> &erro() const { return erro_; }

private:
    std::optional<QString> erro_;
};

// Raised while a sale's NF-e is built. They keep what their text needs of the
// product (its description); built from any product record with `descricao`.
class NoNcmException : public AppException {
public:
    explicit NoNcmException(const QString &descricaoProduto);
    template <class Produto>
        requires requires(const Produto &p) { p.descricao; }
    explicit NoNcmException(const Produto &produto) : NoNcmException(descricaoDe(produto.descricao)) {}
    const QString &descricaoProduto() const { return descricao_; }

    static QString descricaoDe(const QString &d) { return d; }
    static QString descricaoDe(const std::optional<QString> &d) { return d.value_or(QString()); }

private:
    QString descricao_;
};

class NoCestException : public AppException {
public:
    explicit NoCestException(const QString &descricaoProduto);
    template <class Produto>
        requires requires(const Produto &p) { p.descricao; }
    explicit NoCestException(const Produto &produto) : NoCestException(NoNcmException::descricaoDe(produto.descricao)) {}
    const QString &descricaoProduto() const { return descricao_; }

private:
    QString descricao_;
};

class NcmXmlException : public AppException {
public:
    using AppException::AppException;
};

class CestXmlException : public AppException {
public:
    using AppException::AppException;
};

class ExpiredCertificateException : public AppException {
public:
    using AppException::AppException;
};

class VendaClienteNotaFiscalException : public AppException {
public:
    using AppException::AppException;
};

// The user backed out of a dialog the operation needed: a cancellation, not an error.
class OperationCanceledException : public AppException {
public:
    OperationCanceledException();
};

// A typed amount above what the field accepts.
class ValorMaximoException : public AppException {
public:
    explicit ValorMaximoException(double maximo);
    double maximo() const { return maximo_; }

private:
    double maximo_;
};

// An operation that needs the central cloud base while cloud sync is on and
// the terminal is offline; nothing was sent and nothing was written.
class SemConexaoInternetBaseCentralizada : public AppException {
public:
    SemConexaoInternetBaseCentralizada()
        : AppException(QStringLiteral("Sem conexão com a internet.\nDevido a sincronização com a nuvem estar ativa, esta "
                                      "operação não pode ser realizada no momento.")) {}
};

// A cloud write reached a service that has none: refused rather than
// reported as done, so a missing cloud side never passes as a success.
class GravacaoNuvemIndisponivelException : public AppException {
public:
    GravacaoNuvemIndisponivelException()
        : AppException(QStringLiteral("Este cadastro ainda não pode ser gravado com a sincronização com a nuvem ativa. "
                                      "Nada foi gravado.")) {}
};
