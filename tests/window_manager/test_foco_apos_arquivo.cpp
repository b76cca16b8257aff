// A file chosen through the file dialog, on a desktop with a window manager:
// when the dialog (and whatever page it led to) is gone, the program's window
// is the active one again and the first key typed on the real keyboard acts on
// the page beneath, with no click to wake it first.
#include "app/modules/produto/pages/cadastro/produto_cadastro_page.h"
#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/components/dialog_driver.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/root_app.h"
#include "tests/window_manager/x11_tools.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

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

// The window holds the keyboard: Qt's active window, nothing modal over it, and the X server's focus.
bool janelaAtiva(QWidget *janela, int ms = 3000) {
    return waitFor([janela] {
        QWidget *modal = QApplication::activeModalWidget();
        return QApplication::activeWindow() == janela && (!modal || modal == janela) &&
               x11::focusedWindow() == quint64(janela->winId());
    }, ms);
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
    ASSERT_TRUE(root_app::mostrarAtiva(root, QRect(60, 40, 1200, 700))) << "the window manager gave the window the keyboard";
    auto db = SQFLiteHelper::getDb();
    ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Teste")));
    db->execute(QStringLiteral("UPDATE app_config SET tutorial_cadastro_automatico_produto = 1"));
    ASSERT_TRUE(root.nav().push(QStringLiteral("/produto/adicionar")));
    Guardado<ProdutoCadastroPage> form = nullptr;
    ASSERT_TRUE(waitFor([&] {
        form = qobject_cast<ProdutoCadastroPage *>(root.nav().currentPage());
        return form && form->scaffold()->form()->isVisible() && !form->controller().loading.value();
    }, 10000));
    root_app::settle();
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

