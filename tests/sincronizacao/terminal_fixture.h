#pragma once

// Terminals of one company on the fake cloud base, each with its own database
// file made by the program's schema, its own application state and its own
// sync engine. The engine's list holds one generic recording service per
// position: it reads and writes the entity's real table row by row, its wire
// record carrying the row's columns as they are.
#include "app/app_controller.h"
#include "app/modules/administrativo/base_centralizada/repositories/base_centralizada_repository_local.h"
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/base/base_sinc_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/controller/sinc_services_list.h"
#include "app/shared/database/sqflite_helper.h"
#include "platform/os/paths.h"
#include "tests/support/nuvem_falsa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

// Every row of one table, with the columns besides the four base ones.
struct LinhaDto : IBaseDto {
    BaseDtoFields fields;
    QVariantMap colunas;
    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};
// A row of a change-queued table (the device that owns it).
struct LinhaMovimentoDto : LinhaDto, ISincTriggerDto {
    std::optional<QString> idDispositivo() const override {
        const QVariant v = colunas.value(QStringLiteral("id_dispositivo"));
        return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    }
};

template <class D>
class LinhaRepository : public SingleTableRepositoryLocal<D> {
public:
    explicit LinhaRepository(QString tabela) : tabela_(std::move(tabela)) {}
    QString getTableName() const override { return tabela_; }
    QVariantMap toMap(const D &r) const override {
        QVariantMap m = this->baseToMap(r.fields);
        for (auto it = r.colunas.constBegin(); it != r.colunas.constEnd(); ++it) m.insert(it.key(), it.value());
        return m;
    }
    D fromMap(const QVariantMap &row) const override {
        D r;
        r.fields = this->baseFromMap(row);
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            const QString &c = it.key();
            if (c == this->getIdColumnName() || c == QStringLiteral("data_hora_criado") ||
                c == QStringLiteral("data_hora_deletado") || c == QStringLiteral("data_hora_ultima_alteracao"))
                continue;
            r.colunas.insert(c, it.value());
        }
        return r;
    }

private:
    QString tabela_;
};

template <class D>
class LinhaContract : public ISincContract<D> {
public:
    using Json = nlohmann::ordered_json;
    Json toJson() const override {
        Json j = Json::object();
        const D &r = *this->dto;
        auto data = [](const std::optional<QDateTime> &d) { return d ? Json(dateTimeToIso(*d).toStdString()) : Json(nullptr); };
        j["id"] = r.fields.id ? Json(r.fields.id->toStdString()) : Json(nullptr);
        j["dataHoraCriado"] = data(r.fields.dataHoraCriado);
        j["dataHoraDeletado"] = data(r.fields.dataHoraDeletado);
        j["dataHoraUltimaAlteracao"] = data(r.fields.dataHoraUltimaAlteracao);
        j["idDispositivo"] = this->idDispositivo.toStdString();
        Json colunas = Json::object();
        for (auto it = r.colunas.constBegin(); it != r.colunas.constEnd(); ++it) {
            const QVariant &v = it.value();
            if (v.isNull()) colunas[it.key().toStdString()] = nullptr;
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) colunas[it.key().toStdString()] = v.toLongLong();
            else if (v.typeId() == QMetaType::Double) colunas[it.key().toStdString()] = v.toDouble();
            else colunas[it.key().toStdString()] = v.toString().toStdString();
        }
        j["colunas"] = colunas;
        return j;
    }
    void fromJson(const Json &j) override {
        D r;
        auto texto = [&](const char *k) -> std::optional<QString> {
            auto it = j.find(k);
            if (it == j.end() || it->is_null()) return std::nullopt;
            return QString::fromStdString(it->template get<std::string>());
        };
        r.fields.id = texto("id");
        r.fields.dataHoraCriado = dateTimeFromIso(texto("dataHoraCriado"));
        r.fields.dataHoraDeletado = dateTimeFromIso(texto("dataHoraDeletado"));
        r.fields.dataHoraUltimaAlteracao = dateTimeFromIso(texto("dataHoraUltimaAlteracao"));
        if (auto d = texto("idDispositivo")) this->idDispositivo = *d;
        for (auto it = j.at("colunas").begin(); it != j.at("colunas").end(); ++it) {
            const QString c = QString::fromStdString(it.key());
            const Json &v = it.value();
            if (v.is_null()) r.colunas.insert(c, QVariant());
            else if (v.is_number_integer()) r.colunas.insert(c, v.template get<qlonglong>());
            else if (v.is_number()) r.colunas.insert(c, v.template get<double>());
            else r.colunas.insert(c, QString::fromStdString(v.template get<std::string>()));
        }
        this->dto = r;
    }
};

// What every recording service saw, in order: "sincToCloud venda v1" ...
struct Gravacoes {
    std::mutex mutex;
    QStringList linhas;
    // Called with every line, outside the lock (a test's way in mid-load).
    std::function<void(const QString &)> aoGravar;
    void add(const QString &l) {
        {
            std::lock_guard lock(mutex);
            linhas << l;
        }
        if (aoGravar) aoGravar(l);
    }
    QStringList todas() {
        std::lock_guard lock(mutex);
        return linhas;
    }
};

template <class D>
class ServicoGravador : public BaseSincService<D, LinhaContract<D>, LinhaRepository<D>> {
    using Base = BaseSincService<D, LinhaContract<D>, LinhaRepository<D>>;

public:
    ServicoGravador(QString entidade, QString tabela, std::shared_ptr<Gravacoes> g)
        : Base(std::make_shared<LinhaRepository<D>>(std::move(tabela))), entidade_(std::move(entidade)), g_(std::move(g)) {}
    QString getNomeEntidade() const override { return entidade_; }
    QString endPoint() const override { return entidade_; }
    QString getDescricaoEntidade() const override { return QStringLiteral("registros de ") + entidade_; }
    void sincToCloud(const SincronizacaoDto &e) override {
        g_->add(QStringLiteral("sincToCloud ") + entidade_ + QLatin1Char(' ') + e.idEntidade);
        if (tabelaExiste()) Base::sincToCloud(e);
    }
    void sincFromCloud(const SincronizacaoContract &c) override {
        g_->add(QStringLiteral("sincFromCloud ") + entidade_ + QLatin1Char(' ') + c.change().idEntidade);
        if (tabelaExiste()) Base::sincFromCloud(c);
    }
    void buscarCargaInicial(LoadingDialogController &controller) override {
        g_->add(QStringLiteral("buscarCargaInicial ") + entidade_);
        if (tabelaExiste()) Base::buscarCargaInicial(controller);
    }
    void enviarCargaInicial(LoadingDialogController &controller) override {
        g_->add(QStringLiteral("enviarCargaInicial ") + entidade_);
        if (tabelaExiste()) Base::enviarCargaInicial(controller);
    }
    // Entities whose subsystem has not made its table yet take part with nothing.
    bool tabelaExiste() const {
        return !SQFLiteHelper::getDb()
                    ->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {this->repository().getTableName()})
                    .isEmpty();
    }
    void limparTabela() override {
        g_->add(QStringLiteral("limparTabela ") + entidade_);
        Base::limparTabela();
    }

private:
    QString entidade_;
    std::shared_ptr<Gravacoes> g_;
};

// The fake cloud with the resources the recording services go to: each
// under its entity's own name.
struct NuvemDosGravadores : NuvemFalsa {
    NuvemDosGravadores() {
        for (const auto &p : SincServicesList::posicoes()) aceitarRecurso(p.nomeEntidade);
    }
};

// The tables whose rows the change queue carries.
inline bool ehMovimento(const QString &entidade) {
    static const QStringList m = {"venda", "vincular_venda_nota_fiscal", "nota_fiscal", "nota_fiscal_inutilizacao",
                                  "fechamento_caixa", "sangria", "suprimento", "dispositivo_cliente", "log_autenticacao"};
    return m.contains(entidade);
}

// A list with a recording service at every position but those left out.
inline std::shared_ptr<SincServicesList> listaGravadora(const std::shared_ptr<Gravacoes> &g, const QStringList &semServico = {}) {
    auto lista = std::make_shared<SincServicesList>();
    int posicao = 0;
    for (const auto &p : SincServicesList::posicoes()) {
        ++posicao;
        const QString entidade = QString::fromLatin1(p.nomeEntidade);
        if (semServico.contains(entidade)) continue;
        const QString tabela = entidade == QLatin1String("vincular_venda_nota_fiscal") ? QStringLiteral("venda") : entidade;
        if (ehMovimento(entidade)) lista->registrar(posicao, std::make_shared<ServicoGravador<LinhaMovimentoDto>>(entidade, tabela, g));
        else lista->registrar(posicao, std::make_shared<ServicoGravador<LinhaDto>>(entidade, tabela, g));
    }
    return lista;
}

inline const QString kCnpjEmpresa = QStringLiteral("12345678000195");

// One terminal: its folder, database, application state and engine.
struct Terminal {
    QTemporaryDir dir;
    QString idDispositivo;
    // The device information the application state gathered at start.
    nlohmann::ordered_json info = {{"operationalSystem", "Linux"}, {"operationalSystemVersion", "Debian 12"},
                                   {"accessFrom", "CAIXA-01"}, {"appVersion", "1.0.0"}, {"cnpj", nullptr},
                                   {"regimeTributario", nullptr}, {"manufacturer", "Zantrel"}, {"model", "CAIXA-01"},
                                   {"serial", "app-serial-1"}, {"serialDispositivo", "hw-serial-1"}};
    std::shared_ptr<Gravacoes> gravacoes = std::make_shared<Gravacoes>();
    std::shared_ptr<AppController> app = novoApp();
    std::shared_ptr<SincServicesList> lista;
    std::shared_ptr<SincronizacaoService> motor;

    explicit Terminal(QString id, const QStringList &semServico = {}) : idDispositivo(std::move(id)) {
        lista = listaGravadora(gravacoes, semServico);
        SincronizacaoService::Dependencias d;
        d.servicos = lista;
        auto a = app;
        d.app = [a] { return a; };
        motor = std::make_shared<SincronizacaoService>(d);
    }

    std::shared_ptr<AppController> novoApp() {
        AppController::Plataforma p;
        p.deviceInfo = [this] { return info; };
        return std::make_shared<AppController>(AppController::Servicos{}, std::move(p));
    }

    // Makes this terminal the one the process works for: its file is the
    // shared database and its state answers the shared hooks.
    void usar() {
        SQFLiteHelper::closeDb();
        os::Paths::setBaseDirForTesting(dir.path());
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        app->instalarGanchos();
        DadosEmpresaDto empresa;
        empresa.cpfCnpj = kCnpjEmpresa;
        empresa.nome = QStringLiteral("Bar do Zé");
        app->setDadosEmpresa(empresa);
        BaseCentralizadaApi::setBearerToken(QString());
    }
    // Sync on for this device, its initial load done.
    void ligar() {
        usar();
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE base_centralizada SET ativada = 1, carga_inicial = 1, id_dispositivo = ?"), {idDispositivo});
        app->setBaseCentralizada(*BaseCentralizadaRepositoryLocal().getFirst());
    }
    // One pass, and what it handed to the screens.
    void passar() {
        motor->sincronizarAgora();
        QCoreApplication::processEvents();
    }
    BaseCentralizadaDto linhaEstado() const { return *BaseCentralizadaRepositoryLocal().getFirst(); }
};

// Waits for a condition while the event loop runs.
template <class F>
bool aguardar(F condicao, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
