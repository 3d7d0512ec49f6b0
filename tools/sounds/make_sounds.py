#!/usr/bin/env python3
"""Writes assets/sounds/*.wav, every clip of the game, from the recipes in recipes.py.

Usage: python3 tools/sounds/make_sounds.py [--check] [--only NAME ...] [--report]
  --check   writes nothing; exits 1 unless every committed file is what its recipe makes (to within
            2 steps of 16 bits, for maths libraries that differ in the last bit), no file is left
            over, and every sound keeps the rules below
  --only    makes (or checks) just the named files
  --report  prints each sound's length, peak, loudness and brightness

The rules each sound keeps: mono, 22.05 kHz, 16-bit; the recipe's length; a peak as the recipe says
and no clipping; no offset from zero; effects start and end in silence (no click); loops run on from
their last sample into their first as smoothly as anywhere inside them.
"""

import array
import math
import pathlib
import sys
import wave

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # no cache files beside the recipes

import recipes  # noqa: E402
import synth  # noqa: E402

ROOT = HERE.parents[1]
OUTPUT = ROOT / "assets" / "sounds"
TOLERANCE = 2  # steps of 16 bits


def render(recipe):
    samples = recipe.make(synth.Noise(recipe.seed))
    samples = synth.fit(samples, recipe.seconds)
    samples = synth.remove_dc(samples)
    if not recipe.loop:
        # Whatever the recipe did, an effect starts and ends on silence.
        samples = synth.fade(samples, 0.002, 0.012)
    samples = synth.normalize(samples, recipe.peak)
    return array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))


def write(path, pcm):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(synth.RATE)
        if sys.byteorder != "little":
            pcm = array.array("h", pcm)
            pcm.byteswap()
        out.writeframes(pcm.tobytes())


def read(path):
    with wave.open(str(path), "rb") as source:
        shape = (source.getnchannels(), source.getsampwidth(), source.getframerate())
        pcm = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder != "little":
        pcm.byteswap()
    return shape, pcm


def rules(recipe, pcm):
    """What is wrong with a sound, by the rules every sound keeps."""
    faults = []
    if len(pcm) != synth.frames(recipe.seconds):
        faults.append(f"{len(pcm)} frames, the recipe says {synth.frames(recipe.seconds)}")
    peak = max(abs(v) for v in pcm) / 32767
    if abs(peak - recipe.peak) > 0.01:
        faults.append(f"peak {peak:.3f}, the recipe says {recipe.peak}")
    mean = sum(pcm) / len(pcm) / 32767
    if abs(mean) > 0.01:
        faults.append(f"offset {mean:.4f} from zero")
    steps = sorted(abs(pcm[i + 1] - pcm[i]) for i in range(len(pcm) - 1))
    typical = steps[int(len(steps) * 0.999)]
    if recipe.loop:
        seam = abs(pcm[0] - pcm[-1])
        if seam > typical:
            faults.append(f"the loop's seam jumps {seam} steps, more than almost any step inside it ({typical})")
    else:
        if abs(pcm[0]) > 64 or abs(pcm[-1]) > 64:
            faults.append(f"starts at {pcm[0]} and ends at {pcm[-1]}: not silent at its ends")
    return faults


def report(recipe, pcm):
    x = [v / 32767 for v in pcm]
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    crossings = sum(1 for i in range(len(x) - 1) if (x[i] < 0) != (x[i + 1] < 0))
    bright = crossings / 2 / recipe.seconds
    print(f"{recipe.file:18} {recipe.field or '-':24} {recipe.seconds:5.2f} s  peak {max(map(abs, x)):.2f}  "
          f"rms {rms:.3f}  ~{bright:6.0f} Hz zero-crossing rate")


def main(argv):
    check = "--check" in argv
    only = set()
    if "--only" in argv:
        only = {name for name in argv[argv.index("--only") + 1:] if not name.startswith("--")}
    chosen = [r for r in recipes.RECIPES if not only or r.file in only]
    if only - {r.file for r in chosen}:
        print("no recipe for: " + ", ".join(sorted(only - {r.file for r in chosen})), file=sys.stderr)
        return 2
    failures = []
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for recipe in chosen:
        pcm = render(recipe)
        path = OUTPUT / (recipe.file + ".wav")
        for fault in rules(recipe, pcm):
            failures.append(f"{recipe.file}: {fault}")
        if "--report" in argv:
            report(recipe, pcm)
        if not check:
            write(path, pcm)
            continue
        if not path.exists():
            failures.append(f"{path.relative_to(ROOT)} is missing; run tools/sounds/make_sounds.py")
            continue
        shape, committed = read(path)
        if shape != (1, 2, synth.RATE):
            failures.append(f"{path.relative_to(ROOT)} is not mono 16-bit {synth.RATE} Hz")
        elif len(committed) != len(pcm):
            failures.append(f"{path.relative_to(ROOT)} has {len(committed)} frames, its recipe makes {len(pcm)}")
        else:
            worst = max(abs(a - b) for a, b in zip(committed, pcm))
            if worst > TOLERANCE:
                failures.append(f"{path.relative_to(ROOT)} differs from its recipe by up to {worst} steps; "
                                "run tools/sounds/make_sounds.py")
    if check and not only:
        known = {r.file + ".wav" for r in recipes.RECIPES}
        for extra in sorted(p.name for p in OUTPUT.glob("*") if p.name not in known):
            failures.append(f"assets/sounds/{extra} comes from no recipe")
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print(f"{len(chosen)} sounds {'match their recipes' if check else 'written to assets/sounds'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
