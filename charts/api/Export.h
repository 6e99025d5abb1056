#pragma once

// The library is built with hidden symbols: what a caller may use is marked
// with this, and nothing else is reachable from outside.
#define VEXMIRA_EXPORT __attribute__((visibility("default")))
// For what sits inside an exported class but is no part of the interface,
// such as its implementation class.
#define VEXMIRA_NO_EXPORT __attribute__((visibility("hidden")))
