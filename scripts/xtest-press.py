#!/usr/bin/env python3
# Plays the own seat of a poker table in a client window the way a hurried
# player does, through the real window system, and reports every press.
#
# The client runs with QEL_PRESS_LOG=1: its log then says when each turn
# comes (and whose), when a bet or a continue goes out and when the result
# comes, each with the monotonic clock in milliseconds, the clock this
# script reads too. So no own turn goes unseen, whatever the pixels do. On
# an own turn the script watches a thin strip at the window's bottom edge
# where the action row rises (and the bet button's resting place, where one
# long frame may bring the row at once); 20 to 40 ms after the row's first
# pixels show it presses the left button (XTest) where the bet button will
# rest and lets go a few to a hundred milliseconds later. A press is lost
# when no bet went out before the back end's clock acted for the seat; the
# back end's "timed out" lines are counted per turn as well.
#
# Between hands it presses the result box's continue button once, 20 to 40
# ms after the box's first pixels show or up to a second later, and counts
# the press lost when no continue was asked for. With --clock-folds N the
# first N hands are left to the back end's clock (no press on the own
# turns), which checks or folds for the seat; --shots DIR keeps a picture of
# the table a few seconds after each such fold.
#
# Only the standard library and libX11 / libXtst through ctypes.
#
#   xtest-press.py --window ID --client-log FILE --server-log FILE --turns N
#                  --strip X0,X1,Y --rest X,Y --title X,Y --cont X,Y
#                  [--clock-folds N] [--shots DIR] [--timeout S] [--seed N]
#
# Positions are window pixels (origin top left). --strip: the columns and the
# row of pixels the rising row crosses first; --rest: the bet button's
# centre once the row rests; --title: a pixel of the result box's golden
# title; --cont: the result box's continue button. The report is one line
# per press and a summary; the exit status is 1 when a press was lost, 2
# when the time ran out first.
import argparse
import ctypes
import os
import random
import re
import subprocess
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
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def now_ms():
    return time.monotonic() * 1000.0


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


class LogTail:
    """The lines a growing log file gains, read as they come."""

    def __init__(self, path, from_start=False):
        self.path = path
        self.file = open(path, "r", errors="replace")
        if not from_start:
            self.file.seek(0, os.SEEK_END)
        self.partial = ""

    def lines(self):
        out = []
        while True:
            chunk = self.file.readline()
            if not chunk:
                break
            self.partial += chunk
            if self.partial.endswith("\n"):
                out.append(self.partial.rstrip("\n"))
                self.partial = ""
        return out


PRESS_LINE = re.compile(r"^press ([0-9.]+) (.*)$")
TURN = re.compile(r"^\S+ turn seat (\d+) own (\d+)$")
ACTION = re.compile(r"^\S+ action seat (\d+) code (\d+)$")
TIMED_OUT = re.compile(r"seat (\d+) timed out in hand (\d+)")


class Client:
    """The client's press log as events: (ms, text)."""

    def __init__(self, path):
        self.tail = LogTail(path, from_start=True)
        self.events = []

    def poll(self):
        for line in self.tail.lines():
            m = PRESS_LINE.match(line)
            if m:
                self.events.append((float(m.group(1)), m.group(2)))

    def take(self):
        self.poll()
        out, self.events = self.events, []
        return out


def pair(text):
    a, b = text.split(",")
    return int(a), int(b)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window", type=lambda s: int(s, 0), required=True)
    parser.add_argument("--client-log", required=True)
    parser.add_argument("--server-log", required=True)
    parser.add_argument("--turns", type=int, default=30)
    parser.add_argument("--clock-folds", type=int, default=0)
    parser.add_argument("--strip", required=True)
    parser.add_argument("--rest", type=pair, required=True)
    parser.add_argument("--title", type=pair, required=True)
    parser.add_argument("--cont", type=pair, required=True)
    parser.add_argument("--shots", default=None)
    parser.add_argument("--timeout", type=float, default=1500.0)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    x0, x1, sy = (int(v) for v in args.strip.split(","))
    rng = random.Random(args.seed)
    screen = Screen(args.window)
    client = Client(args.client_log)
    server = LogTail(args.server_log, from_start=True)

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

    shooting = []

    def shot(name):
        # In the background: a picture takes a while on a busy machine, and
        # a press must not wait for it.
        if not args.shots:
            return
        os.makedirs(args.shots, exist_ok=True)
        here = os.path.dirname(os.path.abspath(__file__))
        xwd = subprocess.Popen(["xwd", "-root", "-silent"], stdout=subprocess.PIPE)
        shooting.append(subprocess.Popen([os.path.join(here, "xwd-to-png"), os.path.join(args.shots, name + ".png")],
                                         stdin=xwd.stdout))
        xwd.stdout.close()
        shooting.append(xwd)

    timeouts = []  # (ms seen, seat, hand)

    def poll_server():
        for line in server.lines():
            m = TIMED_OUT.search(line)
            if m:
                timeouts.append((now_ms(), int(m.group(1)), int(m.group(2))))

    def wait_events(pred, seconds):
        """Client events until one matches pred (returned) or the time is up (None)."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            poll_server()
            for ms, text in client.take():
                pending.append((ms, text))
            while pending:
                ev = pending.pop(0)
                seen.append(ev)
                if pred(ev):
                    return ev
            time.sleep(0.002)
        return None

    pending = []
    seen = []

    # The references: the bottom edge and the resting place without the row.
    screen.move(*args.rest)
    edge = strip(sy)
    resting = strip(args.rest[1])

    deadline = time.monotonic() + args.timeout
    turns = lost = in_window = late_rows = 0
    continues = lost_continues = 0
    # Whether this hand's own turns go to the back end's clock.
    left_to_clock = args.clock_folds > 0
    clock_hands = 1 if left_to_clock else 0
    clock_folded = False
    clock_folded_hands = 0
    hands = 0
    # Pictures of the table a while after a fold by the clock and during
    # that hand's showdown: (when, name).
    shots_due = []
    while turns < args.turns and time.monotonic() < deadline:
        ev = wait_events(lambda e: TURN.match(e[1]) or e[1].endswith(" result") or e[1].endswith(" showdown")
                         or " win seat " in e[1], 0.05)
        for due in [d for d in shots_due if time.monotonic() >= d[0]]:
            shots_due.remove(due)
            if not result_up():
                shot(due[1])
        if ev is not None and (ev[1].endswith(" showdown") or " win seat " in ev[1]):
            if clock_folded:
                shots_due.append((time.monotonic() + 0.5, "clock-fold-%d-showdown" % clock_folded_hands))
            continue
        if ev is None:
            # The log says when a result comes (from the start of the log,
            # so one that came before this script is seen too): a golden
            # pixel alone may be a card or a mark on the table.
            continue
        ms, text = ev
        if text.endswith(" result"):
            # The box shows after its log line, once a frame draws it.
            start = time.monotonic()
            while not result_up() and time.monotonic() - start < 10.0:
                time.sleep(0.001)
            if not result_up():
                print("result: the box did not show", flush=True)
                continue
            first = now_ms()
            late = rng.random() < 0.4
            delay = rng.uniform(0.3, 1.0) if late else rng.uniform(0.020, 0.040)
            time.sleep(max(0.0, first / 1000.0 + delay - time.monotonic()))
            screen.move(*args.cont)
            pressed = now_ms()
            screen.button(True)
            time.sleep(rng.uniform(0.01, 0.1))
            screen.button(False)
            continues += 1
            went = wait_events(lambda e: " continue, connected " in e[1] and e[0] >= pressed - 5, 3.0)
            if went and went[1].endswith(" 0"):
                print("continue %d: the connection was down; it reconnects" % (continues + 1), flush=True)
            box_gone = False
            end = time.monotonic() + 5.0
            while went and time.monotonic() < end and not box_gone:
                box_gone = not result_up()
                time.sleep(0.005)
            folded = " after a fold by the clock" if left_to_clock and clock_folded else ""
            print("continue %d%s: pressed %.0f ms after the box showed: %s" % (
                continues, folded, pressed - first,
                ("sent, the box went" if box_gone else "sent, but the box STAYED") if went
                else "LOST (no continue went out)"), flush=True)
            if went and not box_gone:
                lost_continues += 1
            if not went:
                lost_continues += 1
                # A second press, so that the run goes on.
                time.sleep(0.5)
                screen.button(True)
                time.sleep(0.05)
                screen.button(False)
                wait_events(lambda e: " continue, connected " in e[1], 3.0)
            hands += 1
            left_to_clock = clock_hands < args.clock_folds
            if left_to_clock:
                clock_hands += 1
            clock_folded = False
            screen.move(*args.rest)
            time.sleep(0.5)
            edge = strip(sy)
            resting = strip(args.rest[1])
            continue
        m = TURN.match(text)
        seat, own = int(m.group(1)), int(m.group(2))
        if seat != own:
            continue
        turn_ms = ms

        def own_action(e):
            m = ACTION.match(e[1])
            return m and int(m.group(1)) == own

        # A turn read late (it came before this script looked) may be over.
        client.poll()
        pending.extend(client.take())
        if any(own_action(e) and e[0] >= turn_ms for e in pending):
            print("a turn at %.0f ms was over before this script read it; not pressed" % turn_ms, flush=True)
            continue
        if left_to_clock:
            # The back end's clock acts for the seat.
            act = wait_events(lambda e: (ACTION.match(e[1]) and int(ACTION.match(e[1]).group(1)) == own), 25.0)
            code = int(ACTION.match(act[1]).group(2)) if act else -1
            print("clock turn (hand %d): the clock %s" % (
                hands + 1, {0: "folded", 1: "checked"}.get(code, "acted with code %d" % code)), flush=True)
            if code == 0:
                clock_folded = True
                clock_folded_hands += 1
                # The table's own continue shows 2 or 3 s after a fold.
                shots_due.append((time.monotonic() + 3.5, "clock-fold-%d" % clock_folded_hands))
            time.sleep(0.5)
            edge = strip(sy)
            resting = strip(args.rest[1])
            continue
        # The row's first pixels, at the edge or (after one long frame) at
        # rest. A turn read late (the first one, when it came before this
        # script looked) may have its row up already: that is pressed at once.
        first = None
        at_rest = False
        late = now_ms() - turn_ms > 1000
        already = changed(strip(sy), edge) >= 3 or changed(strip(args.rest[1]), resting) >= 3
        end = time.monotonic() + (0.0 if late else 2.0)
        while time.monotonic() < end:
            if changed(strip(sy), edge) >= 3:
                first = now_ms()
                break
            if changed(strip(args.rest[1]), resting) >= 3:
                first = now_ms()
                at_rest = True
                break
            time.sleep(0.0005)
        if late:
            first = now_ms()
            note = " (its turn read %.0f ms late)" % (first - turn_ms)
        elif first is None:
            first = now_ms()
            note = " (the row never showed in 2 s)"
        elif already:
            note = " (the row showed before its turn was read)"
        elif at_rest:
            note = " (first seen at rest)"
        else:
            note = ""
        delay = rng.uniform(0.020, 0.040)
        hold = rng.choice([rng.uniform(0.002, 0.015), rng.uniform(0.015, 0.100)])
        time.sleep(max(0.0, first / 1000.0 + delay - time.monotonic()))
        screen.move(*args.rest)
        pressed = now_ms()
        screen.button(True)
        time.sleep(hold)
        screen.button(False)
        turns += 1
        in_window += 1 if 20 <= pressed - first <= 40 and not note else 0
        # The answer: a bet sent after the press, or else the own action the
        # back end's clock made (a starved client may take seconds either way).
        first_word = wait_events(lambda e: (" bet sent " in e[1] and e[0] >= pressed - 5) or own_action(e), 30.0)
        bet = first_word if first_word and " bet sent " in first_word[1] else None
        if bet is not None:
            wait_events(own_action, 30.0)
        time.sleep(0.2)
        poll_server()
        timed_out = [t for t in timeouts if t[1] == own and t[0] >= turn_ms]
        timeouts[:] = [t for t in timeouts if t not in timed_out]
        ok = bet is not None and not timed_out
        if not ok and note.startswith(" (the row never showed"):
            # Pressed blind, where nothing was: the row came late, which is
            # reported, but no press on a shown button was lost.
            late_rows += 1
        elif not ok:
            lost += 1
        print("turn %d: turn read %.0f ms, row showed %.0f ms, pressed %.0f ms after the row showed%s, held %.0f "
              "ms; bet %s; back end %s: %s" % (
                  turns, turn_ms, first, pressed - first, note, hold * 1000,
                  ("sent %.0f ms after the press" % (bet[0] - pressed)) if bet else "NOT sent",
                  "timed out" if timed_out else "no time-out",
                  "answered" if ok else "ROW LATE" if note.startswith(" (the row never showed") else "LOST"),
              flush=True)
        # The row leaves through the bottom edge; then the references anew.
        time.sleep(0.6)
        edge = strip(sy)
        resting = strip(args.rest[1])
    for p in shooting:
        p.wait()
    print("%d turns pressed (%d of them 20-40 ms after the row showed), %d lost, %d whose row did not show in 2 s; "
          "%d continue presses, %d lost; %d hands left to the clock, %d folded by it" % (
              turns, in_window, lost, late_rows, continues, lost_continues, clock_hands, clock_folded_hands),
          flush=True)
    if turns < args.turns:
        print("xtest-press: only %d of %d turns came before the time ran out" % (turns, args.turns), flush=True)
        return 2
    return 1 if lost or lost_continues else 0


if __name__ == "__main__":
    sys.exit(main())
