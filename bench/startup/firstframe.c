// Starts a program on the X display of $DISPLAY and prints, in milliseconds from the start,
// when its first top-level window is mapped and when that window first shows more than one
// colour (its first drawn frame). With --key MS KEYSYM it presses that key in the window MS
// milliseconds after that first frame, with --click MS X Y it clicks that point of the window.
// Prints "pid N", "map_ms X", "frame_ms Y" and leaves the program running. A window destroyed
// before its first frame counts for the map; the frame is looked for in the next one.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// More than one pixel value on a grid over the window.
static int drawn(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.width < 2 || a.height < 2) {
        return 0;
    }
    XImage* img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!img) {
        return 0;
    }
    unsigned long first = XGetPixel(img, 0, 0);
    int varied = 0;
    for (int y = 0; y < a.height && !varied; y += 7) {
        for (int x = 0; x < a.width; x += 7) {
            if (XGetPixel(img, x, y) != first) {
                varied = 1;
                break;
            }
        }
    }
    XDestroyImage(img);
    return varied;
}

// A window can go away between its event and our request about it.
static int ignore_error(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

struct action {
    double at_ms;
    const char* key;  // null: a click at x, y
    int x, y;
};

static void act(Display* d, Window win, const struct action* a) {
    if (a->key) {
        KeyCode code = XKeysymToKeycode(d, XStringToKeysym(a->key));
        XSetInputFocus(d, win, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(d, code, True, 0);
        XTestFakeKeyEvent(d, code, False, 0);
    } else {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(d, win, DefaultRootWindow(d), a->x, a->y, &rx, &ry, &child);
        XTestFakeMotionEvent(d, -1, rx, ry, 0);
        XFlush(d);
        // A press in the same instant as the move can arrive with the pointer's old place; a
        // hand rests on the point a moment before it presses.
        usleep(50 * 1000);
        XTestFakeButtonEvent(d, 1, True, 0);
        XFlush(d);
        // Held for a few frames, as a finger would.
        usleep(100 * 1000);
        XTestFakeButtonEvent(d, 1, False, 0);
    }
    // Flushed is not enough: the server may drop the requests a client sent just before it
    // disconnects, so a release sent as the last action could be lost and the button stay held.
    XSync(d, False);
}

int main(int argc, char** argv) {
    int arg = 1;
    struct action actions[16];
    int count = 0, done = 0;
    while (count < 16 && arg < argc) {
        if (arg + 2 < argc && strcmp(argv[arg], "--key") == 0) {
            actions[count++] = (struct action){atof(argv[arg + 1]), argv[arg + 2], 0, 0};
            arg += 3;
        } else if (arg + 3 < argc && strcmp(argv[arg], "--click") == 0) {
            actions[count++] =
                (struct action){atof(argv[arg + 1]), NULL, atoi(argv[arg + 2]), atoi(argv[arg + 3])};
            arg += 4;
        } else {
            break;
        }
    }
    if (arg < argc && strcmp(argv[arg], "--") == 0) {
        ++arg;
    }
    if (arg >= argc) {
        fprintf(stderr, "usage: firstframe [--key MS KEYSYM | --click MS X Y]... [--] PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "firstframe: no X display\n");
        return 1;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
        fprintf(stderr, "firstframe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[arg], argv + arg);
        _exit(127);
    }
    printf("pid %d\n", (int)pid);
    fflush(stdout);

    Window win = 0;
    double map_ms = -1, frame_ms = -1;
    const double deadline = start + 20000;
    while (now_ms() < deadline && (frame_ms < 0 || done < count)) {
        if (done < count && win && frame_ms >= 0 && now_ms() - start >= frame_ms + actions[done].at_ms) {
            act(d, win, &actions[done++]);
            continue;
        }
        if (!XPending(d)) {
            struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 5);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && e.xmap.event == root && !win && !e.xmap.override_redirect) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, e.xmap.window, &a) && a.class == InputOutput && a.width >= 64 &&
                a.height >= 64) {
                win = e.xmap.window;
                if (map_ms < 0) {
                    map_ms = now_ms() - start;
                }
                XDamageCreate(d, win, XDamageReportBoundingBox);
                if (drawn(d, win)) {
                    frame_ms = now_ms() - start;
                }
            }
        } else if (e.type == DestroyNotify && e.xdestroywindow.window == win) {
            // A window replaced by another: the first frame is drawn in the next one mapped.
            win = 0;
        } else if (e.type == damage_event + XDamageNotify && frame_ms < 0 && win) {
            XDamageNotifyEvent* de = (XDamageNotifyEvent*)&e;
            XDamageSubtract(d, de->damage, None, None);
            if (drawn(d, win)) {
                frame_ms = now_ms() - start;
            }
        }
    }
    printf("map_ms %.1f\nframe_ms %.1f\n", map_ms, frame_ms);
    return map_ms < 0 || frame_ms < 0;
}
