// Called once a save has reached its file. On the desktop the file system keeps it already; in
// the browser the files live in memory and are copied to IndexedDB from here, so a reload or a
// closed tab keeps every save that finished.
#pragma once

namespace platform {

#ifdef __EMSCRIPTEN__
void keepSavedFiles();
#else
inline void keepSavedFiles() {}
#endif

}  // namespace platform
