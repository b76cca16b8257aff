#include "platform/observable/observable.h"
#include "tests/platform/derivados_em_cadeia.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

struct LoginStore {
    QProperty<QString> usuario;
    QProperty<QString> senha;
    QProperty<int> tentativas{0};
    QProperty<std::optional<double>> limite;
    QProperty<bool> valido;
    LoginStore() {
        valido.setBinding([this] { return !usuario.value().isEmpty() && !senha.value().isEmpty(); });
    }
    void entrar(const QString &u, const QString &s) {
        observable::Action batch;
        usuario = u;
        senha = s;
        tentativas = tentativas + 1;
    }
    QString toString() const {
        return observable::Describe("LoginStore")
            .field("usuario", usuario)
            .secret("senha", senha)
            .field("tentativas", tentativas)
            .field("limite", limite)
            .field("valido", valido)
            .text();
    }
};

}  // namespace

TEST(Observable, BatchedActionNotifiesOnceAndBindingsSeeTheEndState) {
    LoginStore store;
    int usuarioChanges = 0, validoChanges = 0;
    QList<bool> seen;
    auto r1 = observable::react(store.usuario, [&] { ++usuarioChanges; });
    auto r2 = observable::react(store.valido, [&](bool v) {
        ++validoChanges;
        seen << v;
    });
    store.entrar("ana", "segredo");
    EXPECT_EQ(usuarioChanges, 1);
    EXPECT_EQ(validoChanges, 1);
    EXPECT_EQ(seen, QList<bool>{true});
    EXPECT_EQ(observable::action([&] { return store.tentativas.value(); }), 1);
}

TEST(Observable, EqualWritesNotifyNobody) {
    LoginStore store;
    int changes = 0;
    auto r = observable::react(store.tentativas, [&] { ++changes; });
    store.tentativas = 0;
    store.tentativas = 3;
    store.tentativas = 3;
    EXPECT_EQ(changes, 1);
}

TEST(Observable, ReactionsLiveWhileHeld) {
    LoginStore store;
    int changes = 0, derived = 0;
    {
        observable::Reactions bag;
        bag << observable::react(store.usuario, [&] { ++changes; })
            << observable::reaction([&] { return store.usuario.value().size(); }, [&](qsizetype) { ++derived; });
        store.usuario = "ab";
        store.usuario = "cd";  // same length: the computed value did not change
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(derived, 1);
    }
    store.usuario = "xyz";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(derived, 1);
}

TEST(Observable, ToStringListsFieldsAndHidesSecrets) {
    LoginStore store;
    store.entrar("ana", "s3nh4-forte");
    const QString text = store.toString();
    EXPECT_EQ(text, "LoginStore(usuario: ana, senha: ***, tentativas: 1, limite: null, valido: true)");
    EXPECT_FALSE(text.contains("s3nh4"));
    store.limite = 12.5;
    EXPECT_TRUE(store.toString().contains("limite: 12.5"));
    EXPECT_EQ(observable::valueText(QList<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(observable::valueText(QString()), "null");
}

namespace {

// A list of lines, each with a quantity: what the expressions below read
// grows with both the number of lines and what a line holds.
struct Pedido {
    struct Linha {
        QProperty<int> sabores{1};
        std::vector<std::unique_ptr<QProperty<int>>> precos;
        explicit Linha(int n) {
            for (int i = 0; i < n; ++i) precos.push_back(std::make_unique<QProperty<int>>(1));
        }
    };
    QProperty<int> linhasUsadas{0};
    std::vector<std::unique_ptr<Linha>> linhas;
    Pedido(int linhasCriadas, int precosPorLinha) {
        for (int i = 0; i < linhasCriadas; ++i) linhas.push_back(std::make_unique<Linha>(precosPorLinha));
    }
    // Reads the first lines' flavour counts before anything else, then as
    // many prices as they name.
    long soma() const {
        long s = 0;
        for (int i = 0; i < linhasUsadas.value(); ++i) {
            const Linha &l = *linhas[size_t(i)];
            for (int j = 0; j < l.sabores.value(); ++j) s += l.precos[size_t(j)]->value();
        }
        return s;
    }
};

}  // namespace

// A change that makes the expression read more properties than before, told
// by a property it read late (so that Qt had its watcher far down the list
// it keeps of them), with or without a batch: the reaction sees every value.
TEST(Observable, ReactionOverAGrowingNumberOfPropertiesFollowsEveryChange) {
    struct Caso {
        int linhas, antes, depois;
        bool emLote;
    };
    for (const Caso c : {Caso{1, 1, 2, false}, Caso{2, 4, 5, false}, Caso{2, 5, 9, false}, Caso{1, 62, 63, false},
                         Caso{1, 63, 64, true}, Caso{3, 64, 65, false}, Caso{8, 200, 2000, false}, Caso{8, 2000, 9999, true}}) {
        SCOPED_TRACE(::testing::Message() << c.linhas << " linhas, " << c.antes << " -> " << c.depois);
        Pedido p(c.linhas, c.depois);
        p.linhasUsadas = c.linhas;
        for (auto &l : p.linhas) l->sabores = c.antes;
        QList<long> vistos;
        auto r = observable::reaction([&] { return p.soma(); }, [&](long s) { vistos << s; });
        QProperty<long> derivado;
        auto d = observable::derive(derivado, [&] { return p.soma(); });
        EXPECT_EQ(derivado.value(), long(c.linhas) * c.antes);
        // The last line's count sits past everything the others read.
        Pedido::Linha &ultima = *p.linhas.back();
        if (c.emLote) {
            observable::Action lote;
            ultima.sabores = c.depois;
        } else {
            ultima.sabores = c.depois;
        }
        const long esperado = long(c.linhas - 1) * c.antes + c.depois;
        EXPECT_EQ(vistos, QList<long>{esperado});
        EXPECT_EQ(derivado.value(), esperado);
        // What the grown expression reads is still followed, and fewer again.
        *ultima.precos[size_t(c.depois - 1)] = 3;
        ultima.sabores = 1;
        EXPECT_EQ(vistos, (QList<long>{esperado, esperado + 2, long(c.linhas - 1) * c.antes + 1}));
        *ultima.precos[size_t(c.depois - 1)] = 5;  // no longer read
        EXPECT_EQ(vistos.size(), 3);
        EXPECT_EQ(derivado.value(), vistos.last());
    }
}

// An effect may change what its expression reads (the change is delivered
// after it, with the value as it ends) and may let its own reaction go.
TEST(Observable, AnEffectMayChangeItsDependenciesOrEndItsReaction) {
    QProperty<int> a{0};
    QList<int> vistos;
    observable::Reaction r = observable::reaction([&] { return a.value(); }, [&](int v) {
        vistos << v;
        if (v < 3) a = v + 1;
    });
    a = 1;
    EXPECT_EQ(vistos, (QList<int>{1, 2, 3}));
    int chamadas = 0;
    observable::Reaction fim;
    fim = observable::reaction([&] { return a.value(); }, [&](int) {
        ++chamadas;
        fim.reset();
    });
    a = 10;
    a = 11;
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(fim.active());
}

// Qt's own batches (not through Action) reach the reaction too, by the time
// the event loop runs again.
TEST(Observable, ABatchOpenedWithoutActionReachesTheReaction) {
    QProperty<int> a{0}, b{0};
    QList<int> vistos;
    auto r = observable::reaction([&] { return a.value() + b.value(); }, [&](int v) { vistos << v; });
    Qt::beginPropertyUpdateGroup();
    a = 1;
    b = 2;
    Qt::endPropertyUpdateGroup();
    QCoreApplication::processEvents();
    EXPECT_EQ(vistos, QList<int>{3});
    b = 5;
    EXPECT_EQ(vistos, (QList<int>{3, 6}));
}

// Values derived one from another follow each change, with or without a
// batch: a new product reaches the text both directly and through the
// decimals derived from it. Nothing is left behind when they end (the
// sanitizer build counts what was never freed).
TEST(Observable, ADerivedValueReadByAnotherFollowsEveryChangeAndEndsClean) {
    for (const bool emLote : {false, true}) {
        SCOPED_TRACE(emLote);
        auto item = std::make_unique<derivados_em_cadeia::Item>();
        EXPECT_EQ(item->display.value(), QStringLiteral("2.25"));
        for (int i = 0; i < 50; ++i) {
            derivados_em_cadeia::mudar(*item, i, emLote);
            ASSERT_EQ(item->display.value(), QString::number(double(i), 'f', i % 4) + QStringLiteral(" KG"));
        }
        item->produto.value()->casas = 1;
        EXPECT_EQ(item->display.value(), QStringLiteral("49.0 KG"));
        item.reset();
        QCoreApplication::processEvents();
    }
}
