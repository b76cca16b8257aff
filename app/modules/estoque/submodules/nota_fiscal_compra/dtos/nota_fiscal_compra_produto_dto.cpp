#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_produto_dto.h"

#include "app/shared/extensions/string_extensions.h"

#include <cmath>

QString NotaFiscalCompraProdutoDto::eanTrib() const {
    const QString ean = texto(det.prod ? det.prod->cEANTrib : std::nullopt);
    return ean.toUpper() == QStringLiteral("SEM GTIN") ? QString() : ean;
}

QString NotaFiscalCompraProdutoDto::eanTribDisplay() const {
    const QString ean = eanTrib();
    return ext::isNullOrWhiteSpace(ean) ? QStringLiteral("Não informado") : ean;
}

double NotaFiscalCompraProdutoDto::numero(const tessaly::Texto &t) {
    if (!t) return 0;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}
