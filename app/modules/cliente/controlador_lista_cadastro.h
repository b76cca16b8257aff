#pragma once

#include "app/shared/components/list/i_default_list_controller.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/routing.h"
#include "platform/modular/modular.h"

#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>

// What the register lists share: every live record of the service, ordered by
// a text key (lower case, accents removed, plain code order), a tapped record
// opened in "atualizar" and the add button opening "adicionar" of the same
// module. Each register supplies its search.
template <class Dto, class Service>
class ControladorListaCadastro : public IDefaultListController {
public:
    using Chave = std::function<QString(const Dto &)>;
    ControladorListaCadastro(std::shared_ptr<Service> service, Chave chave)
        : service_(std::move(service)), chave_(std::move(chave)) {}

    Records fetch() override {
        Records out;
        for (auto &d : service_->getAll()) out << std::make_shared<Dto>(std::move(d));
        sort(out);  // fetch runs on the list's worker
        return out;
    }
    void sort(Records &all) override {
        auto chave = [this](const RecordPtr &r) {
            const auto *d = dynamic_cast<const Dto *>(r.get());
            return d ? ext::removerAcentos(chave_(*d)).toLower() : QString();
        };
        std::stable_sort(all.begin(), all.end(), [&](const RecordPtr &a, const RecordPtr &b) { return chave(a) < chave(b); });
    }
    void onTap(const RecordPtr &record) override {
        if (const auto *d = dynamic_cast<const Dto *>(record.get()))
            modular::Modular::to().push(route().page(QStringLiteral("atualizar")).to(), QVariant::fromValue(*d));
    }
    void addItem() override { modular::Modular::to().push(route().page(QStringLiteral("adicionar")).to()); }

protected:
    // The records that pass `atende` for every non-blank word of the search
    // (accents removed from the search first).
    template <class Teste>
    static Records porPalavras(const Records &all, const QString &search, Teste atende) {
        Records out = all;
        for (const QString &palavra : ext::removerAcentos(search).split(QLatin1Char(' '))) {
            if (ext::isNullOrWhiteSpace(palavra)) continue;
            Records restantes;
            for (const auto &r : out)
                if (const auto *d = dynamic_cast<const Dto *>(r.get()); d && atende(*d, palavra)) restantes << r;
            out = restantes;
        }
        return out;
    }

    std::shared_ptr<Service> service_;
    Chave chave_;
};
