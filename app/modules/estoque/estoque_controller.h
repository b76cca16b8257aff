#pragma once

// Opens the three stock activities from the stock menu, each under the
// stock module ("/estoque").
class EstoqueController {
public:
    void onBalancoEstoque();
    void onNotasFiscaisCompra();
    void onEntradaManual();
};
