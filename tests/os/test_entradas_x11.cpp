#include "platform/os/entradas_x11.h"

#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using os::Lida;
using Ordem = os::OrdemLida<std::string>;

Lida tecla(quint32 codigo, quint32 tempo, bool prensa = true) { return Lida{false, codigo, tempo, prensa}; }
Lida clique(quint32 tempo, bool prensa = true) { return Lida{true, 1, tempo, prensa}; }

std::vector<std::string> feitas(std::vector<std::pair<Lida, std::string>> v) {
    std::vector<std::string> r;
    for (auto &p : v) r.push_back(p.second);
    return r;
}

}  // namespace

// Off X the inputs are judged on this process's clock: a stamp is made no
// later than now, the smallest gap seen being the way across (an input read
// late widens it, and is put back by it). On X they are judged on the
// server's clock, unwrapped past its 32 bits.
TEST(RelogioDasEntradas, OCarimboNoRelogioDeQuemJulga) {
    qint64 agora = 10000;
    os::RelogioDasEntradas semX([&] { return agora; });
    EXPECT_EQ(semX.noRelogio(4000), 10000);  // gap 6000
    agora = 10500;
    EXPECT_EQ(semX.noRelogio(4100), 10100);  // read 400 ms late: made at its stamp plus the gap
    EXPECT_EQ(semX.noRelogio(4600), 10500);  // gap 5900 now: made no later than now
    EXPECT_EQ(semX.noRelogio(4500), 10400);
    EXPECT_EQ(semX.noRelogioDe(10300), 10300);
    EXPECT_EQ(semX.agoraLido(), 10500);
    EXPECT_EQ(semX.agoraNoRelogio([] { return std::optional<quint32>(1); }), 10500);  // no server clock to ask

    agora = 1000;
    os::RelogioDasEntradas x([&] { return agora; });
    x.servidor(0xFFFFFF00u);
    EXPECT_EQ(x.noRelogioDe(900), std::numeric_limits<qint64>::min());  // no gap known yet
    EXPECT_EQ(x.agoraLido(), qint64(0xFFFFFF00u));
    x.acertar(0xFFFFFF00u);
    EXPECT_EQ(x.noRelogio(0x10), qint64(0xFFFFFF00u) + 0x110);  // past the wrap
    EXPECT_EQ(x.noRelogio(0xFFFFFE00u), qint64(0xFFFFFE00u));
    agora = 1100;
    EXPECT_EQ(x.agoraLido(), qint64(0xFFFFFF00u) + 100);
    EXPECT_EQ(x.noRelogioDe(1050), qint64(0xFFFFFF00u) + 50);
    EXPECT_EQ(x.agoraNoRelogio([] { return std::optional<quint32>(0x40); }), qint64(0xFFFFFF00u) + 0x140);  // asked
    EXPECT_EQ(x.agoraNoRelogio([] { return std::optional<quint32>(); }), 1100 - (1000 - qint64(0xFFFFFF00u)));
}

// What the platform hands on tells what it dropped: the keys read before it
// that have not come. Those still on their way as a dialog comes up over their
// window are taken back in the order read, and the platform's copy, should it
// come after all, is known.
TEST(OrdemLida, OsLidosAntesDoEntregueSePerderamOsDepoisVoltamEmOrdem) {
    qint64 agora = 0;
    Ordem ordem(16, [&] { return agora; });
    QWindow caixa, outra;
    ASSERT_EQ(ordem.ler(tecla(10, 100), "a", &caixa), Ordem::Leitura::segue);
    ASSERT_EQ(ordem.ler(tecla(11, 101), "b", &caixa), Ordem::Leitura::segue);
    ASSERT_EQ(ordem.ler(tecla(12, 102), "c", &outra), Ordem::Leitura::segue);
    ASSERT_EQ(ordem.ler(tecla(13, 103), "d", &caixa), Ordem::Leitura::segue);

    EXPECT_FALSE(ordem.chegou(tecla(11, 101)));  // "a" was dropped on its way
    EXPECT_EQ(feitas(ordem.refazer(&caixa)), std::vector<std::string>{"d"});
    EXPECT_TRUE(ordem.chegou(tecla(13, 103)));   // taken back already
    EXPECT_FALSE(ordem.chegou(tecla(13, 103)));  // once
    EXPECT_FALSE(ordem.vindo(tecla(13, 103)));
    EXPECT_EQ(feitas(ordem.refazer(&outra)), std::vector<std::string>{"c"});
    EXPECT_TRUE(ordem.vazia());
}

// A click the window manager holds aside reaches the program after keys read
// after it: the keys wait for it for a while, and past that it was dropped.
TEST(OrdemLida, UmCliqueRetidoEsperadoPelasTeclasAteSeuPrazo) {
    qint64 agora = 0;
    Ordem ordem(16, [&] { return agora; });
    QWindow w;
    ordem.ler(clique(100), "prensa", &w);
    ordem.ler(tecla(10, 105), "tecla", &w);

    const std::vector<Lida> antes = ordem.cliquesAntes(tecla(10, 105));
    EXPECT_EQ(antes, std::vector<Lida>{clique(100)});
    EXPECT_TRUE(ordem.cliquesAntes(tecla(99, 1)).empty());  // not read here: its order unknown
    EXPECT_FALSE(ordem.chegou(tecla(10, 105)));
    ordem.passou(106);
    EXPECT_TRUE(ordem.aindaACaminho(antes));

    // A click handed on drops what was read before it, held or not.
    Ordem outra(16, [&] { return agora; });
    outra.ler(clique(100), "primeiro", &w);
    outra.ler(clique(200), "segundo", &w);
    EXPECT_FALSE(outra.chegou(clique(200)));
    EXPECT_TRUE(outra.vazia());

    agora += Ordem::kACaminho;
    EXPECT_FALSE(ordem.aindaACaminho(antes));
    ordem.passou(106);
    EXPECT_TRUE(ordem.vazia());
}

// With more on their way than may wait, a press is refused and its release
// goes with it in silence; the releases of presses let through go on. Those
// read long before are forgotten to make room.
TEST(OrdemLida, PassadoOLimiteAPrensaRecusadaESuaSolturaCalada) {
    qint64 agora = 0;
    Ordem ordem(2, [&] { return agora; });
    QWindow w;
    EXPECT_EQ(ordem.ler(tecla(10, 1), "1", &w), Ordem::Leitura::segue);
    EXPECT_EQ(ordem.ler(clique(2), "2", &w), Ordem::Leitura::segue);
    EXPECT_EQ(ordem.ler(tecla(11, 3), "3", &w), Ordem::Leitura::recusada);
    EXPECT_EQ(ordem.ler(clique(4), "4", &w), Ordem::Leitura::recusada);
    EXPECT_EQ(ordem.ler(tecla(10, 5, false), "1 solta", &w), Ordem::Leitura::segue);
    EXPECT_EQ(ordem.ler(tecla(11, 6, false), "3 solta", &w), Ordem::Leitura::calada);
    EXPECT_EQ(ordem.ler(clique(7, false), "4 solta", &w), Ordem::Leitura::calada);
    EXPECT_EQ(ordem.ler(tecla(11, 8, false), "de novo", &w), Ordem::Leitura::segue);

    agora += Ordem::kACaminho + 1;
    EXPECT_EQ(ordem.ler(tecla(12, 9), "depois", &w), Ordem::Leitura::segue);
}

// A shortcut that takes a key takes the one whose check was made, no other.
TEST(OrdemLida, OAtalhoLevaATeclaVerificada) {
    qint64 agora = 0;
    Ordem ordem(16, [&] { return agora; });
    QWindow w;
    ordem.ler(tecla(10, 1), "F2", &w);
    ordem.ler(tecla(11, 2), "F3", &w);
    EXPECT_FALSE(ordem.vindo(tecla(10, 1)));
    ordem.atalho();
    EXPECT_EQ(feitas(ordem.refazer(&w)), std::vector<std::string>{"F3"});
    EXPECT_TRUE(ordem.vindo(tecla(11, 2)));  // taken back: its check is answered here
}

// One click comes from two devices: the copy goes as the first went, taken
// later or not; the same device again in the same millisecond is a click of
// its own (a double click as fast as it goes).
TEST(CopiasDeClique, ACopiaDoOutroDispositivoSegueAPrimeira) {
    os::CopiasDeClique c(16);
    EXPECT_EQ(c.copia(100, 1, true, 2), std::nullopt);
    c.lido(100, 1, true, 2, false);
    EXPECT_TRUE(c.doServidor(100, 1, true));
    EXPECT_FALSE(c.doServidor(100, 1, false));
    EXPECT_EQ(c.copia(100, 1, true, 3), std::optional<bool>(false));
    EXPECT_EQ(c.copia(100, 1, true, 3), std::nullopt);  // that device's own, again
    EXPECT_EQ(c.copia(100, 3, true, 3), std::nullopt);  // another button

    c.lido(101, 1, false, 2, false);
    c.tomarUltimo();  // refused as read: its copy goes with it
    EXPECT_EQ(c.copia(101, 1, false, 3), std::optional<bool>(true));

    for (quint32 t = 200; t < 208; ++t) c.lido(t, 1, true, 2, false);
    EXPECT_FALSE(c.doServidor(100, 1, true));  // the last ones only
}

// A click's copy read long after it, many clicks between (read ahead while
// the program was busy), goes as that click went, once: a click refused on
// its way is not taken as a new one. Such clicks are kept up to the bound.
TEST(CopiasDeClique, ACopiaLidaMuitoDepoisSegueAPrimeiraAteOLimite) {
    os::CopiasDeClique c(4);
    c.lido(100, 1, true, 2, true);  // refused on its way, its copy not yet read
    for (quint32 t = 200; t < 208; ++t) {
        c.lido(t, 1, true, 2, false);
        EXPECT_EQ(c.copia(t, 1, true, 3), std::optional<bool>(false));
    }
    EXPECT_FALSE(c.doServidor(100, 1, true));  // no more among the last read
    EXPECT_EQ(c.copia(100, 1, true, 3), std::optional<bool>(true));
    EXPECT_EQ(c.copia(100, 1, true, 3), std::nullopt);  // once

    // Thirteen without their copy: eight among the last, five past them, of
    // which the bound keeps the last four.
    for (quint32 t = 300; t < 313; ++t) c.lido(t, 1, true, 2, false);
    EXPECT_EQ(c.copia(300, 1, true, 3), std::nullopt);
    EXPECT_EQ(c.copia(301, 1, true, 3), std::optional<bool>(false));
}

// A click whose master pointer's copy never comes (lost while the window
// manager's grab holds the pointer) is judged by the copy from the device
// under it, in its order: once the master pointer gives a click made after
// it on that device, or the bound has passed. Held on its way, it is taken
// out then, the clicks after it left as they are, once the clicks read
// before it have come (one that comes after it hands it over first); its
// master's copy, should it come after all, goes as it went.
TEST(CopiasDeClique, UmCliqueSemCopiaDoMestreJulgadoPelaDoDispositivo) {
    constexpr quint16 mestre = 2, rato = 7, outro = 9;
    qint64 agora = 0;
    os::CopiasDeClique c(16);
    Ordem ordem(16, [&] { return agora; });
    QWindow w;
    const auto ler = [&](quint32 tempo, quint16 dispositivo, bool doMestre, const std::string &nome) {
        const quint64 n = c.lido(tempo, 1, true, dispositivo, false, doMestre);
        ordem.ler(clique(tempo), nome, &w, n);
        return n;
    };
    const auto perdidas = [&](quint64 depois, qint64 prazo) {
        std::vector<std::string> r;
        for (std::string &f : feitas(ordem.semCopia([&](quint64 n, qint64 lidaEm, const std::string &) {
                 const bool p = c.perdida(n, depois) && (depois || agora - lidaEm >= prazo);
                 if (p) c.tomar(n);
                 return p;
             })))
            r.push_back(f);
        return r;
    };

    const quint64 a = ler(100, rato, false, "a");      // its master's copy lost
    const quint64 b = ler(110, mestre, true, "b");     // the master's first
    const quint64 o = ler(115, outro, false, "outro");  // another device's, its master's still to come
    EXPECT_TRUE(c.semMestre(a));
    EXPECT_FALSE(c.semMestre(b));
    EXPECT_EQ(perdidas(b, 250), std::vector<std::string>{});  // b's copy from `rato` not read: not known to be after a there
    EXPECT_EQ(c.copia(110, 1, true, rato, false), std::optional<bool>(false));

    // The master's copy of a click made after it on the same device.
    const quint64 d = ler(120, rato, false, "d");
    quint64 depoisDe = 0;
    EXPECT_EQ(c.copia(120, 1, true, mestre, true, &depoisDe), std::optional<bool>(false));
    EXPECT_EQ(depoisDe, d);
    EXPECT_FALSE(c.semMestre(d));
    EXPECT_TRUE(c.perdida(a, d));
    EXPECT_FALSE(c.perdida(o, d));  // another device
    EXPECT_FALSE(c.perdida(d, d));
    EXPECT_EQ(perdidas(d, 250), std::vector<std::string>{"a"});
    EXPECT_EQ(c.copia(100, 1, true, mestre, true), std::optional<bool>(true));  // come after all: taken as it went
    EXPECT_FALSE(c.perdida(a, 0));

    // None after it: the bound; b, read before it, still to come.
    EXPECT_EQ(perdidas(0, 250), std::vector<std::string>{});
    agora += 250;
    EXPECT_EQ(perdidas(0, 250), std::vector<std::string>{});
    EXPECT_TRUE(ordem.comPerdidas());
    EXPECT_FALSE(ordem.chegou(clique(110)));
    EXPECT_EQ(perdidas(0, 250), std::vector<std::string>{"outro"});
    EXPECT_FALSE(ordem.comPerdidas());

    // Held behind a click still to come, and a later one comes instead (the
    // one before it dropped on its way): it goes before that one.
    const quint64 e = ler(130, mestre, true, "e");
    const quint64 f = ler(140, rato, false, "f");
    ler(150, rato, false, "g");
    EXPECT_EQ(c.copia(150, 1, true, mestre, true, &depoisDe), std::optional<bool>(false));
    EXPECT_TRUE(c.perdida(f, depoisDe));
    EXPECT_EQ(perdidas(depoisDe, 250), std::vector<std::string>{});  // behind d and e
    std::vector<std::pair<Lida, std::string>> antes;
    EXPECT_FALSE(ordem.chegou(clique(150), &antes));
    EXPECT_EQ(feitas(antes), std::vector<std::string>{"f"});
    EXPECT_FALSE(c.semMestre(e));
    EXPECT_EQ(feitas(ordem.refazer(&w)), std::vector<std::string>{});
}

// A held key told by what the X server sent, as xev shows it with a repeat
// delay of 660 ms: the press at 1000, then from 1660 a release and a press of
// one time every 40 ms, then the key let go. The platform flags some of the
// pairs, and under load none.
TEST(Prensadas, AHeldKeysRepeatsAreToldByTheServersTimes) {
    constexpr qint64 atraso = 594;  // the repeat delay, less for the clock's steps
    const auto abaixo = [](bool b) { return std::function<bool()>([b] { return b; }); };
    const struct {
        const char *caso;
        os::DoServidor lida;
        bool repete;
    } casos[] = {
        {"a pair's release, unflagged, the key still down", {false, 1660, false, 1000, std::nullopt, abaixo(true)}, true},
        {"a pair's press, unflagged, with its release's time", {true, 1660, false, 1000, 1660, abaixo(true)}, true},
        {"a later pair's press, unflagged", {true, 2180, false, 1000, 2180, abaixo(true)}, true},
        {"the key let go past the delay", {false, 2213, false, 1000, 2180, abaixo(false)}, false},
        {"a pair the platform flagged", {true, 1700, true, 1000, 1700, abaixo(true)}, true},
        {"a flagged press the key up since (read late)", {true, 1740, true, 1000, 1740, abaixo(false)}, true},
        {"a flagged press of a key whose press was never read", {true, 1740, true, std::nullopt, std::nullopt, abaixo(true)}, true},
        {"a press typed again past the delay, its release at another time", {true, 1900, false, 1000, 1300, abaixo(true)}, false},
        {"a key typed twice read late: its second press with the first's release time", {true, 1080, false, 1000, 1080, abaixo(true)}, false},
        {"the same, flagged by the platform", {true, 1080, true, 1000, 1080, abaixo(true)}, false},
        {"a release within the delay while the key is down again", {false, 1080, false, 1000, std::nullopt, abaixo(true)}, false},
        {"a release flagged within the delay", {false, 1080, true, 1000, std::nullopt, abaixo(true)}, false},
        {"a first press", {true, 1000, false, std::nullopt, std::nullopt, abaixo(true)}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(os::repeticao(c.lida, atraso), c.repete);
    }
}

// A click begins with its first press: the presses made within the double
// click's time and moved less than a drag from the one before are that
// click's, however many; one late or moved away begins a click of its own.
// A later press is told as it is read, though it carries the millisecond of
// the first (then the start alone does not tell the two apart).
TEST(InicioDosCliques, UmaPrensaPertoEAtempoEDoCliqueDaAnterior) {
    os::InicioDosCliques c;
    const struct {
        ulong tempo;
        QPointF tela;
        ulong inicio;
        bool posterior;
    } prensas[] = {
        {1000, {100, 100}, 1000, false},
        {1200, {102, 101}, 1000, true},  // a double click's second
        {1390, {101, 100}, 1000, true},  // a triple click's third, within the time of the one before
        {2000, {101, 100}, 2000, false},  // past the time
        {2100, {140, 100}, 2100, false},  // moved away
        {2100, {140, 100}, 2100, true},   // the same millisecond, where it was
    };
    for (const auto &p : prensas) {
        EXPECT_EQ(c.prensa(p.tempo, p.tela, 400, 10), p.posterior) << p.tempo;
        EXPECT_EQ(c.inicioDe(p.tempo), p.inicio) << p.tempo;
    }
    EXPECT_EQ(c.inicioDe(1390), 1000u);
    EXPECT_EQ(c.inicioDe(5000), 5000u);  // not read here
    for (ulong t = 10000; t < 10017; ++t) c.prensa(t * 1000, {0, 0}, 400, 10);
    EXPECT_EQ(c.inicioDe(1200), 1200u);  // the last presses only
}

// The window manager's close key: its first press is one for its shortcut
// check and its press; the F4 let go after Alt is still its.
TEST(TeclaDeFechar, UmaPrimeiraPorToque) {
    using L = os::TeclaDeFechar::Leitura;
    os::TeclaDeFechar f;
    struct Caso {
        QEvent::Type tipo;
        int tecla;
        Qt::KeyboardModifiers mods;
        L esperada;
    } casos[] = {
        {QEvent::ShortcutOverride, Qt::Key_F4, Qt::AltModifier, L::primeira},
        {QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, L::tomada},
        {QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier, L::tomada},
        {QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, L::outra},
        {QEvent::KeyRelease, Qt::Key_F4, Qt::NoModifier, L::outra},
        {QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, L::primeira},
    };
    for (const Caso &c : casos) {
        QKeyEvent k(c.tipo, c.tecla, c.mods, 70, 0, 0);
        EXPECT_EQ(f.ler(k), c.esperada) << int(c.tipo) << " " << int(c.mods);
    }
}
