// The one stop that long loads look at between two of their items.
#pragma once

// Whether a long load (start-up, a stage's entry, what the first frame left to load) must stop
// before its next item (a picture, a sound, a record, the stage file): a close is decided, or the
// thread was asked to end. The caller unwinds through its failure path; what it loaded stays for
// the release, and nothing is saved. On the main thread while start-up runs, the window's events
// are served here first, so that the close box and Escape are seen then too. Any thread.
bool LoadingStopped();

// Whether a load on the calling thread was stopped (LoadingStopped answered true here) since the
// thread began or since ForgetLoadingStop. A load that failed on its own was not, even when a
// close came while its box said why: the close ended the box, not the load.
bool LoadingWasStopped();
void ForgetLoadingStop();

// A load on the calling thread failed: unless it was stopped, the run failed, and the player ends
// with a failed start's exit code.
void NoteLoadFailed();
