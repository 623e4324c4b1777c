#include "soak_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <iomanip>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "fresh_thread.h"
#include "resident_memory.h"
#include "schedule.h"
#include "soak_signal.h"

namespace soak {
namespace {

struct Figures {
    std::atomic<uint64_t> instances{0}, blocks{0}, frames{0};
    std::atomic<uint64_t> savesWhileProcessing{0}, savesChecked{0}, restores{0};
    std::atomic<uint64_t> replayed{0}, identical{0};
};

// The host's buffers, shifted by some samples from the allocation so that a
// replay sees other alignments than the soak did.
class Buffers {
public:
    explicit Buffers(uint32_t shift_) : shift(shift_) {
        for (auto& b : f) b.resize(kMostFrames + shift);
        for (auto& b : d) b.resize(kMostFrames + shift);
    }
    Channels channels(bool inPlace) {
        Channels c{};
        for (int ch = 0; ch < 2; ++ch) {
            c.in32[ch] = f[ch].data() + shift;
            c.out32[ch] = inPlace ? c.in32[ch] : f[2 + ch].data() + shift;
            c.in64[ch] = d[ch].data() + shift;
            c.out64[ch] = inPlace ? c.in64[ch] : d[2 + ch].data() + shift;
        }
        return c;
    }

private:
    uint32_t shift;
    std::vector<float> f[4];
    std::vector<double> d[4];
};

// One instance's life: the plug-in, what it did, and the values in force as
// the host sent them.
struct Live {
    Live(uint64_t seed, const Format& format) : schedule(seed, format) {}
    std::unique_ptr<Plugin> plugin;
    InstanceLog log;
    Schedule schedule;
    uint32_t blocksLeft = 0;
    float inForce[kParameters] = {};
};

// An instance's place. The audio thread holds `audio` for each block; state
// calls that the format allows only between blocks hold it too, so each
// restore has its place between two blocks in the log. `state` keeps the
// state threads apart on one instance, and the instance alive under them.
struct Slot {
    int format = 0;
    bool renewed = false;  // its audio thread's alone
    std::mutex state, audio;
    std::unique_ptr<Live> live;
};

// Fills the block's input, processes it and answers the output's hash.
uint64_t playBlock(Plugin& plugin, const Step& step, const Change* changes, Buffers& buffers, bool& accepted) {
    const Channels c = buffers.channels(step.inPlace);
    if (step.wide) {
        fillSignal(c.in64[0], c.in64[1], step.frames, step.signal, step.inputSeed);
    } else {
        fillSignal(c.in32[0], c.in32[1], step.frames, step.signal, step.inputSeed);
    }
    accepted = plugin.process({step.frames, step.wide, changes, step.changeCount}, c);
    return step.wide ? hashOutput(c.out64[0], c.out64[1], step.frames) : hashOutput(c.out32[0], c.out32[1], step.frames);
}

StateBytes bytesOf(const float (&values)[kParameters]) {
    StateBytes bytes;
    std::memcpy(bytes.data(), values, bytes.size());
    return bytes;
}

class Soak {
public:
    Soak(const std::vector<Format>& formats_, const Settings& settings_)
        : formats(formats_), settings(settings_), slots(static_cast<size_t>(settings.instances)),
          figures(formats.size()) {
        // Each audio thread gets instances of every format.
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i].format = static_cast<int>((i + i / static_cast<size_t>(settings.threads)) % formats.size());
        }
    }

    bool run(std::ostream& out);

private:
    void fault(const std::string& what) {
        std::lock_guard<std::mutex> lock(faultsLock);
        if (faults.size() < 20) faults.push_back(what);
        ++faultCount;
    }

    std::unique_ptr<Plugin> makeOnFreshThread(const Format& format, uint32_t throwaways);
    std::unique_ptr<Live> newLive(int format);
    void runBlock(Live& live, Buffers& buffers);
    void retire(std::unique_ptr<Live> live, Buffers& buffers);
    void audioThread(size_t first);
    void stateThread(int index);
    void stateCall(Live& live, const Format& format, uint32_t op, Random& r);

    const std::vector<Format>& formats;
    const Settings settings;
    std::vector<Slot> slots;
    std::vector<Figures> figures;
    std::atomic<uint64_t> serials{0};
    std::atomic<size_t> slotsRenewed{0};
    std::atomic<bool> stop{false};
    std::mutex faultsLock;
    std::vector<std::string> faults;
    uint64_t faultCount = 0;
};

// Hosts make instances on their main thread, not the audio thread. The
// plug-in seeds its noise from the creating thread's sequence, so a fresh
// thread that first makes and drops the same number of instances gives the
// same seeds again, and the number varies the seeds among instances.
std::unique_ptr<Plugin> Soak::makeOnFreshThread(const Format& format, uint32_t throwaways) {
    std::unique_ptr<Plugin> made;
    std::exception_ptr error;
    testhost::onFreshThread([&] {
        try {
            for (uint32_t i = 0; i < throwaways; ++i) format.create();
            made = format.create();
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error) std::rethrow_exception(error);
    return made;
}

std::unique_ptr<Live> Soak::newLive(int format) {
    const uint64_t serial = serials.fetch_add(1);
    const uint64_t seed = derivedSeed(settings.seed, serial);
    auto live = std::make_unique<Live>(seed, formats[format]);
    live->log.serial = serial;
    live->log.format = format;
    live->log.throwaways = static_cast<uint32_t>(seed % 8);
    live->blocksLeft = live->schedule.lifetime();
    live->plugin = makeOnFreshThread(formats[format], live->log.throwaways);
    StateBytes initial;
    if (!live->plugin->save(initial)) fault(formats[format].name + ": a new instance saved no state");
    std::memcpy(live->inForce, initial.data(), initial.size());
    ++figures[format].instances;
    return live;
}

void Soak::runBlock(Live& live, Buffers& buffers) {
    Step step = live.schedule.nextBlock(live.log.changes);
    const Change* changes = live.log.changes.data() + step.firstChange;
    bool accepted;
    step.outputHash = playBlock(*live.plugin, step, changes, buffers, accepted);
    if (!accepted) {
        fault(formats[live.log.format].name + " instance " + std::to_string(live.log.serial) + ": a block was refused");
    }
    for (uint32_t i = 0; i < step.changeCount; ++i) {
        live.inForce[changes[i].param] = static_cast<float>(changes[i].value);
    }
    live.log.steps.push_back(step);
    Figures& f = figures[live.log.format];
    ++f.blocks;
    f.frames += step.frames;
}

// Does it all again on a fresh instance, on other buffers, and compares
// every block's output bits.
void Soak::retire(std::unique_ptr<Live> live, Buffers& buffers) {
    live->plugin.reset();
    const InstanceLog& log = live->log;
    const Format& format = formats[log.format];
    const std::string who = format.name + " instance " + std::to_string(log.serial);
    Figures& f = figures[log.format];
    ++f.replayed;
    std::unique_ptr<Plugin> fresh = makeOnFreshThread(format, log.throwaways);
    size_t blocks = 0;
    for (const Step& step : log.steps) {
        if (step.kind == Step::Kind::Restore) {
            if (!fresh->restore(step.state)) return fault(who + ": the replay's restore was refused");
            continue;
        }
        bool accepted;
        const uint64_t hash = playBlock(*fresh, step, log.changes.data() + step.firstChange, buffers, accepted);
        if (!accepted || hash != step.outputHash) {
            return fault(who + ": replayed block " + std::to_string(blocks) + " (" + std::to_string(step.frames) +
                         " frames, " + (step.wide ? "64" : "32") + "-bit, " + (step.inPlace ? "in place" : "apart") +
                         ", " + std::to_string(step.changeCount) + " changes) has other bits");
        }
        ++blocks;
    }
    ++f.identical;
}

void Soak::audioThread(size_t first) {
    Buffers soakBuffers(0), replayBuffers(1);
    std::vector<Slot*> mine;
    for (size_t i = first; i < slots.size(); i += static_cast<size_t>(settings.threads)) mine.push_back(&slots[i]);
    try {
        while (!stop.load(std::memory_order_acquire)) {
            for (Slot* slot : mine) {
                bool lived;
                {
                    std::lock_guard<std::mutex> audio(slot->audio);
                    runBlock(*slot->live, soakBuffers);
                    lived = --slot->live->blocksLeft == 0;
                }
                if (!lived) continue;
                std::unique_ptr<Live> next = newLive(slot->format), old;
                {
                    std::lock_guard<std::mutex> state(slot->state);
                    std::lock_guard<std::mutex> audio(slot->audio);
                    old = std::move(slot->live);
                    slot->live = std::move(next);
                }
                if (!slot->renewed) {
                    slot->renewed = true;
                    ++slotsRenewed;
                }
                retire(std::move(old), replayBuffers);
            }
        }
        for (Slot* slot : mine) {
            std::unique_ptr<Live> old;
            {
                std::lock_guard<std::mutex> state(slot->state);
                std::lock_guard<std::mutex> audio(slot->audio);
                old = std::move(slot->live);
            }
            retire(std::move(old), replayBuffers);
        }
    } catch (const std::exception& e) {
        fault(std::string("audio thread: ") + e.what());
    }
}

// A host's main thread: saves while the instance processes where the format
// allows it, and between blocks saves (the values in force, exactly),
// restores them again, or restores other values.
void Soak::stateThread(int index) {
    Random r(derivedSeed(settings.seed, (uint64_t{1} << 40) + static_cast<uint64_t>(index)));
    while (!stop.load(std::memory_order_acquire)) {
        Slot& slot = slots[r.below(static_cast<uint32_t>(slots.size()))];
        const Format& format = formats[slot.format];
        const uint32_t op = r.below(4);
        {
            std::lock_guard<std::mutex> state(slot.state);
            if (!slot.live) continue;
            if (op == 0 && format.saveWhileProcessing) {
                StateBytes bytes;
                if (!slot.live->plugin->save(bytes)) {
                    fault(format.name + ": a save while processing failed");
                } else {
                    float values[kParameters];
                    std::memcpy(values, bytes.data(), bytes.size());
                    // Some value the host sent, so never outside 0..1.
                    for (float v : values) {
                        if (!(v >= 0.0f && v <= 1.0f)) fault(format.name + ": a save while processing held " + std::to_string(v));
                    }
                }
                ++figures[slot.format].savesWhileProcessing;
            } else {
                std::lock_guard<std::mutex> audio(slot.audio);
                stateCall(*slot.live, format, op, r);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(r.below(200)));
    }
}

void Soak::stateCall(Live& live, const Format& format, uint32_t op, Random& r) {
    Figures& f = figures[live.log.format];
    const std::string who = format.name + " instance " + std::to_string(live.log.serial);
    StateBytes saved;
    if (!live.plugin->save(saved)) return fault(who + ": a save failed");
    if (saved != bytesOf(live.inForce)) return fault(who + ": a save holds other values than those in force");
    ++f.savesChecked;
    if (op < 2) return;
    Step step;
    step.kind = Step::Kind::Restore;
    float next[kParameters];
    std::memcpy(next, live.inForce, sizeof next);
    if (op == 3) {
        // Other values; a chunk or stream may also hold a NaN or values out
        // of range, which the plug-in leaves as they were or limits.
        float given[kParameters];
        for (int p = 0; p < kParameters; ++p) {
            const uint32_t pick = format.hostKeepsState ? 2 : r.below(16);
            given[p] = pick == 0 ? std::nanf("") : pick == 1 ? (r.chance(2) ? -0.5f : 1.5f)
                                                              : static_cast<float>(r.unit());
            if (!std::isnan(given[p])) next[p] = std::min(1.0f, std::max(0.0f, given[p]));
        }
        std::memcpy(step.state.data(), given, sizeof given);
    } else {
        step.state = saved;
    }
    if (!live.plugin->restore(step.state)) return fault(who + ": a restore was refused");
    std::memcpy(live.inForce, next, sizeof next);
    live.log.steps.push_back(step);
    ++f.restores;
}

bool Soak::run(std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    const int64_t atStart = residentKiB();
    for (Slot& slot : slots) slot.live = newLive(slot.format);

    std::vector<std::thread> threads;
    for (int t = 0; t < settings.threads; ++t) threads.emplace_back(&Soak::audioThread, this, static_cast<size_t>(t));
    for (int t = 0; t < settings.stateThreads; ++t) threads.emplace_back(&Soak::stateThread, this, t);

    // Warm-up: the instances' logs, the allocator's arenas and the threads'
    // stacks reach their working size within the first lifetimes, so it
    // lasts until every slot has had a second instance, for at least a
    // quarter of the run up to 5 s and at most half of it.
    const auto begin = Clock::now();
    const auto since = [&] { return std::chrono::duration<double>(Clock::now() - begin).count(); };
    const double least = std::min(5.0, settings.seconds / 4), most = settings.seconds / 2;
    while (since() < most && (since() < least || slotsRenewed.load() < slots.size())) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double warmUp = since();
    const int64_t afterWarmUp = residentKiB();
    const auto length = std::chrono::duration<double>(settings.seconds);
    std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(length));
    const int64_t atEnd = residentKiB();
    stop.store(true, std::memory_order_release);
    for (std::thread& t : threads) t.join();

    uint64_t instances = 0, blocks = 0, frames = 0, replayed = 0, identical = 0;
    for (size_t i = 0; i < formats.size(); ++i) {
        const Figures& f = figures[i];
        out << formats[i].name << ": instances " << f.instances << ", blocks " << f.blocks << ", frames "
            << f.frames << ", saves while processing " << f.savesWhileProcessing << ", saves checked "
            << f.savesChecked << ", restores " << f.restores << ", replayed " << f.identical << " of "
            << f.instances << " identical\n";
        instances += f.instances;
        blocks += f.blocks;
        frames += f.frames;
        replayed += f.replayed;
        identical += f.identical;
    }
    const int64_t growth = atEnd - afterWarmUp;
    const bool memoryHeld = atStart >= 0 && growth <= settings.growthKiB;
    out << "instances " << instances << ", blocks " << blocks << ", frames " << frames << "\n";
    out << "memory: VmRSS at start " << atStart << " KiB, after " << std::fixed << std::setprecision(1) << warmUp
        << std::defaultfloat << " s warm-up " << afterWarmUp
        << " KiB, at end " << atEnd << " KiB: " << growth << " KiB growth after warm-up (bound "
        << settings.growthKiB << " KiB)\n";
    out << "replay: " << identical << " of " << instances << " instances identical\n";
    for (const std::string& f : faults) out << "fault: " << f << "\n";
    if (faultCount > faults.size()) out << "... and " << faultCount - faults.size() << " faults more\n";
    const bool passed = memoryHeld && faultCount == 0 && identical == instances && replayed == instances;
    out << (passed ? "soak passed" : "soak FAILED") << std::endl;
    return passed;
}

}  // namespace

bool runSoak(const std::vector<Format>& formats, const Settings& settings, std::ostream& out) {
    Soak soak(formats, settings);
    return soak.run(out);
}

}  // namespace soak
