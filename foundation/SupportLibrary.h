// Finds the entry points of the support library (libnorvale.so), which the programs load by name
// when they first need one rather than linking it.
#pragma once

#include <QtGlobal>

namespace SupportLibrary {

// The named export of the library beside the program, else of the one the system's library
// search finds by name; nullptr when neither has it.
QFunctionPointer Resolve(const char* name);

} // namespace SupportLibrary
