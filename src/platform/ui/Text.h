// A label drawn with the DejaVu Sans Bold atlas; '\n' breaks lines, long lines wrap.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Text : public Component {
public:
    enum class Align { Left, Center, Right };
    Text() = default;
    explicit Text(std::string text, float fontSize = 32.f, Color color = {})
        : text(std::move(text)), fontSize(fontSize), color(color) {}
    std::string text;
    float fontSize = 32.f;  // reference pixels
    Color color{1.f, 1.f, 1.f, 1.f};
    Align align = Align::Center;
    // Kept on one line, drawn smaller when it is wider than its rectangle (a narrow screen).
    bool shrinkToFit = false;
};

}  // namespace platform
