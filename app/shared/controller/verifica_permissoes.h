#pragma once

#include "app/shared/exceptions/app_exception.h"

// Refusals of a restricted action for the logged operator; callers catch them
// by type and may ask an administrator to authorise the action.
class OperadorNaoPodeCancelarException : public AppException {
public:
    OperadorNaoPodeCancelarException()
        : AppException(QStringLiteral("Usuário sem permissão para efetuar o cancelamento.")) {}
};

class OperadorNaoPodeCadastrarItemComplementoException : public AppException {
public:
    OperadorNaoPodeCadastrarItemComplementoException()
        : AppException(QStringLiteral("Usuário sem permissão para adicionar um novo complemento.")) {}
};

class OperadorNaoPodeTransferirItensNoAtendimentoException : public AppException {
public:
    OperadorNaoPodeTransferirItensNoAtendimentoException()
        : AppException(QStringLiteral("Usuário sem permissão para realizar a transferência de produtos entre mesas.")) {}
};

class OperadorNaoPodeReimprimirTicket : public AppException {
public:
    OperadorNaoPodeReimprimirTicket()
        : AppException(QStringLiteral("Usuário sem permissão para reimprimir o ticket de atendimento.")) {}
};

// Guards run right before a restricted action: each reloads the company's
// access restrictions (a change made elsewhere applies at once) and then runs
// the matching check of the application state on the logged operator. They
// throw the refusal above, or the database error of the reload.
void verificaOperadorPodeCancelar();
void verificaOperadorPodeCadastrarItemComplemento();
void verificaOperadorPodeTransferirItensNoAtendimento();
