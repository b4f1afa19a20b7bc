"""Shared helpers of the bench/*/run scripts: free ports, a reference web
server, wrk runs, process memory, and the result line
    NAME: ours X UNIT, reference Y UNIT, ratio R, goal G
"""
import os
import re
import socket
import statistics
import subprocess
import tempfile
import time

SOURCE = os.environ.get("KES_SOURCE_DIR", os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.environ.get("KES_BUILD_RELEASE", os.path.join(SOURCE, "build-release"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return True
        except OSError:
            time.sleep(0.05)
    return False


def line(name, ours, reference, unit, goal, higher_is_better):
    ratio = ours / reference if reference else float("inf")
    print(f"{name}: ours {ours:.4g} {unit}, reference {reference:.4g} {unit}, ratio {ratio:.3f}, goal {goal}",
          flush=True)
    return ratio


def median(values):
    return statistics.median(values) if values else 0.0


class Nginx:
    """nginx with `workers` worker processes (one by default), sendfile and
    keep-alive, serving root on a free port."""

    def __init__(self, root, log_format=None, workers=1):
        self.dir = tempfile.mkdtemp(prefix="kes-nginx-")
        self.port = free_port()
        self.access_log = os.path.join(self.dir, "access.log")
        log = "access_log off;"
        if log_format:
            log = f"log_format bench '{log_format}'; access_log {self.access_log} bench;"
        conf = os.path.join(self.dir, "nginx.conf")
        with open(conf, "w") as f:
            f.write(f"""
user root;
worker_processes {workers};
daemon off;
pid {self.dir}/nginx.pid;
error_log {self.dir}/error.log;
worker_rlimit_nofile 20000;
events {{ worker_connections 8192; use epoll; }}
http {{
  types {{ video/MP2T ts; application/x-mpegURL m3u8; }}
  default_type application/octet-stream;
  sendfile on; tcp_nopush on; tcp_nodelay on;
  keepalive_timeout 30s; keepalive_requests 1000000;
  {log}
  client_body_temp_path {self.dir}/body; proxy_temp_path {self.dir}/proxy;
  fastcgi_temp_path {self.dir}/fcgi; uwsgi_temp_path {self.dir}/uwsgi; scgi_temp_path {self.dir}/scgi;
  server {{ listen 127.0.0.1:{self.port}; root {root}; }}
}}
""")
        self.proc = subprocess.Popen(["nginx", "-c", conf, "-p", self.dir], stderr=subprocess.DEVNULL)
        if not wait_for_port(self.port):
            raise RuntimeError("nginx did not start")

    def worker_pids(self):
        out = subprocess.run(["pgrep", "-P", str(self.proc.pid)], capture_output=True, text=True).stdout
        return [int(p) for p in out.split()]

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def rss_mb(pid, field="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for row in f:
            if row.startswith(field + ":"):
                return int(row.split()[1]) / 1024.0
    return 0.0


def wrk(url, seconds=3, threads=4, connections=16, headers=()):
    args = ["wrk", f"-t{threads}", f"-c{connections}", f"-d{seconds}s"]
    for h in headers:
        args += ["-H", h]
    out = subprocess.run(args + [url], capture_output=True, text=True).stdout
    match = re.search(r"Requests/sec:\s+([0-9.]+)", out)
    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    if errors:
        raise RuntimeError(f"wrk saw {errors.group(1)} failed answers from {url}")
    return float(match.group(1)) if match else 0.0


def gbench(binary, repetitions=5, extra=()):
    """Runs a Google Benchmark program with its cases interleaved and repeated,
    in its own folder (where the pictures it writes land); gives each case's
    median as {name: {"time": real time, "unit": ..., counters}}."""
    import json
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        args = [binary, f"--benchmark_out={report.name}", "--benchmark_out_format=json",
                f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
                "--benchmark_report_aggregates_only=true"]
        subprocess.run(args + list(extra), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       cwd=os.path.dirname(os.path.abspath(binary)))
        with open(report.name) as f:
            rows = json.load(f)["benchmarks"]
    results = {}
    for row in rows:
        if row.get("aggregate_name") != "median":
            continue
        name = row["run_name"]
        results[name] = dict(row, time=row["real_time"], unit=row["time_unit"])
    return results


# --- The client in a window: a virtual X server, the fixture service, a run ---

CLIENT_ROLES = ["frontend", "ad", "logUpload", "update", "push", "feedback", "statistics", "serverTable"]


class Xvfb:
    """A virtual X server of its own on a free display (as xvfb-run does), so
    that what a bench times from exec is the program's own start."""

    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                c = f.read(1)
                if not c:
                    raise RuntimeError("Xvfb did not start")
                number += c
        self.display = ":" + number.decode().strip()

    def env(self, **extra):
        return dict(os.environ, DISPLAY=self.display, **extra)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def start_fixture(work):
    """The fixture service on a free port; gives (process, base address)."""
    program = os.path.join(SOURCE, "tools", "fixture-service", "kestrova-fixture-service")
    out = open(os.path.join(work, "service.out"), "w+")
    proc = subprocess.Popen(["python3", program, "--port", "0", "--log", os.path.join(work, "requests.log")],
                            stdout=out, stderr=subprocess.STDOUT)
    end = time.time() + 10
    while time.time() < end:
        out.seek(0)
        for row in out.read().splitlines():
            if "listening on http://127.0.0.1:" in row:
                return proc, row.split("listening on ")[1].strip()
        time.sleep(0.05)
    proc.kill()
    raise RuntimeError("the fixture service did not start")


def write_client_config(work, base):
    config = os.path.join(work, "kestrova.conf")
    servers = ", ".join(f'"{r}": "{base}"' for r in CLIENT_ROLES)
    with open(config, "w") as f:
        f.write('{"servers": {' + servers + '}, "reachability": {"probeHosts": ["127.0.0.1", "127.0.0.1"]}}')
    return config


def frame_times(stderr_text):
    """The monotonic times of the "frame T" lines a window writes."""
    return [float(row.split()[1]) for row in stderr_text.splitlines() if row.startswith("frame ")]


def cpu_seconds(pid):
    """Time on a CPU of a process's living threads so far, in nanosecond
    steps (the clock-tick figures of /proc/PID/stat are too coarse for idle)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def loaded_libraries(pid):
    """How many shared libraries the process has mapped."""
    names = set()
    with open(f"/proc/{pid}/maps") as f:
        for row in f:
            path = row.split()[-1] if len(row.split()) >= 6 else ""
            if ".so" in os.path.basename(path):
                names.add(path)
    return len(names)
