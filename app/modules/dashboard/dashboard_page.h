#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"

#include <QProperty>
#include <QWidget>

#include <memory>
#include <optional>

class AppController;
class CertificadoDigitalDisponivelController;
class ICertificadoDigitalApiService;
class DashboardManager;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class StatusSincronizacaoCloudCard;
class StatusSincronizacaoCloudIcon;

// The home screen: app bar, operator strip, cloud-sync status card, summary
// cards, module tiles, notice and alerts. Its start sequence (iniciar) loads
// everything and then runs the start-up checks, once per page.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAtrasoVerificacoes = 500;  // ms after the start

    DashboardPage(std::shared_ptr<CertificadoDigitalDisponivelController> certificado,
                  std::shared_ptr<ICertificadoDigitalApiService> certificadoApi, QWidget *parent = nullptr);
    ~DashboardPage() override;

    // Runs once; later calls do nothing.
    void iniciar();
    bool iniciado() const { return iniciado_; }

    void onPressedSincronizacao();
    bool isAdmin() const;
    // Start-up checks.
    void verificaVersaoMinima();
    bool estaAbaixoDaVersaoMinima();
    void redirecionaParaStore();
    void update();
    void getUpdate();
    void verificarContingencia();
    void verificarReleaseNotes();
    void verificarValidadeCertificado();
    void verificarNovoCertificado();

    const std::optional<OperadorDto> &operador() const { return operador_; }
    // Rebuilds the role-dependent parts (after an operator change).
    void reconstruir();

protected:
    void resizeEvent(QResizeEvent *e) override;
    // The start sequence runs before the first paint.
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    DashboardManager &manager() const;
    void montarAppBar(QVBoxLayout *into);
    void atualizarAppBar();
    void atualizarCardSincronizacao();

    std::shared_ptr<CertificadoDigitalDisponivelController> certificado_;
    std::shared_ptr<ICertificadoDigitalApiService> certificadoApi_;
    std::optional<OperadorDto> operador_;
    bool iniciado_ = false;
    QLabel *titulo_ = nullptr;
    QPushButton *atualizacaoTexto_ = nullptr;
    QToolButton *atualizacaoIcone_ = nullptr;
    QToolButton *ocultarValores_ = nullptr;
    StatusSincronizacaoCloudIcon *sincronizacao_ = nullptr;
    QWidget *faixaOperador_ = nullptr;
    QPushButton *botaoOperador_ = nullptr;
    QWidget *coluna_ = nullptr;
    QVBoxLayout *colunaLayout_ = nullptr;
    QWidget *corpo_ = nullptr;
    StatusSincronizacaoCloudCard *cardSincronizacao_ = nullptr;
    QToolButton *fecharSincronizacao_ = nullptr;
    QPropertyNotifier operadorReacao_;
    std::vector<QPropertyNotifier> notifiers_;
};
