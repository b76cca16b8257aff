#include "platform/os/entradas_x11.h"

#include <QKeyEvent>
#include <QWindow>

#include <gtest/gtest.h>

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
    os::CopiasDeClique c;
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
