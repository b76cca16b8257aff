/*
 * Maps the delivery option of an online order to its stored number, to the texts shown for it and
 * to its qualified name, and reads the stored number back. The numbers are the enumerator
 * positions plus one. Only the reading direction can fail, and it logs the failure before
 * throwing.
 */
#include "app/modules/administrativo/catalogo_online/enums/enum_opcao_entrega.h"

#include "app/shared/exceptions/shared_exceptions.h"
#include "app/shared/utils/logger.h"

// Depends on the declaration order: retirada gives 1, entrega 2 and ambas 3. Reordering the
// enumerators would change how stored records are read.
int valorOpcaoEntrega(EnumOpcaoEntrega o) { return static_cast<int>(o) + 1; }

QString descricaoOpcaoEntrega(EnumOpcaoEntrega o) {
    switch (o) {
    case EnumOpcaoEntrega::retirada: return QStringLiteral("Retirada no local");
    case EnumOpcaoEntrega::entrega: return QStringLiteral("Entrega");
    case EnumOpcaoEntrega::ambas: return QStringLiteral("Ambas");
    }
    return {};
}

QString detalheOpcaoEntrega(EnumOpcaoEntrega o) {
    switch (o) {
    case EnumOpcaoEntrega::retirada: return QStringLiteral("O cliente só terá a opção de retirada no estabelecimento.");
    case EnumOpcaoEntrega::entrega:
        return QStringLiteral("O cliente só terá a opção de receber o pedido no endereço informado.");
    case EnumOpcaoEntrega::ambas:
        return QStringLiteral("O cliente terá ambas as opções de retirada no local e entrega no endereço.");
    }
    return {};
}

// Gives the qualified name, which is neither the label nor the explanation that the two functions
// above return; a value outside the enumerators gives a null string.
QString textoOpcaoEntrega(EnumOpcaoEntrega o) {
    switch (o) {
    case EnumOpcaoEntrega::retirada: return QStringLiteral("EnumOpcaoEntrega.retirada");
    case EnumOpcaoEntrega::entrega: return QStringLiteral("EnumOpcaoEntrega.entrega");
    case EnumOpcaoEntrega::ambas: return QStringLiteral("EnumOpcaoEntrega.ambas");
    }
    return {};
}

EnumOpcaoEntrega opcaoEntregaGetByValue(int value) {
    // Takes the offset off again, so 3 becomes ambas; 0 and 4 go on to the error below.
    if (value >= 1 && value <= 3) return static_cast<EnumOpcaoEntrega>(value - 1);
    ErroEnumException erro(QStringLiteral("EnumOpcaoEntrega"), QString::number(value));
    // Logged before the throw, so the entry is written even if a caller swallows the exception.
    Logger::saveLogFile(erro.message() + QLatin1Char('\n') + erro.detail(), std::nullopt, true);
    throw erro;
}
