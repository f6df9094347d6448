// The picture a window shows, read back from the X server, as a test looks at it.
#pragma once

#include <memory>

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool black() const { return r == 0 && g == 0 && b == 0; }
};

class WindowPicture {
public:
    // Connects to $DISPLAY, on a connection of its own.
    WindowPicture();
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Takes the window's picture now; false if it cannot be read.
    bool take(unsigned long window);
    // A pixel of the last picture taken, in window coordinates.
    Rgb at(int x, int y) const;

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
};
