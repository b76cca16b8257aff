/*
 * Writes a pending note back to the local repository, refusing one without a creation time, and
 * works out from the register of used numbers which number it was first printed with.
 */
#include "app/modules/nota_fiscal_pendente/services/nota_fiscal_pendente_service.h"

#include "app/shared/exceptions/app_exception.h"

void NotaFiscalPendenteService::update(NotaFiscalDto &nota) {
    if (!nota.fields.dataHoraCriado) throw AppException(QString::fromUtf8("Nota fiscal não está salva."));
    repository_->update(nota);
}

NotaFiscalDto NotaFiscalPendenteService::marcarArquivada(NotaFiscalDto nota, bool arquivada) {
    nota.arquivada = arquivada;
    update(nota);
    return nota;
}

std::optional<int> NotaFiscalPendenteService::numeroImpresso(const NotaFiscalDto &nota) const {
    if (!nota.fields.id) return std::nullopt;
    // Its first number the authority held is the one it went out on paper with.
    const auto registros = numerosUsados_->daNota(*nota.fields.id);
    // With registered numbers 120 then 121 and a note now at 121 the answer is 120; a note still
    // at 120 gives none.
    if (registros.empty() || registros.front().numero == nota.numero) return std::nullopt;
    return registros.front().numero;
}
