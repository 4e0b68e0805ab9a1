#!/usr/bin/env python3
"""Prints how much of each leg's allowance the autopilot leaves, for every level and truck.

Runs `hauler --headless --scene BrannowTheme --autopilot --level L --truck T` for all levels and
trucks (a few at a time, each in its own data folder) and prints one Markdown table: a row per
level, a column per truck, each cell the per cent left of every leg ("FAIL@n" where leg n ran
out). The required truck's cell is bold. Also writes the measured seconds per leg with the
required truck (`--times-out`), the input `make_levels.py --times` takes.

    tools/levels/autopilot_table.py build/hauler [--jobs 4] [--times-out times.json]
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS_DIR = os.path.join(HERE, "..", "..", "content", "levels")
TRUCKS_FILE = os.path.join(HERE, "..", "..", "content", "trucks", "trucks.json")


def run(binary, level, truck):
    with tempfile.TemporaryDirectory(prefix="autopilot_table_") as data:
        out = subprocess.run([binary, "--headless", "--data-dir", data, "--scene", "BrannowTheme", "--autopilot",
                              "--level", str(level), "--truck", str(truck)],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False).stdout
    at = out.rfind('{"level"')
    if at < 0:
        raise RuntimeError("level %d truck %d: no run summary in the output" % (level, truck))
    return json.loads(out[at:].splitlines()[0])


def cell(result):
    legs = result["legs"]
    if result["result"] != "complete":
        return "FAIL@%d" % len(legs)
    return " ".join("%d" % int(100.0 * l["left"] / l["allowance"]) for l in legs)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--times-out", help="write the required truck's seconds per leg here")
    args = ap.parse_args()
    trucks = len(json.load(open(TRUCKS_FILE))["trucks"])
    levels = sorted(int(f[5:7]) for f in os.listdir(LEVELS_DIR) if f.startswith("level") and f.endswith(".json"))
    specs = {n: json.load(open(os.path.join(LEVELS_DIR, "level%02d.json" % n))) for n in levels}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {(n, t): pool.submit(run, args.binary, n, t) for n in levels for t in range(1, trucks + 1)}
        results = {k: f.result() for k, f in jobs.items()}
    print("| Level | Req. | Allowances (s) | " + " | ".join("T%d" % t for t in range(1, trucks + 1)) + " |")
    print("|---|---|---|" + "---|" * trucks)
    times = {}
    for n in levels:
        req = specs[n]["truckReq"]
        cells = []
        for t in range(1, trucks + 1):
            c = cell(results[(n, t)])
            cells.append("**%s**" % c if t == req else c)
        allowances = specs[n]["i_TimeArrarForLevels"]
        print("| %d | %d | %s | %s |" % (n, req, " ".join(map(str, allowances)), " | ".join(cells)))
        r = results[(n, req)]
        times[str(n)] = [round(l["allowance"] - l["left"], 2) for l in r["legs"]]
    if args.times_out:
        with open(args.times_out, "w") as f:
            json.dump(times, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
