#include "shaders/ResourceRegistration.h"

#include <QtGlobal>

// The resource compiler gives the generated source of the collection its own
// static initialiser, which registers the collection when the library is loaded
// and unregisters it at exit; a second one here would only repeat it. The
// explicit call still matters: in a static build of the library nothing else
// references the generated object file, and the linker would drop it together
// with its initialiser.
void utils_registerResources() { Q_INIT_RESOURCE(resources); }
