#include "app/modules/busca_preco/busca_preco_controller.h"

#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/extensions/string_extensions.h"

#include <QRegularExpression>

BuscaPrecoController::BuscaPrecoController(std::shared_ptr<IBuscaPrecoService> vinculacao,
                                           std::shared_ptr<IBuscaPrecoConfigService> config, std::function<void()> fechar)
    : vinculacao_(std::move(vinculacao)), config_(std::move(config)),
      fechar_(std::move(fechar)) {}

void BuscaPrecoController::load() {
    struct Fim {
        QProperty<bool> &p;
        ~Fim() { p = false; }
    } fim{loading};
    loading = true;
    std::vector<std::shared_ptr<BuscaPrecoVinculacaoStore>> lista;
    for (const auto &d : vinculacao_->getAll()) lista.push_back(BuscaPrecoVinculacaoStoreFactory::fromDto(d));
    dispositivos = lista;
    if (auto c = config_->getFirst()) configStore = BuscaPrecoConfigStoreFactory::fromDto(*c);
}

void BuscaPrecoController::save() {
    gravarConfig(configParaGravar());
    fecharAposGravar();
}

BuscaPrecoConfigDto BuscaPrecoController::configParaGravar() const { return configStore->toDto(); }

BuscaPrecoVinculacaoDto BuscaPrecoController::gravarVinculacao(BuscaPrecoVinculacaoDto vinculacao) {
    return vinculacao_->saveOrUpdate(std::move(vinculacao));
}

void BuscaPrecoController::adicionarDispositivo(const BuscaPrecoVinculacaoDto &salvo) {
    auto lista = dispositivos.value();
    lista.push_back(BuscaPrecoVinculacaoStoreFactory::fromDto(salvo));
    dispositivos = lista;
}

void BuscaPrecoController::desvincularBuscaPreco(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store) {
    excluirVinculacao(store->toDto());
    retirarDispositivo(store);
}

void BuscaPrecoController::retirarDispositivo(const std::shared_ptr<BuscaPrecoVinculacaoStore> &store) {
    auto lista = dispositivos.value();
    std::erase(lista, store);
    dispositivos = lista;
}

std::optional<QString> BuscaPrecoController::validarSenha(const QString &senha) {
    if (ext::isNullOrWhiteSpace(senha)) return QStringLiteral("Campo obrigatório");
    static const QRegularExpression quatroDigitos(QStringLiteral("^[0-9]{4}$"));
    if (!quatroDigitos.match(senha).hasMatch()) return QStringLiteral("A senha deve conter 4 dígitos numéricos.");
    return std::nullopt;
}
