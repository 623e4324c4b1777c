#pragma once
// The programs and plug-ins under test, where this build made them (the
// paths come from CMake) or where Debian installs them.

#include <string>

namespace rendertest {

inline const std::string kRenderTool = RENDER_TOOL;
inline const std::string kDemoSignalTool = DEMO_SIGNAL_TOOL;
inline const std::string kQuellane = QUELLANE_PLUGIN;
inline const std::string kThreeBandEq = THREE_BAND_EQ_PLUGIN;
inline const std::string kRecordingPlugin = RECORDING_PLUGIN;
inline const std::string kNoEntryPlugin = NO_ENTRY_PLUGIN;
inline const std::string kNullEntryPlugin = NULL_ENTRY_PLUGIN;
inline const std::string kBadMagicPlugin = BAD_MAGIC_PLUGIN;
inline const std::string kMonoPlugin = MONO_PLUGIN;
inline const std::string kControlTextPlugin = CONTROL_TEXT_PLUGIN;

}  // namespace rendertest
