// A click made as a page changes by itself (a notice of the cloud's sync, no
// input asked for it) acts on what stood under it when it was made, or on
// nothing with the error sound; never on what the change put there.
#include "tests/navegacao/cliques_na_janela.h"

#include "app/app_controller.h"
#include "app/modules/mesas_comandas/services/registros_salvos_nuvem.h"
#include "app/modules/pdv/submodules/venda/enums/enum_tipo_venda.h"
#include "tests/support/venda_linhas.h"

#include <QElapsedTimer>

#include <atomic>
#include <iostream>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

// This process's monotonic clock in ms: the X server's own under Xvfb, whose
// stamps are its 32 low bits.
qint64 monotonico() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
qint64 doServidor(quint32 carimbo) {
    const qint64 agora = monotonico();
    return agora - qint64(quint32(quint32(agora) - carimbo));
}

// When the press was made (its stamp), and when the widget of that name
// was first painted away from where it stood (what the change moved).
class Relogios : public QObject {
public:
    Relogios(QString movido, QRect antes) : movido_(std::move(movido)), antes_(antes) { qApp->installEventFilter(this); }
    ~Relogios() override { qApp->removeEventFilter(this); }
    std::atomic<qint64> mudou{0};
    qint64 clique = 0, desenhado = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonPress && o->isWindowType() && e->spontaneous() && !clique)
            clique = doServidor(quint32(static_cast<QMouseEvent *>(e)->timestamp()));
        if (e->type() == QEvent::Paint && !desenhado && mudou && o->objectName() == movido_) {
            auto *w = static_cast<QWidget *>(o);
            if (QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) != antes_) desenhado = monotonico();
        }
        return false;
    }

private:
    QString movido_;
    QRect antes_;
};

class CliquesEOQueMudaSozinho : public CliquesNaJanela {
protected:
    void SetUp() override {
        CliquesNaJanela::SetUp();
        if (HasFatalFailure()) return;
        caixaAberto();
    }
    static QPoint centro(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
    // The widget of that name shown on the page on top (a board's cards
    // replaced go a moment later).
    QWidget *aVista(const QString &nome) {
        if (!pagina()) return nullptr;
        for (QWidget *w : pagina()->findChildren<QWidget *>(nome))
            if (w->isVisible()) return w;
        return nullptr;
    }
    // What is left once all is at rest, and the tab or table the counter opened for.
    std::string deixado(int bipes) {
        std::string d = deixadoNoFim(bipes);
        if (PdvPage *pdv = balcao())
            if (const auto a = pdv->controller().venda.value()->atendimento.value()) d += " | tab " + a->identificador.value().toStdString();
        return d;
    }
    // A click at rest at `p`, the dialogs it opens watched: what it leaves.
    std::string umClique(QPoint p) {
        abertos_.clear();
        QTimer vigia;
        vigiarDialogos(vigia);
        const int bipes = bipes_;
        cliques(p, 1, 0);
        return deixado(bipes);
    }
    // The widget of that name on the page on top, at rest where it stood a
    // turn of the loop before: where a person aims.
    QWidget *parado(const QString &nome) {
        QPointer<QWidget> w;
        QRect antes;
        if (!QTest::qWaitFor([&] {
                if (!pela_janela::emRepouso(0)) return false;
                w = aVista(nome);
                if (!w || !pela_janela::alcancavel(w, w->rect().center())) return false;
                const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
                return std::exchange(antes, r) == r;
            }, espera(20000))) {
            ADD_FAILURE() << nome.toStdString() << " not at rest on " << nav().currentPath().toStdString();
            return nullptr;
        }
        return w;
    }

    // One case: the page put as it stands before (`antes`, answering where
    // to aim), then the change that comes by itself (`mudar`, run on a
    // thread of its own as the sync runs) and the widget it moves.
    struct Mudanca {
        const char *caso;
        std::function<QPoint()> antes;
        std::function<void()> mudar;
        QString movido;
    };
    // What a click at `p` leaves, the change made `desvio` ms after the
    // click (before it, for a negative one); the click's and the change's
    // times noted in `r`.
    std::string emVolta(QPoint p, const Mudanca &m, int desvio, std::unique_ptr<Relogios> &r) {
        QWidget *movido = aVista(m.movido);
        EXPECT_TRUE(movido) << m.movido.toStdString();
        if (!movido) return {};
        r = std::make_unique<Relogios>(m.movido, QRect(movido->mapToGlobal(QPoint(0, 0)), movido->size()));
        xdotoolSemParar({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
        EXPECT_TRUE(pela_janela::emRepouso());
        QTest::qWait(intervaloDuplo() + 50);
        abertos_.clear();
        QTimer vigia;
        vigiarDialogos(vigia);
        const int bipes = bipes_;
        constexpr int kPausa = 200;
        const qint64 t0 = monotonico();
        QProcess xdo;
        xdo.start(QStringLiteral("xdotool"), {QStringLiteral("sleep"), QString::number(kPausa / 1000.0, 'f', 3), QStringLiteral("click"), QStringLiteral("1")});
        const qint64 quando = t0 + kPausa + atraso_ + desvio;
        std::thread fio([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max<qint64>(0, quando - monotonico())));
            r->mudou = monotonico();
            m.mudar();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return xdo.state() == QProcess::NotRunning; }, espera(20000)));
        fio.join();
        const std::string deixado = this->deixado(bipes);
        // The way xdotool takes to its click, for the next round.
        if (r->clique) atraso_ = std::clamp<qint64>(r->clique - t0 - kPausa, 0, 100);
        return deixado;
    }

    // Each case clicked at rest before the change and after it, then with
    // the change coming 80, 20, 5 and 0 ms before and after the click: a
    // click made while what stood before was on screen leaves what it left
    // at rest, or is refused with the sound; one made once the change was
    // on screen leaves what it leaves at rest then.
    void emCadaDesvio(const Mudanca &m, const std::string &recusado) {
        SCOPED_TRACE(m.caso);
        // At rest: what a click at the point leaves before and after.
        QPoint p = m.antes();
        ASSERT_FALSE(p.isNull());
        const std::string antes = umClique(p);
        p = m.antes();
        {
            QWidget *w = aVista(m.movido);
            ASSERT_TRUE(w);
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            m.mudar();
            ASSERT_TRUE(QTest::qWaitFor([&] {
                QWidget *x = parado(m.movido);
                return x && QRect(x->mapToGlobal(QPoint(0, 0)), x->size()) != r;
            }, espera(10000))) << m.movido.toStdString() << " did not move";
        }
        const std::string depois = umClique(p);
        std::cout << m.caso << " at rest: " << antes << "\n  then: " << depois << std::endl;
        ASSERT_NE(antes, depois) << "the change leaves the point on the same";
        for (const int desvio : {-80, -20, -5, 0, 5, 20, 80, 0, 5, -5}) {
            SCOPED_TRACE("the change " + std::to_string(desvio) + " ms after the click");
                p = m.antes();
            ASSERT_FALSE(p.isNull());
            std::unique_ptr<Relogios> r;
            const std::string deixado = emVolta(p, m, desvio, r);
            ASSERT_TRUE(r->clique) << "no press read";
            const qint64 desenho = r->desenhado ? r->desenhado : INT64_MAX;
            const std::string tempos = "click at " + std::to_string(r->clique - r->mudou) + " ms from the change, drawn at " +
                                       (r->desenhado ? std::to_string(r->desenhado - r->mudou) : std::string("never"));
            if (r->clique < desenho) EXPECT_TRUE(deixado == antes || deixado == recusado) << deixado << "\n" << tempos << "\nat rest: " << antes;
            // Drawn before the click by more than the flush takes: the new is what it was made on.
            else if (r->clique > desenho + 10) EXPECT_TRUE(deixado == depois || deixado == recusado) << deixado << "\n" << tempos << "\nat rest: " << depois;
            else EXPECT_TRUE(deixado == antes || deixado == depois || deixado == recusado) << deixado << "\n" << tempos;
            std::cout << m.caso << " | " << desvio << " | " << tempos << " | " << (deixado == antes ? "before" : deixado == depois ? "after" : deixado == recusado ? "refused" : deixado) << std::endl;
        }
    }
    qint64 atraso_ = 10;
};

// The dashboard's cloud status card comes over the tiles as the sync meets
// an error (the tiles go down by its height), and goes as the error clears.
TEST_F(CliquesEOQueMudaSozinho, TheCloudsStatusCardComingOrGoingOverTheTiles) {
    auto app = modular::Modular::get<AppController>();
    auto &nuvem = app->baseCentralizada;
    // As the sync tells its state: through the UI thread's queue.
    const auto publicar = [](std::function<void()> f) { QMetaObject::invokeMethod(qApp, std::move(f), Qt::QueuedConnection); };
    const auto comErro = [&](bool erro) {
        nuvem.setStatus(EnumStatusCloud::sincronizado);
        nuvem.setMensagemErro(erro ? std::optional(QStringLiteral("Falha ao enviar os dados.")) : std::nullopt);
    };
    const auto painel = [&](bool erro) {
        return [&, erro] {
            EXPECT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
            comErro(erro);
            QWidget *clientes = parado(QStringLiteral("BtnClientesCard"));
            return clientes ? centro(clientes) : QPoint();
        };
    };
    const std::string recusado = "/dashboard/ | opened  | dialog none | sounds 1 | errors ";
    emCadaDesvio({"the card comes", painel(false), [&] { publicar([&] { comErro(true); }); }, QStringLiteral("BtnClientesCard")}, recusado);
    emCadaDesvio({"the card goes", painel(true), [&] { publicar([&] { comErro(false); }); }, QStringLiteral("BtnClientesCard")}, recusado);
    comErro(false);
}

// The shop serving by tabs, tab 13 open.
class CliquesNasComandas : public CliquesEOQueMudaSozinho {
protected:
    void semearMais() override {
        TecladoComComandas::semearMais();
        abrirComanda(13, QStringLiteral("venda-13"));
    }
    QString idComanda(int n) {
        return db_->query(QStringLiteral("SELECT id_comanda_config FROM comanda_config WHERE numero = ?"), {n}).front().value(QStringLiteral("id_comanda_config")).toString();
    }
    // A tab's sale as another register stores it.
    void abrirComanda(int n, const QString &venda) {
        inserirVendaMinima(*db_, venda);
        db_->execute(QStringLiteral("UPDATE venda SET tipo_venda = ?, data_hora_finalizada = NULL WHERE id_venda = ?"), {enumValor(EnumTipoVenda::atendimento), venda});
        db_->execute(QStringLiteral("INSERT OR IGNORE INTO venda_atendimento (id_venda_atendimento, data_hora_criado, id_venda, id_comanda_config, "
                                    "identificador, em_fechamento, versao) VALUES (?, '2026-01-01T12:00:00.000', ?, ?, ?, 0, 1)"),
                     {QStringLiteral("atend-") + venda, venda, idComanda(n), QString::number(n)});
    }
    // What the sync tells the board once it saved that sale, from its own thread.
    VendaDto vendaSalva(int n, const QString &venda, bool finalizada) {
        VendaDto v(BaseDtoFields{}, {}, 1);
        v.base.id = venda;
        VendaAtendimentoDto a;
        a.base = BaseDtoFields{};
        a.base->id = QStringLiteral("atend-") + venda;
        a.idComanda = idComanda(n);
        v.atendimento = a;
        if (finalizada) v.dataHoraFinalizada = QDateTime::currentDateTime();
        return v;
    }
};

// Another register opens tab 12 (its card comes before 13's, which moves
// on) or finishes it (13's card moves back where 12's stood).
TEST_F(CliquesNasComandas, ATabsCardComingOrGoingAsAnotherRegisterSaves) {
    const QString v12 = QStringLiteral("venda-12");
    const auto abre = vendaSalva(12, v12, false);
    const auto fecha = vendaSalva(12, v12, true);
    // Tab 12 stored open or finished, as another register leaves it.
    const auto guardar = [&](bool aberta) {
        if (aberta) {
            db_->execute(QStringLiteral("DELETE FROM venda_atendimento WHERE id_venda = ?"), {v12});
            db_->execute(QStringLiteral("DELETE FROM venda WHERE id_venda = ?"), {v12});
            abrirComanda(12, v12);
        } else {
            db_->execute(QStringLiteral("UPDATE venda SET data_hora_finalizada = '2026-01-01T13:00:00.000' WHERE id_venda = ?"), {v12});
        }
    };
    // The sync stores it and tells the board, through the UI thread's queue
    // (the stream posts there from the sync's thread).
    const auto salvaPeloSinc = [&](bool aberta) {
        QMetaObject::invokeMethod(qApp, [&, aberta] {
            guardar(aberta);
            RegistrosSalvosNuvem::vendas().publicar(aberta ? abre : fecha);
        }, Qt::QueuedConnection);
    };
    // The board with tab 12's card or without, told so by the sync; the
    // counter a click opened left back to it.
    const auto quadro = [&](bool com12, const char *alvo) {
        if (balcao()) nav().popPage(pagina());
        if (!noQuadro()) {
            EXPECT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return noQuadro() && pela_janela::emRepouso(0); }, espera(20000)));
        if ((aVista(QStringLiteral("MesaComanda12")) != nullptr) != com12) {
            guardar(com12);
            RegistrosSalvosNuvem::vendas().publicar(com12 ? abre : fecha);
            EXPECT_TRUE(QTest::qWaitFor([&] { return (aVista(QStringLiteral("MesaComanda12")) != nullptr) == com12; }, espera(10000)))
                << "the board did not follow the sync";
        }
        QWidget *card = parado(QString::fromLatin1(alvo));
        return card ? centro(card) : QPoint();
    };
    const std::string recusado = "/dashboard/ > /mesas_comandas/ | opened  | dialog none | sounds 1 | errors ";
    emCadaDesvio({"tab 12 opened elsewhere",
                  [&] {
                      return quadro(false, "MesaComanda13");
                  },
                  [&] { salvaPeloSinc(true); }, QStringLiteral("MesaComanda13")},
                 recusado);
    emCadaDesvio({"tab 12 finished elsewhere",
                  [&] {
                      return quadro(true, "MesaComanda12");
                  },
                  [&] { salvaPeloSinc(false); }, QStringLiteral("MesaComanda13")},
                 recusado);
}

// A handler that began waiting in a loop of its own while the board was
// open (a synchronous call of the engine's) still waits as the waiter opens
// tab 13's counter, goes back to the dashboard by Esc and opens the board
// again by its tile: the board left meanwhile is freed only once that loop
// ends, and the board open then still follows what other registers save.
TEST_F(CliquesNasComandas, TheBoardOpenedAgainFollowsOtherRegisters) {
    const auto quadroPronto = [&] {
        return QTest::qWaitFor([&] { return noQuadro() && pela_janela::emRepouso(0); }, espera(20000));
    };
    const auto clicarEm = [&](const char *nome) {
        QWidget *w = parado(QString::fromLatin1(nome));
        ASSERT_TRUE(w) << nome;
        cliques(centro(w), 1, 0);
    };
    clicarEm("BtnMesasComandasCard");
    ASSERT_TRUE(quadroPronto()) << nav().currentPath().toStdString();
    const QPointer<MesasComandasPage> antes = noQuadro();
    {
        const modular::NestedLoops::Running esperando;
        clicarEm("MesaComanda13");
        ASSERT_TRUE(QTest::qWaitFor([&] { return balcao() && !balcao()->controller().isLoading.value() && pela_janela::emRepouso(0); }, espera(20000)))
            << nav().currentPath().toStdString();
        x11::key(QStringLiteral("Escape"));
        ASSERT_TRUE(quadroPronto()) << nav().currentPath().toStdString();
        x11::key(QStringLiteral("Escape"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav().currentPath() == QLatin1String("/dashboard/") && pela_janela::emRepouso(0); }, espera(20000)))
            << nav().currentPath().toStdString();
        clicarEm("BtnMesasComandasCard");
        ASSERT_TRUE(quadroPronto()) << nav().currentPath().toStdString();
        ASSERT_TRUE(antes) << "the board left was freed under the loop";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !antes && pela_janela::emRepouso(0); }, espera(10000))) << "the board left is never freed";

    // Tab 12 opened and tab 13 finished on another register, each stored
    // and told by the sync from its own thread: the tabs the board shows.
    const auto cards = [&] {
        QStringList r;
        for (const int n : {12, 13})
            if (aVista(QStringLiteral("MesaComanda%1").arg(n))) r << QString::number(n);
        return r.join(u' ').toStdString();
    };
    struct Caso {
        const char *caso;
        int comanda;
        bool finalizada;
        const char *mostradas;
    };
    for (const Caso &c : {Caso{"tab 12 opened elsewhere", 12, false, "12 13"}, Caso{"tab 13 finished elsewhere", 13, true, "12"}}) {
        SCOPED_TRACE(c.caso);
        const QString venda = QStringLiteral("venda-%1").arg(c.comanda);
        if (c.finalizada) db_->execute(QStringLiteral("UPDATE venda SET data_hora_finalizada = '2026-01-01T13:00:00.000' WHERE id_venda = ?"), {venda});
        else abrirComanda(c.comanda, venda);
        const VendaDto salva = vendaSalva(c.comanda, venda, c.finalizada);
        std::thread([salva] { RegistrosSalvosNuvem::vendas().publicar(salva); }).join();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pela_janela::emRepouso(0) && cards() == c.mostradas; }, espera(10000)))
            << "the board did not follow the sync: " << cards();
    }
    EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace
