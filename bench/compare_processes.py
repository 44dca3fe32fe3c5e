#!/usr/bin/env python3
"""Whole-process timing of korval: the five-stage problem through `korval run` against
`korval --help`, and `korval --help` against a bare process (/bin/true).

Each pair of commands is run in turn, A B A B …, after a warm-up, so that a drift in the machine's
speed touches both alike; the medians of the wall times and the median of the ratios pair by pair
are printed. Standard output and error are discarded.

Usage: bench/compare_processes.py [BUILD_DIR] [RUNS]   (default build, 31 runs)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def wall(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def compare(name, a, b, runs):
    wall(a), wall(b)  # warm-up: page cache, dynamic loader
    times_a, times_b, ratios = [], [], []
    for _ in range(runs):
        ta, tb = wall(a), wall(b)
        times_a.append(ta)
        times_b.append(tb)
        ratios.append(ta / tb)
    print(f"{name}")
    print(f"  A {' '.join(a)}")
    print(f"  B {' '.join(b)}")
    print(f"  wall median A {statistics.median(times_a) * 1000:.2f} ms, "
          f"B {statistics.median(times_b) * 1000:.2f} ms, "
          f"ratio A/B median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f})")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build"))
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 31
    korval = os.path.join(build, "korval")
    with tempfile.TemporaryDirectory() as folder:
        problem = os.path.join(folder, "five_stage_problem.kv4d")
        subprocess.run([sys.executable, os.path.join(HERE, "make_five_stage_problem.py"), problem], check=True)
        compare("the five-stage problem against the help text",
                [korval, "run", problem], [korval, "--help"], runs)
        compare("the help text against a bare process", [korval, "--help"], ["/bin/true"], runs)


if __name__ == "__main__":
    main()
