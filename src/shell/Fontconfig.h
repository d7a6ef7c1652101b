// Fontconfig for the whole process: started on first use and kept until the process ends. The
// dialog toolkit shares it and holds fonts of its caches to the end, so letting it go at exit
// would abort inside fontconfig; the leak check skips what it keeps (scripts/lsan.supp).
#pragma once

// False when fontconfig cannot start.
bool StartFontconfig();
