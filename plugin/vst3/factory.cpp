/*
 * Lets a VST 3 host find and create the plug-in's single class. The host takes the factory from
 * counted, queries it for the factory interface it knows, reads the class record in one of three
 * forms and passes the class ID to createInstance. The records are filled from the same facts by
 * shared helpers, so the forms agree. The only state that changes is the atomic reference count.
 */
#include "factory.h"

#include <cstring>
#include <new>

#include "effect/facts.h"
#include "quellane_vst3.h"
#include "abi/vst3/audio_processor.h"
#include "abi/vst3/utf16.h"

namespace quellane::vst3shell {

using namespace vst3;

namespace {

// Hosts store this ID in projects to find the class again, so changing it would orphan them. The
// class records and createInstance must use the same constant.
constexpr Uid kClassId =
    makeUid(ids::kVst3ClassId[0], ids::kVst3ClassId[1], ids::kVst3ClassId[2], ids::kVst3ClassId[3]);
constexpr const char* kAudioModuleCategory = "Audio Module Class";

// The fields PClassInfo, PClassInfo2 and PClassInfoW share.
template <class Info>
void describeClass(Info& info) {
    // The ID is raw bytes, not text, so it is copied whole and without a terminator.
    std::memcpy(info.cid, kClassId.bytes, sizeof info.cid);
    info.cardinality = kManyInstances;
    copyToChar8(info.category, kAudioModuleCategory, sizeof info.category);
}

// The field's character type picks the overload. Capacity counts characters, not bytes: a char16
// field of 64 elements takes 128 bytes but must pass 64, or the copy could run past its end.
void putText(char8* out, size_t capacity, const char* text) { copyToChar8(out, text, capacity); }
void putText(char16* out, size_t capacity, const char* text) { copyToUtf16(out, text, capacity); }

// PClassInfo2 and PClassInfoW, which differ only in the width of four texts.
template <class Info>
void describeClass2(Info& info) {
    // Must come before any field is filled; it also leaves zero in those not set below.
    std::memset(&info, 0, sizeof info);
    describeClass(info);
    putText(info.name, sizeof info.name / sizeof info.name[0], kEffectName);
    copyToChar8(info.subCategories, ids::kVst3SubCategories, sizeof info.subCategories);
    putText(info.vendor, sizeof info.vendor / sizeof info.vendor[0], kVendor);
    putText(info.version, sizeof info.version / sizeof info.version[0], kVersion);
    putText(info.sdkVersion, sizeof info.sdkVersion / sizeof info.sdkVersion[0], kInterfaceVersionText);
}

}  // namespace

Factory& Factory::counted() {
    // Built on the first call, and the language makes that safe when threads race. The first
    // caller gets a count of 1.
    static Factory factory;
    factory.addRef();
    return factory;
}

tresult PLUGIN_API Factory::queryInterface(const TUID interfaceId, void** obj) {
    if (!obj) return kInvalidArgument;
    // The four interfaces form one inheritance chain, so a single pointer answers for each of
    // them.
    if (FUnknown::iid.matches(interfaceId) || IPluginFactory::iid.matches(interfaceId) ||
        IPluginFactory2::iid.matches(interfaceId) || IPluginFactory3::iid.matches(interfaceId)) {
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// Atomic increment and decrement return the new value, so each thread reports the result of its
// own step.
uint32_t PLUGIN_API Factory::addRef() { return ++references; }
uint32_t PLUGIN_API Factory::release() { return --references; }

tresult PLUGIN_API Factory::getFactoryInfo(PFactoryInfo* info) {
    if (!info) return kInvalidArgument;
    std::memset(info, 0, sizeof *info);
    copyToChar8(info->vendor, kVendor, sizeof info->vendor);
    info->flags = kUnicode;
    return kResultOk;
}

int32_t PLUGIN_API Factory::countClasses() { return 1; }

tresult PLUGIN_API Factory::getClassInfo(int32_t index, PClassInfo* info) {
    // Only index 0 is valid, in step with countClasses.
    if (!info || index != 0) return kInvalidArgument;
    std::memset(info, 0, sizeof *info);
    describeClass(*info);
    copyToChar8(info->name, kEffectName, sizeof info->name);
    return kResultOk;
}

tresult PLUGIN_API Factory::getClassInfo2(int32_t index, PClassInfo2* info) {
    if (!info || index != 0) return kInvalidArgument;
    describeClass2(*info);
    return kResultOk;
}

tresult PLUGIN_API Factory::getClassInfoUnicode(int32_t index, PClassInfoW* info) {
    if (!info || index != 0) return kInvalidArgument;
    describeClass2(*info);
    return kResultOk;
}

tresult PLUGIN_API Factory::createInstance(FIDString classId, FIDString interfaceId, void** obj) {
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    // The result is already null here, so the refusals below leave the caller no stale pointer.
    if (!classId || !interfaceId) return kInvalidArgument;
    if (!kClassId.matches(classId)) return kNoInterface;
    QuellaneVst3* instance = new (std::nothrow) QuellaneVst3;
    if (!instance) return kOutOfMemory;
    // The caller's reference comes from queryInterface; the first one goes,
    // so an ID the object does not answer frees it again.
    const tresult answer = instance->queryInterface(interfaceId, obj);
    // On success the count goes 1, 2, 1 and the caller holds the last reference; on refusal it
    // goes from 1 to 0 and the object is freed.
    instance->release();
    return answer;
}

tresult PLUGIN_API Factory::setHostContext(FUnknown* /*context*/) { return kResultOk; }

}  // namespace quellane::vst3shell
