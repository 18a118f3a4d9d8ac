// Waits for a top-level window with a given name to become viewable on the X server and prints
// the moment it did, as microseconds since the epoch (the clock of bash's EPOCHREALTIME), the
// same test as "xdotool search --onlyvisible --name": the window's map state is IsViewable.
// It listens to the server's events instead of polling, so it takes no processor time from the
// program being launched while it waits.
// Usage: mapwatch NAME [SECONDS]   (default 20 s; prints "ready" once it listens, then the time)
// Exits with 1 when no such window shows within SECONDS.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

template <typename T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
  TReply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr),
      &std::free);
  if (!reply) return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
  TReply<xcb_get_window_attributes_reply_t> reply(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
      &std::free);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

long long NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: mapwatch NAME [SECONDS]\n");
    return 2;
  }
  const std::string_view name = argv[1];
  const int seconds = argc == 3 ? std::atoi(argv[2]) : 20;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "mapwatch: cannot reach the X server\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
  const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
  xcb_flush(c);
  std::printf("ready\n");
  std::fflush(stdout);

  // The windows created on the root since then: a program's top-level window is created there
  // and keeps its name when a window manager later puts it into a frame of its own.
  std::set<xcb_window_t> created;
  const auto shown = [&] {
    for (const xcb_window_t window : created) {
      if ((Property(c, window, netName) == name || Property(c, window, XCB_ATOM_WM_NAME) == name) &&
          Viewable(c, window)) {
        return true;
      }
    }
    return false;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  pollfd connection{xcb_get_file_descriptor(c), POLLIN, 0};
  while (std::chrono::steady_clock::now() < end) {
    bool changed = false;
    // The moment the events arrived; the checks that follow take round trips of their own.
    const long long arrived = NowMicroseconds();
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const auto type = event->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (create->parent == root) {
          created.insert(create->window);
          // Its own map and property changes, also once it is in a frame.
          const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
          xcb_change_window_attributes(c, create->window, XCB_CW_EVENT_MASK, &mask);
        }
      }
      changed = changed || type == XCB_MAP_NOTIFY || type == XCB_CREATE_NOTIFY;
      std::free(event);
    }
    if (xcb_connection_has_error(c)) return 2;
    if (changed && shown()) {
      std::printf("%lld\n", arrived);
      return 0;
    }
    poll(&connection, 1, 100);
  }
  std::fprintf(stderr, "mapwatch: no viewable window \"%s\" within %d s\n", argv[1], seconds);
  return 1;
}
