#!/usr/bin/env python3
"""Writes the benchmark problem: an anchored sheet-pile wall excavated in five construction stages.

SI units. The wall is 300 increments of 0.05 m (15 m) with EI 60 000 kN·m²; the cut deepens
2 → 4 → 6 → 7.5 → 9 m, a first anchor (30 000 kN/m) is placed at 1.5 m from stage 2 and a second
(40 000 kN/m) at 5 m from stage 4. Active pressure is generated with the trapezoidal distribution
for anchored walls once the first anchor is in (the triangular one in the cantilever first
stage), with water behind and in front of the wall, a uniform surcharge, a point load
and a strip load. Ten soil layers (sand over alternating clays, silt and sand) give every stage
fifty generated p-y curves (five per layer below the cut), the most ten layers can give.

Usage: make_five_stage_problem.py OUTPUT.kv4d
"""
import sys

EXCAVATION = [2.0, 4.0, 6.0, 7.5, 9.0]
INCREMENTS, STEP, EI = 300, 0.05, 60000.0

# (soil type code, bottom depth, values at the top, values at the bottom); the six values are
# unit weight, cohesion/strength, friction angle, E50, k and RQD as the soil type uses them.
LAYERS = [
    (4, 9.6, (18.0, 0.0, 32.0, 0.0, 24400.0, 0.0), (19.0, 0.0, 33.0, 0.0, 24400.0, 0.0)),
    (3, 10.2, (19.5, 60.0, 0.0, 0.007, 0.0, 0.0), (19.5, 70.0, 0.0, 0.007, 0.0, 0.0)),
    (4, 10.8, (19.0, 0.0, 34.0, 0.0, 33900.0, 0.0), (19.0, 0.0, 34.0, 0.0, 33900.0, 0.0)),
    (5, 11.4, (18.5, 15.0, 26.0, 0.01, 16000.0, 0.0), (18.5, 18.0, 27.0, 0.01, 16000.0, 0.0)),
    (2, 12.0, (19.0, 80.0, 0.0, 0.005, 135000.0, 0.0), (19.0, 90.0, 0.0, 0.005, 135000.0, 0.0)),
    (4, 12.6, (19.5, 0.0, 35.0, 0.0, 33900.0, 0.0), (19.5, 0.0, 35.0, 0.0, 33900.0, 0.0)),
    (1, 13.2, (17.0, 25.0, 0.0, 0.02, 0.0, 0.0), (17.0, 28.0, 0.0, 0.02, 0.0, 0.0)),
    (3, 13.8, (20.0, 100.0, 0.0, 0.005, 0.0, 0.0), (20.0, 110.0, 0.0, 0.005, 0.0, 0.0)),
    (4, 14.4, (20.0, 0.0, 36.0, 0.0, 33900.0, 0.0), (20.0, 0.0, 36.0, 0.0, 33900.0, 0.0)),
    (3, 20.0, (20.0, 120.0, 0.0, 0.004, 0.0, 0.0), (20.0, 150.0, 0.0, 0.004, 0.0, 0.0)),
]


def values(row):
    return "  ".join(f"{v:g}" for v in row)


def stage(number, out):
    cut = EXCAVATION[number - 1]
    anchors = []
    if number >= 2:
        anchors.append(f"30 30 1 30000 0")
    if number >= 4:
        anchors.append(f"100 100 1 40000 0")
    title = "Anchored sheet pile in layered ground, 9 m cut in five stages" if number == 1 else f" Stage No : {number}"
    out += [
        title,
        f"2 0 1 0 {3 if anchors else 2} 2 0 {len(EXCAVATION)} 0",
        f"{INCREMENTS} {STEP} 0.5 1E-5 {cut:g}",
        f"0 {INCREMENTS} 1 {EI:g}",
        "0",
        str(len(anchors)), *anchors,
        f"{cut:g} 1 1 3 {max(cut, 9.3):g} 1 1 0",
        "10 0 0 0 0 0",
        "2",
        "1 50 1500 0",
        "3 20 2000 3000",
        str(len(LAYERS)),
    ]
    for code, bottom, top, base in LAYERS:
        out += [f"{code} {bottom:g}", values(top), values(base)]
    out.append(str(number))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    lines = []
    for number in range(1, len(EXCAVATION) + 1):
        stage(number, lines)
    with open(sys.argv[1], "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
