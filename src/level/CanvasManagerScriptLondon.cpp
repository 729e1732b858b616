// Nothing to run: the class only declares its events and fields.
#include "level/CanvasManagerScriptLondon.h"
