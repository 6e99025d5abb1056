#pragma once

// Registers the compiled-in shaders, marker images and fonts under ":/".
// Registering an already registered collection does nothing.
void utils_registerResources();
