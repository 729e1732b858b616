// Introduction texts, in capitals as the intro screen shows them.
#include "characters/Instructors.h"

#include <algorithm>
#include <cctype>

namespace characters {

bool isInstructor(int value) { return value >= 1 && value <= kInstructorCount; }

std::string introText(int value) {
    if (!isInstructor(value)) return {};
    std::string name = kInstructorNames[std::size_t(value - 1)];
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return "HEY, I'M " + name +
           " YOUR DRIVING INSTRUCTOR. \n JUST RELAX! I'M HERE TO TAKE YOU THROUGH THIS. LETS BEGIN!";
}

}  // namespace characters
