#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/components/widgets/app_icons.h"

#include <QFrame>
#include <QProperty>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

class AppController;
class DashboardManager;
class DashboardController;
class QLabel;
class QGridLayout;
class QScrollArea;

// One module tile: a 65 x 65 card with its icon and the label below.
struct ModuloItem {
    QString label;
    QString key;
    AppIcon icone;  // drawn on the card
    std::vector<EnumFuncaoOperador> funcoes;
    std::function<void()> onTap;
    // True when nobody is logged in or the operator's role is among `funcoes`.
    bool can(const AppController &app) const;
};

// Tiles per row and the space between two of them for a width.
struct LayoutModulos {
    int porLinha = 1;
    int espaco = 0;
    static LayoutModulos para(int largura);
};

// The grid of module tiles; rebuilt when the tables-and-tabs settings change.
class GridModulos : public QWidget {
    Q_OBJECT
public:
    explicit GridModulos(DashboardManager &manager, QWidget *parent = nullptr);
    std::vector<ModuloItem> itens() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    QSize sizeHint() const override;
    void reconstruir();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void posicionar();
    void abrir(const QString &modulo);
    void abrirCaixa();
    DashboardManager &manager_;
    std::vector<QWidget *> tiles_;
    QPropertyNotifier mesas_;
};

// The frame shared by the summary cards.
class DashboardCardItem : public QFrame {
    Q_OBJECT
public:
    DashboardCardItem(const QString &titulo, bool comIcone, bool segundoValor, std::function<void()> onTap,
                      QWidget *parent = nullptr);
    // State shown: loading, error text (blank for none), the values and subtitles.
    void mostrar(bool loading, const QString &erro, double valor, const QString &subtitulo,
                 std::optional<double> segundo, const QString &segundoSubtitulo, bool ocultar);
    bool temSegundoValor() const { return segundo_; }

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool segundo_;
    QWidget *carregando_;
    QPushButton *erro_;
    QWidget *valores_;
    QLabel *valor_, *subtitulo_, *valor2_ = nullptr, *subtitulo2_ = nullptr;
    QString erroTexto_;
    std::function<void()> onTap_;
};

// The row of summary cards: two per line above 800 pixels of window, else a
// line that scrolls sideways.
class DashboardCards : public QWidget {
    Q_OBJECT
public:
    explicit DashboardCards(DashboardManager &manager, QWidget *parent = nullptr);
    void atualizar();
    void relayout();
    // Tells the report it opens to query at once (the global state's
    // abrirRelatorioDireto); set by the root module.
    static std::function<void(bool)> &abrirRelatorioDireto();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    DashboardManager &manager_;
    DashboardCardItem *contaDigital_, *vendas_, *caixa_, *receber_;
    QScrollArea *scroll_;
    QWidget *inner_;
    QGridLayout *grid_;
    int modo_ = -1;
    std::vector<QPropertyNotifier> notifiers_;
};

// The alerts panel, shown while at least one count is above 0.
class DashboardAlertas : public QFrame {
    Q_OBJECT
public:
    explicit DashboardAlertas(DashboardManager &manager, QWidget *parent = nullptr);
    void reconstruir();
    // "999+" from 1000 on.
    static QString textoQtd(int qtd);

private:
    DashboardManager &manager_;
    QWidget *conteudo_ = nullptr;
    std::vector<QPropertyNotifier> notifiers_;
};

// The pending NFC-e settings notice.
class AvisoConfigNFCePendente : public QFrame {
    Q_OBJECT
public:
    explicit AvisoConfigNFCePendente(DashboardManager &manager, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    DashboardManager &manager_;
    QPropertyNotifier exibir_;
};
