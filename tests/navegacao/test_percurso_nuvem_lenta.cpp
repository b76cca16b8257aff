// The program's menus walked through its window with cloud sync on and the
// cloud answering every request 2 s late, the sync pass running: while the
// cloud holds any request the window's loop turns, and a call made on the
// screen's thread stops the run with its name (the guard of test runs). The
// longest stretch the loop stood still on each entry is printed.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "tests/navegacao/percurso_menus.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/vigia_nuvem.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using percurso::Entrada;
using percurso::kEntradas;

// The longest stretch the screen's loop went without turning, and where the
// program stood then.
class Lacunas {
public:
    Lacunas(std::function<QString()> onde) : onde_(std::move(onde)) {
        relogio_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 agora = relogio_.elapsed();
            const qint64 lacuna = agora - ultima_;
            ultima_ = agora;
            if (lacuna > maior_) {
                maior_ = lacuna;
                ondeMaior_ = onde_();
            }
        });
        timer_.start();
    }
    // Starts a new stretch of watching.
    void zerar() {
        ultima_ = relogio_.elapsed();
        maior_ = 0;
        ondeMaior_.clear();
    }
    qint64 maior() const { return maior_; }
    const QString &onde() const { return ondeMaior_; }

private:
    std::function<QString()> onde_;
    QElapsedTimer relogio_;
    QTimer timer_;
    qint64 ultima_ = 0, maior_ = 0;
    QString ondeMaior_;
};

class PercursoNuvemLenta : public percurso::PercursoMenus {
protected:
    void SetUp() override {
        nuvem_ = std::make_unique<NuvemFalsa>();
        PercursoMenus::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(BaseDtoFields::cloudSyncActive());
        nuvem_->demorar(2000);
    }
    void TearDown() override {
        if (nuvem_) nuvem_->demorar(0);
        PercursoMenus::TearDown();
        nuvem_.reset();
    }
    // The shop's terminal syncs with the cloud: the company's first device,
    // its initial load done.
    void semearMais() override {
        db_->execute(QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1"));
    }
    QString ondeEsta() {
        QWidget *m = QApplication::activeModalWidget();
        return nav().currentPath() + (m ? QStringLiteral(" under ") + QString::fromLatin1(m->metaObject()->className()) : QString());
    }
    std::unique_ptr<NuvemFalsa> nuvem_;
};

}  // namespace

TEST_F(PercursoNuvemLenta, TheWindowTurnsWhileTheCloudHoldsAnyRequestOnTheWay) {
    Lacunas lacunas([this] { return ondeEsta(); });
    nuvem_lenta::Pulso pulso;
    nuvem_lenta::Vigia vigia(*nuvem_, pulso);
    // What the watch counted so far, once no request is being watched.
    const auto contagem = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return vigia.emCurso() == 0; }, espera(5000))) << "a request watched for long";
        return std::make_pair(vigia.retidos(), vigia.girou());
    };
    QStringList paradas;
    for (const Entrada &e : kEntradas) {
        const QString nome = QString::fromLatin1(e.menu) + QStringLiteral(" › ") + QString::fromUtf8(e.titulo) +
                             (e.depois.empty() ? QString() : QStringLiteral(" › ") + QString::fromLatin1(e.depois.back()));
        SCOPED_TRACE(nome.toStdString());
        lacunas.zerar();
        const qsizetype erros = fechaErros_->erros().size();
        const auto antes = contagem();
        EXPECT_EQ(percorrer(e).toStdString(), "");
        const auto depois = contagem();
        const int retidos = depois.first - antes.first, girou = depois.second - antes.second;
        std::cout << "[lacuna] " << nome.toStdString() << ": " << lacunas.maior() << " ms (" << lacunas.onde().toStdString()
                  << "), " << retidos << " requests held" << std::endl;
        if (girou != retidos)
            paradas << QStringLiteral("%1: the loop stood still through %2 of %3 requests (longest stretch %4 ms at %5)")
                           .arg(nome)
                           .arg(retidos - girou)
                           .arg(retidos)
                           .arg(lacunas.maior())
                           .arg(lacunas.onde());
        // A page that asked the cloud may say so; nothing else goes wrong.
        for (const QString &erro : fechaErros_->erros().mid(erros)) std::cout << "[erro] " << erro.toStdString() << std::endl;
    }
    EXPECT_TRUE(paradas.isEmpty()) << paradas.join(QLatin1Char('\n')).toStdString();
}
