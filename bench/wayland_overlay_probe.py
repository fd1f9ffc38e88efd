#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs inside the desktop of bench/wayland-overlay.sh (see there).

Starts "capturo -tray", then RUNS times: starts "capturo --capture-area" and polls one output
pixel near the bottom left corner (where the centred main window never is) until it shows the
overlay's dimmed picture, then presses Escape and waits for the desktop to come back. A poll is
a one-pixel grim; its own median time is printed, since a figure is late by up to one poll.
The resident memory (VmRSS) is read once the warm-up has run and after the last capture.

The resident runs with the logging rule capturo.capture.timing.debug=true: its marks of each
capture's steps (monotonic milliseconds, the clock time.monotonic() reads too) give the median
time from the request to each step.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

SCRIPTS = os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "scripts")
TIMEOUT_S = 30
PROBE = "20,2140 1x1"


def pixel():
    ppm = subprocess.run(["grim", "-g", PROBE, "-t", "ppm", "-"], check=True,
                         capture_output=True).stdout
    return tuple(ppm[-3:])


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT_S
    while time.monotonic() < deadline:
        if condition(pixel()):
            return
    raise SystemExit(f"wayland_overlay_probe: {what} did not happen within {TIMEOUT_S} s")


def rss(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


MARK = re.compile(r"capture timing: (.+) ([0-9.]+)$")


def step_offsets(log_path, starts):
    """For each run, the ms from its start to the first of each step the resident marked."""
    marks = []
    with open(log_path, errors="replace") as log:
        for line in log:
            found = MARK.search(line.strip())
            if found:
                marks.append((found.group(1), float(found.group(2))))
    offsets = {}
    order = []
    for index, start in enumerate(starts):
        end = starts[index + 1] if index + 1 < len(starts) else float("inf")
        seen = set()
        for step, at in marks:
            if start <= at < end and step not in seen:
                seen.add(step)
                offsets.setdefault(step, []).append(at - start)
                if step not in order:
                    order.append(step)
    return [(step, offsets[step]) for step in order]


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 10
    program = os.environ["CAPTURO"]
    home = tempfile.mkdtemp()
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    log_path = os.path.join(home, "resident.log")
    desktop = pixel()
    dimmed = tuple(value // 2 for value in desktop)
    polls = []
    for _ in range(20):
        start = time.monotonic()
        pixel()
        polls.append((time.monotonic() - start) * 1000)

    log = open(log_path, "w")
    resident = subprocess.Popen([program, "-tray"], stdout=subprocess.DEVNULL, stderr=log,
                                env=dict(environment, QT_LOGGING_RULES="capturo.capture.timing.debug=true"))
    try:
        time.sleep(3)  # the channel listens and the warm-up after start has run
        idle = rss(resident.pid)
        times = []
        starts = []
        for _ in range(runs):
            start = time.monotonic()
            starts.append(start * 1000)
            request = subprocess.Popen([program, "--capture-area"], env=environment,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for(lambda value: all(abs(a - b) <= 1 for a, b in zip(value, dimmed)), "the overlay")
            times.append((time.monotonic() - start) * 1000)
            subprocess.run([os.path.join(SCRIPTS, "wayland-keys"), "Escape"], check=True)
            wait_for(lambda value: value == desktop, "the desktop's return")
            request.wait(TIMEOUT_S)
            time.sleep(0.3)  # the program settles back to idle
        after = rss(resident.pid)
    finally:
        resident.terminate()
        resident.wait(TIMEOUT_S)
        log.close()
    for step, offsets in step_offsets(log_path, starts):
        print(f"  {step}: median {statistics.median(offsets):.0f} ms after the request was started "
              f"(min {min(offsets):.0f}, max {max(offsets):.0f}, {len(offsets)} runs)")
    print(f"one-pixel poll: median {statistics.median(polls):.1f} ms")
    print(f"resident: {runs} runs, median {statistics.median(times):.0f} ms, "
          f"min {min(times):.0f} ms, max {max(times):.0f} ms")
    print(f"VmRSS: idle {idle:.0f} MB, after the captures {after:.0f} MB")


if __name__ == "__main__":
    main()
