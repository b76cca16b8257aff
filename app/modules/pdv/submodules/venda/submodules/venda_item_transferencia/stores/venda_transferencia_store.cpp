/*
 * Works out how much of each offered line is moved. Lines of one composition are gathered by
 * linhasDaLinha and behave as one row when a quantity is stepped or summed. Quantity changes made
 * here pass through setQtd, which tells the watching screens.
 */
#include "app/modules/pdv/submodules/venda/submodules/venda_item_transferencia/stores/venda_transferencia_store.h"

#include <cmath>

// The quantity is stored as given; the limits are kept by diminuir and aumentar. An index out of
// range throws.
void VendaTransferenciaStore::setQtd(size_t linha, double qtd) {
    itens.at(linha).registro->qtd = qtd;
    // The count differs from its last value each time, so the property notifies even when the same
    // quantity is set again.
    revisao = revisao.value() + 1;
}

double VendaTransferenciaStore::qtdTotalSelecionada() const {
    double t = 0;
    for (const auto &l : itens) t += l.registro->qtd;
    return t;
}

double VendaTransferenciaStore::qtdTotalDisponivel() const {
    double t = 0;
    for (const auto &l : itens) t += l.item->qtd.value();
    return t;
}

std::vector<size_t> VendaTransferenciaStore::linhasDaLinha(size_t linha) const {
    const auto &c = itens.at(linha).item->composicao;
    if (!c) return {linha};
    std::vector<size_t> r;
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].item->composicao == c) r.push_back(i);
    return r;
}

bool VendaTransferenciaStore::mostraLinha(size_t linha) const { return linhasDaLinha(linha).front() == linha; }

bool VendaTransferenciaStore::podeDiminuir(size_t linha) const { return itens.at(linha).registro->qtd > 0; }

bool VendaTransferenciaStore::podeAumentar(size_t linha) const {
    return itens.at(linha).registro->qtd < itens.at(linha).item->qtd.value();
}

void VendaTransferenciaStore::diminuir(size_t linha) {
    const auto linhas = linhasDaLinha(linha);
    const auto &l = itens.at(linha);
    // Only a lone line of whole units steps by one, stopping at zero; any other row is cleared
    // entirely.
    if (linhas.size() == 1 && l.item->casasDecimaisUnidade.value() == 0) {
        setQtd(linha, std::max(0.0, l.registro->qtd - 1));
        return;
    }
    for (size_t i : linhas) setQtd(i, 0);
}

void VendaTransferenciaStore::aumentar(size_t linha) {
    const auto linhas = linhasDaLinha(linha);
    const auto &l = itens.at(linha);
    if (linhas.size() == 1 && l.item->casasDecimaisUnidade.value() == 0) {
        // Capped at the line's quantity: with 3 available, 2 becomes 3 and a further step stays at
        // 3.
        setQtd(linha, std::min(l.item->qtd.value(), l.registro->qtd + 1));
        return;
    }
    for (size_t i : linhas) setQtd(i, itens[i].item->qtd.value());
}

void VendaTransferenciaStore::selecionarTodos() {
    for (size_t i = 0; i < itens.size(); ++i) setQtd(i, itens[i].item->qtd.value());
}

double VendaTransferenciaStore::qtdDaLinha(size_t linha) const {
    double t = 0;
    for (size_t i : linhasDaLinha(linha)) t += itens[i].registro->qtd;
    return t;
}
