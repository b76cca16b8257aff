#include "app/modules/cliente/pages/cliente_busca/cliente_busca_controller.h"

#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <algorithm>

namespace {
QString chave(const RecordPtr &r) {
    const auto *c = dynamic_cast<const ClienteDto *>(r.get());
    return c ? ext::removerAcentos(c->nome.value_or(QString())).toLower() : QString();
}
}  // namespace

Records ClienteBuscaController::fetch() {
    Records out;
    for (auto &c : service_->getAll()) out << std::make_shared<ClienteDto>(std::move(c));
    sort(out);  // fetch runs on the list's worker
    return out;
}

bool ClienteBuscaController::atende(const ClienteDto &c, const QString &palavra) {
    if (ext::removerAcentos(c.nome.value_or(QString())).toLower().contains(palavra.toLower())) return true;
    const QString digitos = ext::extractNumbers(palavra);
    if (!digitos.isEmpty()) {
        if (c.cpf && ext::extractNumbers(*c.cpf).contains(digitos)) return true;
        if (c.cnpj && ext::extractNumbers(*c.cnpj).contains(digitos)) return true;
    }
    return c.fone && c.fone->toLower().contains(palavra.toLower());
}

Records ClienteBuscaController::where(const Records &all, const QString &search) {
    Records out = all;
    for (const QString &palavra : ext::removerAcentos(search).split(QLatin1Char(' '))) {
        if (ext::isNullOrWhiteSpace(palavra)) continue;
        Records restantes;
        for (const auto &r : out)
            if (const auto *c = dynamic_cast<const ClienteDto *>(r.get()); c && atende(*c, palavra)) restantes << r;
        out = restantes;
    }
    return out;
}

void ClienteBuscaController::sort(Records &all) {
    std::stable_sort(all.begin(), all.end(), [](const RecordPtr &a, const RecordPtr &b) { return chave(a) < chave(b); });
}

void ClienteBuscaController::onTap(const RecordPtr &record) {
    const auto *c = dynamic_cast<const ClienteDto *>(record.get());
    if (!c) return;
    modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariant::fromValue(*c));
}

void ClienteBuscaController::addItem() { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }
