// The main thread's requests while the audio thread processes: values,
// texts and the state may be asked for and set at any time, and the engine
// shares them without a lock. Built with ThreadSanitizer, this is where a
// race would show (scripts/checks/35-thread-sanitizer).

#include <atomic>
#include <string>

#include "audio_block.h"
#include "event_list.h"
#include "host_checks.h"
#include "streams.h"
#include "test_host.h"

namespace claphost {

namespace {

using checks::Check;
using checks::Findings;

void mainThreadRequestsWhileProcessing(Findings& f) {
    Session session;
    Instance instance(session);
    instance.startAudio();
    std::atomic<bool> audioDone{false};
    bool blocksOk = true;
    bool requestsOk = true;
    onFreshThread(
        [&] {
            for (int b = 0; b < 400; ++b) {
                EventList events;
                events.add(paramValue(static_cast<uint32_t>(b % 64), static_cast<clap::Id>(b % 2), (b % 10) / 10.0));
                AudioBlock<float> block(64, b);
                block.process.inEvents = events.list();
                blocksOk = instance.process(block.process) == clap::kProcessContinue && blocksOk;
            }
            audioDone = true;
        },
        [&] {
            for (int round = 0; round < 50 || !audioDone; ++round) {
                for (clap::Id id : {0u, 1u}) {
                    const double v = instance.value(id);
                    requestsOk = requestsOk && v >= 0.0 && v <= 1.0;
                    char text[16];
                    requestsOk = instance.params().valueToText(instance.get(), id, v, text, sizeof text) && requestsOk;
                }
                OutputStream saved;
                requestsOk = instance.state().save(instance.get(), saved.stream()) && requestsOk;
                InputStream loaded(stateOf(0.25f, 0.75f), StreamHabits{3});
                requestsOk = instance.state().load(instance.get(), loaded.stream()) && requestsOk;
            }
        });
    f.expect(blocksOk, "every block was processed");
    f.expect(requestsOk, "every request was answered, with values in 0..1");
}

}  // namespace

std::vector<Check> concurrencyChecks() {
    return {{"main_thread_requests_while_processing", mainThreadRequestsWhileProcessing}};
}

}  // namespace claphost
