/*
 * Keeps one process-wide entry pointer and drives a plug-in through it. The pointer must be set
 * first, since entry() throws while it is null; then a Session initialises the library and fetches
 * its factory, and an Instance creates its plug-in from that factory. An Instance must end before
 * its Session, whose destructor deinitialises the library.
 */
#include "test_host.h"

#include "platform.h"

namespace claphost {

namespace {

const clap::PluginEntry* loadedEntry = nullptr;

const void* CLAP_CALL noExtension(const clap::Host*, const char*) { return nullptr; }
void CLAP_CALL ignoreRequest(const clap::Host*) {}

const clap::Host kHost = {clap::kVersion, nullptr, "Quellane CLAP test host", "corvask", "",
                          "1.0", noExtension, ignoreRequest, ignoreRequest, ignoreRequest};

}  // namespace

const clap::PluginEntry& entry() {
    if (!loadedEntry) throw std::runtime_error("the library is not loaded");
    return *loadedEntry;
}

void setEntry(const clap::PluginEntry* loaded) { loadedEntry = loaded; }

void useLibrary(const char* path) {
    std::string error;
    const clap::PluginEntry* loaded = loadEntry(path, error);
    if (!loaded) throw std::runtime_error(error);
    setEntry(loaded);
}

const clap::Host& hostRecord() { return kHost; }

Session::Session() {
    if (!entry().init("Quellane.clap")) throw std::runtime_error("init answered false");
    plugins = static_cast<const clap::PluginFactory*>(entry().getFactory(clap::kPluginFactoryId));
    if (!plugins) {
        // A constructor that throws gets no destructor call, so the init that succeeded has to be
        // undone here.
        entry().deinit();
        throw std::runtime_error("no plug-in factory");
    }
}

Instance::Instance(const Session& session)
    : plugin(session.factory().createPlugin(&session.factory(), &hostRecord(), "corvask.quellane")) {
    if (!plugin) throw std::runtime_error("create_plugin answered null");
    if (!plugin->init(plugin)) {
        plugin->destroy(plugin);
        throw std::runtime_error("the instance's init answered false");
    }
}

Instance::~Instance() {
    // Undoes startAudio in reverse order. The two flags tell how far it got: an instance that was
    // activated but failed to start is only deactivated.
    if (processing) plugin->stopProcessing(plugin);
    if (active) plugin->deactivate(plugin);
    plugin->destroy(plugin);
}

void Instance::startAudio(uint32_t maxFrames) {
    if (!plugin->activate(plugin, 48000.0, 1, maxFrames)) throw std::runtime_error("activate failed");
    active = true;
    if (!plugin->startProcessing(plugin)) throw std::runtime_error("start_processing failed");
    processing = true;
}

double Instance::value(clap::Id id) const {
    double v = -1234.0;
    if (!params().getValue(plugin, id, &v)) throw std::runtime_error("get_value failed");
    return v;
}

}  // namespace claphost
