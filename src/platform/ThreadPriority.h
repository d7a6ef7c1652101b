// The scheduling priority of the program's threads, kept from falling below the program's own.
#pragma once

namespace plat {

// From now on a request to give a thread of this process a lower priority than the process has
// now (a larger nice value), made by the program or a library it uses (the audio library gives its
// watcher of sound devices the lowest), leaves the thread at the process's priority. On a core
// shared with busy programs a thread of the lowest priority waits seconds for each turn, and the
// process's end waits until every thread has had one. Call once, before any thread starts.
void KeepThreadsAtTheProgramsPriority();

}  // namespace plat
