#include "app/shared/utils/politica_entradas.h"

#include <algorithm>
#include <utility>

namespace politica_entradas {

Vez Politica::chegou(const Entrada &e, Tempo mostradoSob, Lado lado, std::uint64_t antesDe) {
    // Where it goes in the queue: ahead of `antesDe` (row 6b), else last.
    auto onde = std::find_if(fila_.begin(), fila_.end(), [antesDe](const Entrada &f) { return antesDe && f.id == antesDe; });
    const bool nadaAntes = onde == fila_.begin();
    Vez v;
    if (lado == Lado::perdida) v = Vez::descartar;                                                  // row 8d
    else if (solta(e.tipo)) v = lado == Lado::ninguem ? Vez::descartar : soltura(e, nadaAntes);
    else if (lado == Lado::ninguem) v = Vez::recusar;                                               // row 8c
    else if (antesDoCorte(e)) v = Vez::recusar;                                                     // row 1
    else if (sobONovo(e, mostradoSob)) v = sobreONovo(e);                                           // rows 2, 2b
    else if (nadaAntes && (segue(e) || prende(e, e.janela) == 0) && lado == Lado::pronto) v = Vez::entregar;  // rows 3, 4
    else if (nadaAntes && voltaOcupada(e, e.janela, lado)) v = Vez::recusar;                        // row 5
    else if (pressiona(e.tipo) && esperando() >= kLimite) v = Vez::recusar;                         // row 7
    else if (e.repete) v = std::exchange(repetida_, e.codigo) != e.codigo ? Vez::recusar : Vez::descartar;  // row 7b
    else v = Vez::esperar;                                                                          // rows 6, 6b
    // A release that waits behind its press, or that the side holds.
    if (v == Vez::entregar && solta(e.tipo) && lado != Lado::pronto) v = Vez::esperar;
    if (v == Vez::esperar) {
        const auto i = onde - fila_.begin();
        fila_.insert(onde, e);
        desde_.insert(desde_.begin() + i, agora_);
        if (solta(e.tipo) && e.id) pares_[e.id] = prensaDe(e);
    }
    // A repeat is no press of its own: the key's press and release stand.
    if (e.repete) return v;
    if (e.tipo == Tipo::tecla) repetida_ = 0;
    lembrar(e, v);
    return v;
}

std::optional<Vez> Politica::bloqueada(const Entrada &e, Tempo modalMostrado, bool naoPedida) const {
    if (!pressiona(e.tipo) || e.tipo == Tipo::tecla) return std::nullopt;
    if (naoPedida && antesDoCorte(e)) return Vez::recusar;  // row 2c
    if (posterior(e) && depoisDaPrimeira(e.clique, modalMostrado)) return Vez::descartar;  // row 2d
    return std::nullopt;
}

Politica::Prensada Politica::prensaDe(const Entrada &e) const {
    if (const auto par = pares_.find(e.id); e.id && par != pares_.end()) return par->second;
    const auto p = prensas_.find({e.tipo == Tipo::solturaBotao, e.codigo});
    // A release of a press never seen (made before the program looked) is the platform's.
    return p == prensas_.end() ? Prensada{} : p->second;
}

Vez Politica::soltura(const Entrada &e, bool naCabeca) const {
    const Vez prensa = prensaDe(e).vez;
    if (prensa == Vez::recusar || prensa == Vez::descartar) return Vez::descartar;
    if (prensa == Vez::entregar && (naCabeca || fila_.empty())) return Vez::entregar;  // row 4
    return Vez::esperar;
}

bool Politica::segue(const Entrada &e) const {
    if (solta(e.tipo)) return soltura(e, true) == Vez::entregar;
    if (!posterior(e)) return false;
    const auto p = cliques_.find(e.codigo);
    return p != cliques_.end() && p->second == Vez::entregar;
}

int Politica::prende(const Entrada &e, Janela j) const {
    return e.tipo == Tipo::tecla || e.tipo == Tipo::solturaTecla ? obras(j) : obras(j, Obra::abertura);
}

std::optional<Vez> Politica::sobreOcupada(const Entrada &e, const std::vector<std::pair<Tempo, Tempo>> &ocupadas, Tempo anterior) const {
    if (!e.voltar || e.tipo != Tipo::tecla || !fila_.empty()) return std::nullopt;
    // The first key typed over that window: none typed before it since it came.
    const bool sobre = std::any_of(ocupadas.begin(), ocupadas.end(), [&](const std::pair<Tempo, Tempo> &o) {
        return e.feita >= o.first && e.feita <= o.second && anterior < o.first;
    });
    if (sobre) return Vez::recusar;  // row 5c
    return std::nullopt;
}

std::optional<Vez> Politica::tapada(const Entrada &e, bool naoPedida) const {
    if (e.tipo == Tipo::tecla && (naoPedida || e.repete)) return Vez::recusar;  // row 7c
    return std::nullopt;
}

std::optional<Vez> Politica::semVir(const Entrada &e) {
    if (ilegivel_ != std::pair<int, Tempo>{e.codigo, e.feita}) return std::nullopt;
    ilegivel_.reset();
    return Vez::recusar;  // row 8e
}

Vez Politica::fechar(const Entrada &e, Lado lado) const {
    if (e.tipo != Tipo::tecla) return Vez::descartar;
    return !fila_.empty() || ocupada(e.janela, lado) ? Vez::recusar : Vez::descartar;  // row 5b
}

void Politica::lembrar(const Entrada &e, Vez v) {
    if (e.tipo == Tipo::prensa && !posterior(e)) cliques_[e.codigo] = v;
    if (pressiona(e.tipo) && e.tipo != Tipo::roda) {
        prensas_[{e.tipo == Tipo::prensa, e.codigo}] = {e.id, v};
        // The releases that wait for what became of it.
        if (e.id)
            for (auto &par : pares_)
                if (par.second.id == e.id) par.second.vez = v;
    } else if (solta(e.tipo) && v != Vez::esperar) {
        // A release decided: its press is told no more (a later press of the
        // same key, handed on elsewhere, has a release of its own).
        const Prensada sua = prensaDe(e);
        pares_.erase(e.id);
        const auto p = prensas_.find({e.tipo == Tipo::solturaBotao, e.codigo});
        if (p != prensas_.end() && p->second.id == sua.id) prensas_.erase(p);
    }
}

void Politica::comecou(Janela alvo, Obra o, const void *obra) { obras_.push_back({alvo, o, obra}); }

void Politica::acabou(Janela alvo, Obra o) {
    const auto w = std::find_if(obras_.begin(), obras_.end(), [&](const EmObra &e) { return e.alvo == alvo && e.tipo == o && !e.obra; });
    if (w != obras_.end()) obras_.erase(w);
}

void Politica::acabou(const void *obra) {
    std::erase_if(obras_, [obra](const EmObra &e) { return obra && e.obra == obra; });
}

void Politica::esquecer(Janela alvo) {
    std::erase_if(obras_, [alvo](const EmObra &e) { return e.alvo == alvo; });
}

int Politica::obras(Janela j) const {
    return int(std::count_if(obras_.begin(), obras_.end(), [&](const EmObra &e) { return janelaDe_(e.alvo) == j; }));
}

int Politica::obras(Janela j, Obra o) const {
    return int(std::count_if(obras_.begin(), obras_.end(), [&](const EmObra &e) { return e.tipo == o && janelaDe_(e.alvo) == j; }));
}

bool Politica::abrindo(Janela j) const { return obras(j, Obra::abertura) > 0; }

std::vector<Decidida> Politica::mostrada(Janela, Tempo quando, bool pedida) {
    if (pedida) return {};
    corte_ = std::max(corte_, quando);  // row 9
    return recusarAte(corte_);
}

std::vector<Decidida> Politica::recusarAte(Tempo ate) {
    std::vector<Decidida> feitas;
    std::deque<Entrada> resto;
    std::deque<Tempo> desdeResto;
    for (size_t i = 0; i < fila_.size(); ++i) {
        const Entrada &e = fila_[i];
        // A release goes as its press went; a key or press by its own time.
        const bool fica = solta(e.tipo) ? soltura(e, true) != Vez::descartar : e.feita >= ate;
        if (fica) {
            resto.push_back(e);
            desdeResto.push_back(desde_[i]);
            continue;
        }
        const Vez v = solta(e.tipo) ? Vez::descartar : Vez::recusar;
        lembrar(e, v);  // its release, behind, goes with it
        feitas.push_back({e, v});
    }
    fila_ = std::move(resto);
    desde_ = std::move(desdeResto);
    return feitas;
}

std::vector<Decidida> Politica::vez(Tempo agora, const std::function<Destino(const Entrada &)> &destino,
                                    const std::function<Tempo(const Entrada &)> &mostradoSob) {
    std::vector<Decidida> feitas;
    const auto decidir = [&](const Entrada &e, Vez v) {
        fila_.pop_front();
        desde_.pop_front();
        lembrar(e, v);
        feitas.push_back({e, v});
    };
    while (!fila_.empty()) {
        Entrada e = fila_.front();
        const Destino d = destino(e);
        e.janela = d.janela;
        if (d.lado == Lado::perdida) {  // row 8d
            decidir(e, Vez::descartar);
            continue;
        }
        if (d.lado == Lado::ninguem) {  // row 8c
            decidir(e, solta(e.tipo) ? Vez::descartar : Vez::recusar);
            continue;
        }
        if (voltaOcupada(e, e.janela, d.lado)) {  // row 5
            decidir(e, Vez::recusar);
            continue;
        }
        const bool naAbertura = e.voltar && (d.lado == Lado::abrindo || abrindo(e.janela));
        if (d.lado != Lado::pronto || (!segue(e) && prende(e, e.janela) > 0)) {
            if (!naAbertura) cabeca_ = 0;
            else if (cabeca_ != e.id) {
                cabeca_ = e.id;
                naCabeca_ = agora;
            }
            if (naAbertura && agora - naCabeca_ >= kVoltarNaAbertura) {  // row 8b
                decidir(e, Vez::recusar);
                continue;
            }
            if (agora - desde_.front() < kEsperaMaxima) break;
            // row 10: what never clears holds nothing for ever.
            std::vector<Decidida> vencidas = recusarAte(INT64_MAX);
            feitas.insert(feitas.end(), vencidas.begin(), vencidas.end());
            break;
        }
        Vez v;
        if (solta(e.tipo)) {
            v = soltura(e, true);
            if (v == Vez::esperar) v = Vez::descartar;  // its press never decided: nothing to follow
        } else if (antesDoCorte(e)) v = Vez::recusar;                                            // row 1
        else if (sobONovo(e, mostradoSob(e))) v = sobreONovo(e);                               // rows 2, 2b
        else v = Vez::entregar;                                                                // rows 4, 8
        decidir(e, v);
        if (v == Vez::entregar) break;  // what it sets off may count
    }
    return feitas;
}

void Politica::primeiraEntregue(Tempo inicio, Tempo quando) {
    std::erase_if(primeiras_, [inicio](const auto &p) { return p.first == inicio; });
    primeiras_.emplace_back(inicio, quando);
    if (primeiras_.size() > 8) primeiras_.pop_front();
}

bool Politica::depoisDaPrimeira(Tempo inicio, Tempo quando) const {
    for (const auto &[i, entregue] : primeiras_)
        if (i == inicio) return quando >= entregue;
    return false;
}

bool Politica::sobONovo(const Entrada &e, Tempo mostradoSob) const {
    if (e.tipo != Tipo::prensa) return false;
    // A later press: what came on screen as its first press was handed on,
    // in that same millisecond too, came of handing it on.
    if (posterior(e))
        for (const auto &[inicio, quando] : primeiras_)
            if (inicio == e.clique) return mostradoSob >= std::max(e.clique, quando);
    return mostradoSob > desde(e);
}

Tempo Politica::desde(const Entrada &e) const {
    if (!posterior(e)) return e.clique;
    for (const auto &[inicio, quando] : primeiras_)
        if (inicio == e.clique) return std::max(e.clique, quando);
    return e.clique;
}

Estado Politica::estado() const {
    if (!fila_.empty()) return Estado::fila;
    return obras_.empty() ? Estado::livre : Estado::ocupada;
}

int Politica::esperando() const {
    return int(std::count_if(fila_.begin(), fila_.end(), [](const Entrada &e) { return pressiona(e.tipo); }));
}

}  // namespace politica_entradas
