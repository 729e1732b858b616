// The page's script copies the saves folder to IndexedDB, one copy at a time (a save that comes
// in during a copy is taken by one more copy right after it).
#include "platform/prefs/SavedFiles.h"

#include <emscripten.h>

namespace platform {

void keepSavedFiles() {
    EM_ASM({
        if (Module.kerbsideKeepSaves) Module.kerbsideKeepSaves();
    });
}

}  // namespace platform
