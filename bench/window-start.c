// The start of the release program through its window, as an operator
// meets it: the program started (exec) on a copy of a station's folder, on an
// X display, timed until its entry screen has the keyboard focus and has
// taken a key typed there (the key's press handled by the program, which
// marks it on the window as the key's user time). Each start runs on a fresh
// copy of the folder, so that every start finds what the first found (its
// settings, position files and score file, or with --without-score-file the
// log's score file removed). Printed: each start's time, their median, range
// and spread, and the floor of the same run: one SQLite read of every row and
// column of the folder's log, the median of three.
//
//   bench/window-start.sh <qvk32> <station folder> [starts] [--without-score-file]
//
// The display is $DISPLAY (an Xvfb of its own: the program takes the focus).
// WINDOW_START_TRACE=1 prints, on the error output, the moments of each
// start's exec, key sent and key taken (CLOCK_MONOTONIC, in ms), to set
// beside a profile of the same run. The program's random start delay (5 to
// 500 ms) is in every start: the range of the starts comes mostly from it, and
// a median of a few starts moves by tens of milliseconds with it.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <math.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int compare(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

// One read of every row and column of the log.
static double scanFloor(const char* log)
{
    sqlite3* db = NULL;
    if (sqlite3_open_v2(log, &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK)
        return -1;
    const double start = now();
    sqlite3_stmt* st = NULL;
    sqlite3_prepare_v2(db, "SELECT * FROM LOG", -1, &st, NULL);
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            bytes += (size_t)sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) != NULL);
    sqlite3_finalize(st);
    const double s = now() - start;
    sqlite3_close(db);
    return bytes ? s : -1;
}

// The shown top-level window of that title, or None.
static Window findShown(Display* x, Window under, const char* title)
{
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = None;
    if (!XQueryTree(x, under, &root, &parent, &children, &n))
        return None;
    for (unsigned int i = 0; i < n && found == None; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable)
            continue;
        char* name = NULL;
        if (XFetchName(x, children[i], &name) && name) {
            if (strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
        if (found == None)
            found = findShown(x, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

static int ignoreErrors(Display* x, XErrorEvent* e)
{
    (void)x;
    (void)e;
    return 0;
}

typedef int (*FakeKey)(Display*, unsigned int, Bool, unsigned long);

// One start on a copy of the folder; its seconds, or -1.
static double oneStart(Display* x, FakeKey fakeKey, const char* program, const char* folder, int withoutScoreFile)
{
    char copy[] = "/dev/shm/window-start-XXXXXX";
    if (!mkdtemp(copy))
        return -1;
    char command[4200];
    snprintf(command, sizeof command, "cp -a '%s'/. '%s' && rm -rf '%s/run' && mkdir -m 0700 '%s/run'%s%s%s", folder,
             copy, copy, copy, withoutScoreFile ? " && rm -f '" : "", withoutScoreFile ? copy : "",
             withoutScoreFile ? "/CQWW.SCR'" : "");
    if (system(command) != 0)
        return -1;
    const Atom userTime = XInternAtom(x, "_NET_WM_USER_TIME", False);
    const unsigned int keyD = XKeysymToKeycode(x, XStringToKeysym("d"));
    XSync(x, False);
    const double start = now();
    const int trace = getenv("WINDOW_START_TRACE") != NULL;
    if (trace)
        fprintf(stderr, "TRACE %.1f exec\n", start * 1e3);
    const pid_t pid = fork();
    if (pid == 0) {
        char run[4200];
        snprintf(run, sizeof run, "%s/run", copy);
        setenv("QVK_HOME", copy, 1);
        setenv("XDG_RUNTIME_DIR", run, 1);
        setenv("QVK_AUDIO", "null", 1);
        execl(program, program, (char*)NULL);
        _exit(127);
    }
    double seconds = -1;
    Window entry = None;
    double sent = 0;
    while (now() - start < 30) {
        if (entry == None) {
            entry = findShown(x, DefaultRootWindow(x), "Moveable Entry Screen");
            if (entry != None)
                XSelectInput(x, entry, PropertyChangeMask);
        }
        if (entry != None && sent == 0) {
            Window focus;
            int revert;
            XGetInputFocus(x, &focus, &revert);
            if (focus == entry) {
                fakeKey(x, keyD, True, CurrentTime);
                fakeKey(x, keyD, False, CurrentTime);
                XFlush(x);
                sent = now();
                if (trace)
                    fprintf(stderr, "TRACE %.1f key sent\n", sent * 1e3);
            }
        }
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == PropertyNotify && e.xproperty.window == entry && e.xproperty.atom == userTime && sent > 0)
                seconds = now() - start;
        }
        if (seconds >= 0) {
            if (trace)
                fprintf(stderr, "TRACE %.1f key taken\n", (start + seconds) * 1e3);
            break;
        }
        usleep(1000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
    snprintf(command, sizeof command, "rm -rf '%s'", copy);
    if (system(command) != 0)
        return -1;
    return seconds;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s <qvk32> <station folder> [starts] [--without-score-file]\n", argv[0]);
        return 2;
    }
    const int starts = argc > 3 ? atoi(argv[3]) : 11;
    const int withoutScoreFile = argc > 4 && strcmp(argv[4], "--without-score-file") == 0;
    Display* x = XOpenDisplay(NULL);
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    FakeKey fakeKey = xtst ? (FakeKey)dlsym(xtst, "XTestFakeKeyEvent") : NULL;
    if (!x || !fakeKey) {
        fprintf(stderr, "no X display, or no libXtst.so.6\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    double* times = calloc((size_t)starts, sizeof *times);
    int done = 0;
    for (int i = 0; i < starts; ++i) {
        const double s = oneStart(x, fakeKey, argv[1], argv[2], withoutScoreFile);
        printf("start %d: %.3f s\n", i + 1, s);
        fflush(stdout);
        if (s >= 0)
            times[done++] = s;
    }
    char log[4200];
    snprintf(log, sizeof log, "%s/CQWW.LG", argv[2]);
    double floors[3];
    for (int i = 0; i < 3; ++i)
        floors[i] = scanFloor(log);
    qsort(floors, 3, sizeof *floors, compare);
    if (done == 0) {
        fprintf(stderr, "no start reached the entry screen\n");
        return 1;
    }
    qsort(times, (size_t)done, sizeof *times, compare);
    double mean = 0, var = 0;
    for (int i = 0; i < done; ++i)
        mean += times[i] / done;
    for (int i = 0; i < done; ++i)
        var += (times[i] - mean) * (times[i] - mean) / done;
    printf("starts %d of %d: median %.3f s, min %.3f s, max %.3f s, mean %.3f s, sd %.3f s; floor_scan_s %.3f s\n", done,
           starts, times[done / 2], times[0], times[done - 1], mean, sqrt(var), floors[1]);
    return 0;
}
