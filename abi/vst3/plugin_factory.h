#pragma once
// The module's factory (three versions in one table) and what it describes,
// and the base that components and controllers share.

#include <cstddef>
#include <cstdint>

#include "funknown.h"

namespace vst3 {

// The factory's records have 4-byte and byte fields only and no packing rule.
struct PFactoryInfo {
    char8 vendor[64];
    char8 url[256];
    char8 email[128];
    int32_t flags;  // kUnicode: the class infos are wanted in UTF-16 too
};

struct PClassInfo {
    char cid[16];
    int32_t cardinality;  // kManyInstances
    char8 category[32];
    char8 name[64];
};

struct PClassInfo2 {
    char cid[16];
    int32_t cardinality;
    char8 category[32];
    char8 name[64];
    uint32_t classFlags;
    char8 subCategories[128];  // '|'-joined, e.g. "Fx|Spatial"
    char8 vendor[64];
    char8 version[64];
    char8 sdkVersion[64];  // the interface version the class was built for
};

// PClassInfo2 with its name, vendor and versions in UTF-16.
struct PClassInfoW {
    char cid[16];
    int32_t cardinality;
    char8 category[32];
    char16 name[64];
    uint32_t classFlags;
    char8 subCategories[128];
    char16 vendor[64];
    char16 version[64];
    char16 sdkVersion[64];
};

static_assert(sizeof(PFactoryInfo) == 452 && offsetof(PFactoryInfo, flags) == 448);
static_assert(sizeof(PClassInfo) == 116 && offsetof(PClassInfo, category) == 20 &&
              offsetof(PClassInfo, name) == 52);
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, classFlags) == 116 &&
              offsetof(PClassInfo2, subCategories) == 120 && offsetof(PClassInfo2, vendor) == 248 &&
              offsetof(PClassInfo2, version) == 312 && offsetof(PClassInfo2, sdkVersion) == 376);
static_assert(sizeof(PClassInfoW) == 696 && offsetof(PClassInfoW, name) == 52 &&
              offsetof(PClassInfoW, classFlags) == 180 && offsetof(PClassInfoW, subCategories) == 184 &&
              offsetof(PClassInfoW, vendor) == 312 && offsetof(PClassInfoW, version) == 440 &&
              offsetof(PClassInfoW, sdkVersion) == 568);

enum FactoryFlags : int32_t {
    kNoFactoryFlags = 0,
    kClassesDiscardable = 1 << 0,
    kComponentNonDiscardable = 1 << 3,
    kUnicode = 1 << 4,
};
inline constexpr int32_t kManyInstances = 0x7FFFFFFF;
enum ClassFlags : uint32_t { kDistributable = 1 << 0, kSimpleModeSupported = 1 << 1 };
inline constexpr const char* kInterfaceVersionText = "VST 3.7.14";

class IPluginBase : public FUnknown {
public:
    // context offers the host's interfaces; lent for the call.
    virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
    virtual tresult PLUGIN_API terminate() = 0;

    static constexpr Uid iid = makeUid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

class IPluginFactory : public FUnknown {
public:
    virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32_t PLUGIN_API countClasses() = 0;
    virtual tresult PLUGIN_API getClassInfo(int32_t index, PClassInfo* info) = 0;
    // classId and interfaceId each point at 16 ID bytes, not text.
    virtual tresult PLUGIN_API createInstance(FIDString classId, FIDString interfaceId, void** obj) = 0;

    static constexpr Uid iid = makeUid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

class IPluginFactory2 : public IPluginFactory {
public:
    virtual tresult PLUGIN_API getClassInfo2(int32_t index, PClassInfo2* info) = 0;

    static constexpr Uid iid = makeUid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2 {
public:
    virtual tresult PLUGIN_API getClassInfoUnicode(int32_t index, PClassInfoW* info) = 0;
    virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

    static constexpr Uid iid = makeUid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

// The module's one required export: answers a counted reference to the factory.
using GetFactoryProc = IPluginFactory*(PLUGIN_API*)();
// Linux: ModuleEntry(the library's handle) after loading, ModuleExit before
// unloading, both required. Windows: InitDll and ExitDll, optional.
using ModuleEntryProc = bool (*)(void*);
using ModuleExitProc = bool (*)();

}  // namespace vst3
