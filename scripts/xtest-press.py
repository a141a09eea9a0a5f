#!/usr/bin/env python3
# Plays the own seat of a poker table in a client window the way a hurried
# player does, through the real window system: it watches a thin strip at the
# window's bottom edge where the action row rises, and once the row's first
# pixels show (or the row shows at its place, when one long frame brought it
# there) it presses the left button (XTest) where the row's bet button
# will rest, 20 to 40 ms later, and lets go a few to a hundred milliseconds
# after that. A press counts as lost when the row is still up a few seconds
# later (the bet never left: the back end's clock will fold or check for the
# seat). Between hands it presses the result box's continue button, and
# counts a press there as lost when the box is still up afterwards.
#
# Only the standard library and libX11 / libXtst through ctypes.
#
#   xtest-press.py --window ID --turns N --strip X0,X1,Y --rest X,Y
#                  --title X,Y --cont X,Y [--timeout S] [--seed N]
#
# Positions are window pixels (origin top left). --strip: the columns and the
# row of pixels the rising row crosses first; --rest: the bet button's
# centre once the row rests (the same columns are watched there to see the
# row go); --title: a pixel of the result box's golden title; --cont: the
# result box's continue button. Start it at the table before the first
# deal: what the strips show then is taken as the table without the row.
# The report is one line per press and a summary; the exit status is 1 when
# a press was lost.
import argparse
import ctypes
import random
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class Screen:
    def __init__(self, window):
        self.dpy = x11.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("xtest-press: no X display")
        self.window = window
        root = x11.XDefaultRootWindow(self.dpy)
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(self.dpy, window, root, 0, 0, ctypes.byref(rx), ctypes.byref(ry),
                                  ctypes.byref(child))
        self.origin = (rx.value, ry.value)

    def grab(self, x, y, w, h):
        """The pixels of a window rectangle as bytes (None when the window is gone)."""
        image = x11.XGetImage(self.dpy, self.window, x, y, w, h, ALL_PLANES, ZPIXMAP)
        if not image:
            return None
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        x11.XFree(im.data)
        x11.XFree(image)
        return data

    def pixel(self, x, y):
        data = self.grab(x, y, 1, 1)
        return None if data is None else tuple(data[:3])

    def move(self, x, y):
        xtst.XTestFakeMotionEvent(self.dpy, -1, self.origin[0] + x, self.origin[1] + y, 0)
        x11.XFlush(self.dpy)

    def button(self, down):
        xtst.XTestFakeButtonEvent(self.dpy, 1, 1 if down else 0, 0)
        x11.XFlush(self.dpy)

    def click(self, x, y, hold):
        self.move(x, y)
        self.button(True)
        time.sleep(hold)
        self.button(False)


def pair(text):
    a, b = text.split(",")
    return int(a), int(b)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window", type=lambda s: int(s, 0), required=True)
    parser.add_argument("--turns", type=int, default=30)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--rest", type=pair, required=True)
    parser.add_argument("--title", type=pair, required=True)
    parser.add_argument("--cont", type=pair, required=True)
    parser.add_argument("--timeout", type=float, default=1200.0)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    x0, x1, sy = (int(v) for v in args.strip.split(","))
    rng = random.Random(args.seed)
    screen = Screen(args.window)

    def strip(y):
        return screen.grab(x0, y, x1 - x0, 1)

    def changed(a, b):
        # Pixels that differ clearly (the row, not a hover's shade).
        if a is None or b is None:
            return 0
        n = 0
        for i in range(0, len(a), 4):
            if abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2]) > 60:
                n += 1
        return n

    def result_up():
        # The result box's golden title.
        p = screen.pixel(*args.title)
        return p is not None and p[2] > 150 and p[1] > 130 and p[0] < 110

    def row_at_rest_gone(background, seconds):
        """Seconds until the row leaves the bet button's resting place (None: it stayed)."""
        start = time.monotonic()
        while time.monotonic() - start < seconds:
            if changed(strip(args.rest[1]), background) < 3:
                return time.monotonic() - start
            time.sleep(0.01)
        return None

    # The row rises through the window's bottom edge (it rests above it):
    # the edge as it is without the row is the reference.
    screen.move(*args.rest)
    edge = strip(sy)
    resting = strip(args.rest[1])
    deadline = time.monotonic() + args.timeout
    turns = lost = 0
    continues = lost_continues = 0
    while turns < args.turns and time.monotonic() < deadline:
        if result_up():
            time.sleep(rng.uniform(0.3, 1.0))
            screen.click(*args.cont, hold=rng.uniform(0.03, 0.1))
            continues += 1
            gone = False
            end = time.monotonic() + 2.0
            while time.monotonic() < end:
                if not result_up():
                    gone = True
                    break
                time.sleep(0.02)
            if not gone:
                lost_continues += 1
                print("continue %d: lost (the result box stayed)" % continues, flush=True)
            screen.move(*args.rest)
            time.sleep(0.5)
            edge = strip(sy)
            resting = strip(args.rest[1])
            continue
        # A long frame may bring the row from below the window to its
        # place at once: then it first shows where it rests.
        at_rest = changed(strip(args.rest[1]), resting) >= 3
        if not at_rest and changed(strip(sy), edge) < 3:
            time.sleep(0.001)
            continue
        first = time.monotonic()
        # Where the button will rest, as it is without the row.
        background = resting
        delay = rng.uniform(0.020, 0.040)
        hold = rng.choice([rng.uniform(0.002, 0.015), rng.uniform(0.015, 0.100)])
        time.sleep(max(0.0, first + delay - time.monotonic()))
        pressed = time.monotonic()
        screen.button(True)
        time.sleep(hold)
        screen.button(False)
        turns += 1
        # An answered turn takes the row away at once (the back end's word
        # for the seat comes back in a moment); a lost one leaves it up
        # until the back end's clock acts for the seat.
        time.sleep(0.35)
        gone_after = row_at_rest_gone(background, 3.0)
        ok = gone_after is not None
        if not ok:
            lost += 1
            gone_after = row_at_rest_gone(background, 25.0)
        print("turn %d: pressed %.0f ms after the row showed%s, held %.0f ms: %s" % (
            turns, (pressed - first) * 1000, " (first seen at rest)" if at_rest else "", hold * 1000,
            "answered" if ok else "LOST"), flush=True)
        # The row leaves through the bottom edge too.
        time.sleep(0.5)
        edge = strip(sy)
        resting = strip(args.rest[1])
    print("%d turns pressed, %d lost; %d continue presses, %d lost" % (turns, lost, continues, lost_continues),
          flush=True)
    if turns < args.turns:
        print("xtest-press: only %d of %d turns came before the time ran out" % (turns, args.turns), flush=True)
        return 2
    return 1 if lost or lost_continues else 0


if __name__ == "__main__":
    sys.exit(main())
