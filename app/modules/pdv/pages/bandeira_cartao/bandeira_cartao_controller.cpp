/*
 * Builds the card brand records from the enum's own table, orders them by description and narrows
 * them to a search text. Fetching sorts before it returns, and sorting and searching compare
 * descriptions through the same folded key, so case and accents count in neither.
 */
#include "app/modules/pdv/pages/bandeira_cartao/bandeira_cartao_controller.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include <algorithm>

namespace {

QString chave(const QString &s) { return ext::removerAcentos(s).toLower(); }

const BandeiraCartaoDto *linha(const RecordPtr &r) { return dynamic_cast<const BandeiraCartaoDto *>(r.get()); }

}  // namespace

EnumBandeiraCartao BandeiraCartaoDto::bandeira() const {
    // A code that matches no enum entry reads as outros, so the caller gets a usable brand instead
    // of a failure.
    return enumGetByValue<EnumBandeiraCartao>(codigo).value_or(EnumBandeiraCartao::outros);
}

Records BandeiraCartaoController::fetch() {
    Records r;
    for (const auto &e : EnumInfo<EnumBandeiraCartao>::entradas) {
        auto d = std::make_shared<BandeiraCartaoDto>();
        d->descricao = QString::fromUtf8(e.descricao);
        d->codigo = e.valor;
        r.append(d);
    }
    sort(r);
    return r;
}

void BandeiraCartaoController::sort(Records &all) {
    // The stable sort leaves descriptions with equal keys in the order of the enum table.
    std::stable_sort(all.begin(), all.end(), [](const RecordPtr &a, const RecordPtr &b) {
        const auto *x = linha(a);
        const auto *y = linha(b);
        return x && y && chave(x->descricao) < chave(y->descricao);
    });
}

Records BandeiraCartaoController::where(const Records &all, const QString &search) {
    // No search text means no filter: the whole list comes back as it is.
    if (search.isEmpty()) return all;
    // Blanks are searched as typed.
    const QString q = search.trimmed().isEmpty() ? search : chave(search);
    Records r;
    for (const auto &rec : all)
        if (const auto *d = linha(rec); d && chave(d->descricao).contains(q)) r.append(rec);
    return r;
}

void BandeiraCartaoController::onTap(const RecordPtr &) {
    throw AppException(QStringLiteral("A lista de bandeiras responde a bandeira escolhida pela própria página."));
}
