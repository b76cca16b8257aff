#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/exceptions/shared_exceptions.h"

#include <exception>
#include <memory>

// The emission of a sale's note failed while it was validated or sent. The
// held error tells callers what to offer (offline note, repair entries).
class ExcEmissaoNotaFiscal : public AppException {
public:
    explicit ExcEmissaoNotaFiscal(std::exception_ptr erro)
        : AppException(textoDe(erro)), erro_(std::move(erro)) {}
    const std::exception_ptr &erro() const { return erro_; }
    // Whether the held error is an `E`.
    template <class E>
    bool eh() const {
        return aplicar<E>([](const E &) {});
    }
    // Calls `f` with the held error when it is an `E`; false when it is not.
    template <class E, class F>
    bool aplicar(F &&f) const {
        if (!erro_) return false;
        try {
            std::rethrow_exception(erro_);
        } catch (const E &e) {
            f(e);
            return true;
        } catch (...) {
        }
        return false;
    }
    // The held error thrown again.
    [[noreturn]] void relancar() const { std::rethrow_exception(erro_); }

private:
    static QString textoDe(const std::exception_ptr &erro) {
        if (!erro) return QStringLiteral("ExcEmissaoNotaFiscal");
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception &e) {
            return exceptionText(e);
        } catch (...) {
        }
        return QStringLiteral("ExcEmissaoNotaFiscal");
    }
    std::exception_ptr erro_;
};

// The company record is missing or cannot issue a note.
class ExcDadosEmpresaInvalido : public AppException {
public:
    using AppException::AppException;
};

// The recipient of the note cannot be built from the sale's customer.
class ClienteVendaNotaFiscalException : public AppException {
public:
    ClienteVendaNotaFiscalException(VendaDto venda, QString mensagem, bool permiteEditarCliente, bool permiteBuscarCliente)
        : AppException(std::move(mensagem)), venda(std::make_shared<VendaDto>(std::move(venda))),
          permiteEditarCliente(permiteEditarCliente), permiteBuscarCliente(permiteBuscarCliente) {}
    std::shared_ptr<const VendaDto> venda;
    bool permiteEditarCliente;
    bool permiteBuscarCliente;
};

class ClienteCampoObrigatorioNotaFiscalException : public ClienteVendaNotaFiscalException {
public:
    ClienteCampoObrigatorioNotaFiscalException(VendaDto venda, QString mensagem)
        : ClienteVendaNotaFiscalException(std::move(venda), std::move(mensagem), true, true) {}
};

class DestinatarioMesmoDoEmitenteNotaFiscalException : public ClienteVendaNotaFiscalException {
public:
    DestinatarioMesmoDoEmitenteNotaFiscalException(VendaDto venda, QString mensagem)
        : ClienteVendaNotaFiscalException(std::move(venda), std::move(mensagem), false, true) {}
};

class ClienteIncompletoNotaFiscalAcima10kException : public ClienteVendaNotaFiscalException {
public:
    ClienteIncompletoNotaFiscalAcima10kException(VendaDto venda, QString mensagem)
        : ClienteVendaNotaFiscalException(std::move(venda), std::move(mensagem), true, false) {}
};

// The missing-NCM and missing-CEST errors of one product, with the product's id
// so that the finalisation can open that product's tax data.
class ProdutoSemNcmException : public NoNcmException {
public:
    ProdutoSemNcmException(const QString &descricao, QString idProduto) : NoNcmException(descricao), idProduto(std::move(idProduto)) {}
    QString idProduto;
};

class ProdutoSemCestException : public NoCestException {
public:
    ProdutoSemCestException(const QString &descricao, QString idProduto) : NoCestException(descricao), idProduto(std::move(idProduto)) {}
    QString idProduto;
};
