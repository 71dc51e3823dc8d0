// Start-up phases timed inside the program, to see where start-up time goes.
//
// Only in a build made with the CMake option KVE_STARTUP_TRACE (make bench
// makes one of its own); in every other build the calls below are empty and
// the program carries no trace. In a traced build it is off unless the
// environment variable KVE_TRACE_STARTUP names a file. Then
// every phase is noted in memory with the milliseconds since the process was
// created, and the notes are written to that file when the form has closed.
// Besides the phases marked in code, a hook on the messages the thread takes
// from its queue notes when the form's first paint begins and ends; it removes
// itself right after. Without the variable nothing is noted, hooked or
// written, and marking costs one test of a pointer.
#pragma once

namespace kve::startup_trace {

#ifdef KVE_STARTUP_TRACE
// Reads the variable and, when it is set, notes the first phase and hooks the
// first paint.
void begin();
// Notes a phase (a literal: it is kept, not copied). Nothing when off.
void mark(const char* phase);
// Writes the notes to the file.
void finish();
#else
inline void begin() {}
inline void mark(const char*) {}
inline void finish() {}
#endif

}  // namespace kve::startup_trace
