#pragma once

// What becomes of the keys, presses, releases and wheel steps the window
// system gives the program: one small state machine, apart from the window
// system's side (which reads the events, tells when each was made and what
// stood under it, and hands them on).
//
// Each input is a value with its own time (the window system's clock, the
// one the windows' showing is read on too) and its point. Each window (a
// dialog, a page) keeps one count of the work in progress on it: a page
// opening, a save, a search being applied, a timer an input set off. What
// comes while work is counted waits in one bounded queue, in the order made;
// the head is handed on once the count of the window it goes to is zero.
//
// States
//   livre    nothing waits and no work is counted
//   ocupada  work is counted on the front, nothing waits
//   fila     inputs wait their turn
//
// The window system's side says, for each input, what it knows of where it
// goes now beyond the work counted (`Lado`): nothing holds it (`pronto`);
// not now (`agoraNao`: a handler at work that did not open that window, the
// repeated-press guard closed, a dialog in front, nobody holding the
// keyboard yet); busy with work it tells itself (`ocupado`, `abrindo`);
// nobody left to take it (`ninguem`); or lost where it was made (`perdida`:
// where the platform drops it). A key is held by any work counted on its
// window; a press, its release and a wheel step act on a window as it
// stands, and are held only by an opening.
//
// Rows (state, event [condition] -> what is done, next state)
//   1  any      input read, or at the head [made before the cut of its window]
//                 -> refused (a key or a press with the sound), kept nowhere
//   2  any      press read, or at the head [made before what stands under
//               its point came on screen: a click made while the page changed]
//                 -> refused with the sound, and its release with it
//   2b any      press read, or at the head [a double or triple click's later
//               press, what stands under its point come on screen as or
//               after its first press was handed on (after its click began,
//               while that is not known): the page the first press opened]
//                 -> dropped in silence, and its release with it
//   2c any      press read on a window a modal window blocks (where the
//               platform drops it) [made before the cut, no input asked for
//               that modal window]
//                 -> refused with the sound
//   2d any      press read on a window a modal window blocks [a double or
//               triple click's later press, its first press handed on and a
//               modal window shown since: the dialog that press opened]
//                 -> dropped in silence
//               (else the side holds it, or leaves it to the platform)
//   3  any      input read [nothing waits ahead of it, no work counted holds
//               it, the side says pronto]
//                 -> handed on
//   4  any      release read, or at the head [its press was handed on; the
//               side does not say it must wait]
//                 -> handed on (a press's release goes where the press went;
//                    its press is the one of its key or button read last
//                    before it, though the key is pressed again as it waits);
//                    so does a double click's later press, its first handed
//                    on, with nothing ahead of it: no work holds it
//   5  any      back request read with nothing ahead, or at the head [its
//               window busy: work counted that is no opening and was not
//               set off to run later (a save), or ocupado]
//                 -> refused with the sound
//   5b any      the window's close key read (the window manager's own: it
//               closes the window by its request, which each window answers)
//                 -> never waits, never handed on: refused with the sound
//                    where something waits or its window is busy as row 5
//                    reads it (ocupado: a modal window holds the keys from it
//                    too), else dropped in silence
//   5c any      back request read with nothing ahead [made while a busy
//               window was up (a progress), the first key typed over it,
//               though read once that window had gone]
//                 -> refused with the sound (it was that window's, not for
//                    what is beneath)
//   6  any      input read [something waits ahead of it, work counted holds
//               it, or the side says agoraNao, ocupado or abrindo; fewer
//               than kLimite presses wait] -> waits; fila
//   6b any      input read [the platform read it before others that wait,
//               and it comes late: `antesDe`]
//                 -> waits (or goes, by row 3) ahead of those
//   7  any      key, press or wheel step read [kLimite presses wait]
//                 -> refused with the sound; its release goes with it
//   7b any      a held key's repeat read [it would wait: row 6]
//                 -> the first of its run refused with the sound, the rest
//                    dropped in silence (the key's press, and its release,
//                    go on as they were)
//   7c any      key read for a window a modal window blocks, the keyboard
//               not yet in that modal window [no input asked for that
//               window, or a held key's repeat]
//                 -> refused with the sound (else it waits for that window:
//                    row 6)
//   8  fila     the head's window holds no work for it, the side says pronto
//                 -> the head judged again by rows 1, 2, 2b and 5, then
//                    handed on; livre, ocupada or fila as what it sets off
//                    counts
//   8b fila     a back request at the head has waited kVoltarNaAbertura for
//               its window's opening (counted, or abrindo)
//                 -> refused with the sound (nothing waits in silence on a
//                    page that does not come)
//   8c any      input read, or at the head [the side says ninguem]
//                 -> refused (a key or a press with the sound)
//   8d any      input read, or at the head [the side says perdida]
//                 -> dropped in silence, its release with it
//   8e any      key pressed for a window a modal window blocks, that the
//               side cannot read (the keyboard's map does not tell it) and
//               leaves to the platform [not handed on within kIlegivel, and
//               no such key left to it since]
//                 -> refused with the sound
//   9  any      a window no input asked for is shown
//                 -> its cut is the time it came on screen, on the inputs'
//                    clock; what waits made before that is refused (row 1),
//                    and the releases of presses so refused
//  10  fila     the head has waited kEsperaMaxima
//                 -> all that waits refused with the sound; livre or ocupada
//  11  any      work begins or ends on a window -> its count goes up or down
//
// Nothing here reads the clock, a window or an event: the caller says when
// things are, and what it does with each decision.
//
// The live queue (teclas_adiantadas) keeps each input's event by its id,
// asks `chegou` of each one it would hold, and carries out what `vez` and
// `mostrada` decide; of what it does not hold, it asks `bloqueada`,
// `tapada`, `sobreOcupada`, `fechar` and `semVir`. Where a handler waits in a loop of its own, no row can
// hold the inputs it is given meanwhile; the live queue then says agoraNao
// for all but the windows shown since it began (the till's opening asked
// within the counter's opening, the progress of an action behind the
// repeated-press guard, a page pushed and waited on, and every dialog a
// key's handler opens and waits on).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace politica_entradas {

using Tempo = std::int64_t;  // ms
using Janela = const void *;  // a window's identity, never followed

enum class Tipo { tecla, solturaTecla, prensa, solturaBotao, roda };

struct Entrada {
    std::uint64_t id = 0;  // the caller's, to find what it keeps for it
    Tipo tipo = Tipo::tecla;
    Tempo feita = 0;  // when it was made
    // A press: when the click it is part of began (a double click's first press).
    Tempo clique = 0;
    Janela janela = nullptr;  // where it goes
    int codigo = 0;           // the key, or the button
    bool voltar = false;      // a back request (Esc)
    bool repete = false;      // a key held down, repeating
    int x = 0, y = 0;
    // A press: a double or triple click's later one, read after its first
    // though made in the same millisecond (else its click began before it).
    bool posterior = false;
};

enum class Vez { entregar, esperar, recusar, descartar };
enum class Lado { pronto, agoraNao, ocupado, abrindo, ninguem, perdida };

// Where an input goes now, and what the window system's side knows of it.
struct Destino {
    Destino(Janela j = nullptr, Lado l = Lado::pronto) : janela(j), lado(l) {}
    Janela janela;
    Lado lado;
};
enum class Estado { livre, ocupada, fila };
// `adiada`: what an input set off to run a moment later (a focus handed on,
// a list loaded once its page is up); a back request waits for it.
enum class Obra { abertura, trabalho, adiada };

struct Decidida {
    Entrada entrada;
    Vez vez;
    // Refused with the error sound (a key or a press; a release goes silent).
    bool comSom() const { return vez == Vez::recusar && (entrada.tipo == Tipo::tecla || entrada.tipo == Tipo::prensa || entrada.tipo == Tipo::roda); }
};

class Politica {
public:
    // Presses (keys, buttons and wheel steps) that may wait at once.
    static constexpr int kLimite = 256;
    // How long the head may wait for work that never clears.
    static constexpr Tempo kEsperaMaxima = 30000;
    // How long a back request at the head waits for its page to open.
    static constexpr Tempo kVoltarNaAbertura = 3000;

    // An input read; `mostradoSob`: when what stands under a press's point
    // came on screen (rows 2, 2b); `lado`: what the side knows of `e.janela` now;
    // `antesDe`: the id of a waiting input it goes ahead of (row 6b). The
    // decision on it is returned (a press's release refused with it comes
    // later, with its own).
    Vez chegou(const Entrada &e, Tempo mostradoSob = INT64_MIN, Lado lado = Lado::pronto, std::uint64_t antesDe = 0);

    // A press read on a window a modal window blocks (rows 2c, 2d);
    // `modalMostrado`: when a modal window last came up; `naoPedida`: no
    // input asked for the one in front. None when those rows leave it to
    // the side.
    std::optional<Vez> bloqueada(const Entrada &e, Tempo modalMostrado, bool naoPedida) const;

    // A back request read (row 5c); `ocupadas`: when the busy windows
    // lately up were up; `anterior`: when the key typed before it was made.
    // None when the other rows judge it.
    std::optional<Vez> sobreOcupada(const Entrada &e, const std::vector<std::pair<Tempo, Tempo>> &ocupadas, Tempo anterior) const;

    // A key read for a window a modal window blocks, the keyboard not yet
    // in that one (row 7c); `naoPedida`: no input asked for it. None: it
    // waits for that window.
    std::optional<Vez> tapada(const Entrada &e, bool naoPedida) const;

    // How long a key left to the platform may take to come through it (row 8e).
    static constexpr Tempo kIlegivel = 50;
    // A press the side cannot read, for a window a modal window blocks,
    // left to the platform (row 8e); `veio`: the platform handed on `e` (any
    // key, by its code and when it was made); `semVir`: kIlegivel has
    // passed since `e` was left.
    void ilegivel(const Entrada &e) { ilegivel_ = {e.codigo, e.feita}; }
    void veio(const Entrada &e) {
        if (ilegivel_ == std::pair<int, Tempo>{e.codigo, e.feita}) ilegivel_.reset();
    }
    std::optional<Vez> semVir(const Entrada &e);

    // The window's close key read for `e.janela` (row 5b).
    Vez fechar(const Entrada &e, Lado lado) const;

    // The work counted on a window. `alvo` is what the work is for (a page,
    // a widget): the window it is in is read as the count is asked (a page
    // is built before it is put in one), through `setJanelaDe`. `obra`
    // names one piece of work, to end it by its name.
    void comecou(Janela alvo, Obra o, const void *obra = nullptr);
    void acabou(Janela alvo, Obra o);
    void acabou(const void *obra);
    // `alvo` has gone: its work goes with it.
    void esquecer(Janela alvo);
    void setJanelaDe(std::function<Janela(Janela)> janelaDe) { janelaDe_ = std::move(janelaDe); }
    bool emObra() const { return !obras_.empty(); }
    int obras(Janela j) const;
    int obras(Janela j, Obra o) const;
    bool abrindo(Janela j) const;

    // A window shown at `quando`: none asked for it when `pedida` is false.
    // Returns what waited and is refused by its cut.
    std::vector<Decidida> mostrada(Janela j, Tempo quando, bool pedida);
    Tempo corte() const { return corte_; }
    bool antesDoCorte(Tempo feita) const { return feita < corte_; }

    // The head's turn: while the head's window counts no work, it is judged
    // again and handed on (or refused). `destino` says where the head goes
    // now (a key goes where the keyboard is), `mostradoSob` what stands under
    // a press now. Stops at the first handed on: what it sets off may count.
    std::vector<Decidida> vez(Tempo agora, const std::function<Destino(const Entrada &)> &destino,
                              const std::function<Tempo(const Entrada &)> &mostradoSob);

    // The time the inputs read from now on begin to wait at.
    void setAgora(Tempo agora) { agora_ = agora; }

    // The first press of the click begun at `inicio` was handed on at
    // `quando`: its later presses act on nothing shown since (row 2b).
    void primeiraEntregue(Tempo inicio, Tempo quando);
    // Whether a press is made on what came on screen after it, what stands
    // under its point having come at `mostradoSob` (rows 2, 2b).
    bool sobONovo(const Entrada &e, Tempo mostradoSob) const;
    // Whether what came on screen at `quando` came after the first press of
    // the click begun at `inicio` was handed on: what that press opened
    // (rows 2b, 2d). False while that press has not been handed on.
    bool depoisDaPrimeira(Tempo inicio, Tempo quando) const;

    Estado estado() const;
    bool ociosa() const { return estado() == Estado::livre; }
    int esperando() const;  // presses that wait
    const std::deque<Entrada> &fila() const { return fila_; }

private:
    bool antesDoCorte(const Entrada &e) const { return antesDoCorte(e.feita); }
    static bool pressiona(Tipo t) { return t == Tipo::tecla || t == Tipo::prensa || t == Tipo::roda; }
    static bool solta(Tipo t) { return t == Tipo::solturaTecla || t == Tipo::solturaBotao; }
    // A double or triple click's later press.
    static bool posterior(const Entrada &e) { return e.tipo == Tipo::prensa && (e.posterior || e.clique < e.feita); }
    // A press on what came on screen after it (rows 2 and 2b).
    static Vez sobreONovo(const Entrada &e) { return posterior(e) ? Vez::descartar : Vez::recusar; }
    // What a press acts on came on screen no later than this: as it was
    // made; a later press, as its first was handed on.
    Tempo desde(const Entrada &e) const;
    // What becomes of a release: what became of its press.
    Vez soltura(const Entrada &e, bool naCabeca) const;
    // Whether it goes as the press before it went (row 4): a release, or a
    // double click's later press.
    bool segue(const Entrada &e) const;
    // The work counted that holds `e` on `j`: any for a key, an opening for
    // the mouse.
    int prende(const Entrada &e, Janela j) const;
    // A back request on a busy window (row 5).
    bool voltaOcupada(const Entrada &e, Janela j, Lado l) const { return e.voltar && e.tipo == Tipo::tecla && ocupada(j, l); }
    // Busy for a back request (rows 5, 5b): work counted that is no opening
    // nor set off to run later, or the side says so.
    bool ocupada(Janela j, Lado l) const { return l == Lado::ocupado || obras(j, Obra::trabalho) > 0; }
    void lembrar(const Entrada &e, Vez v);
    std::vector<Decidida> recusarAte(Tempo ate);

    std::deque<Entrada> fila_;
    std::deque<Tempo> desde_;  // when each in `fila_` began to wait
    std::uint64_t cabeca_ = 0;  // the head last seen waiting
    Tempo naCabeca_ = 0;        // since when it waits on an opening
    struct EmObra {
        Janela alvo;
        Obra tipo;
        const void *obra;
    };
    std::vector<EmObra> obras_;
    std::function<Janela(Janela)> janelaDe_ = [](Janela j) { return j; };
    // What became of a press, by its id, for its release.
    struct Prensada {
        std::uint64_t id = 0;
        Vez vez = Vez::entregar;
    };
    // The last press of each key and button.
    std::map<std::pair<bool, int>, Prensada> prensas_;
    // The press of each release that waits, by the release's id: a key typed
    // again while its release waits has a press of its own, and its release
    // goes as its own press went.
    std::map<std::uint64_t, Prensada> pares_;
    Prensada prensaDe(const Entrada &e) const;
    // What became of the last press of each button, for a double click's later press.
    std::map<int, Vez> cliques_;
    int repetida_ = 0;  // the key whose repeats were last refused, until a new press
    std::deque<std::pair<Tempo, Tempo>> primeiras_;  // a click's start, when its first press was handed on
    std::optional<std::pair<int, Tempo>> ilegivel_;  // the key left to the platform: its code, when made
    Tempo corte_ = INT64_MIN;
    Tempo agora_ = 0;
};

}  // namespace politica_entradas
