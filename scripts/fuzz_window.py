#!/usr/bin/env python3
"""Random use of the real window under a virtual X server.

Starts the program on DISPLAY, then sends random events through xdotool
(clicks with every button on every part of the window, keys, mnemonics,
clipboard keys, typed numbers and words) and random clipboard and primary
selection contents through xclip (numbers, blocks of cells, large blocks,
nothing, a picture). Every few events it asks the window for a sign of
life (_NET_WM_PING, answered by the window's event loop) and records how
long the answer took. The program is restarted when the user closed it.

Prints the number of events, the number of restarts, every crash (exit by
signal or sanitizer report) and the longest answer time; exits 1 when the
program crashed or an answer took longer than the freeze limit.
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol

TITLE = "Titrelle Regression/Fitting Calculation Program - v 0.1"
FREEZE_LIMIT = 2.0

KEYS = ["Return", "Tab", "shift+Tab", "Escape", "Up", "Down", "Left", "Right", "Home", "End", "BackSpace",
        "Delete", "space", "ctrl+v", "shift+Insert", "ctrl+c", "ctrl+n", "ctrl+y", "ctrl+a", "ctrl+z",
        "alt+r", "alt+c", "alt+p", "alt+l", "alt+z", "alt+m", "alt+x", "alt+y", "alt+b", "alt+g", "alt+t",
        "alt+h", "alt+e", "y", "n", "F1", "Menu"]
WORDS = ["0", "1", "2.5", "0.05", "-3", "1e-300", "1e309", "1,5", "abc", "nan", "inf", "1.2.3", "  7 ",
         "123456789012345678901234567890", "0x10", "1e", "中文"]


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20, **kw)


def set_selection(rng, selection, picture):
    kind = rng.randrange(6)
    if kind == 0:
        data, target = b"", "text/plain"
    elif kind == 1:
        data, target = str(round(rng.uniform(-5, 50), 3)).encode(), "text/plain"
    elif kind == 2:
        lines = [f"{rng.choice([0, 0.5, 1, 2.5, 5, 10, 25, 50])}\t{rng.uniform(0, 3):.3f}" for _ in range(rng.randrange(2, 30))]
        data, target = ("\n".join(lines) + "\n").encode(), "text/plain"
    elif kind == 3:
        lines = [f"{i % 40}\t{0.1 + 0.01 * (i % 150):.3f}" for i in range(rng.choice([500, 2000, 5000]))]
        data, target = ("\r\n".join(lines)).encode(), "text/plain"
    elif kind == 4:
        data, target = " ".join(rng.choice(WORDS) for _ in range(rng.randrange(1, 8))).encode(), "text/plain"
    else:
        with open(picture, "rb") as f:
            data, target = f.read(), "image/png"
    # xclip serves the selection until another owner takes it.
    subprocess.Popen(["xclip", "-selection", selection, "-t", target, "-i"], stdin=subprocess.PIPE,
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).communicate(data, timeout=20)


class Pinger:
    """Sends _NET_WM_PING to the window and waits for the event loop's answer."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)
        self.protocols = self.d.intern_atom("WM_PROTOCOLS")
        self.ping = self.d.intern_atom("_NET_WM_PING")
        self.stamp = 1

    def __call__(self, window_id, timeout):
        self.stamp += 1
        window = self.d.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(window=window, client_type=self.protocols,
                                             data=(32, [self.ping, self.stamp, window_id, 0, 0]))
        window.send_event(event, event_mask=0)
        self.d.flush()
        start = time.monotonic()
        while time.monotonic() - start < timeout:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.ClientMessage and e.client_type == self.protocols and \
                        e.data[1][0] == self.ping and e.data[1][1] == self.stamp:
                    return time.monotonic() - start
            time.sleep(0.002)
        return None


def find_window(timeout=30):
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLE + "$"],
                           capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.1)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--events", type=int, default=6000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--ping-every", type=int, default=10)
    ap.add_argument("--log", default="fuzz-window.log")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    picture = os.path.join(tempfile.mkdtemp(), "picture.png")
    subprocess.run(["convert", "-size", "16x16", "xc:blue", picture], check=False)
    if not os.path.exists(picture):
        # A 1x1 PNG when ImageMagick is not there.
        import base64
        with open(picture, "wb") as f:
            f.write(base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNgYPgPAAEDAQAIicLsAAAAAElFTkSuQmCC"))

    pinger = Pinger()
    log = open(args.log, "w", buffering=1)
    crashes, restarts, longest, freezes = [], 0, 0.0, []
    proc, win = None, None
    events = 0
    while events < args.events:
        if proc is None or proc.poll() is not None:
            if proc is not None:
                code = proc.returncode
                text = open(log.name + ".stderr", errors="replace").read() if os.path.exists(log.name + ".stderr") else ""
                if code < 0 or "ERROR: AddressSanitizer" in text or "runtime error" in text:
                    crashes.append((events, code))
                    print(f"crash after event {events}: exit {code}", file=sys.stderr)
                    with open(f"{log.name}.crash{len(crashes)}", "w") as kept:
                        kept.write(text)
                restarts += 1
            err = open(log.name + ".stderr", "w")
            proc = subprocess.Popen([args.program], stdout=subprocess.DEVNULL, stderr=err)
            win = find_window()
            if win is None:
                print("the window did not appear", file=sys.stderr)
                return 2
            geo = subprocess.run(["xdotool", "getwindowgeometry", str(win)], capture_output=True, text=True).stdout
            print(f"started window {win}: {geo.strip()}", file=log)
        kind = rng.random()
        try:
            if kind < 0.45:
                x, y = rng.randrange(0, 627), rng.randrange(0, 425)
                button = rng.choices([1, 2, 3], weights=[6, 3, 1])[0]
                repeat = 2 if rng.random() < 0.1 else 1
                run(["xdotool", "mousemove", "--window", str(win), str(x), str(y), "click", "--repeat", str(repeat),
                     str(button)])
                desc = f"click {button}x{repeat} at {x},{y}"
            elif kind < 0.75:
                key = rng.choice(KEYS)
                run(["xdotool", "key", key])
                desc = f"key {key}"
            elif kind < 0.88:
                text = rng.choice(WORDS) if rng.random() < 0.5 else f"{rng.uniform(0, 50):.3f}"
                run(["xdotool", "type", "--delay", "1", text])
                desc = f"type {text!r}"
            else:
                selection = rng.choice(["clipboard", "primary"])
                set_selection(rng, selection, picture)
                desc = f"set {selection}"
        except subprocess.TimeoutExpired:
            desc = "tool timed out"
        events += 1
        print(f"{events} {desc}", file=log)
        if events % args.ping_every == 0 and proc.poll() is None:
            answer = pinger(win, 30.0)
            if answer is None:
                if proc.poll() is None:
                    freezes.append((events, None))
                    print(f"no answer within 30 s after event {events}", file=sys.stderr)
            else:
                longest = max(longest, answer)
                if answer > FREEZE_LIMIT:
                    freezes.append((events, answer))
                    print(f"answer took {answer:.2f} s after event {events}", file=sys.stderr)
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
        proc.wait()
    print(f"events: {events}, restarts after the user closed the window: {restarts}, crashes: {len(crashes)}, "
          f"answers over {FREEZE_LIMIT} s: {len(freezes)}, longest answer: {longest:.3f} s")
    return 1 if crashes or freezes else 0


if __name__ == "__main__":
    sys.exit(main())
