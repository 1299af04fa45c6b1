#!/usr/bin/python3
"""Starts one editor on the X display in $DISPLAY, watches it and prints one JSON line of figures.

Usage: peers_probe.py [--window S] [--busy-cap S] [--keys N] [--log FILE] -- PROGRAM [ARGS...]

Figures, in seconds from the moment the program is started unless said:
  mapped      the first window of the program mapped (MapNotify seen by an X client that selected
              SubstructureNotify on the root and on each window manager frame before the start)
  ready       the main process CPU-idle: the start of the first 300 ms in which its CPU time
              (utime + stime in /proc/PID/stat) did not grow, after the first window is mapped
  pss_tree    MiB, the sum of Pss in /proc/PID/smaps_rollup over the process and all its
              descendants, --window seconds after the start
  cpu_tree    s, utime + stime of the tree in the first --window seconds, with the times of
              children that already ended (cutime + cstime of their waiting parent)
  busy        the end of the last 3 s in which the tree used 5 % of a core or more; watched until
              the tree is quiet for 3 s after the window, at most --busy-cap seconds (null past it)
  key_ms      median milliseconds from an XTest key press at the end of the text in the focused
              window to the next DAMAGE event on that window
The probe makes itself a child subreaper, so descendants whose parent ends stay in the tree, and
ends every process it started before it exits.
"""

import argparse
import ctypes
import json
import os
import random
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import damage, xtest
from Xlib.error import XError
from Xlib.protocol import event as xevent

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
TICKS = os.sysconf("SC_CLK_TCK")
MAIN_SAMPLE = 0.01
TREE_SAMPLE = 0.25
IDLE_FOR = 0.3
QUIET_SPAN = 3.0
QUIET_SHARE = 0.05


def now():
    return time.monotonic()


def read_stat(pid):
    """(ppid, utime + stime, cutime + cstime) in seconds, or None when the process is gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            text = f.read()
    except OSError:
        return None
    # The command name may hold spaces and parentheses: the fields start after the last ")".
    fields = text[text.rindex(b")") + 2:].split()
    return (int(fields[1]), (int(fields[11]) + int(fields[12])) / TICKS,
            (int(fields[13]) + int(fields[14])) / TICKS)


def read_pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup", "rb") as f:
            for line in f:
                if line.startswith(b"Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def read_comm(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


class Tree:
    """The descendants of this probe, found from the parent of each process in /proc."""

    def __init__(self):
        self.me = os.getpid()
        # Processes seen not to be ours: a process becomes ours only by starting as a child of ours.
        self.outside = set()

    def pids(self):
        parents = {}
        for name in os.listdir("/proc"):
            if not name.isdigit():
                continue
            pid = int(name)
            if pid in self.outside:
                continue
            stat = read_stat(pid)
            if stat is not None:
                parents[pid] = stat[0]
        ours = {self.me}
        changed = True
        while changed:
            changed = False
            for pid, parent in parents.items():
                if parent in ours and pid not in ours:
                    ours.add(pid)
                    changed = True
        for pid, parent in parents.items():
            # One whose parent ended before the listing may be ours, adopted by this probe since.
            if pid not in ours and (parent in parents or parent == 0):
                self.outside.add(pid)
        ours.discard(self.me)
        return sorted(ours)

    def cpu(self, pids):
        """CPU seconds of the tree: its processes and the children they (and this probe) reaped."""
        total = read_stat(self.me)[2]
        for pid in pids:
            stat = read_stat(pid)
            if stat is not None:
                total += stat[1] + stat[2]
        return total

    def stop(self, grace=3.0):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in self.pids():
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = now() + (grace if sig == signal.SIGTERM else 5.0)
            while now() < deadline:
                self.reap()
                if not self.pids():
                    return
                time.sleep(0.05)

    @staticmethod
    def reap():
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                return


class Screen:
    """The X connection: map events from the root and the frames, focus, keys and damage."""

    def __init__(self):
        self.display = xdisplay.Display()
        # Windows vanish between an event and the request about them: such errors are expected.
        self.display.set_error_handler(lambda error, request: None)
        if not self.display.has_extension("DAMAGE") or not self.display.has_extension("XTEST"):
            raise SystemExit("peers_probe: the X server lacks DAMAGE or XTEST")
        self.display.damage_query_version()
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.display.sync()
        self.maps = []  # (time, client window) in the order they became viewable
        self.damage_event = self.display.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        self.damaged = None

    def pid_of(self, window):
        try:
            prop = window.get_full_property(self.display.intern_atom("_NET_WM_PID"), X.AnyPropertyType)
        except XError:
            return None
        return prop.value[0] if prop and len(prop.value) else None

    def client_of(self, window):
        """The window itself when it is a client (it has a PID), else the client in a frame."""
        if self.pid_of(window) is not None:
            return window
        try:
            for child in window.query_tree().children:
                found = self.client_of(child)
                if found is not None:
                    return found
        except XError:
            pass
        return None

    def handle(self, event, when, pids):
        if event.type == X.CreateNotify and event.parent == self.root:
            # A new frame: its client is mapped inside it.
            try:
                event.window.change_attributes(event_mask=X.SubstructureNotifyMask)
                self.display.sync()
            except XError:
                return
            # The window manager may have mapped the client before the frame heard from us.
            self.note_map(event.window, when, pids)
        elif event.type == X.MapNotify:
            client = self.client_of(event.window)
            if event.event == self.root or event.window == client:
                # A frame (or an override-redirect window) mapped on the root, or a client mapped in
                # a frame: whichever comes last makes the window viewable.
                self.note_map(event.window, when, pids, client)
        elif event.type == self.damage_event:
            self.damaged = when

    def note_map(self, window, when, pids, client=None):
        """Notes the program's window in this frame (or this window) once it is viewable."""
        client = client or self.client_of(window)
        if client is None or self.pid_of(client) not in pids:
            return
        if all(c.id != client.id for _, c in self.maps) and self.viewable(client):
            self.maps.append((when, client))

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except XError:
            return False

    def pump(self, timeout, pids):
        """Handles the events that arrive within timeout seconds; returns at the first one."""
        if not self.display.pending_events():
            select.select([self.display], [], [], max(timeout, 0))
        while self.display.pending_events():
            event = self.display.next_event()
            self.handle(event, now(), pids)

    def focus(self, window, pids):
        """Asks the window manager to activate the window and waits until it has the focus."""
        atom = self.display.intern_atom("_NET_ACTIVE_WINDOW")
        message = xevent.ClientMessage(window=window, client_type=atom, data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()
        deadline = now() + 3
        while now() < deadline:
            if self.display.get_input_focus().focus == window:
                return True
            self.pump(0.05, pids)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.display.sync()
        return self.display.get_input_focus().focus == window

    def key(self, keysym, press):
        code = self.display.keysym_to_keycode(keysym)
        xtest.fake_input(self.display, X.KeyPress if press else X.KeyRelease, code)
        self.display.flush()

    def wait_damage(self, damage_id, timeout, pids):
        """The time of the next damage on the window, or None after timeout seconds."""
        deadline = now() + timeout
        while self.damaged is None and now() < deadline:
            self.pump(deadline - now(), pids)
        seen = self.damaged
        self.clear(damage_id, pids)
        return seen

    def clear(self, damage_id, pids):
        """Empties the damage, and handles every event the server sent before that."""
        while True:
            self.display.damage_subtract(damage_id)
            self.damaged = None
            # Events come in order with replies: after the round trip, all earlier ones are queued.
            self.display.sync()
            while self.display.pending_events():
                self.handle(self.display.next_event(), now(), pids)
            if self.damaged is None:
                return

    def settle(self, damage_id, limit, pids):
        """Waits for the window's next paint (at most limit seconds), then a second more."""
        self.wait_damage(damage_id, limit, pids)
        deadline = now() + 1.0
        while now() < deadline:
            self.pump(deadline - now(), pids)
        self.clear(damage_id, pids)

    def title(self, window):
        try:
            prop = window.get_full_property(self.display.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
            return prop.value.decode("utf-8", "replace") if prop else window.get_wm_name()
        except XError:
            return None

    def key_latencies(self, window, count, pids):
        if not self.focus(window, pids):
            return [], "the editor window did not take the focus"
        window = self.display.get_input_focus().focus
        damage_id = window.damage_create(damage.DamageReportNonEmpty)
        self.display.sync()
        control, end, letter = (XK.string_to_keysym(n) for n in ("Control_L", "End", "a"))
        self.key(control, True)
        self.key(end, True)
        self.key(end, False)
        self.key(control, False)
        # A caret that blinks paints twice a second: the window is never still for long.
        self.settle(damage_id, 10, pids)
        latencies = []
        for _ in range(count):
            # A blinking caret paints twice a second; pressing right after it has painted leaves
            # about half a second in which the next damage can only be the key's.
            self.wait_damage(damage_id, 0.6, pids)
            sent = now()
            self.key(letter, True)
            painted = self.wait_damage(damage_id, 2.0, pids)
            if painted is not None:
                latencies.append((painted - sent) * 1000)
            self.key(letter, False)
            time.sleep(random.uniform(0.05, 0.15))
        self.display.damage_destroy(damage_id)
        self.display.sync()
        return latencies, None if latencies else "no damage after any key"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window", type=float, default=30)
    parser.add_argument("--busy-cap", type=float, default=90)
    parser.add_argument("--keys", type=int, default=10)
    parser.add_argument("--log", default=os.devnull, help="where the program's output goes")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()

    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    tree = Tree()

    def on_signal(signum, _frame):
        tree.stop(grace=1.0)
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)

    screen = Screen()
    result = {"command": options.command, "window": options.window}
    try:
        run(options, tree, screen, result)
    except Exception as error:  # the figures so far, and why the rest are missing
        result["error"] = f"{type(error).__name__}: {error}"
    finally:
        tree.stop()
    print(json.dumps(result), flush=True)


def run(options, tree, screen, result):
    start = now()
    log = open(options.log, "ab")
    # The program dies with this probe even when the probe is killed outright.
    program = subprocess.Popen(options.command, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                               preexec_fn=lambda: ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGKILL))
    main_pid = program.pid
    pids = {main_pid}
    last_main_cpu, last_growth = 0.0, start
    next_tree_sample = start
    samples = []  # (seconds since start, tree CPU)
    window_end = start + options.window
    cap = start + max(options.busy_cap, options.window + QUIET_SPAN)

    while True:
        t = now()
        if program.poll() is not None:
            raise RuntimeError(f"the program ended with status {program.returncode} after {t - start:.1f} s")
        stat = read_stat(main_pid)
        if stat is not None and stat[1] > last_main_cpu:
            last_main_cpu, last_growth = stat[1], t
        if screen.maps and "mapped" not in result:
            result["mapped"] = screen.maps[0][0] - start
        if "mapped" in result and "ready" not in result:
            idle_since = max(last_growth, screen.maps[0][0])
            if t - idle_since >= IDLE_FOR:
                result["ready"] = idle_since - start
        if t >= next_tree_sample:
            tree_pids = tree.pids()
            pids = set(tree_pids) | {main_pid}
            samples.append((t - start, tree.cpu(tree_pids)))
            next_tree_sample = max(next_tree_sample + TREE_SAMPLE, t)
            if "pss_tree" not in result and t >= window_end:
                take_window_figures(tree_pids, main_pid, samples[-1][1], result)
            if "pss_tree" in result and "ready" in result:
                busy = busy_end(samples)
                if busy is not None:
                    result["busy"] = busy
                    break
                if t >= cap:
                    result["busy"] = None
                    break
        screen.pump(min(MAIN_SAMPLE, max(0, next_tree_sample - now())), pids)

    result["cap"] = cap - start
    # The first window mapped is the one typed into: the editor's main window.
    result["windows"] = [screen.title(window) for _, window in screen.maps]
    latencies, why = screen.key_latencies(screen.maps[0][1], options.keys, pids)
    result["key_samples"] = [round(v, 3) for v in latencies]
    if latencies:
        result["key_ms"] = statistics.median(latencies)
    if why:
        result["key_note"] = why


def take_window_figures(tree_pids, main_pid, cpu, result):
    pss = {pid: read_pss_kib(pid) for pid in tree_pids}
    result["pss_tree"] = sum(pss.values()) / 1024
    result["pss_main"] = pss.get(main_pid, 0) / 1024
    result["cpu_tree"] = cpu
    stat = read_stat(main_pid)
    result["cpu_main"] = stat[1] if stat else None
    # The largest descendant, which for a program with a web view is its renderer.
    others = [pid for pid in tree_pids if pid != main_pid]
    if others:
        largest = max(others, key=lambda pid: pss[pid])
        stat = read_stat(largest)
        result["largest_child"] = {"name": read_comm(largest), "pss": pss[largest] / 1024,
                                   "cpu": (stat[1] + stat[2]) if stat else None}
    result["processes"] = len(tree_pids)


def busy_end(samples):
    """When the tree went quiet for good: the start of the first quiet 3 s after the last busy
    3 s (0 when none was busy); None while the last 3 s that are over were busy."""
    quiet_cpu = QUIET_SHARE * QUIET_SPAN
    windows = []  # (start, busy) for each 3 s that is over, one starting at each sample
    j = 0
    for t, cpu in samples:
        while j < len(samples) and samples[j][0] < t + QUIET_SPAN:
            j += 1
        if j == len(samples):
            break
        windows.append((t, samples[j][1] - cpu >= quiet_cpu))
    if not windows or windows[-1][1]:
        return None
    last_busy = max((k for k, (_, busy) in enumerate(windows) if busy), default=None)
    return 0.0 if last_busy is None else windows[last_busy + 1][0]


if __name__ == "__main__":
    main()
