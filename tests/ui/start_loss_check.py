#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program Kessor1 losing its X server while it starts: the server
is killed a few milliseconds after the program was started, in steps of one
millisecond, with and without the accessibility bus. Every run must end with
one line on standard error that names the cause ("Kessor1: lost the
display (…)", or "cannot open the display (could not connect …)" before it
reached the server), exit code 1, no signal and no core file. And a crash
while the program starts and its server is still there stays a crash.

  start_loss_check.py [--from MS] [--to MS] [--step MS] [--repeat N] KESSOR1

The defaults are a sample of the sweep (a few delays), cheap enough for every
test run; --step 1 is the whole sweep. Needs Xvfb, and for the runs with the
accessibility bus dbus-daemon and at-spi2-core: each of those runs has a
session D-Bus of its own."""

import argparse
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PATIENCE = 120.0  # seconds; only a hung program or server takes this long

# The server was there when the program started: it either did not reach it
# yet or lost it, and says so, not what it was doing when it went (an
# extension, an atom or a keymap it did not get).
RIGHT_CAUSES = ("Kessor1: lost the display (", "Kessor1: cannot open the display (could not connect to display ")


def allow_core_files():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def start_server(work):
    """An Xvfb on a free display; gives the process and the display's name, or a reason."""
    number_file = os.path.join(work, "display")
    with open(number_file, "w") as out:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", "800x600x24",
                                   "-nolisten", "tcp"], pass_fds=[out.fileno()],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        number = open(number_file).read().strip()
        if number:
            return server, ":" + number
        if server.poll() is not None:
            return None, "Xvfb ended with %d before it named its display" % server.returncode
        time.sleep(0.01)
    server.kill()
    return None, "Xvfb named no display within %d s" % PATIENCE


def start_bus(display, runtime):
    """A session D-Bus of this run's own, and on it the accessibility bus for
    the display (its socket in runtime), once that gives its address; as the
    two processes and the session bus's address, or None and a reason."""
    environment = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime)
    session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=environment,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    address = session.stdout.readline().strip()
    if not address:
        stop(session)
        return None, "the session D-Bus gave no address"
    environment["DBUS_SESSION_BUS_ADDRESS"] = address
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=environment,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        seen = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                               "org.a11y.Bus.GetAddress"], env=environment, capture_output=True, text=True).stdout
        if "unix:path=" + runtime in seen:
            return (session, bus, address), None
        time.sleep(0.02)
    stop(bus)
    stop(session)
    return None, "the accessibility bus gave no address within %d s" % PATIENCE


def stop(process):
    """Ends process and, for one started in a session of its own, what it started."""
    if process is None:
        return
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except (ProcessLookupError, PermissionError):
        pass
    if process.poll() is None:
        process.kill()
    process.wait(timeout=PATIENCE)


def one_run(program, delay_ms, with_bus):
    """None and the program's line when the run ended as it should, else what
    was wrong and None."""
    with tempfile.TemporaryDirectory() as work:
        here = os.path.join(work, "cwd")
        runtime = os.path.join(work, "runtime")
        os.mkdir(here)
        os.mkdir(runtime, 0o700)
        server, display = start_server(work)
        if server is None:
            return display, None
        bus = None
        try:
            if with_bus:
                bus, why = start_bus(display, runtime)
                if bus is None:
                    return why, None
            environment = {k: v for k, v in os.environ.items()
                           if not k.startswith(("QT_", "LC_", "LANG", "WAYLAND_"))}
            environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=runtime)
            if with_bus:
                environment.update(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", DBUS_SESSION_BUS_ADDRESS=bus[2])
            else:
                environment["NO_AT_BRIDGE"] = "1"
                environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
            started = time.monotonic()
            program_process = subprocess.Popen([program], cwd=here, env=environment, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.PIPE, text=True, preexec_fn=allow_core_files)
            # The delay is what the run varies: the moment at which the server goes.
            time.sleep(max(0.0, started + delay_ms / 1000.0 - time.monotonic()))
            server.send_signal(signal.SIGKILL)
            server.wait(timeout=PATIENCE)
            try:
                _, errors = program_process.communicate(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                program_process.kill()
                program_process.communicate()
                return "the program did not end within %d s of losing its server" % PATIENCE, None
        finally:
            stop(server)
            for process in bus[:2] if bus else ():
                stop(process)
        code = program_process.returncode
        lines = errors.splitlines()
        cores = [name for name in os.listdir(here) if name.startswith("core")]
        if code != 1:
            return "exit code %d (a negative one is a signal)%s; standard error was %r" % (
                code, ", with a core file" if cores else "", errors), None
        if len(lines) != 1 or not lines[0].startswith(RIGHT_CAUSES):
            return "standard error was %r" % errors, None
        if cores:
            return "it left a core file", None
        return None, lines[0]


def crash_run(program, delay_ms):
    """A crash (SIGSEGV) while the program starts and its server is still
    there: None when it stays a crash, not the line of a lost display; else
    what was wrong."""
    with tempfile.TemporaryDirectory() as work:
        here = os.path.join(work, "cwd")
        os.mkdir(here)
        server, display = start_server(work)
        if server is None:
            return display
        try:
            environment = {k: v for k, v in os.environ.items()
                           if not k.startswith(("QT_", "LC_", "LANG", "WAYLAND_"))}
            environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=work,
                               NO_AT_BRIDGE="1")
            started = time.monotonic()
            program_process = subprocess.Popen([program], cwd=here, env=environment, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.PIPE, text=True, preexec_fn=allow_core_files)
            time.sleep(max(0.0, started + delay_ms / 1000.0 - time.monotonic()))
            program_process.send_signal(signal.SIGSEGV)
            try:
                _, errors = program_process.communicate(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                program_process.kill()
                program_process.communicate()
                return "the program did not end within %d s of the crash" % PATIENCE
        finally:
            stop(server)
        if program_process.returncode != -signal.SIGSEGV:
            return "exit code %d, standard error %r" % (program_process.returncode, errors)
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--from", dest="first", type=int, default=5)
    parser.add_argument("--to", dest="last", type=int, default=40)
    parser.add_argument("--step", type=int, default=7)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--without-bus-only", action="store_true")
    parser.add_argument("program")
    args = parser.parse_args()
    for tool in ("Xvfb", "dbus-daemon", "dbus-send"):
        if shutil.which(tool) is None:
            sys.exit("start_loss_check: %s is missing" % tool)
    program = os.path.abspath(args.program)
    runs = failed = 0
    for _ in range(args.repeat):
        for with_bus in ((False,) if args.without_bus_only else (False, True)):
            for delay in range(args.first, args.last + 1, args.step):
                why, line = one_run(program, delay, with_bus)
                runs += 1
                failed += why is not None
                print("%s  %2d ms %s: %s" % ("ok  " if why is None else "FAIL", delay,
                                             "with the bus   " if with_bus else "without the bus",
                                             line if why is None else why), flush=True)
    # The guard against the toolkit's crash on a server gone hides no other
    # crash: one while the server is there stays a crash. Under
    # AddressSanitizer, which answers SIGSEGV with its own report, these runs
    # would check the sanitizer, not the guard: they are left out there.
    crash_delays = (10, 25, 60)
    if "ASAN_OPTIONS" in os.environ:
        print("left out: the crashes while the server is there (AddressSanitizer takes SIGSEGV itself)", flush=True)
        crash_delays = ()
    for delay in crash_delays:
        why = crash_run(program, delay)
        runs += 1
        failed += why is not None
        print("%s  %2d ms a crash while the server is there: %s" % (
            "ok  " if why is None else "FAIL", delay, "stays a crash" if why is None else why), flush=True)
    print("%d runs, %d failed" % (runs, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
