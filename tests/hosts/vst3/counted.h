#pragma once
// Reference handling on the host's side: a holder that releases what it
// holds, and a base for the host's own objects that answers FUnknown and its
// one interface and counts references without ever freeing (they live on the
// test's stack), so a test can see that the plug-in gave back what it took.

#include <atomic>
#include <cstdint>

#include "abi/vst3/funknown.h"

namespace vst3host {

template <class T>
class Ptr {
public:
    Ptr() = default;
    explicit Ptr(T* taken) : object(taken) {}  // takes over one reference
    ~Ptr() { reset(); }
    Ptr(Ptr&& other) noexcept : object(other.object) { other.object = nullptr; }
    Ptr& operator=(Ptr&& other) noexcept {
        if (this != &other) {
            reset();
            object = other.object;
            other.object = nullptr;
        }
        return *this;
    }
    Ptr(const Ptr&) = delete;
    Ptr& operator=(const Ptr&) = delete;

    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }
    // Where queryInterface or createInstance store a new reference.
    void** slot() {
        reset();
        return reinterpret_cast<void**>(&object);
    }
    // Hands the reference back; answers the count release reported.
    uint32_t reset() {
        uint32_t left = 0;
        if (object) left = object->release();
        object = nullptr;
        return left;
    }

private:
    T* object = nullptr;
};

// Asks object for Wanted; an empty holder when it has no such interface.
template <class Wanted, class Object>
Ptr<Wanted> query(Object* object) {
    Ptr<Wanted> found;
    if (object && object->queryInterface(Wanted::iid.bytes, found.slot()) != vst3::kResultOk) found.slot();
    return found;
}

template <class Interface>
class HostObject : public Interface {
public:
    vst3::tresult PLUGIN_API queryInterface(const vst3::TUID interfaceId, void** obj) override {
        if (!obj) return vst3::kInvalidArgument;
        if (vst3::FUnknown::iid.matches(interfaceId) || Interface::iid.matches(interfaceId)) {
            addRef();
            *obj = static_cast<Interface*>(this);
            return vst3::kResultOk;
        }
        *obj = nullptr;
        return vst3::kNoInterface;
    }
    uint32_t PLUGIN_API addRef() override { return ++references; }
    uint32_t PLUGIN_API release() override { return --references; }

    // 1 while nothing but the test holds the object.
    uint32_t count() const { return references; }

private:
    std::atomic<uint32_t> references{1};
};

}  // namespace vst3host
