/*
 * Decides whether a customer matches one search word, trying the name first, then the document
 * digits and last the telephone.
 */
#include "app/modules/cliente/pages/cliente_busca/cliente_busca_controller.h"

bool ClienteBuscaController::atende(const ClienteDto &c, const QString &palavra) {
    if (ext::removerAcentos(c.nome.value_or(QString())).toLower().contains(palavra.toLower())) return true;
    const QString digitos = ext::extractNumbers(palavra);
    // Any text contains an empty one, so without this guard a word with no digits, such as "ana",
    // would match all customers that have a CPF or CNPJ. Comparing digits alone lets "123.456"
    // find a document typed as "12345678900".
    if (!digitos.isEmpty()) {
        if (c.cpf && ext::extractNumbers(*c.cpf).contains(digitos)) return true;
        if (c.cnpj && ext::extractNumbers(*c.cnpj).contains(digitos)) return true;
    }
    return c.fone && c.fone->toLower().contains(palavra.toLower());
}
