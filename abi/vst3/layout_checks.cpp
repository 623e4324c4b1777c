// Every header of the layer, compiled on each target the build makes, so that
// the structure checks in them hold for that target's word size and ABI.
#include "audio_processor.h"
#include "component.h"
#include "component_and_controller.h"
#include "edit_controller.h"
#include "other_interfaces.h"
#include "parameter_changes.h"
#include "plugin_factory.h"
#include "stream.h"
#include "stream_io.h"
#include "types.h"
#include "utf16.h"
