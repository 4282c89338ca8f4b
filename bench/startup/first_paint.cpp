// SPDX-License-Identifier: MIT
// Starts a program and times it, from outside, to its first painted window.
//
// As an X client of its own it watches the root window for new top-level
// windows, puts a damage monitor on each as it is created, and notes when one
// is mapped and when the first drawing lands in a mapped one. Then it asks
// that window to close (WM_DELETE_WINDOW), as a window manager would, and
// waits for the program to end. The program itself is not changed.
//
//   first-paint [--timeout SECONDS] COMMAND [ARGUMENTS...]
//
// Prints "mapped_ms painted_ms", both counted from just before the program
// is started; exits 1 if no window was painted in time.
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Asks `window` to close, the way a window manager's close button does.
void RequestClose(xcb_connection_t* c, xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = Atom(c, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

// Waits up to `seconds` for the child to end; ends it otherwise.
int Reap(pid_t child, double seconds) {
  const Clock::time_point start = Clock::now();
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (MillisecondsSince(start) > seconds * 1000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  double timeout = 30;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--timeout") == 0) {
    timeout = std::atof(argv[2]);
    first = 3;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: first-paint [--timeout SECONDS] COMMAND [ARGUMENTS...]\n");
    return 2;
  }

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "first-paint: cannot open the display\n");
    return 2;
  }
  const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damageExtension || !damageExtension->present) {
    std::fprintf(stderr, "first-paint: the X server has no damage extension\n");
    return 2;
  }
  std::free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const std::uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  // Every atom the close needs, asked for now and not in the middle of timing.
  Atom(c, "WM_PROTOCOLS");
  Atom(c, "WM_DELETE_WINDOW");

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::perror("first-paint: exec");
    _exit(127);
  }

  std::map<xcb_window_t, bool> mapped;  // the top-level windows seen so far
  double mappedAt = -1, paintedAt = -1;
  xcb_window_t painted = XCB_WINDOW_NONE;
  const int fd = xcb_get_file_descriptor(c);
  while (painted == XCB_WINDOW_NONE && MillisecondsSince(start) < timeout * 1000) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) break;
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        std::fprintf(stderr, "first-paint: the program ended before painting a window\n");
        return 1;
      }
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      timeval wait{0, 2000};
      select(fd + 1, &readable, nullptr, nullptr, &wait);
      continue;
    }
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
      mapped[e->window] = false;
      xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
      mapped[e->window] = true;
      if (mappedAt < 0) mappedAt = MillisecondsSince(start);
    } else if (type == XCB_UNMAP_NOTIFY) {
      mapped[reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window] = false;
    } else if (type == damageNotify) {
      const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped[e->drawable]) {
        paintedAt = MillisecondsSince(start);
        painted = e->drawable;
      }
    }
    std::free(event);
  }

  if (painted == XCB_WINDOW_NONE) {
    std::fprintf(stderr, "first-paint: no window painted within %g s\n", timeout);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
  }
  std::printf("%.2f %.2f\n", mappedAt, paintedAt);
  std::fflush(stdout);

  RequestClose(c, painted);
  const int status = Reap(child, 10);
  xcb_disconnect(c);
  if (status == -1) std::fprintf(stderr, "first-paint: the program did not close; ended it\n");
  return 0;
}
