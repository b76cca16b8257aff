/*
 * Answers settings from a process-wide table that is filled on the first lookup no override
 * answers. Overrides are consulted before the table, and one mutex guards both. The fallback and
 * required forms go through the single-key value(), which takes that lock, so they must not hold
 * it themselves.
 */
#include "platform/os/installation_settings.h"

#include "platform/os/paths.h"

#include <QFile>
#include <QHash>
#include <QMutex>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace os {
namespace {

QMutex g_mutex;
bool g_loaded = false;
QHash<QString, QString> g_values;
QHash<QString, std::optional<QString>> g_overrides;

void loadFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray data = f.readAll();
    // With exceptions off, malformed JSON gives a discarded value that fails is_object(), so a bad
    // file is skipped like an absent one.
    const auto json = nlohmann::json::parse(data.constData(), data.constData() + data.size(), nullptr, false);
    if (!json.is_object()) return;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A null entry stays an empty string and still replaces the earlier file's value; the
        // number 8080 is stored as "8080".
        QString v;
        if (it->is_string()) v = QString::fromStdString(it->get<std::string>());
        else if (!it->is_null()) v = QString::fromStdString(it->dump());
        g_values.insert(QString::fromStdString(it.key()), v);
    }
}

// Call with g_mutex held.
void ensureLoaded() {
    if (g_loaded) return;
    g_values.clear();
    loadFile(Paths::asset("config/installation.json"));
    loadFile(Paths::baseDir() + "/installation.json");
    const QString env = qEnvironmentVariable("ZANTREL_SETTINGS_FILE");
    if (!env.isEmpty()) loadFile(env);
    g_loaded = true;
}

}  // namespace

std::optional<QString> InstallationSettings::value(const QString &key) {
    QMutexLocker lock(&g_mutex);
    if (auto it = g_overrides.constFind(key); it != g_overrides.constEnd()) return *it;
    ensureLoaded();
    if (auto it = g_values.constFind(key); it != g_values.constEnd()) return *it;
    return std::nullopt;
}

QString InstallationSettings::value(const QString &key, const QString &fallback) {
    return value(key).value_or(fallback);
}

QString InstallationSettings::required(const QString &key) {
    auto v = value(key);
    // An empty value counts as absent here, whereas the fallback form returns it as it is.
    if (!v || v->isEmpty())
        throw std::runtime_error(("Configuração da instalação ausente: " + key).toStdString());
    return *v;
}

void InstallationSettings::setForTesting(const QString &key, std::optional<QString> value) {
    QMutexLocker lock(&g_mutex);
    g_overrides.insert(key, std::move(value));
}

void InstallationSettings::reload() {
    QMutexLocker lock(&g_mutex);
    // Only the flag drops: the next table lookup clears and refills, and overrides stay.
    g_loaded = false;
}

}  // namespace os
