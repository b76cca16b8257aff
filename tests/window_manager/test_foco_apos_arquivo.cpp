// A file chosen through the file dialog, on a desktop with a window manager:
// when the dialog (and whatever page it led to) is gone, the program's window
// is the active one again and the first key typed on the real keyboard acts on
// the page beneath, with no click to wake it first.
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/file_dialogs.h"
#include "app/shared/components/filtros/date_pickers.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/root_app.h"
#include "tests/window_manager/formulario_produto.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

using testing_ui::waitFor;

namespace {

// Clicks w with the X pointer, where the X server shows its window.
void clicarPeloX(QWidget *w) {
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([&] { return w->isVisible(); }, 5000));
    const QRect naTela = x11::geometry(quint64(w->window()->winId()));
    const QPoint onde = naTela.topLeft() + w->mapTo(w->window(), w->rect().center());
    x11::click(onde.x(), onde.y());
}

// What the file dialog saw when it came up, and whether the path typed on the
// X keyboard reached it.
struct Escolha {
    bool ativo = false;     // Qt's active window and the X focus were the dialog's
    bool respondido = false;
};

// Once a file dialog is up and holds the keyboard, types `caminho` and Enter
// on the X keyboard; a dialog that never gets the keyboard is closed after a
// while, so that the test ends with a failure instead of waiting.
void escolherPeloTeclado(Escolha &e, const QString &caminho) {
    testing_ui::whenModalThat([](QWidget *m) { return qobject_cast<QFileDialog *>(m) != nullptr; }, [&e, caminho](QWidget *m) {
        const Guardado<QWidget> d = m;
        e.ativo = waitFor([d] {
            return QApplication::activeWindow() == d.data() && d->windowHandle() &&
                   QGuiApplication::focusWindow() == d->windowHandle() && x11::focusedWindow() == quint64(d->winId());
        }, 5000);
        if (!e.ativo) {
            static_cast<QDialog *>(d.data())->done(QDialog::Rejected);
            return;
        }
        x11::type(caminho);
        x11::key(QStringLiteral("Return"));
        e.respondido = true;
    });
}

// The window holds the keyboard this moment: Qt's active window, nothing
// modal over it, and the X server's focus.
bool ativaAgora(QWidget *janela) {
    if (!janela || !janela->isVisible()) return false;
    QWidget *modal = QApplication::activeModalWidget();
    return QApplication::activeWindow() == janela && (!modal || modal == janela) && x11::focusedWindow() == quint64(janela->winId());
}

// The window holds the keyboard, within `ms`.
bool janelaAtiva(QWidget *janela, int ms = 3000) {
    return waitFor([janela] { return ativaAgora(janela); }, ms);
}

}  // namespace

// The product form's photo: the add tile clicked, the file typed into the file
// dialog, the crop page's check clicked. Back on the form its window is the
// active one, and the first Esc asks about the unsaved photo at once.
TEST(FocoAposArquivo, TheProductFormTakesEscAtOnceAfterThePhotoIsCropped) {
    QTemporaryDir pasta;
    const QString foto = pasta.path() + QStringLiteral("/foto.png");
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(foto));

    root_app::Root root;
    Guardado<ProdutoCadastroPage> form = abrirFormularioDeProduto(root);
    ASSERT_TRUE(form) << "the window holds the keyboard and the form is up";
    ASSERT_TRUE(janelaAtiva(root.widget.get()));

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Escolha escolha;
        bool corteAtivo = false, cortado = false;
        escolherPeloTeclado(escolha, foto);
        // The crop page, once its picture is in: the check clicked with the X pointer.
        pela_janela::quando(
            [&]() -> QWidget * {
                auto *corte = qobject_cast<CropImageWidget *>(root.nav().currentPage());
                if (!corte || !escolha.respondido || QApplication::activeModalWidget()) return nullptr;
                QWidget *salvar = corte->findChild<QWidget *>(QStringLiteral("btn salvar imagem"));
                return salvar && salvar->isVisible() && corte->findChild<QWidget *>(QStringLiteral("miniatura 0")) ? salvar : nullptr;
            },
            [&](QWidget *salvar) {
                corteAtivo = janelaAtiva(root.widget.get());
                clicarPeloX(salvar);
                cortado = true;
            });
        clicarPeloX(form->findChild<QWidget *>(QStringLiteral("Adicionar nova foto")));
        ASSERT_TRUE(waitFor([&] { return cortado && root.nav().currentPage() == form.data(); }, 30000))
            << "the file dialog had the keyboard: " << escolha.ativo;
        EXPECT_TRUE(escolha.ativo) << "the file dialog holds the keyboard as it opens";
        EXPECT_TRUE(corteAtivo) << "the crop page's window is the active one once the file dialog is gone";
        ASSERT_TRUE(waitFor([&] { return form->findChild<QWidget *>(QStringLiteral("miniatura %1").arg(vez - 1)); }, 5000))
            << "the photo is on the form";
        EXPECT_TRUE(janelaAtiva(root.widget.get(), 1000)) << "the form's window is the active one with no click";
    }

    // The first Esc typed: the form asks about the unsaved changes.
    QString pergunta;
    testing_ui::whenModal([&](QWidget *m) {
        for (auto *l : m->findChildren<QLabel *>()) pergunta += l->text() + QLatin1Char(' ');
        m->close();
        if (auto *d = qobject_cast<QDialog *>(m); d && d->isVisible()) d->done(QDialog::Rejected);
    });
    x11::key(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return !pergunta.isEmpty(); }, 3000)) << "Esc reached the form";
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
}

namespace {

// Keys that reach a window of ours: each press that arrives is noted (and
// eaten, so that no page acts on it).
class TeclasRecebidas : public QObject {
public:
    explicit TeclasRecebidas(QWidget *janela) : janela_(janela) { qApp->installEventFilter(this); }
    QList<int> teclas;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::KeyPress || !janela_ || o != janela_->windowHandle()) return false;
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k != Qt::Key_F12) return false;
        teclas << k;
        return true;
    }

private:
    QPointer<QWidget> janela_;
};

// Steps run one after the other from the event loop, whichever modal loop is
// running then: each acts once what it waits for holds. A step never waits
// inside itself, so that the loop of a dialog it opens keeps the next ones
// going.
class Roteiro : public QObject {
public:
    struct Passo {
        std::function<bool()> pronto;
        std::function<void()> agir;
    };
    explicit Roteiro(std::vector<Passo> passos) : passos_(std::move(passos)), segurado_(passos_pendentes::segurar()) {
        relogio_.start();
        connect(&timer_, &QTimer::timeout, this, [this] { vez(); });
        timer_.start(20);
    }
    // How many steps acted.
    size_t feitos() const { return feito_; }

private:
    void vez() {
        if (feito_ >= passos_.size()) return;
        if (!passos_[feito_].pronto()) {
            if (relogio_.elapsed() < espera(10000)) return;
            timer_.stop();
            segurado_->reset();
            ADD_FAILURE() << "step " << feito_ + 1 << " never came about";
            return;
        }
        relogio_.restart();
        const size_t este = feito_++;
        if (feito_ == passos_.size()) {
            timer_.stop();
            segurado_->reset();
        }
        passos_[este].agir();
    }
    std::vector<Passo> passos_;
    passos_pendentes::Segurado segurado_;
    size_t feito_ = 0;
    QTimer timer_;
    QElapsedTimer relogio_;
};

// A question whose action opens the file dialog over it, as an import or an
// export that asks where: Enter confirms it.
struct PerguntaComArquivo {
    QPointer<DefaultDialog> pergunta;
    QVariant resposta = QStringLiteral("(open)");
    void abrir(QWidget *sobre) {
        DefaultDialogOptions o;
        o.title = QStringLiteral("Importar produtos");
        o.isConfirmation = true;
        o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("ESCOLHER ARQUIVO"), [this] {
            file_dialogs::openFileName(pergunta, QStringLiteral("Selecione o arquivo"), QString());
        }, QStringLiteral("btn escolher arquivo"))};
        DefaultDialog d(new QLabel(QStringLiteral("Importar os produtos de um arquivo?")), o, sobre);
        pergunta = &d;
        resposta = d.execAnswer();
    }
};

QWidget *arquivoAberto() {
    auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    return d && d->isVisible() ? d : nullptr;
}

}  // namespace

// Dialogs of every kind closed through the window system: the window beneath
// (the program's window, or the dialog the closed one was opened from) holds
// the keyboard again at once and the next key acts there.
TEST(FocoAposArquivo, TheWindowBeneathTakesTheNextKeyWhateverClosedTheDialog) {
    root_app::Root root;
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(60, 40, 1200, 700)));
    QWidget *janela = root.widget.get();
    ASSERT_TRUE(janelaAtiva(janela));

    struct Caso {
        const char *nome;
        std::function<void()> rodar;
    };
    const std::vector<Caso> casos = {
        {"question, then the file dialog it opened closed by Esc: the question takes the next Esc",
         [&] {
             PerguntaComArquivo p;
             Roteiro r({{[&] { return ativaAgora(p.pergunta); },
                         [&] { clicarPeloX(p.pergunta->findChild<QWidget *>(QStringLiteral("btn escolher arquivo"))); }},
                        {[&] { return ativaAgora(arquivoAberto()); }, [] { x11::key(QStringLiteral("Escape")); }},
                        // The question's own again: Esc typed there closes it.
                        {[&] { return !arquivoAberto() && ativaAgora(p.pergunta); }, [] { x11::key(QStringLiteral("Escape")); }}});
             QElapsedTimer t;
             t.start();
             p.abrir(janela);
             EXPECT_EQ(r.feitos(), 3u) << "the question holds the keyboard again once the file dialog is gone";
             EXPECT_FALSE(p.resposta.isValid()) << "Esc closed the question with no answer";
             EXPECT_LT(t.elapsed(), espera(8000)) << "closed by the keys, not left waiting";
         }},
        {"error dialog closed by the window manager (Alt+F4)",
         [&] {
             QPointer<QWidget> erro;
             Roteiro r({{[&] {
                             erro = QApplication::activeModalWidget();
                             return qobject_cast<ErrorDialog *>(erro) && ativaAgora(erro);
                         },
                         [] { x11::key(QStringLiteral("alt+F4")); }}});
             ErrorDialog::show(janela, QStringLiteral("Não foi possível ler o arquivo."));
             EXPECT_EQ(r.feitos(), 1u);
         }},
        {"notice raised over a question by a background event, closed by Esc: the question takes the next Esc",
         [&] {
             QPointer<QWidget> pergunta, aviso;
             Roteiro r({{[&] { return ativaAgora(pergunta = QApplication::activeModalWidget()); },
                         [&] { QTimer::singleShot(0, [] { ConfirmDialog::ok(nullptr, QStringLiteral("Há uma nova versão disponível.")); }); }},
                        {[&] {
                             aviso = QApplication::activeModalWidget();
                             return aviso != pergunta && ativaAgora(aviso);
                         },
                         [] { x11::key(QStringLiteral("Escape")); }},
                        {[&] { return !aviso && ativaAgora(pergunta); }, [] { x11::key(QStringLiteral("Escape")); }}});
             EXPECT_FALSE(ConfirmDialog::confirm(janela, QStringLiteral("Excluir"), QStringLiteral("Deseja excluir o produto?"), QStringLiteral("EXCLUIR")));
             EXPECT_EQ(r.feitos(), 3u) << "the question holds the keyboard again once the notice is gone";
         }},
        {"error dialog over the program's window closed by Esc while another window of the program had the keyboard before it",
         [&] {
             // Another top-level window of the program, the last one the person used.
             QWidget outra;
             outra.setWindowTitle(QStringLiteral("Aviso"));
             outra.setGeometry(900, 120, 320, 200);
             outra.show();
             outra.activateWindow();
             ASSERT_TRUE(janelaAtiva(&outra, 5000));
             Roteiro r({{[] { return qobject_cast<ErrorDialog *>(QApplication::activeModalWidget()) && ativaAgora(QApplication::activeModalWidget()); },
                         [] { x11::key(QStringLiteral("Escape")); }}});
             ErrorDialog::show(janela, QStringLiteral("Não foi possível ler o arquivo."));
             EXPECT_EQ(r.feitos(), 1u);
             // Checked while the other window still stands: the dialog's own window has the keyboard.
             EXPECT_TRUE(janelaAtiva(janela, 2000)) << "the window the dialog was opened from holds the keyboard, not the other one";
         }},
        {"date picker closed by Esc",
         [&] {
             Roteiro r({{[] { return ativaAgora(QApplication::activeModalWidget()); }, [] { x11::key(QStringLiteral("Escape")); }}});
             const QDate hoje = QDate::currentDate();
             EXPECT_FALSE(Pickers::date(janela, {hoje.addYears(-1), hoje, hoje, hoje}).has_value());
             EXPECT_EQ(r.feitos(), 1u);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.rodar();
        ASSERT_TRUE(waitFor([] { return !QApplication::activeModalWidget(); }, 5000));
        TeclasRecebidas recebidas(janela);
        EXPECT_TRUE(janelaAtiva(janela, 2000)) << "the program's window holds the keyboard again";
        x11::key(QStringLiteral("F12"));
        EXPECT_TRUE(waitFor([&] { return !recebidas.teclas.isEmpty(); }, 2000)) << "the next key reached the program's window";
    }
}
