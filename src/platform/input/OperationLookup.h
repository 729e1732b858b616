// Finds the on-screen control bound to a game operation ("AccClicked", "onPause", ...), the way
// desktop keys and automation scripts reach the same operations as a finger. Only active,
// enabled elements count; an element may also be named by its entity's name.
#pragma once

#include <string>

namespace platform {

class Button;
class EventTrigger;

// An active button bound to `operation` (an interactable one first), else one on an active
// entity of that name; null when there is none.
Button* activeButtonFor(const std::string& operation);
// An active event trigger with an entry bound to `operation`, else one on an active entity of
// that name; null when there is none.
EventTrigger* activeTriggerFor(const std::string& operation);

}  // namespace platform
