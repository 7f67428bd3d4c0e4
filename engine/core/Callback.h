#pragma once
// Callbacks with identity.
//
// `Callback<R(A...)>::Bind(obj, &Class::Method)` knows the object and the
// method it calls: two callbacks bound separately to the same method of the
// same object compare equal, which is what binding, unbinding and removing
// by callback rely on. A callback made from a lambda or function object
// (`Callback::From`) equals only itself and its copies.
//
// When the bound object derives from `Tracked`, the callback holds a weak
// reference to it: once the object is destroyed the callback does nothing
// (and returns R{}), so a callback can never reach a dead object. Such a
// dead callback also equals nothing, not even a callback bound to a new
// object made at the dead one's address: lists that hold callbacks drop
// dead ones (`EraseDead`) instead of finding them by equality.
#include <any>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

// Base of objects whose callbacks must not outlive them. Copying gives the
// copy a life of its own.
class Tracked {
public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : life_(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;
    std::weak_ptr<void> Life() const { return life_; }
    // Ends the object's life for its callbacks before it is freed: from now
    // on every callback bound to it does nothing (a call already running
    // finishes).
    void EndLife() { life_.reset(); }
    bool LifeEnded() const { return !life_; }

private:
    std::shared_ptr<char> life_;
};

// A pointer to a Tracked object that reads null once the object's life has
// ended, so lists of objects that come and go (widgets, scripts) never hold
// a dangling pointer. Equal when they point at the same live object; two
// dead ones are equal to nothing but null.
template <class T>
class TrackedPtr {
public:
    TrackedPtr() = default;
    TrackedPtr(std::nullptr_t) {}
    TrackedPtr(T* obj) : obj_(obj) {  // NOLINT: implicit on purpose
        if (obj) life_ = obj->Life();
    }
    T* Get() const { return obj_ && !life_.expired() ? obj_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const TrackedPtr& a, const TrackedPtr& b) {
        T* pa = a.Get();
        return pa != nullptr && pa == b.Get();
    }
    friend bool operator==(const TrackedPtr& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const TrackedPtr& a, const T* b) { return b != nullptr && a.Get() == b; }

private:
    T* obj_ = nullptr;
    std::weak_ptr<void> life_;
};

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class T>
    static Callback Bind(T* obj, R (T::*method)(A...)) {
        return BindImpl(obj, method);
    }
    template <class T>
    static Callback Bind(const T* obj, R (T::*method)(A...) const) {
        return BindImpl(obj, method);
    }
    // A callback with an identity of its own.
    template <class F>
    static Callback From(F&& f) {
        Callback c;
        c.fn_ = std::function<R(A...)>(std::forward<F>(f));
        c.lambdaId_ = NextId();
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // False when empty or when its tracked object has been destroyed.
    bool Alive() const { return fn_ && (!tracked_ || !life_.expired()); }

    R operator()(A... args) const {
        if (!Alive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        if (tracked_) {
            auto keep = life_.lock();  // the object stays alive for the call
            return fn_(std::forward<A>(args)...);
        }
        return fn_(std::forward<A>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        if (a.Dead() || b.Dead()) return false;
        if (a.lambdaId_ || b.lambdaId_) return a.lambdaId_ == b.lambdaId_;
        return a.obj_ == b.obj_ && a.method_ == b.method_;
    }
    // Bound to a tracked object that has been destroyed.
    bool Dead() const { return fn_ && tracked_ && life_.expired(); }
    friend bool operator==(const Callback& a, std::nullptr_t) { return !a.fn_; }

    const void* Target() const { return obj_; }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class T, class M>
    static Callback BindImpl(T* obj, M method) {
        Callback c;
        if (!obj || !method) return c;
        c.obj_ = static_cast<const void*>(obj);
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large");
        std::memcpy(c.method_.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Tracked, std::remove_cv_t<T>>) {
            c.life_ = obj->Life();
            c.tracked_ = true;
        }
        c.fn_ = [obj, method](A... args) -> R { return (obj->*method)(std::forward<A>(args)...); };
        return c;
    }
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    std::function<R(A...)> fn_;
    const void* obj_ = nullptr;
    MethodKey method_{};
    std::uint64_t lambdaId_ = 0;
    std::weak_ptr<void> life_;
    bool tracked_ = false;
};

// Removes from a list every callback whose tracked object is gone; `get`
// reads the callback of an entry (for lists of entries holding one).
template <class List>
void EraseDead(List& list) {
    std::erase_if(list, [](const auto& c) { return c.Dead(); });
}
template <class List, class Get>
void EraseDead(List& list, Get get) {
    std::erase_if(list, [&get](const auto& entry) { return get(entry).Dead(); });
}

// An argument array: values of any type.
using ParamArray = std::vector<std::any>;

// A callback with one argument, an array of values of any type.
using RunActionParam = Callback<void(const ParamArray&)>;
// The matching callback with no argument.
using RunAction = Callback<void()>;

// A stored call with its arguments.
struct CallbackItem {
    RunActionParam mCallback;
    ParamArray param;

    void Init(RunActionParam callback, ParamArray p) {
        mCallback = std::move(callback);
        param = std::move(p);
    }
    void DoCallback() const { mCallback(param); }
};

// Reads argument i as T; def when absent or of another type.
template <class T>
T ParamAt(const ParamArray& params, std::size_t i, T def = T{}) {
    if (i >= params.size()) return def;
    if (const T* v = std::any_cast<T>(&params[i])) return *v;
    return def;
}

}  // namespace eng
