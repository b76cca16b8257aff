#pragma once

#include "app/modules/primeiros_passos/primeiros_passos_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/services/erro_inicializacao_app_service.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

// Where a start that failed lands: what went wrong and the ways out.
class ErroInicializacaoAppPage : public QWidget {
    Q_OBJECT
public:
    ErroInicializacaoAppPage(ErroInicializacao erro, QString stackTrace,
                             std::shared_ptr<ErroInicializacaoAppRepositoryLocal> repository =
                                 std::make_shared<ErroInicializacaoAppRepositoryLocal>(),
                             std::shared_ptr<ErroInicializacaoAppController> controller =
                                 std::make_shared<ErroInicializacaoAppController>(std::make_shared<ErroInicializacaoAppService>()),
                             QWidget *parent = nullptr);
    // Asked before throwing local data away: the pending changes, then the e-mailed code.
    bool avisoPendencias();
    bool portaoEmail(const QString &assunto);
    // The reset, after the warnings and the code (the application then starts as new).
    void redefinirDados();
    // The restore, after the warning and the code.
    void restaurarBackup();

    // The headline for a failure: the database's, the damaged file's, or its own text.
    static QString titulo(const ErroInicializacao &erro);
    // The text below it: for a database failure (for a damaged file, the one
    // inside) the sentence the dialogs give for its kind.
    static QString mensagem(const ErroInicializacao &erro);
    // That text and, after it, the database's own (shown under "Ver mais").
    static QString detalhe(const ErroInicializacao &erro);
    static bool dbCorrompido(const ErroInicializacao &erro);

    QLabel *tituloLabel() const { return titulo_; }
    QLabel *detalheLabel() const { return detalhe_; }
    QPushButton *botao(const QString &objectName) const;

private:
    void restaurarDbCorrompido();
    // The error dialog of a repair that rescued nothing, with "Ver mais".
    void mostrarFalhaReparo(const QString &texto, const QString &tecnico);
    // The success, with what did not come back under "Ver mais".
    void mostrarSucessoReparo(const ErroInicializacaoAppRepositoryLocal::Reparo &reparo);
    std::shared_ptr<ErroInicializacaoAppController> controller_;
    std::shared_ptr<ErroInicializacaoAppRepositoryLocal> repository_;
    void alternarDetalhe();
    ErroInicializacao erro_;
    QString stackTrace_;
    QLabel *titulo_;
    QLabel *detalhe_;
    QPushButton *verMais_;
    bool expandido_ = false;
};
