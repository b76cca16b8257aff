#pragma once

#include <QPointer>
#include <QPropertyNotifier>
#include <QWidget>

#include <memory>

class AppBarController;
class ConfiguracoesController;
class QScrollArea;
class QPushButton;
class QVBoxLayout;
class SearchBarWidget;

// The settings hub: the searchable menu and the version line. Keys typed
// while the search field is not focused start or continue the search.
class ConfiguracoesPage : public QWidget {
    Q_OBJECT
public:
    ConfiguracoesPage(std::shared_ptr<ConfiguracoesController> controller, QString versaoApp, QWidget *parent = nullptr);
    ~ConfiguracoesPage() override;

    ConfiguracoesController &controller() const { return *controller_; }
    AppBarController *appBarController() const { return appBarController_; }
    SearchBarWidget *searchBar() const { return searchBar_; }
    QPushButton *versaoButton() const { return versao_; }

    // A key-down event that reached the page (not the search field).
    void handleKeyEvent(QKeyEvent *e);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void rebuildMenu();
    bool searchFieldFocused() const;
    void fecharBusca();

    std::shared_ptr<ConfiguracoesController> controller_;
    AppBarController *appBarController_;
    SearchBarWidget *searchBar_;
    QScrollArea *scroll_;
    QWidget *menu_;
    QVBoxLayout *menuLayout_;
    QPushButton *versao_;
    QPropertyNotifier menuNotifier_;
    QMetaObject::Connection focoConexao_;
    bool menuMostrado_ = false;
};
