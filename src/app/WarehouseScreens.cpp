#include "app/WarehouseScreens.h"

#include <array>

namespace {
std::array<WarehouseScreenHook, 4>& hooks()
{
    static std::array<WarehouseScreenHook, 4> registered;
    return registered;
}
}

void registerWarehouseScreen(WarehouseScreen screen, WarehouseScreenHook hook)
{
    hooks()[static_cast<size_t>(screen)] = std::move(hook);
}

const WarehouseScreenHook* warehouseScreen(WarehouseScreen screen)
{
    const WarehouseScreenHook& hook = hooks()[static_cast<size_t>(screen)];
    return hook.instance ? &hook : nullptr;
}
