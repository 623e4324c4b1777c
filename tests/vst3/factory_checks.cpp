// The module's factory: what it says of itself and of its one class, the
// interfaces it answers, and what createInstance does with each request.

#include <cstring>

#include "host_checks.h"
#include "abi/vst3/audio_processor.h"
#include "abi/vst3/other_interfaces.h"

namespace vst3checks {

using checks::Check;
using checks::Findings;
using namespace vst3;

namespace {

// "Quellane-corvask" as four big-endian words: plain byte order elsewhere,
// COM's GUID order on Windows (first word and the halves of the second reversed).
#if defined(_WIN32)
constexpr char kClassIdBytes[17] = "leuQalen-corvask";
#else
// Sixteen ID bytes plus the literal's terminator, hence 17; comparisons must use 16. In the
// Windows form the word "Quel" turns into "leuQ", and "lane" has each half reversed, "la" to "al"
// and "ne" to "en". The last eight bytes, "-corvask", are the same in both.
constexpr char kClassIdBytes[17] = "Quellane-corvask";
#endif

// Exactly 16 characters without a terminator, which is why the last word is cut. It serves below
// both as an interface the factory lacks and as a class it does not know.
constexpr char kUnknownId[16] = {'n', 'o', ' ', 's', 'u', 'c', 'h', ' ', 'i', 'n', 't', 'e', 'r', 'f', 'a', 'c'};

}  // namespace

// The array has static storage, so the pointer stays valid for the whole run and callers need not
// copy it. It already has this platform's byte order and can go to createInstance as it is.
const char* quellaneClassId() { return kClassIdBytes; }

// open() answers an empty string on success and otherwise the reason, which becomes the text of
// the finding. Callers must return when this answers false, as they go on to use the instance's
// interface pointers without testing them.
bool openQuellane(vst3host::PluginInstance& instance, Findings& f) {
    const std::string error = instance.open(factory(), quellaneClassId());
    f.expect(error.empty(), error);
    return error.empty();
}

// Builds the table of checks on the module's factory. They all use the one factory loaded for the
// run, so a check that takes a further reference to it, or makes an object from it, has to give
// that back. The byte order check comes first in the table; the later ones compare and pass IDs in
// that order, so when it fails, their failures may have the same cause.
std::vector<Check> factoryChecks() {
    return {
        {"id_byte_orders",
         [](Findings& f) {
             // The published vectors of IComponent and IAudioProcessor.
             struct Case {
                 Uid id;
                 unsigned char bytes[16];
             };
             // Guid order reverses the first word and each half of the second. 0xE831FF31 is
             // stored as 31 FF 31 E8 and 0xF2D54301 as D5 F2 01 43, while the last two words keep
             // their plain order. The first two rows must stay IComponent in plain and then in
             // Guid order, because the check after the loop picks them by index.
             const Case cases[] = {
                 {makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802, ByteOrder::Plain),
                  {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
                 {makeUid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802, ByteOrder::Guid),
                  {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}},
                 {makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D, ByteOrder::Plain),
                  {0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}},
                 {makeUid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D, ByteOrder::Guid),
                  {0x99, 0x3F, 0x04, 0x42, 0xDA, 0xB7, 0x3C, 0x45, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}},
             };
             // Both byte orders are tested on every platform, since makeUid takes the order as an
             // argument. The order a build really uses is tested separately below.
             for (const Case& c : cases) f.expect(c.id.matches(c.bytes), "an ID's bytes differ from the published ones");
             // The rows above pass their byte order explicitly; this one looks at the ID that the
             // headers built for the current platform. If it were in the wrong order,
             // queryInterface would compare the wrong bytes even though makeUid is right.
             f.expect(IComponent::iid.matches(kPlatformByteOrder == ByteOrder::Guid ? cases[1].bytes : cases[0].bytes),
                      "IComponent's ID is not in this platform's byte order");
         }},
        {"factory_info",
         [](Findings& f) {
             PFactoryInfo info;
             // Fills the structure with 0x55 so that a field the factory does not write cannot
             // match by chance. Text left that way has no terminator, which is why the strings are
             // read through bounded with the size of their field.
             std::memset(&info, 0x55, sizeof info);
             f.expectEqual(factory().getFactoryInfo(&info), kResultOk, "getFactoryInfo");
             f.expectEqual(bounded(info.vendor, 64), "corvask", "vendor");
             f.expectEqual(bounded(info.url, 256), "", "url");
             f.expectEqual(bounded(info.email, 128), "", "email");
             // Compared as a whole and not as a bit test, so any further flag beside kUnicode
             // fails too.
             f.expectEqual(info.flags, kUnicode, "flags");
             f.expectEqual(factory().getFactoryInfo(nullptr), kInvalidArgument, "getFactoryInfo(null)");
         }},
        {"one_audio_module_class",
         [](Findings& f) {
             f.expectEqual(factory().countClasses(), 1, "countClasses");
             PClassInfo info;
             std::memset(&info, 0x55, sizeof info);
             f.expectEqual(factory().getClassInfo(0, &info), kResultOk, "getClassInfo(0)");
             // The ID is 16 raw bytes without a terminator, so it is compared by length, and the
             // message builds its string with an explicit size before escaping it.
             f.expect(std::memcmp(info.cid, kClassIdBytes, 16) == 0,
                      "cid: \"" + checks::escaped(std::string(info.cid, 16)) + "\"");
             f.expectEqual(info.cardinality, kManyInstances, "cardinality");
             f.expectEqual(bounded(info.category, 32), "Audio Module Class", "category");
             f.expectEqual(bounded(info.name, 64), "Quellane", "name");
             // With one class, 1 is the first index past the end. The index is signed, so -1 must
             // be caught as well; a test against the upper bound alone would let it through.
             for (int32_t index : {1, -1, 1000}) {
                 f.expectEqual(factory().getClassInfo(index, &info), kInvalidArgument, "getClassInfo(out of range)");
             }
         }},
        {"class_info_2_and_unicode",
         [](Findings& f) {
             auto factory2 = vst3host::query<IPluginFactory2>(&factory());
             auto factory3 = vst3host::query<IPluginFactory3>(&factory());
             // Both pointers are used without further tests below, so a missing interface ends the
             // check here with one finding.
             if (!factory2 || !factory3) return f.expect(false, "the factory lacks IPluginFactory2 or 3");
             PClassInfo2 info;
             std::memset(&info, 0x55, sizeof info);
             f.expectEqual(factory2->getClassInfo2(0, &info), kResultOk, "getClassInfo2(0)");
             f.expect(std::memcmp(info.cid, kClassIdBytes, 16) == 0, "cid");
             f.expectEqual(bounded(info.category, 32), "Audio Module Class", "category");
             f.expectEqual(bounded(info.name, 64), "Quellane", "name");
             f.expectEqual(info.classFlags, 0, "classFlags: one object, not distributable");
             // Hosts read this text as categories separated by a bar, so the order and spelling
             // are part of what is checked.
             f.expectEqual(bounded(info.subCategories, 128), "Fx|Spatial", "subCategories");
             f.expectEqual(bounded(info.vendor, 64), "corvask", "vendor");
             f.expectEqual(bounded(info.version, 64), "1.0.0", "version");
             f.expectEqual(bounded(info.sdkVersion, 64), "VST 3.7.14", "sdkVersion");

             // In this structure the name, vendor and versions are UTF-16 and go through narrow,
             // while the subcategories remain 8-bit text and go through bounded. The sizes passed
             // to narrow count units, not bytes.
             PClassInfoW wide;
             std::memset(&wide, 0x55, sizeof wide);
             f.expectEqual(factory3->getClassInfoUnicode(0, &wide), kResultOk, "getClassInfoUnicode(0)");
             f.expect(std::memcmp(wide.cid, kClassIdBytes, 16) == 0, "cid (UTF-16 info)");
             f.expectEqual(wide.cardinality, kManyInstances, "cardinality (UTF-16 info)");
             f.expectEqual(narrow(wide.name, 64), "Quellane", "name (UTF-16)");
             f.expectEqual(bounded(wide.subCategories, 128), "Fx|Spatial", "subCategories (UTF-16 info)");
             f.expectEqual(narrow(wide.vendor, 64), "corvask", "vendor (UTF-16)");
             f.expectEqual(narrow(wide.version, 64), "1.0.0", "version (UTF-16)");
             f.expectEqual(narrow(wide.sdkVersion, 64), "VST 3.7.14", "sdkVersion (UTF-16)");
             // The same range rule as getClassInfo: index 1 is the first without a class.
             f.expectEqual(factory3->getClassInfoUnicode(1, &wide), kInvalidArgument, "getClassInfoUnicode(1)");
             // A null context is a valid argument here and must not be refused.
             f.expectEqual(factory3->setHostContext(nullptr), kResultOk, "setHostContext");
         }},
        {"factory_interfaces",
         [](Findings& f) {
             // The factory must not answer for the interfaces of the objects it makes: IComponent
             // and IPluginBase are refused like an unknown ID.
             const std::vector<void*> given = expectInterfaces(f, factory(), {
                 {"FUnknown", FUnknown::iid.bytes, true},
                 {"IPluginFactory", IPluginFactory::iid.bytes, true},
                 {"IPluginFactory2", IPluginFactory2::iid.bytes, true},
                 {"IPluginFactory3", IPluginFactory3::iid.bytes, true},
                 {"IComponent", IComponent::iid.bytes, false},
                 {"IPluginBase", IPluginBase::iid.bytes, false},
                 {"an unknown ID", kUnknownId, false},
             });
             // The pointers come back in the order of the rows, and the first four are the ones
             // due an answer. A new answered row belongs among them, with this count raised to
             // match. All four must be the factory's own address, so every interface version is
             // the same object.
             for (size_t i = 0; i < 4; ++i) f.expect(given[i] == &factory(), "the factory answered another object");
             // Another GetPluginFactory is the same factory, counted once more.
             vst3host::Ptr<IPluginFactory> again(loaded().module.factory());
             f.expect(again.get() == &factory(), "a second GetPluginFactory answers another factory");
         }},
        {"create_instance_answers",
         [](Findings& f) {
             struct Case {
                 const char* name;
                 const char* classId;
                 const char* interfaceId;
                 tresult answer;
             };
             // The four words spell the class ID, 0x5175656C being "Quel". They are laid out in
             // the order this platform does not use, so on Linux the bytes read
             // "leuQalen-corvask". The value has to outlive the cases, since its row stores a
             // pointer to these bytes.
             const Uid otherOrder =
                 makeUid(0x5175656C, 0x6C616E65, 0x2D636F72, 0x7661736B,
                         kPlatformByteOrder == ByteOrder::Guid ? ByteOrder::Plain : ByteOrder::Guid);
             // An unknown class and an interface the class lacks both answer kNoInterface; a null
             // ID is an argument error instead. The ID in the other byte order counts as just
             // another unknown class.
             const Case cases[] = {
                 {"IComponent", kClassIdBytes, IComponent::iid.bytes, kResultOk},
                 {"IAudioProcessor", kClassIdBytes, IAudioProcessor::iid.bytes, kResultOk},
                 {"IEditController", kClassIdBytes, IEditController::iid.bytes, kResultOk},
                 {"FUnknown", kClassIdBytes, FUnknown::iid.bytes, kResultOk},
                 {"an interface it lacks", kClassIdBytes, kIConnectionPointIid.bytes, kNoInterface},
                 {"an unknown class", kUnknownId, IComponent::iid.bytes, kNoInterface},
                 {"the class in the other byte order", otherOrder.bytes, IComponent::iid.bytes, kNoInterface},
                 {"no class", nullptr, IComponent::iid.bytes, kInvalidArgument},
                 {"no interface", kClassIdBytes, nullptr, kInvalidArgument},
             };
             for (const Case& c : cases) {
                 // The pointer starts as the address of an unrelated object, used purely as a
                 // value that is not null. A refused request must replace it with null, and one
                 // that leaves it alone is caught below. It is not followed unless the call
                 // succeeded.
                 FUnknown* obj = reinterpret_cast<FUnknown*>(&f);
                 const tresult answer = factory().createInstance(c.classId, c.interfaceId, reinterpret_cast<void**>(&obj));
                 f.expectEqual(answer, c.answer, std::string("createInstance, ") + c.name);
                 // Tests both directions at once: success must store a pointer, and every kind of
                 // failure, the null arguments included, must store null.
                 f.expect((answer == kResultOk) == (obj != nullptr), std::string("the pointer stored, ") + c.name);
                 // A count of 0 after one release shows that createInstance handed over exactly
                 // one reference, whichever interface was asked for. This also frees the object
                 // before the next row.
                 if (answer == kResultOk && obj) f.expectEqual(obj->release(), 0, std::string("its last release, ") + c.name);
             }
             // Class and interface are both valid, so the missing place for the result must be
             // what is refused, and no object may be left behind without an owner.
             f.expectEqual(factory().createInstance(kClassIdBytes, IComponent::iid.bytes, nullptr), kInvalidArgument,
                           "createInstance with nowhere to store");
         }},
    };
}

}  // namespace vst3checks
