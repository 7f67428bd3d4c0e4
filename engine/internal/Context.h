#pragma once
// The engine's one context: every stateful module keeps its state here, one
// slot per state type, made on first use and owned by the context for the
// program's life (never freed, so scripts freed at program exit still find
// the scene, the tweens and the lists they unregister from).
//
// A module reaches its state with internal::Slot<TheState>(); the one reset
// that starts every module over is Engine::Reset() (engine/core/Engine.cpp), the
// list of the modules' resets in their order. Engine-private: only the
// engine includes this header.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng::internal {

class Context {
public:
    // The context's slot of T, made with T's default constructor on first use.
    template <class T>
    T& Slot() {
        static const std::size_t index = NextIndex();
        if (index >= slots_.size()) slots_.resize(index + 1);
        if (!slots_[index]) slots_[index] = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slots_[index]).value;
    }

    // The engine's context.
    static Context& Get();

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T value{};
    };
    static std::size_t NextIndex();

    std::vector<std::unique_ptr<HolderBase>> slots_;
};

// The slot of T in the engine's context.
template <class T>
T& Slot() {
    return Context::Get().Slot<T>();
}

}  // namespace eng::internal
