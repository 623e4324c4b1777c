// Compiles the layout assertions on every target the tree is built for,
// whether or not the CLAP library itself is built there.
#include "layout.h"
