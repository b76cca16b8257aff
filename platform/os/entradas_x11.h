#pragma once

// The X server's keys and clicks as they are read, apart from what becomes
// of them: the order they were read in, against the order the platform hands
// them on; the two copies of one click (the core pointer's and the input
// extension's device); how a key reads, learnt from the keys handed on; a
// held key's repeat that is a press of its own read late; the window
// manager's close key. Nothing here knows a screen of the program.
#include "platform/os/entrada_nativa.h"

#include <QKeyEvent>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace os {

// An input as the X server made it: a key (its code) or a button of the
// mouse, pressed or let go, at the server's time.
struct Lida {
    bool clique;
    quint32 codigo;  // the key's code, or the mouse's button
    quint32 tempo;
    bool prensa;
    bool operator==(const Lida &) const = default;
};

// The window system's clock against this process's. An input comes stamped
// with the window system's clock (32 bits of ms); the smallest gap seen
// between the two is the way across (the inputs read late only widen it).
// Where the window system tells its own time (X), the times inputs are
// judged by are on its clock, unwrapped; else on this process's.
class RelogioDasEntradas {
public:
    // `agora`: this process's clock, in ms.
    explicit RelogioDasEntradas(std::function<qint64()> agora) : agora_(std::move(agora)) {}

    // The window system's own time, told by it or stamped on what it sent.
    void servidor(quint32 carimbo) { relogio_ = relogio_ ? noRelogio(carimbo) : qint64(carimbo); }
    bool doServidor() const { return relogio_.has_value(); }
    // An input stamped `carimbo` is read now: it was made no later than now.
    void acertar(qint64 carimbo);
    // When an input stamped `carimbo` was made, on this process's clock.
    qint64 feitoEm(qint64 carimbo);
    // An input stamped `carimbo`, on the clock inputs are judged by.
    qint64 noRelogio(qint64 carimbo);
    // A time of this process's clock on that clock; INT64_MIN while the way
    // across is not known.
    qint64 noRelogioDe(qint64 processo);
    // Now on that clock, the window system asked its time by `hora` where it
    // tells it (the inputs read so far may all have been read late).
    qint64 agoraNoRelogio(const std::function<std::optional<quint32>()> &hora);
    // Now on that clock as the inputs read so far tell it.
    qint64 agoraLido();

private:
    std::function<qint64()> agora_;
    std::optional<qint64> atraso_;   // the smallest gap seen, this process's clock less the stamp
    std::optional<qint64> relogio_;  // the window system's clock, unwrapped: the last time read
};

// Keys and clicks the platform reads in one go are handed on, after it has
// read them all, from its own dispatch: a dialog the first one opens runs
// there, and the platform then drops the rest, meant for the window that
// dialog now blocks. Each is noted here as it is read, with what the caller
// keeps for it (`Feita`); those still on their way as a modal window comes
// up are taken back (`refazer`), in order, and the platform's copy, should it
// come after all, is known as one of them.
template <class Feita>
class OrdemLida {
public:
    // How long an event read may still be on its way through the platform.
    static constexpr qint64 kACaminho = 2000;

    // At most `limite` read on their way at once; `agora`: this process's clock, in ms.
    OrdemLida(std::size_t limite, std::function<qint64()> agora) : limite_(limite), agora_(std::move(agora)) {}

    enum class Leitura { segue, recusada, calada };
    // `lida` read for `w`. With more on their way than may wait, a press is
    // refused (`recusada`, said so) and its release taken with it in
    // silence (`calada`). Forgetting the first ones read instead would put
    // them, when they come, behind the ones typed after them.
    // `clique`: a click's order as CopiasDeClique read it.
    Leitura ler(const Lida &lida, Feita feita, QWindow *w, quint64 clique = 0) {
        const std::pair<bool, quint32> qual{lida.clique, lida.codigo};
        if (!lida.prensa && excedidas_.erase(qual)) return Leitura::calada;
        if (lida.prensa && aCaminho_.size() >= limite_) {
            esquecerAntigas();
            if (aCaminho_.size() >= limite_) {
                excedidas_.insert(qual);
                return Leitura::recusada;
            }
        }
        aCaminho_.push_back(ACaminho{lida, std::move(feita), w, agora_(), false, clique});
        return Leitura::segue;
    }

    // The platform hands on an input the X server stamped `agoraX`: what was
    // read before it and has not come was dropped (a click the window
    // manager holds aside).
    void passou(quint32 agoraX) {
        std::erase_if(aCaminho_, [&](const ACaminho &a) { return a.lida.tempo < agoraX && !retido(a); });
    }
    // A shortcut took the key whose check was made: it comes no further.
    void atalho() {
        std::erase_if(aCaminho_, [](const ACaminho &a) { return a.visto; });
    }
    // A key's shortcut check: its press comes next, unless a shortcut takes
    // it. True when it was taken back already.
    bool vindo(const Lida &lida) {
        if (std::find(refeitas_.begin(), refeitas_.end(), lida) != refeitas_.end()) return true;
        for (ACaminho &a : aCaminho_)
            if (a.lida == lida) a.visto = true;
        return false;
    }
    // The platform hands `lida` on: true when it was taken back already. The
    // ones read before it that have not come were dropped on their way, but
    // for the clicks held aside when it is a key, and those known to come by
    // no copy (`semCopia`) when it is a click: they go before it, in
    // `perdidas`.
    bool chegou(const Lida &lida, std::vector<std::pair<Lida, Feita>> *perdidas = nullptr) {
        if (const auto r = std::find(refeitas_.begin(), refeitas_.end(), lida); r != refeitas_.end()) {
            refeitas_.erase(r);
            return true;
        }
        const auto a = std::find_if(aCaminho_.begin(), aCaminho_.end(), [&](const ACaminho &c) { return c.lida == lida; });
        if (a == aCaminho_.end()) return false;
        const std::size_t n = std::size_t(a - aCaminho_.begin());
        std::deque<ACaminho> resto;
        for (std::size_t i = 0; i < aCaminho_.size(); ++i) {
            ACaminho &c = aCaminho_[i];
            if (i < n && lida.clique && c.perdida && perdidas) perdidas->emplace_back(c.lida, std::move(c.feita));
            else if (i > n || (i < n && !lida.clique && retido(c))) resto.push_back(std::move(c));
        }
        aCaminho_ = std::move(resto);
        return false;
    }

    // What was kept for `lida` as it was read, the first of those alike
    // still on their way (none: not read here, or come already).
    const Feita *feitaDe(const Lida &lida) const {
        const auto a = std::find_if(aCaminho_.begin(), aCaminho_.end(), [&](const ACaminho &c) { return c.lida == lida; });
        return a == aCaminho_.end() ? nullptr : &a->feita;
    }
    // The clicks read before `lida` still on their way (none when it was not
    // read here: its order is not known).
    std::vector<Lida> cliquesAntes(const Lida &lida) const {
        std::vector<Lida> antes;
        for (const ACaminho &a : aCaminho_) {
            if (a.lida == lida) return antes;
            if (retido(a)) antes.push_back(a.lida);
        }
        return {};
    }
    bool aindaACaminho(const std::vector<Lida> &cliques) const {
        return std::any_of(aCaminho_.begin(), aCaminho_.end(), [&](const ACaminho &a) { return retido(a) && contem(cliques, a.lida); });
    }
    // Waited for long enough: those clicks were dropped on their way.
    void naoVieram(const std::vector<Lida> &cliques) {
        std::erase_if(aCaminho_, [&](const ACaminho &a) { return contem(cliques, a.lida); });
    }

    // A modal window came up over `w`: what was read for it and is still on
    // its way is taken back, in the order read (the platform will drop it
    // there); each, should the platform hand it on yet, is known as taken.
    std::vector<std::pair<Lida, Feita>> refazer(const QWindow *w) {
        // Read long before and never come: the platform dropped it (a click
        // that closed a menu), not this window.
        esquecerAntigas();
        std::vector<std::pair<Lida, Feita>> tomadas;
        for (auto a = aCaminho_.begin(); a != aCaminho_.end();) {
            if (a->janela != w) {
                ++a;
                continue;
            }
            refeitas_.push_back(a->lida);
            if (refeitas_.size() > 64) refeitas_.pop_front();
            tomadas.emplace_back(a->lida, std::move(a->feita));
            a = aCaminho_.erase(a);
        }
        return tomadas;
    }

    bool vazia() const { return aCaminho_.empty(); }

    // The clicks held on their way that `perdida` (given each one's order
    // and when it was read) tells will not come from the platform: taken
    // out, in the order read, to go as the platform would have handed them,
    // each once the clicks read before it have come (the platform hands
    // those on later); till then they are held, known as such.
    std::vector<std::pair<Lida, Feita>> semCopia(const std::function<bool(quint64, qint64, const Feita &)> &perdida) {
        std::vector<std::pair<Lida, Feita>> fora;
        bool antes = false;  // a click read before it still to come
        for (auto a = aCaminho_.begin(); a != aCaminho_.end();) {
            if (a->clique && retido(*a) && !a->perdida) a->perdida = perdida(a->clique, a->lidaEm, a->feita);
            if (!a->perdida || antes) {
                antes = antes || (retido(*a) && !a->perdida);
                ++a;
                continue;
            }
            fora.emplace_back(a->lida, std::move(a->feita));
            a = aCaminho_.erase(a);
        }
        return fora;
    }
    // Whether some of those are held behind a click still to come.
    bool comPerdidas() const {
        return std::any_of(aCaminho_.begin(), aCaminho_.end(), [](const ACaminho &a) { return a.perdida; });
    }
    // Whether a click on its way is as `p` (given its order and when it was read) tells.
    bool algumClique(const std::function<bool(quint64, qint64, const Feita &)> &p) const {
        return std::any_of(aCaminho_.begin(), aCaminho_.end(), [&](const ACaminho &a) { return a.clique && p(a.clique, a.lidaEm, a.feita); });
    }

private:
    struct ACaminho {
        Lida lida;
        Feita feita;
        QPointer<QWindow> janela;
        qint64 lidaEm;  // on this process's clock
        bool visto = false;  // its shortcut check made
        quint64 clique = 0;  // a click: the order its first copy was read in
        bool perdida = false;  // known to come by no copy (`semCopia`)
    };
    // A press the window manager holds (its grab for the click that raises a
    // window) reaches the program after keys typed after it: it is still on
    // its way, not dropped, and keys read after it wait for it (for a while
    // from when they come: the program may read them late, when busy).
    bool retido(const ACaminho &a) const { return a.lida.clique && agora_() - a.lidaEm < kACaminho; }
    void esquecerAntigas() {
        std::erase_if(aCaminho_, [this](const ACaminho &a) { return agora_() - a.lidaEm > kACaminho; });
    }
    static bool contem(const std::vector<Lida> &v, const Lida &l) { return std::find(v.begin(), v.end(), l) != v.end(); }

    std::size_t limite_;
    std::function<qint64()> agora_;
    std::deque<ACaminho> aCaminho_;
    std::set<std::pair<bool, quint32>> excedidas_;  // presses refused, their releases still to come (click?, code)
    std::deque<Lida> refeitas_;  // taken back as the platform would drop them
};

// Each click the X server sends comes twice, from the core pointer and from
// the device under it: the second copy goes where the first went. Two
// clicks made in the same millisecond (a double click as fast as it goes)
// carry the same time: a copy is one from the other device.
class CopiasDeClique {
public:
    // `limite`: how many clicks, past the last ones read, are kept while
    // their copy has not come (as many as may be on their way).
    explicit CopiasDeClique(std::size_t limite) : limite_(limite) {}
    // Whether the click is a copy of one read already: what became of that
    // one (taken or not).
    // `mestre`: the master pointer's copy, the one the platform reads. A
    // master's copy of a click read from the device under it gives its order
    // in `depoisDe`: the clicks that device read before it had their own
    // master's copy lost, if it never came (`perdida`).
    std::optional<bool> copia(quint32 tempo, quint32 botao, bool prensa, quint16 dispositivo, bool mestre = false, quint64 *depoisDe = nullptr);
    // A click read, not a copy, and whether it was taken: the order it was read in.
    quint64 lido(quint32 tempo, quint32 botao, bool prensa, quint16 dispositivo, bool tomado, bool mestre = true);
    // The last click read is taken after all (refused as read): its copy too.
    void tomarUltimo();
    // Whether the X server made this click (not the program).
    bool doServidor(quint32 tempo, quint32 botao, bool prensa) const;

    // The X server loses the master pointer's copy of a click now and then
    // while the window manager's grab holds the pointer (its click to raise a
    // window); the copy from the device under it comes all the same. The
    // click read at `ordem` still waits for its master's copy: read from that
    // device alone.
    bool semMestre(quint64 ordem) const;
    // Whether that copy is known not to come: the master pointer gave the
    // click read at `depois`, made after it on the same device (each device
    // sends its events in the order made); with `depois` 0, as the caller's
    // bound has passed.
    bool perdida(quint64 ordem, quint64 depois) const;
    // The click read at `ordem` is judged by the copy that came: its master's
    // copy, should it come after all, is taken as it went.
    void tomar(quint64 ordem);

private:
    struct Lido {
        std::tuple<quint32, quint32, bool> evento;  // time, button, press
        QSet<quint16> dispositivos;  // the devices it came from so far
        bool tomado;
        quint64 ordem = 0;    // as first read
        bool mestre = false;  // its master pointer's copy read
    };
    const Lido *lidoDe(quint64 ordem) const;
    std::deque<Lido> lidos_;
    std::deque<Lido> semCopia_;  // read before those, their copy from the other device not yet read
    std::size_t limite_;
    quint64 lidosAte_ = 0;
};

// The X server's presses of the mouse's buttons, and when the click each is
// part of began: with it, or with the press before it, made within the
// double click's time and moved less than a drag (a double or triple click,
// wherever on screen the window beneath it went).
class InicioDosCliques {
public:
    // A press at `tempo`, `tela` on screen; `intervalo` and `arrasto`: the
    // double click's time and the least move that is a drag. Whether it is
    // a later press of its click: read after the one before it, though both
    // carry the same millisecond.
    bool prensa(ulong tempo, QPointF tela, ulong intervalo, int arrasto);
    // When the click of the press at `tempo` began (a press not read here:
    // with it).
    ulong inicioDe(ulong tempo) const;
    // Whether a press at `tempo`, `onde`, is of the click of the one at
    // `antes`, `ondeAntes`: within the double click's time, moved less than a drag.
    static bool doMesmo(ulong antes, QPointF ondeAntes, ulong tempo, QPointF onde, ulong intervalo, int arrasto) {
        return tempo - antes <= intervalo && (onde - ondeAntes).manhattanLength() <= arrasto;
    }

private:
    std::deque<std::pair<ulong, ulong>> inicios_;  // the last presses, and when each one's click began
    std::pair<ulong, QPointF> ultima_;            // when and where the last was made
};

// Whether `tecla` (Qt's) is a modifier alone, which acts on nothing: the keys
// it changes carry it.
bool teclaModificadora(int tecla);

// How each key of the keyboard reads with the modifiers down: as the
// platform handed it on once, else as the keyboard's map reads it.
class TecladoLido {
public:
    // A key the platform handed on, by its code and the keyboard's state.
    void visto(quint32 codigo, quint32 estado, const TeclaMapeada &m) { teclado_[{codigo, estado}] = m; }
    // How it reads; none when the map cannot tell (the platform's then).
    std::optional<TeclaMapeada> ler(quint8 codigo, quint16 estado);
    // Whether it is a modifier alone, as it read once, else by its code.
    bool modificadora(quint8 codigo, quint16 estado) const;

private:
    std::map<std::pair<quint32, quint32>, TeclaMapeada> teclado_;
};

// A key's press or release as the X server sent it, to tell a key held down
// by what the server sent rather than by the platform's flag (which pairs a
// release with the press after it only when both are already read: under load
// it misses some). The server repeats a held key, from the keyboard's repeat
// delay on, as a release and a press of one time.
struct DoServidor {
    bool prensa = true;                 // a press, else a release
    qint64 tempo = 0;                   // when the server made it
    bool marcada = false;               // the platform flagged it a repeat
    std::optional<qint64> prensadaEm;   // the key's own last press
    std::optional<qint64> soltaEm;      // the key's last release read since it
    std::function<bool()> abaixo;       // the key still down on the server now
};
// Whether it is the key's repeat: past the delay `atraso` since its own press,
// a press carrying the time of its last release, a release while the key is
// still down, or one the platform flagged. Before the delay it is a press of
// its own (a key typed twice, read late, in one millisecond).
bool repeticao(const DoServidor &d, qint64 atraso);

// The platform reads a press in the same millisecond as the same key's
// release as that key held down: a scanner's doubled digit, or a key typed
// twice, read late while the program was busy, looks so. Held is held since
// its own press for the keyboard's repeat delay; before that it is a press
// of its own. Past it, what the server sent tells a repeat, which the
// platform, reading late, may not flag.
class Prensadas {
public:
    // `k`, read as the platform hands it to `o`, when it is a press of its
    // own read as a repeat, or a repeat the platform did not flag: sent on to
    // `o` as what it is, and true.
    bool propria(QObject *o, QKeyEvent *k);
    // The key's own press read at `tempo` (not as the platform hands it on).
    void prensada(quint32 codigo, ulong tempo) { prensadas_[codigo] = tempo; }
    // A key the server made, read apart from the platform: its press or release.
    void lida(quint32 codigo, ulong tempo, bool prensa);

private:
    std::map<quint32, ulong> prensadas_;  // when each key was last pressed, not repeating
    std::map<quint32, ulong> soltas_;     // when each key was last released since that press
};

// The window manager's close key (Alt+F4), as the program reads it: for no
// screen of its own (the window manager closes the window by its request).
class TeclaDeFechar {
public:
    enum class Leitura { outra, tomada, primeira };
    // `outra`: not that key; `tomada`: that key, nothing to say; `primeira`:
    // its first press (its shortcut check and its press are one).
    Leitura ler(const QKeyEvent &k);
    static bool fecha(const QKeyEvent &k) { return k.key() == Qt::Key_F4 && (k.modifiers() & Qt::AltModifier); }

private:
    QSet<quint32> fechadas_;  // keys down as the close key
};

}  // namespace os
