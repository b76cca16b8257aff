// The policy of the keys and clicks typed ahead, row by row of its table,
// with inputs made up as the window system's side hands them over.
#include "app/shared/utils/politica_entradas.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace politica_entradas;

// Their addresses stand for two windows and their values are never read. They must stay two
// separate objects, as a window is told from another by its address alone.
int kPagina, kDialogo;
const Janela pagina = &kPagina;
const Janela dialogo = &kDialogo;

// These words are the ones the expected strings of the table are written in, so a change to one of
// them breaks every row that shows that decision.
const char *nome(Vez v) {
    switch (v) {
    case Vez::entregar: return "entregar";
    case Vez::esperar: return "esperar";
    case Vez::recusar: return "recusar";
    case Vez::descartar: return "descartar";
    }
    // Reached only by a value outside the four cases above. A decision not listed there would show
    // up in a script's text as "?" and fail its row.
    return "?";
}

// Picked over the other overload by the argument's type. Only fim() uses it, for the word after
// the bar.
const char *nome(Estado e) {
    switch (e) {
    case Estado::livre: return "livre";
    case Estado::ocupada: return "ocupada";
    case Estado::fila: return "fila";
    }
    return "?";
}

// What a script of inputs and events brought: each decision as "id:vez", a
// sound as "!", and the state it ended in.
struct Registro {
    // Each row gets a Registro of its own, so no queue, cut or count of work passes from one row
    // to the next.
    Politica p;
    std::string visto;
    // The 0 it starts with is not later than any input the scripts make, so a row that leaves it
    // alone never has a press judged too old for its page.
    Tempo sob = 0;  // when what stands under every press now came on screen
    Janela para = pagina;  // where the head goes now
    // chega() hands this over as an input arrives and umaVez() as the head is looked at, so a
    // script sets it before the call it is meant for.
    Lado lado = Lado::pronto;  // what the window system's side says of it now
    // Only umaVez() looks here. An id not in the map falls back to lado, and an arriving input is
    // judged by lado whatever the map holds.
    std::map<std::uint64_t, Lado> ladoDe;  // or, for the head, by its id

    // The builders fill Entrada by position: id, kind, when it was made, when its click began,
    // window, code. Reordering the fields of that type would change what they mean here. The code
    // is what pairs a release with its press, hence the same default in tecla and soltaTecla.
    static Entrada tecla(std::uint64_t id, Tempo t, int codigo = 'a') { return {id, Tipo::tecla, t, t, pagina, codigo}; }
    static Entrada soltaTecla(std::uint64_t id, Tempo t, int codigo = 'a') { return {id, Tipo::solturaTecla, t, t, pagina, codigo}; }
    // A negative clique means the press begins its own click: prensa(1, 100) has both times at
    // 100, while prensa(3, 180, 100) is a later press of the click begun at 100. Every press has
    // code 1, as has soltaBotao, so they pair up.
    static Entrada prensa(std::uint64_t id, Tempo t, Tempo clique = -1) { return {id, Tipo::prensa, t, clique < 0 ? t : clique, pagina, 1}; }
    static Entrada soltaBotao(std::uint64_t id, Tempo t) { return {id, Tipo::solturaBotao, t, t, pagina, 1}; }
    // A double click's later press read right after its first, in the same millisecond.
    static Entrada posterior(std::uint64_t id, Tempo t) {
        // Both times are equal here, as in a first press, so the times cannot tell the two apart
        // and the flag has to.
        Entrada e = prensa(id, t);
        e.posterior = true;
        return e;
    }
    static Entrada roda(std::uint64_t id, Tempo t) { return {id, Tipo::roda, t, t, pagina, 5}; }
    // What makes it a back request is the flag; code 27 only tells its key from the others.
    static Entrada esc(std::uint64_t id, Tempo t) {
        Entrada e = tecla(id, t, 27);
        e.voltar = true;
        return e;
    }

    // Builds entries such as "1:esperar 2:recusar!", with the space put before each entry but the
    // first, so the text never begins or ends with one.
    void anotar(std::uint64_t id, Vez v, bool som) {
        visto += (visto.empty() ? "" : " ") + std::to_string(id) + ":" + nome(v) + (som ? "!" : "");
    }
    void chega(const Entrada &e, std::uint64_t antesDe = 0) {
        // An antesDe of 0 names no input to go ahead of, so the new one takes its place at the
        // end. No script uses id 0 for an input that waits.
        const Vez v = p.chegou(e, sob, lado, antesDe);
        // chegou() gives a bare decision, so the sound is worked out here: a refusal sounds unless
        // it is of a release. The other paths ask Decidida::comSom() instead.
        anotar(e.id, v, v == Vez::recusar && e.tipo != Tipo::solturaTecla && e.tipo != Tipo::solturaBotao);
    }
    void decididas(const std::vector<Decidida> &ds) {
        // The order of the list is kept, since the expected strings check the order of decisions
        // as well as the decisions.
        for (const Decidida &d : ds) anotar(d.entrada.id, d.vez, d.comSom());
    }
    // A press on a window a modal window blocks: what the policy makes of
    // it, or "lado" where it leaves it to the side.
    void bloqueada(const Entrada &e, Tempo modal, bool naoPedida) { talvez(e, p.bloqueada(e, modal, naoPedida)); }
    // A back request read, with the busy windows lately up and the key before it.
    void sobre(const Entrada &e, const std::vector<std::pair<Tempo, Tempo>> &ocupadas, Tempo anterior) {
        // Each pair is the time a busy window came up and the time it went. The last argument is
        // when the key before this one was made, which tells whether this is the first key over
        // that window.
        talvez(e, p.sobreOcupada(e, ocupadas, anterior));
    }
    // An empty answer means the policy takes no stand, written as "lado" so that a row can tell it
    // from a decision. A Decidida is put together only to ask whether that decision sounds.
    void talvez(const Entrada &e, std::optional<Vez> v) {
        if (v) anotar(e.id, *v, Decidida{e, *v}.comSom());
        else visto += (visto.empty() ? "" : " ") + std::to_string(e.id) + ":lado";
    }
    // The window's close key read for the page.
    void fecha(const Entrada &e, Lado l) {
        // The side's word comes as an argument here, and the member lado plays no part.
        const Vez v = p.fechar(e, l);
        anotar(e.id, v, Decidida{e, v}.comSom());
    }
    // One turn of the head: it stops at the first handed on.
    bool umaVez(Tempo agora = 0) {
        // One call may bring several decisions, as the policy goes on past what it refuses or
        // drops and stops at the first input it hands on or must keep waiting. Both callbacks read
        // the members when they are called, so what a script changes between two turns counts from
        // the next one.
        const std::vector<Decidida> ds = p.vez(
            agora,
            [this](const Entrada &e) {
                const auto l = ladoDe.find(e.id);
                return Destino(para, l == ladoDe.end() ? lado : l->second);
            },
            [this](const Entrada &) { return sob; });
        // Written down before the result is worked out, so refusals and drops show up even in a
        // turn that hands nothing on.
        decididas(ds);
        // True only when the turn ended by handing an input on. An empty list means the head
        // waits, and a list ending in a refusal or a drop means there was nothing more to hand on
        // in that turn.
        return !ds.empty() && ds.back().vez == Vez::entregar;
    }
    // The head's turns, until one waits.
    void vez(Tempo agora = 0) {
        // The body is empty because umaVez() does the work and the writing. All the turns share
        // the same agora, so no time passes between them.
        while (umaVez(agora)) {
        }
    }
    // The state is asked for once the whole script has run, so work a script leaves counted shows
    // as "ocupada" and inputs left waiting as "fila".
    std::string fim() { return visto + " | " + nome(p.estado()); }
};

// One row: the rule it checks, which also names it in a failure, the script that plays it, and the
// whole text fim() must give, compared exactly.
struct Caso {
    const char *linha;
    std::function<void(Registro &)> roteiro;
    const char *esperado;
};

TEST(PoliticaDeEntradas, EachRowOfTheTable) {
    using R = Registro;
    const Caso casos[] = {
        {"1: a key made before a window no input asked for was shown is refused",
         [](R &r) {
             // The cut is at 100 and false says no input asked for the window. The key of 90 falls
             // before it and the one of 110 after. Nothing waits yet, so there are no decisions to
             // write down.
             r.p.mostrada(dialogo, 100, false);
             r.chega(R::tecla(1, 90));
             r.chega(R::soltaTecla(2, 95));
             r.chega(R::tecla(3, 110));
         },
         "1:recusar! 2:descartar 3:entregar | livre"},
        {"1: a key's release made before the cut goes as its press went: handed on before that window came",
         [](R &r) {
             // This key must go before mostrada() is called. Its release, made at 95, is then also
             // older than the cut at 100, yet goes because its press went.
             r.chega(R::tecla(1, 90));
             r.p.mostrada(dialogo, 100, false);
             r.chega(R::soltaTecla(2, 95));
             // Another code keeps this key apart from the first, so release 4 follows the refused
             // press 3 and not the press handed on before.
             r.chega(R::tecla(3, 96, 'b'));
             r.chega(R::soltaTecla(4, 97, 'b'));
         },
         "1:entregar 2:entregar 3:recusar! 4:descartar | livre"},
        {"2b: a double click's later presses on the page its first opened are dropped in silence, with their releases",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             r.chega(R::soltaBotao(2, 110));
             r.sob = 150;  // the page the first press opened
             // Made at 180, after the page came at 150, so its own time would let it through. It
             // is dropped because its click began at 100, before the page.
             r.chega(R::prensa(3, 180, 100));
             r.chega(R::soltaBotao(4, 190));
             r.chega(R::prensa(5, 260, 100));  // a triple click's third
             r.chega(R::soltaBotao(6, 270));
             r.chega(R::prensa(7, 900));  // a click of its own, made once the page was up
         },
         "1:entregar 2:entregar 3:descartar 4:descartar 5:descartar 6:descartar 7:entregar | livre"},
        {"2b: a later press acts on what stood as its first press was handed on: a page come before that is its own",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             // Tells the policy that the click begun at 100 had its first press handed on at 140.
             // The later presses are measured from 140: the page of 130 lets press 3 through and
             // the one of 150 drops press 5.
             r.p.primeiraEntregue(100, 140);
             r.chega(R::soltaBotao(2, 110));
             r.sob = 130;  // come while the first press was on its way
             r.chega(R::prensa(3, 180, 100));
             r.chega(R::soltaBotao(4, 190));
             r.sob = 150;  // what the first press opened
             r.chega(R::prensa(5, 260, 100));
             r.chega(R::soltaBotao(6, 270));
         },
         "1:entregar 2:entregar 3:entregar 4:entregar 5:descartar 6:descartar | livre"},
        {"2b: what came on screen in the very millisecond its first press was handed on is what that press opened",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             r.p.primeiraEntregue(100, 140);
             r.chega(R::soltaBotao(2, 110));
             // Equal to the time of handing on, which is the edge of the rule: a tie counts as
             // opened by the press, so the later press is dropped.
             r.sob = 140;
             r.chega(R::prensa(3, 180, 100));
             r.chega(R::soltaBotao(4, 190));
         },
         "1:entregar 2:entregar 3:descartar 4:descartar | livre"},
        {"2b, 4: a later press made in its first's very millisecond, read after it, is judged as a later press",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             // The page comes at 109, in the same millisecond, so press 3 is dropped. In the
             // second round the first press goes at 905 over a page up since 500, so press 7 goes.
             r.p.primeiraEntregue(100, 109);
             r.chega(R::soltaBotao(2, 100));
             r.sob = 109;  // the page the first press opened
             r.chega(R::posterior(3, 100));
             r.chega(R::soltaBotao(4, 100));
             // Its first acted on the page as it stood, which still opens what it set off.
             r.chega(R::prensa(5, 900));
             r.p.primeiraEntregue(900, 905);
             // Never ended in this script, hence the "ocupada" at the end. Press 7 goes although
             // this work is counted, since it follows its first press.
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::soltaBotao(6, 900));
             r.sob = 500;
             r.chega(R::posterior(7, 900));
             r.chega(R::soltaBotao(8, 900));
         },
         "1:entregar 2:entregar 3:descartar 4:descartar 5:entregar 6:entregar 7:entregar 8:entregar | ocupada"},
        {"2b at the head: a later press held with its first is judged from when its first was handed on",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::prensa(1, 100));
             r.chega(R::soltaBotao(2, 110));
             r.chega(R::prensa(3, 180, 100));
             r.chega(R::soltaBotao(4, 190));
             r.chega(R::prensa(5, 1000));
             r.chega(R::soltaBotao(6, 1010));
             r.chega(R::prensa(7, 1080, 1000));
             r.chega(R::soltaBotao(8, 1090));
             r.p.acabou(pagina, Obra::abertura);
             // Earlier than any time, so no press can be older than what stands under it.
             r.sob = INT64_MIN;  // a first press that waited acts where it was made
             // Single turns are needed because primeiraEntregue() has to come between a first
             // press and its later one. A call to vez() would hand on the whole queue before the
             // policy was told when press 1 went.
             r.umaVez();
             r.p.primeiraEntregue(100, 300);
             r.sob = 150;  // the page it waited for, come before it went
             // These three turns hand on 2, 3 and 4. Press 3 goes because the page of 150 was
             // there before its first press went at 300. Further on, press 7 is dropped, as 1300
             // is later than 1200.
             r.umaVez();
             r.umaVez();
             r.umaVez();
             r.sob = INT64_MIN;
             r.umaVez();
             r.p.primeiraEntregue(1000, 1200);
             r.sob = 1300;  // what that first press opened
             r.vez();
         },
         "1:esperar 2:esperar 3:esperar 4:esperar 5:esperar 6:esperar 7:esperar 8:esperar "
         "1:entregar 2:entregar 3:entregar 4:entregar 5:entregar 6:entregar 7:descartar 8:descartar | livre"},
        {"2: a single press made before the page under it came on screen is refused with the sound, its release with it",
         [](R &r) {
             r.sob = 150;  // the page came while the press was on its way
             r.chega(R::prensa(1, 120));
             r.chega(R::soltaBotao(2, 130));
         },
         "1:recusar! 2:descartar | livre"},
        {"2c: on a window a modal window blocks, a press or wheel step made before the cut of a window no input asked for is refused",
         [](R &r) {
             r.decididas(r.p.mostrada(dialogo, 100, false));
             // A modal time of INT64_MIN is earlier than any press, so the rule for later presses
             // stays out and only the cut at 100 decides. The release and the key at the end are
             // left to the side although they too were made before it.
             r.bloqueada(R::prensa(1, 90), INT64_MIN, true);
             r.bloqueada(R::roda(2, 95), INT64_MIN, true);
             r.bloqueada(R::prensa(3, 90), INT64_MIN, false);  // that modal window was asked for
             r.bloqueada(R::prensa(4, 110), INT64_MIN, true);  // made once it was up
             r.bloqueada(R::soltaBotao(5, 95), INT64_MIN, true);
             r.bloqueada(R::tecla(6, 95), INT64_MIN, true);
         },
         "1:recusar! 2:recusar! 3:lado 4:lado 5:lado 6:lado | livre"},
        {"2d: on a window a modal window blocks, a later press is dropped once its first was handed on and a modal window came up since",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             r.p.primeiraEntregue(100, 140);
             r.chega(R::soltaBotao(2, 110));
             r.bloqueada(R::prensa(3, 180, 100), 150, false);   // the dialog the first press opened
             // 130 is earlier than 140, when the first press went, so that press cannot have
             // opened this window. Press 3 meets a window of 150 and is dropped.
             r.bloqueada(R::prensa(4, 260, 100), 130, false);   // a modal window up before the first press went
             r.bloqueada(R::prensa(5, 100), 150, false);        // a first press of its own
             // No primeiraEntregue() was given for the click begun at 500, so there is nothing to
             // measure 550 against and the press is left to the side.
             r.bloqueada(R::prensa(6, 600, 500), 550, false);   // its first press never handed on
             r.bloqueada(R::prensa(7, 180, 100), 150, true);    // under a window no input asked for, made after its cut
         },
         "1:entregar 2:entregar 3:descartar 4:lado 5:lado 6:lado 7:descartar | livre"},
        {"3: with nothing waiting and no work, each input goes at once",
         [](R &r) {
             r.chega(R::tecla(1, 1));
             r.chega(R::soltaTecla(2, 2));
             r.chega(R::roda(3, 3));
         },
         "1:entregar 2:entregar 3:entregar | livre"},
        {"4: the release of a press handed on goes as it comes, though the press set off work",
         [](R &r) {
             r.chega(R::prensa(1, 1));
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::soltaBotao(2, 2));
         },
         "1:entregar 2:entregar | ocupada"},
        {"5: a back request while a save is counted is refused; while a page opens it waits",
         [](R &r) {
             // The two kinds of work part ways here: under trabalho a back request is refused as
             // it arrives, under abertura it is queued and goes once the opening ends.
             r.p.comecou(pagina, Obra::trabalho);
             r.chega(R::esc(1, 1));
             r.p.acabou(pagina, Obra::trabalho);
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::esc(2, 2));
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
         },
         "1:recusar! 2:esperar 2:entregar | livre"},
        {"5: a back request behind work an input set off to run a moment later waits for it, at the head too, and then goes",
         [](R &r) {
             r.p.comecou(pagina, Obra::adiada);
             r.chega(R::esc(1, 1));
             // A turn in which the head only waits writes nothing, so "1:esperar" stands once in
             // the text, from its arrival.
             r.vez(10);
             r.p.acabou(pagina, Obra::adiada);
             r.vez(60);
         },
         "1:esperar 1:entregar | livre"},
        {"5c: a back request made while a busy window was up, the first key over it, is refused though read once that went",
         [](R &r) {
             // Key 1 falls in 100 to 200 with the key before it at 90, so it is the first over
             // that window. For key 2 that earlier key, at 120, is inside the span. Key 4 shows
             // that the end counts: 400 still belongs to 300 to 400.
             const std::vector<std::pair<Tempo, Tempo>> ocupadas{{100, 200}, {300, 400}};
             r.sobre(R::esc(1, 150), ocupadas, 90);
             r.sobre(R::esc(2, 150), ocupadas, 120);  // a key typed over it before it
             r.sobre(R::esc(3, 250), ocupadas, 90);   // made once it had gone
             r.sobre(R::esc(4, 400), ocupadas, 250);  // as the second went
             r.sobre(R::tecla(5, 150), ocupadas, 90);  // no back request
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(6, 160));
             // The same times as key 1, which was refused. What differs is the key waiting ahead
             // of it, and that alone turns the answer into "lado".
             r.sobre(R::esc(7, 150), ocupadas, 90);  // behind a key that waits: for what it leaves
         },
         "1:recusar! 2:lado 3:lado 4:recusar! 5:lado 6:esperar 7:lado | fila"},
        {"5b: the close key never waits nor goes: refused with the sound where inputs wait or its window is busy, else dropped",
         [](R &r) {
             r.fecha(R::tecla(1, 1, 'F'), Lado::pronto);
             r.p.comecou(pagina, Obra::abertura);
             r.fecha(R::tecla(2, 2, 'F'), Lado::pronto);  // a page opening is no busy window
             r.chega(R::tecla(3, 3));
             r.fecha(R::tecla(4, 4, 'F'), Lado::pronto);  // a key waits
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
             r.p.comecou(pagina, Obra::trabalho);
             r.fecha(R::tecla(5, 5, 'F'), Lado::pronto);
             r.p.acabou(pagina, Obra::trabalho);
             r.fecha(R::tecla(6, 6, 'F'), Lado::ocupado);  // a modal window in front of it
             // A release is dropped without a sound even where the window is busy and the press
             // itself was refused.
             r.fecha(R::soltaTecla(7, 7, 'F'), Lado::ocupado);
         },
         "1:descartar 2:descartar 3:esperar 4:recusar! 3:entregar 5:recusar! 6:recusar! 7:descartar | livre"},
        {"6 and 8: what comes while work is counted waits, and goes in order once it clears",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 1));
             r.chega(R::prensa(2, 2));
             r.chega(R::soltaBotao(3, 3));
             r.chega(R::roda(4, 4));
             r.vez();  // still opening: nothing goes
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
         },
         "1:esperar 2:esperar 3:esperar 4:esperar 1:entregar 2:entregar 3:entregar 4:entregar | livre"},
        {"7c: a key for a window a modal window blocks, the keyboard not yet in it, is refused if none asked for that one, or a repeat",
         [](R &r) {
             // The builder has no argument for a repeat, so the flag is set on a copy. The window
             // was asked for when this one is tried, so the repeat alone brings the refusal.
             Entrada repeticao = R::tecla(3, 3);
             repeticao.repete = true;
             r.talvez(R::tecla(1, 1), r.p.tapada(R::tecla(1, 1), true));
             r.talvez(R::tecla(2, 2), r.p.tapada(R::tecla(2, 2), false));  // it waits for that window
             r.talvez(repeticao, r.p.tapada(repeticao, false));
         },
         "1:recusar! 2:lado 3:recusar! | livre"},
        {"8: the head waits for the work it set off itself",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 1));
             r.chega(R::tecla(2, 2));
             r.p.acabou(pagina, Obra::abertura);
             // One turn only, so that the work the first key sets off can begin before the second
             // is looked at. With vez() here both keys would go at once.
             r.umaVez();
             r.p.comecou(pagina, Obra::trabalho);  // what the first key set off
             r.vez();
             r.p.acabou(pagina, Obra::trabalho);
             r.vez();
         },
         "1:esperar 2:esperar 1:entregar 2:entregar | livre"},
        {"8: a press that waited is judged by what stands under it once its turn comes",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::prensa(1, 10));
             r.chega(R::soltaBotao(2, 20));
             // The press was made at 10 and is looked at only when its turn comes, with a page of
             // 50 under it, so it is refused and its release goes with it.
             r.sob = 50;  // the page came on screen after the click was made
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
         },
         "1:esperar 2:esperar 1:recusar! 2:descartar | livre"},
        {"8b: a back request waiting on a page that does not come is refused with the sound once it has waited",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::esc(1, 1));
             r.chega(R::tecla(2, 2));
             r.vez(10);
             r.vez(10 + Politica::kVoltarNaAbertura - 1);
             // By this turn the back request has waited its full time and is refused. Were it
             // still waiting after the opening ends below, it would be handed on and the text
             // would say "1:entregar".
             r.vez(10 + Politica::kVoltarNaAbertura);
             r.p.acabou(pagina, Obra::abertura);
             r.vez(10 + Politica::kVoltarNaAbertura);
         },
         "1:esperar 2:esperar 1:recusar! 2:entregar | livre"},
        {"7: past the bound, keys, presses and wheel steps are refused with the sound, releases go with them",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             // Fills the queue through the policy itself, so these inputs stay out of the text.
             // Their ids begin at 1000, clear of 1 to 5, and their codes run from 'a' to 't', so
             // the 'x' that follows is no key already waiting.
             for (int i = 0; i < Politica::kLimite; ++i) r.p.chegou(R::tecla(1000 + i, i, 'a' + i % 20), 0);
             r.chega(R::tecla(1, 300, 'x'));
             r.chega(R::soltaTecla(2, 301, 'x'));
             r.chega(R::prensa(3, 302));
             r.chega(R::soltaBotao(4, 303));
             r.chega(R::roda(5, 304));
         },
         "1:recusar! 2:descartar 3:recusar! 4:descartar 5:recusar! | fila"},
        {"3: a press, its release and a wheel step act on a busy window as it stands; a key waits for its work",
         [](R &r) {
             // With trabalho the window is there to be clicked, so presses go at once. Under
             // abertura the same press would wait for the page.
             r.p.comecou(pagina, Obra::trabalho);
             r.chega(R::prensa(1, 1));
             r.chega(R::soltaBotao(2, 2));
             r.chega(R::roda(3, 3));
             r.chega(R::tecla(4, 4));
             r.p.acabou(pagina, Obra::trabalho);
             r.vez();
         },
         "1:entregar 2:entregar 3:entregar 4:esperar 4:entregar | livre"},
        {"4: a double click's later press goes as its first went, though what the first set off still opens",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::soltaBotao(2, 110));
             // Makes the later press wait, so that it is judged at the head. It then goes although
             // the opening is still counted, which is why the row ends in "ocupada".
             r.lado = Lado::agoraNao;
             r.chega(R::prensa(3, 150, 100));
             r.chega(R::soltaBotao(4, 160));
             r.lado = Lado::pronto;
             r.vez();
         },
         "1:entregar 2:entregar 3:esperar 4:esperar 3:entregar 4:entregar | ocupada"},
        {"4: a release that waits goes as its own press went, though its key is typed again behind it (a Space's release, a Space typed ten keys later)",
         [](R &r) {
             r.chega(R::tecla(1, 1, ' '));
             r.p.comecou(pagina, Obra::trabalho);  // what the Space set off
             r.chega(R::tecla(2, 2, '\t'));
             // This release belongs to press 1, already handed on, while press 4 with the same
             // code comes in behind it. Pairing by code alone with the latest press would tie it
             // to an input that has not gone yet.
             r.chega(R::soltaTecla(3, 3, ' '));
             r.chega(R::tecla(4, 4, ' '));
             r.chega(R::soltaTecla(5, 5, ' '));
             r.p.acabou(pagina, Obra::trabalho);
             r.vez();
         },
         "1:entregar 2:esperar 3:esperar 4:esperar 5:esperar 2:entregar 3:entregar 4:entregar 5:entregar | livre"},
        {"4: a release that waits goes as its own press went, though the button's next press is refused",
         [](R &r) {
             r.chega(R::prensa(1, 100));
             r.p.comecou(pagina, Obra::abertura);
             // Without a key in the queue the release below would go as it came. Waiting behind
             // this one, it is still queued when the button's next press is refused.
             r.chega(R::tecla(2, 105));
             r.chega(R::soltaBotao(3, 110));
             r.sob = 150;  // the page the press opened
             // Made at 130, before the page of 150, so it is refused on arrival instead of queued.
             // Release 3 must still follow press 1, and release 5 follows this one.
             r.chega(R::prensa(4, 130));
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
             r.chega(R::soltaBotao(5, 140));  // the refused press's, read late
         },
         "1:entregar 2:esperar 3:esperar 4:recusar! 2:entregar 3:entregar 5:descartar | livre"},
        {"5: a back request on a busy window is refused at the head too, and where the side says busy; not now, it waits",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 1));
             r.chega(R::esc(2, 2));
             r.p.acabou(pagina, Obra::abertura);
             r.umaVez();
             r.p.comecou(pagina, Obra::trabalho);  // what the first key set off: a save
             r.vez();
             r.p.acabou(pagina, Obra::trabalho);
             // No work is counted any more, so the side's word alone refuses the back request
             // here, while agoraNao below only makes it wait.
             r.lado = Lado::ocupado;
             r.chega(R::esc(3, 3));
             r.lado = Lado::agoraNao;
             r.chega(R::esc(4, 4));
             r.lado = Lado::pronto;
             r.vez();
         },
         "1:esperar 2:esperar 1:entregar 2:recusar! 3:recusar! 4:esperar 4:entregar | livre"},
        {"6b: what the platform read before the inputs that wait goes ahead of them, at once with nothing ahead",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 10));
             r.chega(R::tecla(2, 30));
             // Read late, made at 20: the 2 puts it just ahead of that id, so the queue runs 1, 3,
             // 2.
             r.chega(R::prensa(3, 20), 2);
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
             r.lado = Lado::agoraNao;
             r.chega(R::tecla(4, 50));
             r.lado = Lado::pronto;
             // Input 4 is the only one waiting and this goes ahead of it, so nothing stands in
             // front and it goes as it arrives. Key 7, given no place, waits behind 4.
             r.chega(R::prensa(5, 40), 4);
             r.chega(R::soltaBotao(6, 45), 4);
             r.chega(R::tecla(7, 60));
             r.vez();
         },
         "1:esperar 2:esperar 3:esperar 1:entregar 3:entregar 2:entregar 4:esperar 5:entregar 6:entregar 7:esperar "
         "4:entregar 7:entregar | livre"},
        {"8: while the side says not now the head waits, bounded as any wait",
         [](R &r) {
             // No work is counted in this row: the side's answer alone keeps the head waiting, and
             // the bound holds for that as well.
             r.lado = Lado::agoraNao;
             r.chega(R::tecla(1, 1));
             r.chega(R::soltaTecla(2, 2));
             r.vez(Politica::kEsperaMaxima - 1);
             r.vez(Politica::kEsperaMaxima);
         },
         "1:esperar 2:esperar 1:recusar! 2:descartar | livre"},
        {"8b: a back request waits kVoltarNaAbertura for an opening the side tells, not for what is only not now",
         [](R &r) {
             r.lado = Lado::agoraNao;
             r.chega(R::esc(1, 1));
             r.vez(0);
             r.vez(5000);
             r.lado = Lado::abrindo;
             r.vez(5000);
             r.vez(5000 + Politica::kVoltarNaAbertura - 1);
             r.vez(5000 + Politica::kVoltarNaAbertura);
         },
         "1:esperar 1:recusar! | livre"},
        {"8c and 8d: nobody left to take it is refused, lost where it was made is dropped in silence, each with its release",
         [](R &r) {
             r.lado = Lado::agoraNao;
             r.chega(R::tecla(1, 1));
             r.chega(R::soltaTecla(2, 2));
             r.chega(R::prensa(3, 3));
             r.chega(R::soltaBotao(4, 4));
             r.chega(R::roda(5, 5));
             r.lado = Lado::pronto;
             // Ids 1 and 3 get an answer of their own and the wheel step falls back to lado, which
             // is pronto by now. The turn that follows goes through a refusal and a drop before it
             // hands on 5.
             r.ladoDe = {{1, Lado::ninguem}, {3, Lado::perdida}};
             r.vez();
             r.lado = Lado::ninguem;
             r.chega(R::tecla(6, 6));
             r.lado = Lado::perdida;
             r.chega(R::prensa(7, 7));
             r.lado = Lado::pronto;
             // The side is ready again, yet the release is dropped, because press 7 with the same
             // code was dropped before it.
             r.chega(R::soltaBotao(8, 8));
         },
         "1:esperar 2:esperar 3:esperar 4:esperar 5:esperar 1:recusar! 2:descartar 3:descartar 4:descartar 5:entregar "
         "6:recusar! 7:descartar 8:descartar | livre"},
        {"7b: a held key's repeats while inputs wait: one sound for the run, its press and release go on",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 1, 'a'));
             // The first repeat is refused with the sound and the second dropped in silence.
             // Neither is queued, so the release made at 4 still follows key 1.
             for (std::uint64_t id : {2, 3}) {
                 Entrada repeticao = R::tecla(id, Tempo(id), 'a');
                 repeticao.repete = true;
                 r.chega(repeticao);
             }
             r.chega(R::soltaTecla(4, 4, 'a'));
             // It has no repeat flag, so it ends the earlier run, and the repeat after it sounds
             // again.
             r.chega(R::tecla(5, 5, 'a'));  // pressed again: a new run
             Entrada outra = R::tecla(6, 6, 'a');
             outra.repete = true;
             r.chega(outra);
             r.p.acabou(pagina, Obra::abertura);
             Entrada solta = R::tecla(7, 7, 'a');
             solta.repete = true;  // nothing holds it: it goes
             r.vez();
             r.chega(solta);
         },
         "1:esperar 2:recusar! 3:descartar 4:esperar 5:esperar 6:recusar! 1:entregar 4:entregar 5:entregar 7:entregar | livre"},
        {"8e: a key the side cannot read, left to the platform, is refused if the platform has not handed it on in time; only the last left counts",
         [](R &r) {
             const auto semVir = [&r](const Entrada &e) { r.talvez(e, r.p.semVir(e)); };
             // The platform's copy is known by its time and code, not by its id: id 0 at 10 with
             // code 200 answers for id 1. Below, 201 at 20 and 200 at 21 each differ in one of the
             // two, so key 2 is refused.
             r.p.ilegivel(R::tecla(1, 10, 200));
             r.p.veio(R::tecla(0, 10, 200));  // the platform's copy of it
             semVir(R::tecla(1, 10, 200));
             r.p.ilegivel(R::tecla(2, 20, 200));
             r.p.veio(R::tecla(0, 20, 201));  // another key
             r.p.veio(R::tecla(0, 21, 200));  // the same key typed again
             semVir(R::tecla(2, 20, 200));
             r.p.ilegivel(R::tecla(3, 30, 200));
             // Takes the place of key 3, for which semVir() then has no answer. Key 4 is refused
             // once, and asking again gives nothing.
             r.p.ilegivel(R::tecla(4, 31, 202));
             semVir(R::tecla(3, 30, 200));
             semVir(R::tecla(4, 31, 202));
             semVir(R::tecla(4, 31, 202));  // said once
         },
         "1:lado 2:recusar! 3:lado 4:recusar! 4:lado | livre"},
        {"9: a window no input asked for refuses what waited and was made before it was shown",
         [](R &r) {
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 10));
             r.chega(R::soltaTecla(2, 12));
             r.chega(R::prensa(3, 30));
             // The list holds what the cut took out of the queue and must be written down here, or
             // 1 and 2 would be missing from the text. Made at 30, press 3 is past the cut at 20
             // and stays.
             r.decididas(r.p.mostrada(dialogo, 20, false));
             r.decididas(r.p.mostrada(dialogo, 25, true));  // one asked for cuts nothing
             r.p.acabou(pagina, Obra::abertura);
             r.vez();
         },
         "1:esperar 2:esperar 3:esperar 1:recusar! 2:descartar 3:entregar | livre"},
        {"10: what never clears holds nothing for ever",
         [](R &r) {
             // Never ended, hence "ocupada" at the end although the queue is empty: the bound
             // frees the inputs, not the count of work.
             r.p.comecou(pagina, Obra::abertura);
             r.chega(R::tecla(1, 1));
             r.chega(R::prensa(2, 2));
             r.vez(Politica::kEsperaMaxima - 1);
             r.vez(Politica::kEsperaMaxima);
         },
         "1:esperar 2:esperar 1:recusar! 2:recusar! | ocupada"},
        {"11: work is counted per window: a dialog's does not hold what goes to the page",
         [](R &r) {
             r.p.comecou(dialogo, Obra::trabalho);
             r.chega(R::tecla(1, 1));
             // Begun twice and ended once, the page still has one piece of work counted, so key 2
             // waits until the second end.
             r.p.comecou(pagina, Obra::trabalho);
             r.p.comecou(pagina, Obra::trabalho);
             r.p.acabou(pagina, Obra::trabalho);
             r.chega(R::tecla(2, 2));
             r.p.acabou(pagina, Obra::trabalho);
             r.p.acabou(dialogo, Obra::trabalho);
             r.vez();
         },
         "1:entregar 2:esperar 2:entregar | livre"},
        {"11: work counts on the window its page is in as it is asked, ends by its name, and goes with its page",
         [](R &r) {
             static int kNova;
             const Janela nova = &kNova;  // a page built before it is put in the window
             Janela emQue = nova;
             // Asked each time rather than once: emQue is caught by reference, so moving the page
             // into the window also moves the work already counted on it, and key 2 waits where
             // key 1 went.
             r.p.setJanelaDe([&emQue, nova](Janela a) { return a == nova ? emQue : a; });
             int obra;
             // The address of obra names the work, so it can be ended below without saying which
             // window it is on. The name is used again for the second piece once the first has
             // ended.
             r.p.comecou(nova, Obra::abertura, &obra);
             r.chega(R::tecla(1, 1));  // the page is not in the window yet
             emQue = pagina;           // now it is
             r.chega(R::tecla(2, 2));
             r.p.acabou(&obra);
             r.vez();
             r.p.comecou(nova, Obra::trabalho, &obra);
             r.chega(R::tecla(3, 3));
             // No acabou() follows for this work. Forgetting the page takes its count away, and
             // key 3 goes.
             r.p.esquecer(nova);  // the page has gone
             r.vez();
             // The function set above holds a reference to emQue, which ends with this script,
             // while fim() still asks the policy for its state afterwards. It has to be replaced
             // before the script returns.
             r.p.setJanelaDe([](Janela a) { return a; });
         },
         "1:entregar 2:esperar 2:entregar 3:esperar 3:entregar | livre"},
    };
    for (const Caso &c : casos) {
        // Puts the row's text into any failure below, as all the rows share one test.
        SCOPED_TRACE(c.linha);
        Registro r;
        c.roteiro(r);
        // An EXPECT, so a row that fails does not keep the rest from running. fim() gives a
        // std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(r.fim(), c.esperado);
    }
}

}  // namespace
