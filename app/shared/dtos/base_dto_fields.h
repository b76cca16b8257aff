#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The four fields every stored record carries: its key and three audit times.
// Records expose them as `base` (IBaseDto); repositories map them to the key
// column id_<table>, data_hora_criado, data_hora_deletado and
// data_hora_ultima_alteracao.
//
//  - id: a version-1 UUID made on this terminal (or received from the cloud);
//    never replaced once set.
//  - dataHoraCriado: empty means "never stored"; the service inserts on empty
//    and updates otherwise.
//  - dataHoraDeletado: set means deleted (soft delete; the row stays).
//  - dataHoraUltimaAlteracao: last local change.
struct BaseDtoFields {
    std::optional<QString> id;
    std::optional<QDateTime> dataHoraCriado;
    std::optional<QDateTime> dataHoraDeletado;
    std::optional<QDateTime> dataHoraUltimaAlteracao;

    bool isDeleted() const { return dataHoraDeletado.has_value(); }

    // Fills an empty id with a new UUID and an empty creation time with now.
    void generateInitialFields();
    // Stamps the last-change time with now, only while cloud sync is off: with
    // sync on the time the record carries is the one the cloud agreed on.
    void changeDataHoraUltimaAlteracao();

    BaseDtoFields clone() const { return *this; }
    bool operator==(const BaseDtoFields &) const = default;

    // Whether cloud synchronisation is on for this installation. The global
    // application state installs the real answer; until then sync counts as off.
    static void setCloudSyncActiveQuery(std::function<bool()> query);
    static bool cloudSyncActive();
    // This device's id in the cloud base (stamped on soft deletes of
    // change-queued rows); installed by the global application state.
    static void setDeviceIdQuery(std::function<std::optional<QString>()> query);
    static std::optional<QString> currentDeviceId();
};

// Every stored record.
class IBaseDto {
public:
    virtual ~IBaseDto() = default;
    virtual BaseDtoFields &base() = 0;
    virtual const BaseDtoFields &base() const = 0;
};

// A record stored in a child table: receives its parent's key before saving.
// What an empty key means is decided by each child record type.
class IChildBaseDto : public IBaseDto {
public:
    virtual void setParentId(const std::optional<QString> &parentId) = 0;
};

// A record of a change-queued table: the device that owns the row.
class ISincTriggerDto {
public:
    virtual ~ISincTriggerDto() = default;
    virtual std::optional<QString> idDispositivo() const = 0;
};

// A new version-1 UUID in its lower-case text form (time and node based,
// through libuuid's safe generator).
QString generateUuidV1();

// ISO-8601 local time without zone: date, 'T', time with milliseconds
// ("2024-05-31T14:03:07.250"). Stored form of every audit column.
QString dateTimeToIso(const QDateTime &value);
std::optional<QString> dateTimeToIso(const std::optional<QDateTime> &value);
// Parses the stored form back (also accepts microseconds and a blank text,
// which gives an empty value).
std::optional<QDateTime> dateTimeFromIso(const std::optional<QString> &text);
