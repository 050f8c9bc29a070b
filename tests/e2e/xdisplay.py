# SPDX-License-Identifier: MIT
"""What the end-to-end tests need of an X server, through libX11 and libXtst.

Talking to Xlib directly (rather than through xdotool, xwininfo and xwd) keeps every look and every
input inside one process, so an input is sent at a known moment and a screen read takes milliseconds,
which matters when the tests act in the middle of a roll's pauses.
"""

import ctypes
import ctypes.util

from images import Image

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class MissingLibrary(Exception):
    """libX11 or libXtst is not installed."""


class _WindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int),
        ("y", ctypes.c_int),
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("border_width", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p),
        ("root", Window),
        ("window_class", ctypes.c_int),
        ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class _Image(ctypes.Structure):
    # Only the leading fields are read; the rest of the record stays Xlib's business.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _MapNotify(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", Window),
        ("window", Window),
        ("override_redirect", ctypes.c_int),
    ]


class _Event(ctypes.Union):
    # XEvent is a union padded to 24 longs; XSendEvent copies all of it.
    _fields_ = [("client_message", _ClientMessage), ("map", _MapNotify), ("pad", ctypes.c_long * 24)]


_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

IS_UNMAPPED, IS_UNVIEWABLE, IS_VIEWABLE = 0, 1, 2
_CLIENT_MESSAGE = 33
_MAP_NOTIFY = 19
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFFFFFFFFFF)
_ANY_PROPERTY_TYPE = 0


def _load(name):
    path = ctypes.util.find_library(name)
    if path is None:
        raise MissingLibrary(f"lib{name} is not installed")
    return ctypes.CDLL(path)


def _declare(lib, name, result, *arguments):
    function = getattr(lib, name)
    function.restype = result
    function.argtypes = list(arguments)
    return function


class _Xlib:
    def __init__(self):
        x11 = _load("X11")
        xtst = _load("Xtst")
        vp, c_int, c_uint = ctypes.c_void_p, ctypes.c_int, ctypes.c_uint
        self.open_display = _declare(x11, "XOpenDisplay", vp, ctypes.c_char_p)
        self.close_display = _declare(x11, "XCloseDisplay", c_int, vp)
        self.default_root = _declare(x11, "XDefaultRootWindow", Window, vp)
        self.query_tree = _declare(
            x11, "XQueryTree", c_int, vp, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
            ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(c_uint))
        self.free = _declare(x11, "XFree", c_int, vp)
        self.get_attributes = _declare(
            x11, "XGetWindowAttributes", c_int, vp, Window, ctypes.POINTER(_WindowAttributes))
        self.translate = _declare(
            x11, "XTranslateCoordinates", c_int, vp, Window, Window, c_int, c_int,
            ctypes.POINTER(c_int), ctypes.POINTER(c_int), ctypes.POINTER(Window))
        self.intern_atom = _declare(x11, "XInternAtom", Atom, vp, ctypes.c_char_p, c_int)
        self.get_property = _declare(
            x11, "XGetWindowProperty", c_int, vp, Window, Atom, ctypes.c_long, ctypes.c_long, c_int,
            Atom, ctypes.POINTER(Atom), ctypes.POINTER(c_int), ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte)))
        self.get_image = _declare(
            x11, "XGetImage", ctypes.POINTER(_Image), vp, Window, c_int, c_int, c_uint, c_uint,
            ctypes.c_ulong, c_int)
        self.destroy_image = _declare(x11, "XDestroyImage", c_int, ctypes.POINTER(_Image))
        self.send_event = _declare(
            x11, "XSendEvent", c_int, vp, Window, c_int, ctypes.c_long, ctypes.POINTER(_Event))
        self.string_to_keysym = _declare(x11, "XStringToKeysym", ctypes.c_ulong, ctypes.c_char_p)
        self.keysym_to_keycode = _declare(x11, "XKeysymToKeycode", ctypes.c_ubyte, vp, ctypes.c_ulong)
        self.sync = _declare(x11, "XSync", c_int, vp, c_int)
        self.move_window = _declare(x11, "XMoveWindow", c_int, vp, Window, c_int, c_int)
        self.select_input = _declare(x11, "XSelectInput", c_int, vp, Window, ctypes.c_long)
        self.pending = _declare(x11, "XPending", c_int, vp)
        self.next_event = _declare(x11, "XNextEvent", c_int, vp, ctypes.POINTER(_Event))
        self.set_error_handler = _declare(x11, "XSetErrorHandler", vp, _ERROR_HANDLER)
        self.fake_motion = _declare(xtst, "XTestFakeMotionEvent", c_int, vp, c_int, c_int, c_int, ctypes.c_ulong)
        self.fake_button = _declare(xtst, "XTestFakeButtonEvent", c_int, vp, c_uint, c_int, ctypes.c_ulong)
        self.fake_key = _declare(xtst, "XTestFakeKeyEvent", c_int, vp, c_uint, c_int, ctypes.c_ulong)


_xlib = None


def load_libraries():
    global _xlib
    if _xlib is None:
        _xlib = _Xlib()
    return _xlib


def _ignore_error(_display, _event):
    # A window of the program may vanish between listing it and looking at it; that is no fault.
    return 0


_error_handler = _ERROR_HANDLER(_ignore_error)


class Display:
    """One connection to an X server."""

    def __init__(self, name):
        self._x = load_libraries()
        self._x.set_error_handler(_error_handler)
        self._display = self._x.open_display(name.encode())
        if not self._display:
            raise ConnectionError(f"cannot open display {name}")
        self.root = self._x.default_root(self._display)

    def close(self):
        if self._display:
            self._x.close_display(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _atom(self, name):
        return self._x.intern_atom(self._display, name.encode(), 0)

    # Windows.

    def top_level_windows(self):
        """The children of the root window; without a window manager these are the programs' windows."""
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not self._x.query_tree(self._display, self.root, ctypes.byref(root), ctypes.byref(parent),
                                  ctypes.byref(children), ctypes.byref(count)):
            return []
        windows = [children[i] for i in range(count.value)]
        if children:
            self._x.free(children)
        return windows

    def title(self, window):
        for name in ("_NET_WM_NAME", "WM_NAME"):
            value = self._property(window, self._atom(name))
            if value is not None:
                return value.decode("utf-8", "replace")
        return None

    def _property(self, window, atom):
        actual_type, actual_format = Atom(), ctypes.c_int()
        count, remaining = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self._x.get_property(self._display, window, atom, 0, 4096, 0, _ANY_PROPERTY_TYPE,
                                      ctypes.byref(actual_type), ctypes.byref(actual_format),
                                      ctypes.byref(count), ctypes.byref(remaining), ctypes.byref(data))
        if status != 0 or actual_type.value == 0:
            if data:
                self._x.free(data)
            return None
        value = bytes(data[: count.value * actual_format.value // 8])
        self._x.free(data)
        return value

    def process_id(self, window):
        """The _NET_WM_PID that the window's program set on it, or None."""
        actual_type, actual_format = Atom(), ctypes.c_int()
        count, remaining = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ubyte)()
        status = self._x.get_property(self._display, window, self._atom("_NET_WM_PID"), 0, 1, 0,
                                      _ANY_PROPERTY_TYPE, ctypes.byref(actual_type), ctypes.byref(actual_format),
                                      ctypes.byref(count), ctypes.byref(remaining), ctypes.byref(data))
        if status != 0 or not data:
            return None
        # Xlib hands 32-bit items over as longs.
        value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if count.value and actual_format.value == 32 else None
        self._x.free(data)
        return value

    def map_state(self, window):
        attributes = _WindowAttributes()
        if not self._x.get_attributes(self._display, window, ctypes.byref(attributes)):
            return None
        return attributes.map_state

    def is_viewable(self, window):
        return self.map_state(window) == IS_VIEWABLE

    def geometry(self, window):
        """(x, y, width, height) of the window's area on the screen, or None once it is gone."""
        attributes = _WindowAttributes()
        if not self._x.get_attributes(self._display, window, ctypes.byref(attributes)):
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        if not self._x.translate(self._display, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                 ctypes.byref(child)):
            return None
        return (x.value, y.value, attributes.width, attributes.height)

    def viewable_windows(self):
        return [window for window in self.top_level_windows() if self.is_viewable(window)]

    def windows_titled(self, title):
        return [window for window in self.top_level_windows() if self.title(window) == title]

    def request_close(self, window):
        """Asks the window to close the way a window manager does for its close box."""
        event = _Event()
        message = event.client_message
        message.type = _CLIENT_MESSAGE
        message.window = window
        message.message_type = self._atom("WM_PROTOCOLS")
        message.format = 32
        message.data[0] = self._atom("WM_DELETE_WINDOW")
        message.data[1] = 0  # CurrentTime
        self._x.send_event(self._display, window, 0, 0, ctypes.byref(event))
        self._x.sync(self._display, 0)

    def move(self, window, x, y):
        """Moves a top-level window as a window manager does when the user drags it."""
        self._x.move_window(self._display, window, x, y)
        self._x.sync(self._display, 0)

    # The screen.

    def capture_raw(self, x, y, width, height, window=None):
        """The screen's own bytes for a rectangle of the root window (or of `window`): four a
        pixel, B, G, R and one unused, rows `width` * 4 bytes apart. Quick, for polling."""
        drawable = self.root if window is None else window
        image = self._x.get_image(self._display, drawable, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError(f"cannot read the screen at {x},{y} {width}x{height}")
        try:
            record = image.contents
            if record.bits_per_pixel != 32 or record.byte_order != 0 or record.bytes_per_line != width * 4:
                raise RuntimeError("expected a 32-bit little-endian screen (Xvfb -screen 0 WxHx24)")
            return ctypes.string_at(record.data, width * 4 * height)
        finally:
            self._x.destroy_image(image)

    def capture(self, x, y, width, height, window=None):
        """The pixels of a rectangle of the root window (or of `window`), as RGB."""
        raw = self.capture_raw(x, y, width, height, window)
        stride = width * 4
        rows = []
        for row in range(height):
            line = raw[row * stride: row * stride + width * 4]
            # Each pixel is B, G, R, unused.
            rgb = bytearray(width * 3)
            rgb[0::3] = line[2::4]
            rgb[1::3] = line[1::4]
            rgb[2::3] = line[0::4]
            rows.append(bytes(rgb))
        return Image(width, height, b"".join(rows))

    # Input, as if from the mouse and keyboard.

    def move_pointer(self, x, y):
        self._x.fake_motion(self._display, -1, x, y, 0)
        self._x.sync(self._display, 0)

    def click(self, x, y, button=1):
        self._x.fake_motion(self._display, -1, x, y, 0)
        self._x.fake_button(self._display, button, 1, 0)
        self._x.fake_button(self._display, button, 0, 0)
        self._x.sync(self._display, 0)

    def key(self, name):
        self.key_chord([name])

    def key_chord(self, names):
        """Presses the keys in order and lets go of them in reverse, as for Alt+F4."""
        keycodes = []
        for name in names:
            keysym = self._x.string_to_keysym(name.encode())
            keycode = self._x.keysym_to_keycode(self._display, keysym)
            if keycode == 0:
                raise ValueError(f"no key for {name}")
            keycodes.append(keycode)
        for keycode in keycodes:
            self._x.fake_key(self._display, keycode, 1, 0)
        for keycode in reversed(keycodes):
            self._x.fake_key(self._display, keycode, 0, 0)
        self._x.sync(self._display, 0)


class MapWatcher:
    """Notes, on a connection of its own, every top-level window the server maps, in the order it
    maps them: which of two windows a program showed first, however close together."""

    def __init__(self, name):
        self._display = Display(name)
        x = self._display._x
        x.select_input(self._display._display, self._display.root, _SUBSTRUCTURE_NOTIFY_MASK)
        x.sync(self._display._display, 0)
        self._mapped = []

    def close(self):
        self._display.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def mapped(self):
        """Every window mapped since the watch began, oldest first."""
        x, display = self._display._x, self._display._display
        x.sync(display, 0)
        event = _Event()
        while x.pending(display):
            x.next_event(display, ctypes.byref(event))
            if event.map.type == _MAP_NOTIFY:
                self._mapped.append(event.map.window)
        return list(self._mapped)
