#pragma once

#include "app/modules/integracoes/delivery/components/importar_pedido/importar_pedido_catalogo_dto.h"

#include <QCryptographicHash>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The new-orders reply of the catalogue service read as it arrives, one
// element of its list at a time, so that no reply is too large to read:
// - an element of up to kMaxPedido bytes is read whole (the JSON nesting cap
//   holds for it); an order nested deeper is kept as a failed import;
// - a larger one is never held: only its id, its table and the first
//   kTextoGuardado bytes of its text are kept, and it becomes a failed import;
// - the elements kept in one reading add up to at most kMaxLote bytes; the
//   ones past it are left for the next request (the cursor does not pass them).
// A reply that is no list of JSON values fails when the reading ends.
class LeitorNovosPedidos {
public:
    static constexpr size_t kMaxPedido = 4 * 1024 * 1024;
    static constexpr size_t kMaxLote = 16 * 1024 * 1024;
    static constexpr size_t kTextoGuardado = 64 * 1024;

    LeitorNovosPedidos();
    ~LeitorNovosPedidos();
    LeitorNovosPedidos(const LeitorNovosPedidos &) = delete;
    LeitorNovosPedidos &operator=(const LeitorNovosPedidos &) = delete;

    // The next bytes of the reply. Never throws for what they hold.
    void consumir(const char *dados, size_t tamanho);
    // The elements in reply order (those without "Pedido" left out); throws
    // AppException when the reply was no list.
    std::vector<PedidoCatalogoRecebido> concluir();
    // Whether elements were left for the next request.
    bool cortado() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};
