"""The few sound-making pieces our recipes are written in: oscillators, noise, filters, envelopes, a
small reverb and the loop seam. Python's standard library only; signals are lists of floats at RATE.

Everything is deterministic: noise comes from our own generator, seeded by each recipe, so a recipe
gives the same samples on every run (to within the last bit of the maths library).
"""

import math

RATE = 22050
TAU = 2.0 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


class Noise:
    """A 32-bit xorshift generator: white noise and random choices of our own, the same everywhere."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, low=-1.0, high=1.0):
        return low + (high - low) * (self.next() / 4294967296.0)

    def white(self, seconds):
        n = frames(seconds)
        nxt = self.next
        return [nxt() / 2147483648.0 - 1.0 for _ in range(n)]


def silence(seconds):
    return [0.0] * frames(seconds)


def _as_list(value, n):
    if isinstance(value, (int, float)):
        return None
    if len(value) < n:
        return list(value) + [value[-1]] * (n - len(value))
    return value


def phase_of(freq, seconds, phase=0.0):
    """Running phase in cycles for a fixed or per-sample frequency."""
    n = frames(seconds)
    per = _as_list(freq, n)
    if per is None:
        step = freq / RATE
        return [phase + i * step for i in range(n)]
    out = [0.0] * n
    p = phase
    for i in range(n):
        out[i] = p
        p += per[i] / RATE
    return out


def sine(freq, seconds, phase=0.0):
    sin = math.sin
    return [sin(TAU * p) for p in phase_of(freq, seconds, phase)]


def saw(freq, seconds, phase=0.0):
    """A naive sawtooth; our recipes filter it, which tames its aliasing."""
    return [2.0 * (p - math.floor(p)) - 1.0 for p in phase_of(freq, seconds, phase)]


def pulse(freq, seconds, width=0.5, phase=0.0):
    return [1.0 if (p - math.floor(p)) < width else -1.0 for p in phase_of(freq, seconds, phase)]


def triangle(freq, seconds, phase=0.0):
    return [4.0 * abs(p - math.floor(p) - 0.5) - 1.0 for p in phase_of(freq, seconds, phase)]


def biquad(x, kind, freq, q=0.707):
    """RBJ biquad filter ("low", "high", "band"); freq may change per sample (recomputed every 32)."""
    n = len(x)
    per = _as_list(freq, n)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    cos, sin = math.cos, math.sin
    for start in range(0, n, 32):
        f = per[start] if per is not None else freq
        f = min(max(f, 10.0), RATE * 0.45)
        w = TAU * f / RATE
        alpha = sin(w) / (2.0 * q)
        c = cos(w)
        a0 = 1.0 + alpha
        if kind == "low":
            b0, b1, b2 = (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0
        elif kind == "high":
            b0, b1, b2 = (1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0
        else:
            b0, b1, b2 = alpha, 0.0, -alpha
        a1, a2 = -2.0 * c, 1.0 - alpha
        b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
        for i in range(start, min(start + 32, n)):
            xi = x[i]
            yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, xi, y1, yi
            out[i] = yi
    return out


def lowpass(x, freq, q=0.707):
    return biquad(x, "low", freq, q)


def highpass(x, freq, q=0.707):
    return biquad(x, "high", freq, q)


def bandpass(x, freq, q=2.0):
    return biquad(x, "band", freq, q)


def brown(noise, seconds, leak=0.995):
    """Integrated white noise: the deep rumble of thunder and wind."""
    out = noise.white(seconds)
    y = 0.0
    for i, v in enumerate(out):
        y = leak * y + v * 0.1
        out[i] = y
    return out


def envelope(points, seconds):
    """Straight lines between (time, level) points; the last level holds to the end."""
    n = frames(seconds)
    out = [0.0] * n
    pts = sorted(points)
    for k in range(len(pts)):
        t0, v0 = pts[k]
        t1, v1 = pts[k + 1] if k + 1 < len(pts) else (seconds, v0)
        i0, i1 = frames(t0), min(frames(t1), n)
        span = max(i1 - i0, 1)
        for i in range(max(i0, 0), i1):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    return out


def decay(seconds, half_life, attack=0.002):
    """A fast rise, then a fall halving every half_life seconds."""
    n = frames(seconds)
    a = max(frames(attack), 1)
    k = math.log(0.5) / (half_life * RATE)
    exp = math.exp
    return [min(i / a, 1.0) * exp(k * max(i - a, 0)) for i in range(n)]


def mul(a, b):
    if isinstance(b, (int, float)):
        return [v * b for v in a]
    return [u * v for u, v in zip(a, b)]


def add_into(target, signal, at=0.0, gain=1.0):
    """Adds signal into target starting at `at` seconds, growing target when needed."""
    start = frames(at)
    end = start + len(signal)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, v in enumerate(signal):
        target[start + i] += v * gain
    return target


def mix(*parts):
    """Sums (signal, gain) pairs, aligned at 0."""
    n = max(len(s) for s, _ in parts)
    out = [0.0] * n
    for signal, gain in parts:
        for i, v in enumerate(signal):
            out[i] += v * gain
    return out


def fit(x, seconds):
    n = frames(seconds)
    return (x + [0.0] * (n - len(x)))[:n]


def drive(x, amount):
    """Soft saturation: grit for stingers and hits."""
    tanh = math.tanh
    norm = tanh(amount)
    return [tanh(v * amount) / norm for v in x]


def tremolo(x, rate, depth, phase=0.0):
    sin = math.sin
    return [v * (1.0 - depth * 0.5 * (1.0 + sin(TAU * (rate * i / RATE + phase)))) for i, v in enumerate(x)]


def reverb(x, seconds, wet=0.35, room=0.84, damp=0.3):
    """A small Schroeder reverb (four combs, two all-passes), with a tail of `seconds` appended."""
    src = x + [0.0] * frames(seconds)
    n = len(src)
    wet_sum = [0.0] * n
    for delay in (1116, 1188, 1277, 1356):
        d = delay * RATE // 44100
        buf = [0.0] * d
        j = 0
        store = 0.0
        for i in range(n):
            y = buf[j]
            store = y * (1.0 - damp) + store * damp
            buf[j] = src[i] + store * room
            j = j + 1 if j + 1 < d else 0
            wet_sum[i] += y
    for delay in (556, 441):
        d = delay * RATE // 44100
        buf = [0.0] * d
        j = 0
        for i in range(n):
            b = buf[j]
            v = wet_sum[i]
            out = -v + b
            buf[j] = v + b * 0.5
            j = j + 1 if j + 1 < d else 0
            wet_sum[i] = out
    # Four combs ringing at up to 1 / (1 - room) each: scaled so that the tail sits under the sound.
    scale = wet * (1.0 - room) * 0.5
    return [s * (1.0 - wet) + w * scale for s, w in zip(src, wet_sum)]


def seamless(x, seconds, overlap):
    """Folds a signal rendered `overlap` seconds longer than the loop back onto its start, so that the
    loop's last sample runs on into its first with no click (equal-power cross-fade)."""
    n, m = frames(seconds), frames(overlap)
    assert len(x) >= n + m, "render the loop with its overlap"
    out = x[:n]
    for i in range(m):
        w = i / m
        out[i] = x[i] * math.sin(0.5 * math.pi * w) + x[n + i] * math.cos(0.5 * math.pi * w)
    return out


def fade(x, fade_in=0.0, fade_out=0.0):
    n = len(x)
    a, b = frames(fade_in), frames(fade_out)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def remove_dc(x):
    mean = sum(x) / max(len(x), 1)
    return [v - mean for v in x]


def normalize(x, peak):
    top = max((abs(v) for v in x), default=0.0)
    return [v * peak / top for v in x] if top > 0 else list(x)


def note(name):
    """Frequency of a note name like "D2", "F#3" or "Bb4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def loop_tuned(freq, seconds):
    """The frequency nearest to freq that fits a whole number of cycles into the loop."""
    return max(round(freq * seconds), 1) / seconds
