#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the built program from outside, as a user's machine runs it, each figure beside its
reference measured in the same run:

- start-up: from starting the program to its first window fully painted, and its peak memory
  (VmHWM), against bench_floor_window, a Qt Widgets program that shows one 640 x 480 window;
- pauses: a torpedo roll of six launches and four hits (7600 ms of pauses) pressed twice, timed by
  the sound onsets in OpenAL Soft's wave file output, against bench_floor_cues, which plays the
  same cues at absolute deadlines through the same audio output, so its error is the
  measurement's own;
- CPU: used while idle and while a roll's pauses run, per thread, against the floor window idle
  and the floor cue player.

    e2e_bench.py BIN_FOLDER [--runs N] [--before OLD_BIN_FOLDER] [--pulse SERVER]

BIN_FOLDER holds keldra, its Files folder, bench_floor_window and bench_floor_cues. With --before,
the keldra of OLD_BIN_FOLDER (another build, with the same Files) takes its turn beside them in
the start-up and CPU measures, so a change is measured against what it changed in one run. With
--pulse, keldra also starts, idles and plays its rolls through a PulseAudio server (a socket
address such as unix:/run/pulse/native); the rolls are then timed in a recording of the server's
monitor source, made with parec.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.dont_write_bytecode = True

import audio  # noqa: E402
import layout  # noqa: E402
from virtualscreen import VirtualScreen  # noqa: E402

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
# How often the start-up measure reads the window back.
POLL_SECONDS = 0.002
TORPEDO_ROLL = [("TorpLnch", 600)] * 6 + [("TorpHit", 1000)] * 4
# CPU is measured over this much of the first roll's 7.6 s of pauses.
PAUSING_SECONDS = 7
# OpenAL Soft mixes at least 64 frames at a time and starts a sound only at the start of a mix, so
# an onset is known to 64 frames. At four times the sounds' own 44.1 kHz that is 0.36 ms; with the
# nearest-sample resampler the sounds then reach the file as exact fourfold copies of their samples.
RATE_FACTOR = 4
MIX_PERIOD_FRAMES = 64


# --- Processes ---

class Launched:
    """A program started on the virtual screen with a private environment."""

    def __init__(self, screen, command, folder, extra_environment):
        environment = {key: value for key, value in os.environ.items() if not key.startswith("ALSOFT_")}
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # A journal of each start's own: never the tester's, and none an earlier start left to recover.
        environment.update(DISPLAY=screen.name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                           XDG_STATE_HOME=tempfile.mkdtemp(prefix="state-", dir=folder))
        environment.update(extra_environment)
        self.screen = screen
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=environment, cwd=folder,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def windows(self):
        display = self.screen.display
        return [window for window in display.top_level_windows()
                if display.is_viewable(window) and display.process_id(window) == self.process.pid]

    def close(self):
        """Asks the program's windows to close, as a window manager would; kills it if that fails."""
        for window in self.windows():
            self.screen.display.request_close(window)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def peak_memory_kib(self):
        return _status_field(self.process.pid, "VmHWM")

    def cpu_nanoseconds(self):
        """{thread name: time on a CPU in ns}, the main thread as "main": the scheduler's own count,
        finer than the 10 ms ticks, for figures of a few milliseconds."""
        times = {}
        pid = self.process.pid
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                    line = stat.read()
                with open(f"/proc/{pid}/task/{tid}/schedstat") as schedstat:
                    nanoseconds = int(schedstat.read().split()[0])
            except FileNotFoundError:
                continue
            name = "main" if int(tid) == pid else line[line.index("(") + 1:line.rindex(")")]
            times[name] = times.get(name, 0) + nanoseconds
        return times

    def cpu_ticks(self):
        """{thread name: utime + stime in clock ticks}, the main thread as "main"."""
        ticks = {}
        pid = self.process.pid
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/stat") as stat:
                    line = stat.read()
            except FileNotFoundError:
                continue
            name = "main" if int(tid) == pid else line[line.index("(") + 1:line.rindex(")")]
            fields = line[line.rindex(")") + 2:].split()
            ticks[name] = ticks.get(name, 0) + int(fields[11]) + int(fields[12])
        return ticks


def _status_field(pid, name):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return None


def sleep_until(moment):
    delay = moment - time.monotonic()
    if delay > 0:
        time.sleep(delay)


def cpu_over(launched, seconds):
    """CPU milliseconds per thread over the next `seconds` (threads of one name summed)."""
    before = launched.cpu_nanoseconds()
    time.sleep(seconds)
    after = launched.cpu_nanoseconds()
    return {name: (after[name] - before.get(name, 0)) / 1e6 for name in after}


# --- Start-up and memory ---

def first_paint(launched, settle_seconds=1.5):
    """(seconds, CPU seconds) from the start to the first moment the program's window looked as it
    does once settled: mapped, and painted in full. The CPU time is the program's own, all threads,
    to that moment: unlike the wall time it does not grow when other work shares the machine."""
    display = launched.screen.display
    frames = []
    window = None
    settled_at = None
    while True:
        now = time.monotonic()
        if window is None:
            found = launched.windows()
            window = found[0] if found else None
        if window is not None:
            try:
                picture = hash(display.capture_raw(0, 0, 640, 480, window=window))
                frames.append((now, sum(launched.cpu_ticks().values()), picture))
            except RuntimeError:
                window = None  # not mapped any more, or not yet
            if settled_at is None:
                settled_at = now + settle_seconds
        if settled_at is not None and now > settled_at:
            break
        if now - launched.started > 30:
            raise RuntimeError("no window within 30 s")
        # Reading back without a pause would keep a core and the X server busy for the whole
        # start-up, a load no user's machine has while a program starts.
        time.sleep(POLL_SECONDS)
    final = frames[-1][2]
    # The first of the frames that look like the last, after which nothing changed.
    first = len(frames) - 1
    while first > 0 and frames[first - 1][2] == final:
        first -= 1
    at, ticks, _ = frames[first]
    return at - launched.started, ticks / TICKS_PER_SECOND


NULL_OUTPUT = {"ALSOFT_DRIVERS": "null"}


def pulse_output(server):
    return {"ALSOFT_DRIVERS": "pulse", "PULSE_SERVER": server}


def starting(bin_folder, before_folder, pulse_server):
    """(name, command, environment) of every program whose start-up is measured, in turn order."""
    programs = [
        ("floor", [os.path.join(bin_folder, "bench_floor_window")], {}),
        ("floor with text", [os.path.join(bin_folder, "bench_floor_window"), "--text"], {}),
        ("keldra", [os.path.join(bin_folder, "keldra")], NULL_OUTPUT),
    ]
    if before_folder:
        programs.append(("keldra before", [os.path.join(before_folder, "keldra")], NULL_OUTPUT))
    if pulse_server:
        programs.append(("keldra pulse", [os.path.join(bin_folder, "keldra")], pulse_output(pulse_server)))
        if before_folder:
            programs.append(("keldra before pulse", [os.path.join(before_folder, "keldra")],
                             pulse_output(pulse_server)))
    return programs


def measure_start_up(screen, programs, runs):
    results = {name: [] for name, _, _ in programs}
    for run in range(runs):
        for name, command, environment in programs:
            with tempfile.TemporaryDirectory(prefix="keldra-bench-") as folder:
                screen.display.move_pointer(screen.width - 1, screen.height - 1)
                launched = Launched(screen, command, folder, environment)
                seconds, cpu_seconds = first_paint(launched)
                memory = launched.peak_memory_kib()
                launched.close()
                results[name].append((seconds, cpu_seconds, memory))
                print(f"  run {run + 1} {name:>19}: first paint {seconds * 1000:6.0f} ms, CPU to then "
                      f"{cpu_seconds * 1000:4.0f} ms, peak memory {memory / 1024:5.1f} MiB", flush=True)
    return results


# --- Pauses ---

def choose_last_item(screen, window_origin, combo):
    display = screen.display
    alone = len(display.viewable_windows())
    x, y = layout.combo_face(combo)
    display.click(window_origin[0] + x, window_origin[1] + y)
    screen.wait_for(lambda: len(display.viewable_windows()) > alone, 5, "the list to open")
    time.sleep(0.1)
    display.key("End")
    display.key("Return")
    screen.wait_for(lambda: len(display.viewable_windows()) == alone, 5, "the list to close")


def wave_capture_environment(folder, rate):
    path = os.path.join(folder, "mix.wav")
    config = os.path.join(folder, "alsoft.conf")
    with open(config, "w") as file:
        file.write(f"[general]\ndrivers = wave\nfrequency = {rate}\nchannels = mono\nsample-type = float32\n"
                   f"period_size = {MIX_PERIOD_FRAMES}\nresampler = point\noutput-limiter = false\ndither = false\n"
                   f"[wave]\nfile = {path}\n")
    return path, {"ALSOFT_CONF": config, "ALSOFT_DRIVERS": "wave"}


def keldra_torpedo_rolls(screen, bin_folder, folder, environment, cpu_seconds=None):
    """Two torpedo rolls, the second pressed during the first. Returns CPU per thread over the
    first roll's pauses when `cpu_seconds` is given."""
    launched = Launched(screen, [os.path.join(bin_folder, "keldra")], folder, environment)
    first_paint(launched, settle_seconds=0.5)
    window = launched.windows()[0]
    origin = screen.display.geometry(window)[:2]

    def click(rectangle):
        x, y = layout.centre(rectangle)
        screen.display.click(origin[0] + x, origin[1] + y)

    click(layout.TORPEDO_OPTION)
    time.sleep(0.3)
    choose_last_item(screen, origin, layout.TORPEDOES_FIRED)
    choose_last_item(screen, origin, layout.TORPEDO_DAMAGE)
    time.sleep(0.5)
    click(layout.PANELS[layout.SURFACE].roll)
    pressed = time.monotonic()
    time.sleep(0.3)
    click(layout.PANELS[layout.SURFACE].roll)
    screen.display.move_pointer(screen.width - 1, screen.height - 1)
    cpu = cpu_over(launched, cpu_seconds) if cpu_seconds else None
    sleep_until(pressed + 2 * 7.6 + 1.0)
    launched.close()
    return cpu


def floor_torpedo_rolls(screen, bin_folder, folder, files, environment, cpu_seconds=None):
    schedule = [f"{os.path.join(files, name + '.wav')}:{pause}" for name, pause in TORPEDO_ROLL * 2]
    launched = Launched(screen, [os.path.join(bin_folder, "bench_floor_cues")] + schedule, folder, environment)
    cpu = None
    if cpu_seconds:
        time.sleep(0.2)
        cpu = cpu_over(launched, cpu_seconds)
    launched.process.wait(timeout=60)
    return cpu


def pause_errors(mix_path, sounds):
    """Per roll: the errors (ms) of the nine pauses that sounds bound, and the drift of the roll's
    last sound; and the error of the pause from the first roll's last cue to the second roll."""
    mix = audio.read_wav(mix_path)
    # A shorter template and search than the tests use: the same work at four times the rate.
    finder = audio.SoundFinder(sounds, template_ms=10.0, search_ms=2.0)
    found = [(name, start * 1000.0 / mix.rate) for name, start in finder.find(mix)]
    expected = [name for name, _ in TORPEDO_ROLL * 2]
    if [name for name, _ in found] != expected:
        raise RuntimeError(f"heard {[name for name, _ in found]}, expected {expected}")
    rolls = []
    for roll in range(2):
        onsets = [at for _, at in found[roll * 10:(roll + 1) * 10]]
        errors = [onsets[i + 1] - onsets[i] - TORPEDO_ROLL[i][1] for i in range(9)]
        drift = onsets[-1] - onsets[0] - sum(pause for _, pause in TORPEDO_ROLL[:9])
        rolls.append((errors, drift))
    handoff = found[10][1] - found[9][1] - TORPEDO_ROLL[-1][1]
    return rolls, handoff


def pulse_capture_environment(folder, rate, server):
    """OpenAL Soft's output through the server, in the format of its sink (see run-e2e-bench.sh:
    mono float at four times the sounds' rate), so the server passes the mix on unchanged."""
    config = os.path.join(folder, "alsoft.conf")
    with open(config, "w") as file:
        file.write(f"[general]\ndrivers = pulse\nfrequency = {rate}\nchannels = mono\nsample-type = float32\n"
                   f"resampler = point\noutput-limiter = false\ndither = false\n")
    return {"ALSOFT_CONF": config, **pulse_output(server)}


class PulseRecording:
    """parec recording the PulseAudio server's default monitor source to a WAV file, at the rate
    the finder expects, for as long as the context is open. A recorder that falls behind loses
    samples and with them cues, so it keeps a generous buffer: the delay is the same for every
    onset and leaves the pauses between them as they were."""

    def __init__(self, server, path, rate):
        self.path = path
        self._process = subprocess.Popen(
            ["parec", f"--server={server}", "--device=@DEFAULT_MONITOR@", "--file-format=wav",
             "--format=float32le", f"--rate={rate}", "--channels=1", "--latency-msec=50", path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._process.terminate()
        self._process.wait(timeout=10)


def measure_pauses(screen, bin_folder, runs, pulse_server=None, before_folder=None):
    files = os.path.join(bin_folder, "Files")
    sounds = {name: audio.repeated(audio.read_wav(os.path.join(files, name + ".wav")), RATE_FACTOR)
              for name in ("TorpLnch", "TorpHit", "DudTorp")}
    rate = sounds["TorpLnch"].rate
    # The floor cue player starts its first cue as it starts, before a sound server's stream runs,
    # so through the server it loses its first cues; the file output's floor stays the reference.
    names = ["floor", "keldra"] + (["keldra before"] if before_folder else [])
    if pulse_server:
        names += ["keldra pulse"] + (["keldra before pulse"] if before_folder else [])
    results = {name: [] for name in names}
    for run in range(runs):
        for name in names:
            with tempfile.TemporaryDirectory(prefix="keldra-bench-") as folder:
                if name.endswith("pulse"):
                    mix_path = os.path.join(folder, "mix.wav")
                    environment = pulse_capture_environment(folder, rate, pulse_server)
                    with PulseRecording(pulse_server, mix_path, rate):
                        keldra_torpedo_rolls(screen, before_folder if "before" in name else bin_folder, folder,
                                             environment)
                        time.sleep(0.5)
                else:
                    mix_path, environment = wave_capture_environment(folder, rate)
                    if name.startswith("keldra"):
                        keldra_torpedo_rolls(screen, before_folder if "before" in name else bin_folder, folder,
                                             environment)
                    else:
                        floor_torpedo_rolls(screen, bin_folder, folder, files, environment)
                try:
                    rolls, handoff = pause_errors(mix_path, sounds)
                except RuntimeError as missing:
                    # A machine too busy to keep the output fed loses cues; the run says so and
                    # counts for nothing rather than ending the measure.
                    print(f"  run {run + 1} {name:>19}: {missing}", flush=True)
                    continue
            results[name].append((rolls, handoff))
            worst = max(abs(error) for errors, _ in rolls for error in errors)
            drifts = ", ".join(f"{drift:+.1f}" for _, drift in rolls)
            print(f"  run {run + 1} {name:>19}: worst pause error {worst:5.1f} ms, drift over the roll {drifts} ms, "
                  f"last pause and hand-over to the next roll {handoff:+.1f} ms; the first roll's pauses "
                  f"{' '.join(f'{error:+.0f}' for error in rolls[0][0])}", flush=True)
    return results


# --- CPU ---

def measure_cpu(screen, bin_folder, seconds, programs):
    null = NULL_OUTPUT
    results = {}
    idle = [(name, command, environment) for name, command, environment in programs if name != "floor with text"]
    for name, command, environment in idle:
        with tempfile.TemporaryDirectory(prefix="keldra-bench-") as folder:
            launched = Launched(screen, command, folder, environment)
            screen.wait_for(launched.windows, 30, f"{name}'s window")
            screen.display.move_pointer(screen.width - 1, screen.height - 1)
            time.sleep(2)
            results[f"{name} idle"] = cpu_over(launched, seconds)
            launched.close()
    files = os.path.join(bin_folder, "Files")
    with tempfile.TemporaryDirectory(prefix="keldra-bench-") as folder:
        results["keldra pausing"] = keldra_torpedo_rolls(screen, bin_folder, folder, null, cpu_seconds=PAUSING_SECONDS)
    with tempfile.TemporaryDirectory(prefix="keldra-bench-") as folder:
        results["floor cues pausing"] = floor_torpedo_rolls(screen, bin_folder, folder, files, null, cpu_seconds=PAUSING_SECONDS)
    for name, threads in results.items():
        others = sum(ms for thread, ms in threads.items() if thread != "main")
        print(f"  {name:>24}: main thread {threads.get('main', 0):.1f} ms, other threads {others:.1f} ms "
              f"({', '.join(f'{thread} {ms:.1f}' for thread, ms in threads.items() if thread != 'main')})", flush=True)
    return results


# --- Summary ---

def summarise(start_up, pauses, cpu, cpu_seconds):
    median = statistics.median
    figures = {name: (median([run[0] for run in runs]) * 1000, median([run[1] for run in runs]) * 1000,
                      median([run[2] for run in runs]) / 1024) for name, runs in start_up.items()}
    print()
    if figures:
        print("start-up, medians             first paint   CPU to then   peak memory")
    keldra = figures.get("keldra")
    for name, (paint_ms, cpu_ms, memory_mib) in figures.items():
        ratios = "" if name == "keldra" else (
            f"   keldra / this: {keldra[0] / paint_ms:.2f}, {keldra[1] / max(cpu_ms, 1):.2f}, {keldra[2] / memory_mib:.2f}")
        floor = figures.get("floor")
        if floor and name.startswith("keldra"):
            ratios += f"   this / floor: {paint_ms / floor[0]:.2f}, {cpu_ms / max(floor[1], 1):.2f}, {memory_mib / floor[2]:.2f}"
        print(f"  {name:>19}   {paint_ms:8.0f} ms   {cpu_ms:8.0f} ms   {memory_mib:8.1f} MiB{ratios}")
    for name in pauses:
        if not pauses[name]:
            continue
        errors = [error for rolls, _ in pauses[name] for errors, _ in rolls for error in errors]
        drifts = [drift for rolls, _ in pauses[name] for _, drift in rolls]
        handoffs = [handoff for _, handoff in pauses[name]]
        print(f"pauses, {name:>19}: error min {min(errors):+.1f} max {max(errors):+.1f} mean {statistics.mean(errors):+.2f} ms; "
              f"drift over 6600 ms min {min(drifts):+.1f} max {max(drifts):+.1f} ms; "
              f"last pause with hand-over {median(handoffs):+.1f} ms (median)")
    for name, threads in cpu.items():
        total = sum(threads.values())
        window = PAUSING_SECONDS if "pausing" in name else cpu_seconds
        print(f"CPU {name:>24}: main thread {threads.get('main', 0):.1f} ms, all threads {total:.1f} ms "
              f"over {window} s ({100 * total / 1000 / window:.2f} %)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("bin_folder")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--pause-runs", type=int, default=3)
    parser.add_argument("--cpu-seconds", type=int, default=10)
    parser.add_argument("--only", choices=["start-up", "pauses", "cpu"], help="measure one thing only")
    parser.add_argument("--before", help="a bin folder with an earlier keldra to measure beside this one")
    parser.add_argument("--pulse", help="a PulseAudio server address to measure keldra's output through too")
    arguments = parser.parse_args()
    bin_folder = os.path.abspath(arguments.bin_folder)
    before_folder = os.path.abspath(arguments.before) if arguments.before else None
    if arguments.pulse and shutil.which("parec") is None:
        parser.error("--pulse needs parec (Debian pulseaudio-utils)")
    programs = starting(bin_folder, before_folder, arguments.pulse)
    start_up, pauses, cpu = {}, {}, {}
    with VirtualScreen(1280, 1024) as screen:
        if arguments.only in (None, "start-up"):
            print("start-up and peak memory")
            start_up = measure_start_up(screen, programs, arguments.runs)
        if arguments.only in (None, "pauses"):
            print("pauses of two torpedo rolls, six launches and four hits each")
            pauses = measure_pauses(screen, bin_folder, arguments.pause_runs, arguments.pulse, before_folder)
        if arguments.only in (None, "cpu"):
            print("CPU per thread")
            cpu = measure_cpu(screen, bin_folder, arguments.cpu_seconds, programs)
    summarise(start_up, pauses, cpu, arguments.cpu_seconds)


if __name__ == "__main__":
    main()
