// An OpenGL 3.3 core context that shows nothing on screen (SDL's EGL offscreen driver), for
// tests and benchmarks that drive the renderer without a window. Current while it lives.
#pragma once

#include <string>

namespace platform {

class OffscreenGl {
public:
    enum class Api { DesktopCore33, Es30 };
    // The context that was current before is current again when this one goes.
    OffscreenGl(int width, int height, Api api = Api::DesktopCore33);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    void* previousWindow_ = nullptr;
    void* previousContext_ = nullptr;
    bool initialised_ = false;
    std::string error_;
};

}  // namespace platform
