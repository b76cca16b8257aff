#pragma once

#include "app/shared/components/dialogs/default_dialog.h"

#include <QFileInfo>
#include <QList>
#include <QStackedWidget>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The content of a fiscal-menu dialog that reads before it shows: a progress
// ring, a failure with "Tentar novamente", what was read, or a grey text when
// there is nothing.
class EstadoDialogoPAF : public QStackedWidget {
    Q_OBJECT
public:
    EstadoDialogoPAF(std::function<void()> tentarNovamente, QWidget *parent = nullptr);

    void mostrarCarregando();
    // Every "Exception: " of the text is left out.
    void mostrarErro(const QString &texto);
    void mostrarVazio(const QString &texto);
    // The layout of the content page, emptied.
    QVBoxLayout *mostrarConteudo();

    QLabel *erro() const { return erro_; }
    QPushButton *tentarNovamente() const { return tentar_; }

private:
    QWidget *carregando_;
    QWidget *paginaErro_;
    QLabel *erro_;
    QPushButton *tentar_;
    QLabel *vazio_;
    QWidget *conteudo_;
};

// The fiscal menu's file hand-over: behind "Gerando arquivo...", the files
// are made, zipped as `nomeArquivo`.zip and handed to the share plug-in with
// `texto`. A saved copy or a link closes `dialogo` (a saved copy also shows
// the open-file snack bar); giving up leaves it open; a failure is shown in
// the error dialog and leaves it open.
void entregarArquivosPAFNFCe(DefaultDialog *dialogo, const std::function<QList<QFileInfo>()> &gerar, const QString &nomeArquivo,
                             const QString &texto);

// One text line of a dialog: a title with a grey subtitle below it and, when
// given, a text at the right.
QWidget *linhaPAF(const QString &titulo, const QString &subtitulo, const QString &direita = QString());
QWidget *divisorPAF();

// The dialog takes the height of what it now shows (within the screen) and
// stays centred over its window: a frame of fixed width keeps its first size.
void ajustarDialogoPAF(QDialog *dialogo);
