// Looks at a window on the X server from outside, for the scripts that drive the real program:
//   windowprobe hash WINDOW X Y W H [X Y W H ...]
//     prints, for each rectangle (window coordinates, clipped to the window), a hash of its pixels;
//     equal hashes mean equal pixels, so a script can tell when a part of the window has changed.
//   windowprobe marks WINDOW X Y W H
//     prints "X Y W H", the bounding box of each group of dark pixels in the rectangle (window
//     coordinates), one a line, from the top: dark pixels at most 8 apart form one group, so
//     that the letters of a caption make one. Lines (groups at most 2 pixels wide or high) are
//     left out.
//   windowprobe ping WINDOW ROUNDS SECONDS
//     sends the program's window the window manager's ping (_NET_WM_PING) ROUNDS times, each
//     after the answer to the one before, and waits at most SECONDS for each answer; fails when
//     one does not come. Qt answers a ping as it reads it from the X server, and hands on the
//     input it read with it (keys, pointer) before it reads again: so the answer to a second
//     ping proves that the input sent before the first has been handled.
// WINDOW is an X window id, decimal or 0x hexadecimal, as xdotool and xwininfo print it.
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TRectangle {
  int X, Y, W, H;
};

// Pixels of a rectangle of the window, 0xRRGGBB each, row by row.
struct TPixels {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Rgb;
  std::uint32_t At(int x, int y) const {
    return Rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
               static_cast<std::size_t>(x)];
  }
};

struct TConnection {
  xcb_connection_t* C;
  explicit TConnection(xcb_connection_t* c) : C(c) {}
  ~TConnection() { xcb_disconnect(C); }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;
};

[[noreturn]] void Fail(const char* message) {
  std::fprintf(stderr, "windowprobe: %s\n", message);
  std::exit(1);
}

TRectangle WindowSize(xcb_connection_t* c, xcb_window_t window) {
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
  if (!geometry) Fail("no such window");
  return {0, 0, geometry->width, geometry->height};
}

// The part of r inside the window; fails if nothing is left.
TRectangle Clip(TRectangle r, const TRectangle& window) {
  const int left = std::max(r.X, 0);
  const int top = std::max(r.Y, 0);
  const int right = std::min(r.X + r.W, window.W);
  const int bottom = std::min(r.Y + r.H, window.H);
  if (right <= left || bottom <= top) Fail("rectangle outside the window");
  return {left, top, right - left, bottom - top};
}

// Reads the pixels of a 24-bit TrueColor window, 32 bits a pixel, blue in the lowest byte.
TPixels Grab(xcb_connection_t* c, xcb_window_t window, const TRectangle& r) {
  std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
      xcb_get_image_reply(
          c,
          xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<std::int16_t>(r.X),
                        static_cast<std::int16_t>(r.Y), static_cast<std::uint16_t>(r.W),
                        static_cast<std::uint16_t>(r.H), ~0u),
          nullptr),
      &std::free);
  if (!image) Fail("cannot read the window's pixels (is it mapped?)");
  const std::size_t count = static_cast<std::size_t>(r.W) * static_cast<std::size_t>(r.H);
  if (image->depth != 24 ||
      static_cast<std::size_t>(xcb_get_image_data_length(image.get())) != 4 * count) {
    Fail("only 24-bit windows with 32 bits a pixel are supported");
  }
  const std::uint8_t* data = xcb_get_image_data(image.get());
  TPixels pixels{r.W, r.H, std::vector<std::uint32_t>(count)};
  for (std::size_t n = 0; n < count; ++n) {
    std::uint32_t value;
    std::memcpy(&value, data + 4 * n, 4);
    pixels.Rgb[n] = value & 0xFFFFFFu;
  }
  return pixels;
}

// FNV-1a over the pixel values.
std::uint64_t Hash(const TPixels& pixels) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::uint32_t value : pixels.Rgb) {
    for (int shift = 0; shift < 24; shift += 8) {
      hash ^= (value >> shift) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

bool Dark(std::uint32_t rgb) {
  const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  return 299 * r + 587 * g + 114 * b < 128 * 1000;
}

int PrintMarks(const TPixels& pixels, const TRectangle& at) {
  constexpr int Reach = 8;
  std::vector<int> group(pixels.Rgb.size(), -1);
  struct TBox {
    int Left, Top, Right, Bottom;
  };
  std::vector<TBox> boxes;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < pixels.Height; ++y) {
    for (int x = 0; x < pixels.Width; ++x) {
      const auto index = [&](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(pixels.Width) +
               static_cast<std::size_t>(px);
      };
      if (!Dark(pixels.At(x, y)) || group[index(x, y)] >= 0) continue;
      const int id = static_cast<int>(boxes.size());
      boxes.push_back({x, y, x, y});
      group[index(x, y)] = id;
      stack.assign(1, {x, y});
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        TBox& box = boxes.back();
        box = {std::min(box.Left, cx), std::min(box.Top, cy), std::max(box.Right, cx),
               std::max(box.Bottom, cy)};
        for (int ny = std::max(cy - Reach, 0); ny <= std::min(cy + Reach, pixels.Height - 1);
             ++ny) {
          for (int nx = std::max(cx - Reach, 0); nx <= std::min(cx + Reach, pixels.Width - 1);
               ++nx) {
            if (Dark(pixels.At(nx, ny)) && group[index(nx, ny)] < 0) {
              group[index(nx, ny)] = id;
              stack.emplace_back(nx, ny);
            }
          }
        }
      }
    }
  }
  for (const TBox& box : boxes) {
    const int width = box.Right - box.Left + 1, height = box.Bottom - box.Top + 1;
    if (width <= 2 || height <= 2) continue;
    std::printf("%d %d %d %d\n", at.X + box.Left, at.Y + box.Top, width, height);
  }
  return 0;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  if (!reply) Fail("cannot name an atom");
  return reply->atom;
}

int Ping(xcb_connection_t* c, xcb_window_t window, int rounds, int seconds) {
  std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
  if (!tree) Fail("no such window");
  const xcb_window_t root = tree->root;
  // Qt sends its answer to the root window for the clients that watch its structure.
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
  const xcb_atom_t ping = Atom(c, "_NET_WM_PING");
  // Marks this tool's pings, so that an answer to the window manager's own is not taken for one.
  constexpr std::uint32_t Mark = 0x70696e67;
  for (int round = 1; round <= rounds; ++round) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = XCB_CURRENT_TIME;
    message.data.data32[2] = window;
    message.data.data32[3] = Mark;
    message.data.data32[4] = static_cast<std::uint32_t>(round);
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                        reinterpret_cast<const char*>(&message))),
            &std::free);
        error) {
      Fail("no such window");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (bool answered = false; !answered;) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c),
                                                                       &std::free);
      if (!event) {
        if (xcb_connection_has_error(c)) Fail("lost the X server");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) Fail("the window does not answer its ping");
        pollfd wait{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
        continue;
      }
      if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
      const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
      answered = answer->window == root && answer->type == protocols &&
                 answer->data.data32[0] == ping && answer->data.data32[2] == window &&
                 answer->data.data32[3] == Mark &&
                 answer->data.data32[4] == static_cast<std::uint32_t>(round);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool hash = argc >= 7 && (argc - 3) % 4 == 0 && std::strcmp(argv[1], "hash") == 0;
  const bool marks = argc == 7 && std::strcmp(argv[1], "marks") == 0;
  const bool ping = argc == 5 && std::strcmp(argv[1], "ping") == 0;
  if (!hash && !marks && !ping) {
    std::fprintf(stderr,
                 "usage: windowprobe hash WINDOW X Y W H [X Y W H ...]\n"
                 "       windowprobe marks WINDOW X Y W H\n"
                 "       windowprobe ping WINDOW ROUNDS SECONDS\n");
    return 2;
  }
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
  TConnection connection(xcb_connect(nullptr, nullptr));
  if (xcb_connection_has_error(connection.C)) Fail("cannot reach the X server");
  if (ping) return Ping(connection.C, window, std::atoi(argv[3]), std::atoi(argv[4]));
  const TRectangle size = WindowSize(connection.C, window);

  if (marks) {
    const TRectangle r = Clip(
        {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])}, size);
    return PrintMarks(Grab(connection.C, window, r), r);
  }
  for (int n = 3; n + 3 < argc; n += 4) {
    const TRectangle r{std::atoi(argv[n]), std::atoi(argv[n + 1]), std::atoi(argv[n + 2]),
                       std::atoi(argv[n + 3])};
    std::printf("%016llx\n",
                static_cast<unsigned long long>(Hash(Grab(connection.C, window, Clip(r, size)))));
  }
  return 0;
}
