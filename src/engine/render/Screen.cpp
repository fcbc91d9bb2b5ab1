#include "engine/render/Screen.h"

namespace engine {
namespace {
// The portrait phone screen until a backend says otherwise.
int g_width = 540;
int g_height = 960;
} // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        g_width = width;
        g_height = height;
    }
}

void Screen::Reset() {
    g_width = 540;
    g_height = 960;
}

} // namespace engine
