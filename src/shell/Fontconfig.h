// Fontconfig for the whole process: started on first use, its configuration let go at exit so
// that leak checks see only the program's own memory, whichever path ends the run.
#pragma once

// False when fontconfig cannot start.
bool StartFontconfig();
