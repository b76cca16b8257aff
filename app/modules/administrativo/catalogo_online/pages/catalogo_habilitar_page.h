#pragma once

#include "app/modules/administrativo/catalogo_online/pages/catalogo_habilitar_controller.h"

#include <QPropertyNotifier>
#include <QWidget>

#include <functional>
#include <vector>

class LoadWidget;
class QCheckBox;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class SubdominioWidget;

// One entry of the page: title, subtitle when there is one, forward arrow;
// a click runs its action.
class CatalogoEntradaWidget : public QWidget {
    Q_OBJECT
public:
    CatalogoEntradaWidget(const QString &titulo, std::optional<QString> subtitulo, std::function<void()> onTap,
                          QWidget *parent = nullptr);
    QLabel *subtitulo() const { return subtitulo_; }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> onTap_;
    QLabel *subtitulo_;
};

// The page of the online catalogue or of the digital menu: the switch
// ("Habilitar"), the public address and the entries of the settings. The
// switch shows the stored state: it changes only after a save.
class CatalogoHabilitarPage : public QWidget {
    Q_OBJECT
public:
    CatalogoHabilitarPage(std::shared_ptr<CatalogoHabilitarController> controller, QWidget *parent = nullptr);

    QCheckBox *habilitar() const { return habilitar_; }
    SubdominioWidget *subdominio() const { return subdominio_; }
    CatalogoEntradaWidget *entrada(const QString &titulo) const;
    void habilitarChanged(bool value);
    // "Nenhum produto selecionado.", "1 produto selecionado.", "2 produtos selecionados."
    static QString textoProdutos(int quantidade);

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montar();
    std::shared_ptr<CatalogoHabilitarController> controller_;
    QString recurso_;
    bool carregado_ = false;
    bool montagemAgendada_ = false;
    QStackedLayout *corpo_;
    LoadWidget *loading_;
    QVBoxLayout *lista_;
    QCheckBox *habilitar_ = nullptr;
    SubdominioWidget *subdominio_ = nullptr;
    std::vector<QPropertyNotifier> notifiers_;
};

// "Catálogo Online".
class CatalogoOnlinePage : public CatalogoHabilitarPage {
    Q_OBJECT
public:
    explicit CatalogoOnlinePage(std::shared_ptr<CatalogoOnlineController> controller, QWidget *parent = nullptr)
        : CatalogoHabilitarPage(std::move(controller), parent) {
        setObjectName(QStringLiteral("CatalogoOnlinePage"));
    }
};

// "Menu Digital".
class MenuDigitalPage : public CatalogoHabilitarPage {
    Q_OBJECT
public:
    explicit MenuDigitalPage(std::shared_ptr<MenuDigitalController> controller, QWidget *parent = nullptr)
        : CatalogoHabilitarPage(std::move(controller), parent) {
        setObjectName(QStringLiteral("MenuDigitalPage"));
    }
};
