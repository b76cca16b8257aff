#pragma once

#include "app/modules/administrativo/sincronizacao/services/i_sinc_service.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The ordered list of per-entity cloud-sync services handed to the sync
// engine: which entities take part in cloud sync and in what order the first
// upload and download go through them. Each position is reserved for one
// entity; its sync service registers there once it exists.
class SincServicesList {
public:
    static constexpr int kTamanho = 53;

    struct Posicao {
        const char *interfaceName;  // the type the root module asks for
        const char *nomeEntidade;   // what the service reports as its entity
    };
    // The 53 positions, in list order (position 1 first).
    static const std::array<Posicao, kTamanho> &posicoes();
    // 1-based position of the entity, or 0.
    static int posicaoDe(const QString &nomeEntidade);

    // Puts `service` at its 1-based position; throws std::logic_error when the
    // position is out of range, already taken, or reserved for another entity.
    void registrar(int posicao, std::shared_ptr<ISincService> service);

    // The registered services in list order.
    std::vector<std::shared_ptr<ISincService>> emOrdem() const;
    // The same, from position 53 back to 1 (clearing every synchronised table).
    std::vector<std::shared_ptr<ISincService>> emOrdemReversa() const;

    // The first service, in list order, whose entity name equals `nomeEntidade`;
    // the shown operation becomes its progress text ("" and null when none).
    std::shared_ptr<ISincService> getSincServiceFromNomeEntidade(const QString &nomeEntidade) const;

    // The entities whose reserved position has no service yet.
    QStringList entidadesSemServico() const;

    // Clears every registered entity's copy in the cloud base (its local table
    // stays), last position first; the first failure stops and is raised.
    void limparTodasTabelasApi() const;

    // Where the operation text goes (the sync progress shown on screen).
    void setOperacaoListener(std::function<void(const QString &)> listener) { operacao_ = std::move(listener); }

private:
    std::array<std::shared_ptr<ISincService>, kTamanho> servicos_{};
    std::function<void(const QString &)> operacao_;
};
