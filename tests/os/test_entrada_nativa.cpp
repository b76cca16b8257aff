// The keys the X server made that the program's keyboard never read: told
// from the input extension's raw events, as the events are read, with the X
// protocol's own bytes.
#include "platform/os/entrada_nativa.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr quint8 kEntrada = 131;  // the input extension's number, as the server gave it

struct Lido {
    bool cru;        // a raw event, else the window's own
    quint8 tecla;
    quint32 tempo;
    bool prensa = true;
};

class EntradaNativaTest : public ::testing::Test {
protected:
    void SetUp() override {
        janela_.resize(200, 100);
        janela_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela_));
        entrada_.entrada = kEntrada;
        entrada_.perdida = [this](quint8 tecla, quint16, quint32 tempo, bool prensa, QWindow *alvo) {
            EXPECT_EQ(alvo, &janela_);
            perdidas_ += std::to_string(tecla) + (prensa ? "v" : "^") + "@" + std::to_string(tempo - base_) + " ";
            return true;
        };
    }
    quint32 id() const { return quint32(janela_.winId()); }
    // FocusIn (9) or FocusOut (10) with its detail and mode.
    void foco(bool entra, quint32 janela, quint8 detalhe = 3, quint8 modo = 0) {
        quint8 m[32] = {};
        m[0] = entra ? 9 : 10;
        m[1] = detalhe;
        std::memcpy(m + 4, &janela, 4);
        m[8] = modo;
        ler(m);
    }
    // A raw key event (the generic event 35, 13 or 14), or the window's own (2 or 3).
    bool tecla(Lido l) {
        l.tempo += base_;
        quint8 m[48] = {};
        if (l.cru) {
            m[0] = 35;
            m[1] = kEntrada;
            const quint16 evento = l.prensa ? 13 : 14;
            const quint32 tecla = l.tecla;
            std::memcpy(m + 8, &evento, 2);
            std::memcpy(m + 12, &l.tempo, 4);
            std::memcpy(m + 16, &tecla, 4);
        } else {
            m[0] = l.prensa ? 2 : 3;
            m[1] = l.tecla;
            std::memcpy(m + 4, &l.tempo, 4);
            const quint32 j = id();
            std::memcpy(m + 12, &j, 4);
        }
        return ler(m);
    }
    bool ler(void *m) { return entrada_.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), m, nullptr); }

    QWindow janela_;
    os::EntradaNativa entrada_;
    std::string perdidas_;
    quint32 base_ = 1000;  // each case on its own stretch of the server's clock
};

// Each case: how the keyboard stands, then the events in the order read;
// what is told lost, and whether each of the window's own events read is
// dropped (its copy told already).
TEST_F(EntradaNativaTest, KeysTheServerMadeThatNeverCameAreToldInTheOrderMade) {
    enum class Teclado { programa, janelaIda, outroPrograma, agarrado };
    const struct {
        const char *nome;
        Teclado teclado;
        std::vector<Lido> lidos;
        std::string perdidas;
        std::vector<bool> largadas;  // per own event read
    } casos[] = {
        {"each raw event and its own", Teclado::programa, {{true, 38, 10}, {false, 38, 10}, {true, 38, 20, false}, {false, 38, 20, false}}, "", {false, false}},
        {"its own read before its raw one", Teclado::programa, {{false, 38, 10}, {true, 38, 10}}, "", {false}},
        {"a press missed before the next key", Teclado::programa, {{true, 39, 10}, {true, 39, 15, false}, {false, 39, 15, false}}, "39v@10 ", {false}},
        {"two missed, told in order", Teclado::programa, {{true, 39, 10}, {true, 40, 12}, {true, 41, 14}, {false, 41, 14}}, "39v@10 40v@12 ", {false}},
        {"a missed key that comes late after all is dropped", Teclado::programa, {{true, 39, 10}, {true, 40, 12}, {false, 40, 12}, {false, 39, 10}}, "39v@10 ",
         {false, true}},
        {"while a window of the program that went had the keyboard", Teclado::janelaIda, {{true, 39, 10}, {true, 40, 12}, {false, 40, 12}}, "39v@10 ", {false}},
        {"while another program had the keyboard", Teclado::outroPrograma, {{true, 39, 10}, {true, 40, 12}, {false, 40, 12}}, "", {false}},
        {"while another client held it grabbed", Teclado::agarrado, {{true, 39, 10}, {true, 40, 12}, {false, 40, 12}}, "", {false}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        base_ += 1000;
        perdidas_.clear();
        foco(true, id());
        if (c.teclado == Teclado::janelaIda) {
            foco(true, 0x7777);
            foco(false, 0x7777);  // no window of the program on screen has that id
        }
        if (c.teclado == Teclado::outroPrograma) foco(false, id());
        if (c.teclado == Teclado::agarrado) foco(false, id(), 3, 1);
        std::vector<bool> largadas;
        for (const Lido &l : c.lidos) {
            const bool largada = tecla(l);
            if (!l.cru) largadas.push_back(largada);
        }
        EXPECT_EQ(perdidas_, c.perdidas);
        EXPECT_EQ(largadas, c.largadas);
        // Nothing left over for the next case.
        QTest::qWait(80);
        perdidas_.clear();
    }
}

// A key that another client grabs the keyboard on (a window manager's
// binding, as Alt+Space its window menu) is told raw before the grab's
// focus out, and its own event never comes: it went to that client, and
// is told to no window of the program; the keys after the grab are read.
TEST_F(EntradaNativaTest, TheKeyThatSetOffAnotherClientsGrabIsNotTheProgramsKey) {
    foco(true, id());
    tecla({true, 64, 10});
    EXPECT_FALSE(tecla({false, 64, 10}));
    tecla({true, 65, 20});
    foco(false, id(), 3, 1);
    tecla({true, 65, 25, false});
    foco(true, id(), 3, 2);
    tecla({true, 38, 30});
    EXPECT_FALSE(tecla({false, 38, 30}));
    QTest::qWait(120);
    EXPECT_EQ(perdidas_, "");
}

// The last keys typed have no key after them: missed, they are told once
// their own events had time to come.
TEST_F(EntradaNativaTest, TheLastKeysMissedAreToldOnceTheirEventsHadTimeToCome) {
    foco(true, id());
    tecla({true, 39, 10});
    tecla({true, 39, 18, false});
    EXPECT_EQ(perdidas_, "");
    EXPECT_TRUE(QTest::qWaitFor([this] { return !perdidas_.empty(); }, 1000));
    QTest::qWait(60);
    EXPECT_EQ(perdidas_, "39v@10 39^@18 ");
    // Its own read then: dropped, it was handed on already.
    EXPECT_TRUE(tecla({false, 39, 10}));
}

}  // namespace

namespace {

// The window manager's own key (Alt+F4's F4): its raw event is read before
// the grab it sets off takes the keyboard, and its own event goes to the
// window manager. Not astray: not taken.
TEST_F(EntradaNativaTest, AKeyAGrabTookIsNotTaken) {
    foco(true, id());
    tecla({true, 70, 10});
    foco(false, id(), 3, 1);
    tecla({true, 70, 20, false});
    foco(true, id(), 3, 2);
    tecla({true, 38, 30});
    tecla({false, 38, 30});
    QTest::qWait(80);
    EXPECT_EQ(perdidas_, "");
}

}  // namespace
