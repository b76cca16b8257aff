#pragma once

#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// One entry of a version's notes, with its nested entries.
struct ReleaseNoteItem {
    std::optional<QString> texto;
    std::vector<ReleaseNoteItem> itens;

    // Throws nlohmann::json::type_error when an entry or list has the wrong JSON type.
    static ReleaseNoteItem fromJson(const nlohmann::ordered_json &json);
};

// What changed in one version, as the version-history service publishes it.
struct ReleaseNote {
    QString versao;
    QString data;  // as shown ("26 de Maio de 2025")
    std::vector<ReleaseNoteItem> melhorias;
    std::vector<ReleaseNoteItem> correcoes;

    // Throws nlohmann::json::exception when "versao" or "data" is missing or
    // not a string, or a list or entry has the wrong JSON type.
    static ReleaseNote fromJson(const nlohmann::ordered_json &json);
};

// The built-in notes of this build.
struct NovidadesDaVersao {
    static const nlohmann::ordered_json &novidades();
    static ReleaseNote releaseNote() { return ReleaseNote::fromJson(novidades()); }
    static QString versao() { return QString::fromStdString(novidades().at("versao").get<std::string>()); }
};

// One version's notes. With the header: version, date, section titles and
// first-level entries indented (history page); without it, the entries only
// (what's-new dialog). Every nesting level sits 10 further right.
class ReleaseNoteWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIndent = 10;
    ReleaseNoteWidget(ReleaseNote note, bool exibirCabecalho, QWidget *parent = nullptr);
    const ReleaseNote &note() const { return note_; }

    using QWidget::show;
    // The what's-new dialog of `novidades`; completes when it is closed.
    // "VER HISTÓRICO COMPLETO" opens the history over it.
    static void show(QWidget *context, const ReleaseNote &novidades);
    // The history in a window above `sobre` (a dialog, which stays open); returns when it closes.
    static void abrirHistorico(QWidget *sobre);

private:
    void addSection(const QString &title, const std::vector<ReleaseNoteItem> &items);
    QWidget *buildItem(const ReleaseNoteItem &item, bool indent, bool firstLevel);
    ReleaseNote note_;
    bool exibirCabecalho_;
};
