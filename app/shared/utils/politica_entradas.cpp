#include "app/shared/utils/politica_entradas.h"

#include <algorithm>

namespace politica_entradas {

Vez Politica::chegou(const Entrada &e, Tempo mostradoSob) {
    Vez v;
    if (solta(e.tipo)) v = soltura(e, false);
    else if (antesDoCorte(e)) v = Vez::recusar;                                           // row 1
    else if (e.tipo == Tipo::prensa && mostradoSob > e.clique) v = sobreONovo(e);         // rows 2, 2b
    else if (fila_.empty() && obras(e.janela) == 0) v = Vez::entregar;                     // row 3
    else if (e.voltar && fila_.empty() && !abrindo(e.janela)) v = Vez::recusar;            // row 5
    else if (esperando() >= kLimite) v = Vez::recusar;                                     // row 7
    else v = Vez::esperar;                                                                 // row 6
    if (v == Vez::esperar) {
        fila_.push_back(e);
        desde_.push_back(agora_);
    }
    lembrar(e, v);
    return v;
}

Vez Politica::soltura(const Entrada &e, bool naCabeca) const {
    const auto p = prensas_.find({e.tipo == Tipo::solturaBotao, e.codigo});
    // A release of a press never seen (made before the program looked) is the platform's.
    const Vez prensa = p == prensas_.end() ? Vez::entregar : p->second;
    if (prensa == Vez::recusar || prensa == Vez::descartar) return Vez::descartar;
    if (prensa == Vez::entregar && (naCabeca || fila_.empty())) return Vez::entregar;  // row 4
    return Vez::esperar;
}

void Politica::lembrar(const Entrada &e, Vez v) {
    if (pressiona(e.tipo) && e.tipo != Tipo::roda) prensas_[{e.tipo == Tipo::prensa, e.codigo}] = v;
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

std::vector<Decidida> Politica::vez(Tempo agora, const std::function<Janela(const Entrada &)> &destino,
                                    const std::function<Tempo(const Entrada &)> &mostradoSob) {
    std::vector<Decidida> feitas;
    while (!fila_.empty()) {
        Entrada e = fila_.front();
        e.janela = destino(e);
        const bool soltaDaEntregue = solta(e.tipo) && soltura(e, true) == Vez::entregar;
        if (!soltaDaEntregue && obras(e.janela) > 0) {
            if (cabeca_ != e.id) {
                cabeca_ = e.id;
                naCabeca_ = agora;
            }
            if (e.voltar && abrindo(e.janela) && agora - naCabeca_ >= kVoltarNaAbertura) {  // row 8b
                fila_.pop_front();
                desde_.pop_front();
                lembrar(e, Vez::recusar);
                feitas.push_back({e, Vez::recusar});
                continue;
            }
            if (agora - desde_.front() < kEsperaMaxima) break;
            // row 10: what never clears holds nothing for ever.
            std::vector<Decidida> vencidas = recusarAte(INT64_MAX);
            feitas.insert(feitas.end(), vencidas.begin(), vencidas.end());
            break;
        }
        fila_.pop_front();
        desde_.pop_front();
        Vez v;
        if (solta(e.tipo)) v = soltura(e, true);
        else if (antesDoCorte(e)) v = Vez::recusar;                                            // row 1
        else if (e.tipo == Tipo::prensa && mostradoSob(e) > e.clique) v = sobreONovo(e);       // rows 2, 2b
        else v = Vez::entregar;                                                                // row 8
        lembrar(e, v);
        feitas.push_back({e, v});
        if (v == Vez::entregar) break;  // what it sets off may count
    }
    return feitas;
}

Estado Politica::estado() const {
    if (!fila_.empty()) return Estado::fila;
    return obras_.empty() ? Estado::livre : Estado::ocupada;
}

int Politica::esperando() const {
    return int(std::count_if(fila_.begin(), fila_.end(), [](const Entrada &e) { return pressiona(e.tipo); }));
}

bool repeticao(const DoServidor &d, Tempo atraso) {
    if (!d.prensadaEm) return d.marcada;
    if (d.tempo - *d.prensadaEm < atraso) return false;
    if (d.marcada) return true;
    if (d.prensa) return d.soltaEm == d.tempo;
    return d.abaixo && d.abaixo();
}

}  // namespace politica_entradas
