// The four driving instructors by the value stored under "charSelected" (1..4; 0 = none yet).
#pragma once

#include <array>
#include <string>

namespace characters {

inline constexpr int kInstructorCount = 4;
// Index 0 is Martha (value 1).
inline constexpr std::array<const char*, kInstructorCount> kInstructorNames{"Martha", "Fridge", "Anna", "Chris"};

bool isInstructor(int value);
// The introduction shown in "CharIntro" for a value 1..4 ("" otherwise).
std::string introText(int value);

}  // namespace characters
