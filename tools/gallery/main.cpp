// zantrel_gallery <folder>: renders every dialog and widget of the UI kit
// offscreen into <folder>, one PNG each, so that they can be looked at.
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

QString g_dir;
int g_count = 0;

void save(QWidget *w, const QString &name) {
    w->adjustSize();
    w->show();
    QApplication::processEvents();
    QPixmap shot = w->grab();
    // Dialogs are drawn translucent: put them on the app background.
    QPixmap out(shot.size() + QSize(40, 40));
    out.fill(AppTheme::backgroundColor());
    QPainter p(&out);
    p.drawPixmap(20, 20, shot);
    p.end();
    const QString path = g_dir + "/" + name + ".png";
    if (!out.save(path)) std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else ++g_count;
    w->hide();
}

void dialogs() {
    {
        ErrorDialog::setBeeper([] {});
        ErrorDialog d("Exception: Não foi possível se comunicar com o servidor.");
        save(&d, "error_dialog");
    }
    {
        ConfirmDialog d(QString("Excluir produto"), "Tem certeza que deseja excluir este produto?", "CONFIRMAR",
                        std::nullopt, true);
        save(&d, "confirm_dialog");
    }
    {
        ConfirmDialog d(std::nullopt, "Operação concluída.", "OK", std::nullopt, false);
        save(&d, "confirm_dialog_ok");
    }
    {
        InfoDialog d("Cancelamento aceito", "A venda foi cancelada.", "OK");
        save(&d, "info_dialog");
    }
    {
        SuccessDialog d("Cadastro salvo com sucesso.", "OK");
        save(&d, "success_dialog");
    }
}

void widgets() {
    QWidget w;
    w.setFixedWidth(360);
    auto *col = new QVBoxLayout(&w);
    col->addWidget(new ButtonWidget([] {}, "Salvar"));
    col->addWidget(new ButtonWidget([] {}, "Secundário", {.style = ButtonDefaultStyle::secondary}));
    col->addWidget(new ButtonWidget([] {}, "Branco", {.style = ButtonDefaultStyle::white}));
    col->addWidget(new ButtonWidget(nullptr, "Desabilitado"));
    col->addWidget(new ButtonWidget([] {}, "Transparente", {.style = ButtonDefaultStyle::transparent}));
    save(&w, "button_widget");
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zantrel_gallery <output folder>\n");
        return 2;
    }
    g_dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_dir);
    AppTheme::apply(app);
    dialogs();
    widgets();
    std::printf("%d images in %s\n", g_count, qPrintable(g_dir));
    return 0;
}
