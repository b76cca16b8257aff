#pragma once

#include <memory>
#include <optional>

// Process-wide choice of the iFood OAuth credential set: production (true)
// or homologation (false). None until the dashboard's first load makes one.
class ApiIFoodCredenciais {
public:
    explicit ApiIFoodCredenciais(bool producao) : producao_(producao) {}
    bool producao() const { return producao_; }

    static void setInstance(std::optional<ApiIFoodCredenciais> selector);
    static const std::optional<ApiIFoodCredenciais> &instance();

private:
    static std::optional<ApiIFoodCredenciais> &slot();
    bool producao_;
};
