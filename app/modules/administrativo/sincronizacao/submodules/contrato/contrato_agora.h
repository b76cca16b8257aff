#pragma once

// While one lives on this thread, every record written without a creation
// time takes the same "now": a sale and its parts are written at one moment,
// and each reading of the clock asks the system's zone again.
#include <nlohmann/json.hpp>

namespace contrato {

class MesmoAgora {
public:
    MesmoAgora();
    ~MesmoAgora();
    MesmoAgora(const MesmoAgora &) = delete;
    MesmoAgora &operator=(const MesmoAgora &) = delete;
    // "Now" as written: the active one's, else the clock's.
    static nlohmann::ordered_json agora();

private:
    bool dono_ = false;
};

}  // namespace contrato
