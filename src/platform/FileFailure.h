// Why the game's files could not be read or written: the system's reason or the damage found in
// them, kept per file for the boxes that report the failure.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The system's words for an error number (errno), in UTF-8.
std::string SystemReason(int err);

// Notes how an access to dataPath ended: err is the error number of a failure, 0 when there is no
// reason to give (the access succeeded, or the path was refused before the system was asked),
// which forgets an earlier failure of that path. The latest few failures are kept. Any thread;
// errno is left as it was.
void NoteFileResult(std::string_view dataPath, int err);

// Notes that the file at dataPath was read but is damaged or refused (a newer version), with what is
// wrong with it (UTF-8), the reason a box that names the file then gives, as the system's is. Any
// thread.
void NoteFileDamage(std::string_view dataPath, std::string damage);

// The reason (UTF-8) of the latest failure noted for a file whose path the text names; empty when
// it names none.
std::string FileFailureReasonIn(std::string_view text);

}  // namespace plat
