#pragma once

// What an HTTP status means, in Portuguese, for a person ("erro interno do
// servidor"); "" for the statuses of success. Header only: the fiscal
// transport, which has an HTTP client of its own, reads it too.

#include <string>

namespace kordan {

inline std::string descricaoStatusHttp(long status) {
    switch (status) {
    case 400: return "requisição inválida";
    case 401: return "acesso não autorizado";
    case 403: return "acesso negado";
    case 404: return "endereço não encontrado";
    case 405: return "operação não aceita pelo servidor";
    case 408: return "o servidor deixou de esperar pela requisição";
    case 409: return "conflito com os dados do servidor";
    case 410: return "o recurso não existe mais no servidor";
    case 413: return "os dados enviados excedem o tamanho aceito";
    case 415: return "formato dos dados não aceito";
    case 422: return "dados recusados pelo servidor";
    case 423: return "recurso bloqueado no momento";
    case 426: return "versão do sistema desatualizada";
    case 429: return "requisições demais em pouco tempo";
    case 500: return "erro interno do servidor";
    case 501: return "operação não oferecida pelo servidor";
    case 502: return "o servidor intermediário recebeu uma resposta inválida";
    case 503: return "serviço indisponível no momento";
    case 504: return "o servidor não respondeu a tempo";
    default:
        if (status >= 200 && status < 300) return "";
        if (status >= 400 && status < 500) return "requisição recusada pelo servidor";
        if (status >= 500 && status < 600) return "erro no servidor";
        return "resposta inesperada do servidor";
    }
}

}  // namespace kordan
