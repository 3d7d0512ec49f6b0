"""The recipes of every sound of the game: what each clip of the scenes' clip registry is made of.

This file is the truth; assets/sounds/*.wav are its output (tools/sounds/make_sounds.py). Each recipe
names its file, the registry field that plays it, its length, whether it loops, and how it is made.
The palette is a dark one: drones, detuned minor chords, filtered noise for wind and thunder, a
creaking door, and a stinger for the jump scare.
"""

import math

from synth import (RATE, add_into, bandpass, biquad, brown, decay, drive, envelope, fade, fit, frames, highpass,
                   loop_tuned, lowpass, mix, mul, normalize, note, pulse, reverb, saw, seamless, silence, sine,
                   tremolo, triangle)

TAU = 2.0 * math.pi


# Instruments -------------------------------------------------------------------------------------

def detuned_saws(freq, seconds, cents, loop=None):
    """Two sawtooths a few cents apart: the slow beating of a sour pad. With loop, both are tuned
    to fit the loop so that the beating runs on across it."""
    ratio = 2.0 ** (cents / 1200.0)
    f1, f2 = freq / ratio, freq * ratio
    if loop:
        f1, f2 = loop_tuned(f1, loop), loop_tuned(f2, loop)
    return mix((saw(f1, seconds), 0.5), (saw(f2, seconds, 0.37), 0.5))


def bell(freq, seconds, half_life=0.6, brightness=1.0):
    """A struck bell: inharmonic partials, the higher ones dying sooner."""
    partials = ((1.0, 1.0, 1.0), (2.76, 0.45 * brightness, 0.55), (5.40, 0.25 * brightness, 0.35),
                (8.93, 0.12 * brightness, 0.2))
    out = silence(seconds)
    for ratio, gain, life in partials:
        if freq * ratio > RATE * 0.45:
            continue
        tone = mul(sine(freq * ratio, seconds), decay(seconds, half_life * life, attack=0.001))
        add_into(out, tone, 0.0, gain)
    return out


def thump(seconds, start_hz, end_hz, half_life):
    """A low hit: a sine falling in pitch as it dies away (heartbeats, impacts, button presses)."""
    n = frames(seconds)
    sweep = [end_hz + (start_hz - end_hz) * math.exp(-i / (0.03 * RATE)) for i in range(n)]
    return mul(sine(sweep, seconds), decay(seconds, half_life, attack=0.001))


def noise_burst(noise, seconds, kind, freq, half_life, q=0.9):
    return mul(biquad(noise.white(seconds), kind, freq, q), decay(seconds, half_life, attack=0.0005))


def creak(noise, seconds, rates, strength=1.0):
    """A wooden creak: stick-slip ticks whose rate wanders along `rates` (time, ticks per second),
    ringing the resonances of a door's boards."""
    n = frames(seconds)
    rate_line = envelope(rates, seconds)
    ticks = [0.0] * n
    t = 0.0
    while True:
        i = int(t * RATE)
        if i >= n:
            break
        ticks[i] = noise.uniform(0.5, 1.0)
        t += 1.0 / max(rate_line[i] * noise.uniform(0.85, 1.15), 5.0)
    body = mix((bandpass(ticks, 340, 14.0), 1.0), (bandpass(ticks, 790, 12.0), 0.7), (bandpass(ticks, 1650, 10.0), 0.4),
               (bandpass(ticks, 2900, 8.0), 0.15))
    return mul(lowpass(body, 3500), strength)


def rumble(noise, seconds, cutoff_from, cutoff_to, rolls):
    """Thunder's roll: deep noise whose loudness swells at each roll (time, level, half-life)."""
    deep = brown(noise, seconds, leak=0.998)
    cutoff = envelope([(0.0, cutoff_from), (seconds, cutoff_to)], seconds)
    # Below 50 Hz it would only shake the speaker: nobody hears it, and it would eat the headroom.
    deep = highpass(lowpass(lowpass(deep, cutoff, 0.6), cutoff, 0.6), 50)
    level = [0.0] * frames(seconds)
    for at, gain, life in rolls:
        swell = decay(seconds - at, life, attack=0.08)
        add_into(level, swell, at, gain)
    return mul(deep, fit(level, seconds))


# Music loops -------------------------------------------------------------------------------------

def menu_music(noise):
    """Main menu: a D minor drone, a swelling detuned pad, wind, and a slow bell motif far away."""
    loop, over = 24.0, 3.0
    total = loop + over
    drone = lowpass(detuned_saws(note("D2"), total, 7, loop), 260, 0.9)
    sub = sine(loop_tuned(note("D1") * 2, loop), total)
    pad = silence(total)
    for name in ("D3", "F3", "A3", "E4"):
        add_into(pad, detuned_saws(note(name), total, 9, loop), 0.0, 0.25)
    pad = lowpass(pad, [700 + 500 * math.sin(TAU * i / (loop * RATE)) for i in range(frames(total))], 1.2)
    pad = tremolo(pad, 1.0 / 12.0, 0.7)
    wind = bandpass(noise.white(total), [650 + 250 * math.sin(TAU * 2 * i / (loop * RATE)) for i in range(frames(total))], 1.2)
    wind = tremolo(lowpass(wind, 1500), 1.0 / 8.0, 0.8, 0.3)
    bells = silence(total)
    for at, name in ((1.5, "A4"), (4.5, "F4"), (7.5, "E4"), (10.5, "D4"), (14.0, "A4"), (17.0, "Bb4"), (20.0, "A4")):
        add_into(bells, bell(note(name), 3.5, 0.7, 0.8), at, 0.5)
    bells = fit(reverb(lowpass(bells, 2500), 0.0, wet=0.55, room=0.86), total)
    song = mix((drone, 0.5), (sub, 0.25), (pad, 0.45), (wind, 0.12), (bells, 0.7))
    return seamless(song, loop, over)


def selection_music(noise):
    """Level and weapon selection: a slow heartbeat under a minor-second cluster and a music box
    that is slightly out of tune."""
    loop, over = 20.0, 2.0
    total = loop + over
    beat = 20.0 / 18.0
    heart = silence(total)
    for k in range(int(total / beat) + 1):
        add_into(heart, thump(0.35, 95, 48, 0.07), k * beat, 1.0)
        add_into(heart, thump(0.3, 80, 44, 0.06), k * beat + 0.28, 0.6)
    # Driven a little: its overtones let a small speaker carry the beat.
    heart = fit(lowpass(drive(heart, 2.5), 400), total)
    cluster = silence(total)
    for name in ("E3", "F3", "Bb3"):
        add_into(cluster, detuned_saws(note(name), total, 12, loop), 0.0, 0.3)
    cluster = tremolo(lowpass(cluster, 850, 1.0), loop_tuned(5.0, loop), 0.5)
    box = silence(total)
    melody = ("E5", "G5", "F#5", "B4", "E5", "G5", "A5", "F#5", "E5", "D5", "B4", "C5", "B4", "A4", "B4", "E4", "G4",
              "F#4")
    for k, name in enumerate(melody):
        wobble = [note(name) * 0.992 * (1.0 + 0.004 * math.sin(TAU * 5.5 * i / RATE)) for i in range(frames(1.0))]
        tone = mul(triangle(wobble, 1.0), decay(1.0, 0.22, attack=0.002))
        add_into(box, mix((tone, 0.8), (bell(note(name) * 2, 1.0, 0.2, 0.4), 0.2)), k * beat + 0.05, 1.0)
    box = fit(reverb(highpass(box, 300), 0.0, wet=0.5, room=0.85), total)
    hiss = lowpass(noise.white(total), 3000)
    song = mix((heart, 0.9), (cluster, 0.35), (box, 0.3), (hiss, 0.015))
    return seamless(song, loop, over)


def gameplay_ambience(noise):
    """In a level: a deep rumble, gusting wind, a low beating drone and the odd creak of the house."""
    loop, over = 24.0, 3.0
    total = loop + over
    n = frames(total)
    ground = highpass(lowpass(brown(noise, total, leak=0.997), 110, 0.7), 35)
    gust = [0.55 + 0.3 * math.sin(TAU * i / (8.0 * RATE)) + 0.15 * math.sin(TAU * i / (3.0 * RATE) + 1.3)
            for i in range(n)]
    wind = bandpass(noise.white(total), [350 + 700 * g * g for g in gust], 1.5)
    wind = mul(wind, gust)
    drone = lowpass(mix((saw(loop_tuned(note("C2"), loop), total), 0.5),
                        (saw(loop_tuned(note("C#2") * 0.997, loop), total, 0.2), 0.4)), 180, 0.8)
    house = silence(total)
    add_into(house, creak(noise, 1.6, [(0.0, 18), (0.8, 32), (1.6, 22)]), 6.5, 1.0)
    add_into(house, creak(noise, 1.2, [(0.0, 26), (0.6, 14), (1.2, 20)]), 16.0, 0.8)
    house = fit(reverb(fade(lowpass(house, 1800), 0.05, 0.3), 0.0, wet=0.6, room=0.88), total)
    groan = envelope([(0.0, 0.0), (10.0, 0.0), (11.5, 1.0), (14.0, 0.0)], total)
    groan = mul(sine(envelope([(10.0, 92.0), (14.0, 68.0)], total), total), groan)
    song = mix((ground, 0.8), (wind, 0.45), (drone, 0.3), (house, 0.6), (groan, 0.25))
    return seamless(song, loop, over)


# Interface clicks --------------------------------------------------------------------------------

def click_play(noise):
    """The main menu's buttons: a dull wooden knock with a short bright tick on top."""
    body = thump(0.16, 190, 90, 0.03)
    tick = noise_burst(noise, 0.16, "band", 3200, 0.004, 1.5)
    return mix((body, 0.9), (tick, 0.5))


def click_close(noise):
    """Closing a panel: two falling ticks."""
    out = silence(0.14)
    add_into(out, mul(sine(1100, 0.06), decay(0.06, 0.01)), 0.0, 0.7)
    add_into(out, mul(sine(700, 0.08), decay(0.08, 0.012)), 0.045, 0.7)
    add_into(out, noise_burst(noise, 0.05, "band", 2500, 0.003, 2.0), 0.0, 0.3)
    return fit(out, 0.14)


def click_button(noise):
    """In-level buttons (pause, resume, restart): a soft, muted click."""
    return mix((noise_burst(noise, 0.1, "band", 1500, 0.006, 2.5), 0.8), (thump(0.1, 150, 90, 0.015), 0.5))


def typewriter(noise):
    """The objective text typing itself: uneven clacks of a mechanical typewriter."""
    out = silence(1.6)
    t = 0.03
    while t < 1.45:
        clack = mix((noise_burst(noise, 0.06, "band", 2600, 0.005, 1.8), 0.6),
                    (noise_burst(noise, 0.06, "band", 420, 0.015, 1.5), 0.9),
                    (mul(sine(3300, 0.06), decay(0.06, 0.008)), 0.12))
        add_into(out, clack, t, noise.uniform(0.7, 1.0))
        t += noise.uniform(0.1, 0.19)
    return fit(out, 1.6)


# Play --------------------------------------------------------------------------------------------

def grab(noise):
    """Picking something up (and a hit in hit mode): a quick swish and a soft thud into the hand."""
    seconds = 0.42
    swish = bandpass(noise.white(seconds), envelope([(0.0, 500), (0.16, 2600), (0.25, 1800)], seconds), 1.4)
    swish = mul(swish, envelope([(0.0, 0.0), (0.1, 1.0), (0.2, 0.2), (0.3, 0.0)], seconds))
    out = mix((swish, 0.6))
    add_into(out, thump(0.25, 160, 80, 0.04), 0.13, 0.9)
    return fit(out, seconds)


def door_open(noise):
    """A door opening: a long creak of its hinges rising and falling, then its stop against the wall."""
    seconds = 2.3
    hinge = creak(noise, 2.0, [(0.0, 45), (0.4, 95), (0.9, 140), (1.3, 80), (2.0, 55)])
    hinge = normalize(mul(hinge, envelope([(0.0, 0.0), (0.15, 1.0), (1.5, 0.8), (1.95, 0.0)], 2.0)), 1.0)
    out = fit(hinge, seconds)
    add_into(out, normalize(lowpass(thump(0.4, 120, 60, 0.06), 400), 1.0), 1.9, 0.45)
    return fit(reverb(out, 0.0, wet=0.3, room=0.8), seconds)


def damage(noise):
    """The player is hurt: a punch and a choked grunt."""
    seconds = 0.55
    punch = mix((thump(seconds, 130, 50, 0.07), 1.0), (noise_burst(noise, seconds, "low", 1400, 0.04), 0.6))
    voice_pitch = envelope([(0.0, 150), (0.35, 95)], seconds)
    grunt = saw(voice_pitch, seconds)
    grunt = mix((bandpass(grunt, 650, 4.0), 1.0), (bandpass(grunt, 1150, 5.0), 0.6))
    grunt = mul(grunt, envelope([(0.0, 0.0), (0.04, 1.0), (0.3, 0.4), (0.45, 0.0)], seconds))
    return drive(mix((punch, 0.9), (grunt, 1.2)), 2.0)


# Weather -----------------------------------------------------------------------------------------

def thunder(noise):
    """The double lightning flash: two cracks close together, then a long roll."""
    seconds = 6.0
    out = silence(seconds)
    add_into(out, highpass(noise_burst(noise, 0.5, "high", 1200, 0.05), 600), 0.02, 1.0)
    add_into(out, highpass(noise_burst(noise, 0.5, "high", 900, 0.07), 500), 0.42, 0.8)
    # Cut-offs high enough for a phone's small speaker to carry the roll.
    roll = rumble(noise, seconds, 1800, 220, [(0.05, 1.0, 0.5), (0.5, 1.2, 0.8), (1.4, 0.7, 0.9), (2.6, 0.5, 1.2)])
    add_into(out, roll, 0.0, 9.0)
    out = drive(fit(out, seconds), 1.5)
    return fade(fit(reverb(out, 0.0, wet=0.35, room=0.88), seconds), 0.0, 1.5)


def thunder_single(noise):
    """The single flash: one crack further away, and a deeper, slower roll."""
    seconds = 5.0
    out = silence(seconds)
    add_into(out, lowpass(noise_burst(noise, 0.6, "high", 700, 0.08), 2200), 0.05, 0.9)
    roll = rumble(noise, seconds, 1000, 160, [(0.1, 1.0, 0.9), (1.0, 0.8, 1.0), (2.2, 0.45, 1.3)])
    add_into(out, roll, 0.0, 10.0)
    return fade(fit(reverb(fit(out, seconds), 0.0, wet=0.4, room=0.9), seconds), 0.0, 1.5)


# Stings ------------------------------------------------------------------------------------------

def suspense(noise):
    """A zombie has seen the player: a low hit, then a trembling dissonant string cluster that swells."""
    seconds = 3.0
    strings = silence(seconds)
    for name, cents in (("C4", 8), ("C#4", 11), ("F#4", 6), ("G5", 9)):
        add_into(strings, detuned_saws(note(name), seconds, cents), 0.0, 0.3)
    strings = tremolo(bandpass(strings, 1100, 0.8), 9.0, 0.6)
    strings = mul(strings, envelope([(0.0, 0.0), (0.03, 0.6), (0.3, 0.35), (2.4, 1.0), (2.9, 0.0)], seconds))
    out = mix((strings, 2.0), (thump(seconds, 80, 42, 0.35), 0.6))
    screech = mul(sine(envelope([(0.0, 1700), (2.5, 2300)], seconds), seconds),
                  envelope([(0.0, 0.0), (1.0, 0.0), (2.4, 0.12), (2.9, 0.0)], seconds))
    return fade(fit(reverb(mix((out, 1.0), (screech, 1.0)), 0.0, wet=0.3), seconds), 0.0, 0.1)


def jump_scare(noise):
    """The jump scare: everything at once, with no warning — a hard cluster of saws bending up,
    a burst of noise and a boom, distorted."""
    seconds = 1.7
    bend = envelope([(0.0, 1.0), (1.2, 2.0 ** (1.5 / 12.0))], seconds)
    cluster = silence(seconds)
    for name in ("A3", "Bb3", "Eb4", "E5", "Bb5"):
        cluster = mix((cluster, 1.0), (saw([note(name) * b for b in bend], seconds), 0.25))
    cluster = mul(highpass(cluster, 200), decay(seconds, 0.45, attack=0.003))
    burst = noise_burst(noise, seconds, "high", 2000, 0.12)
    boom = thump(seconds, 110, 38, 0.25)
    hit = drive(mix((cluster, 1.0), (burst, 0.7), (boom, 1.0)), 3.0)
    return fade(fit(reverb(hit, 0.0, wet=0.15), seconds), 0.0, 0.3)


def game_over(noise):
    """Game over: a deep impact, then a minor chord sinking and darkening into silence."""
    seconds = 4.5
    glide = envelope([(0.0, 1.0), (0.4, 1.0), (4.0, 2.0 ** (-5.0 / 12.0))], seconds)
    chord = silence(seconds)
    for name in ("D3", "F3", "A3", "D4"):
        chord = mix((chord, 1.0), (detuned_saws_glide(note(name), glide, seconds, 10), 0.25))
    chord = lowpass(chord, envelope([(0.0, 1800), (4.0, 200)], seconds), 1.0)
    chord = mul(chord, envelope([(0.0, 0.0), (0.05, 1.0), (3.0, 0.6), (4.3, 0.0)], seconds))
    impact = mix((thump(seconds, 90, 35, 0.4), 1.0), (lowpass(noise_burst(noise, seconds, "low", 600, 0.15), 500), 0.6))
    return fit(reverb(mix((chord, 0.8), (impact, 1.0)), 0.0, wet=0.4, room=0.88), seconds)


def detuned_saws_glide(freq, glide, seconds, cents):
    ratio = 2.0 ** (cents / 1200.0)
    return mix((saw([freq / ratio * g for g in glide], seconds), 0.5), (saw([freq * ratio * g for g in glide], seconds, 0.37), 0.5))


def organ(freq, seconds):
    return mix((sine(freq, seconds), 0.7), (sine(freq * 2.0, seconds), 0.2), (sine(freq * 3.0, seconds), 0.15))


def level_failed(noise):
    """The level is lost: a slow falling minor arpeggio on a sour organ, ending a semitone too low."""
    seconds = 3.4
    out = silence(seconds)
    for k, name in enumerate(("A3", "F3", "D3", "C#3")):
        length = 2.6 - 0.5 * k
        tone = mix((organ(note(name) * 0.997, length), 0.5), (organ(note(name) * 1.003, length), 0.5))
        tone = mul(tone, envelope([(0.0, 0.0), (0.04, 1.0), (length - 0.6, 0.7), (length, 0.0)], length))
        add_into(out, tone, 0.5 * k, 0.4)
    return fit(reverb(lowpass(fit(out, seconds), 1500), 0.0, wet=0.45, room=0.86), seconds)


def level_complete(noise):
    """The level is won: bells climbing a minor arpeggio that resolves, with relief, onto a major chord."""
    seconds = 3.6
    out = silence(seconds)
    for k, name in enumerate(("D4", "F4", "A4", "D5")):
        add_into(out, bell(note(name), 2.0, 0.5), 0.18 * k, 0.45)
    for name in ("D4", "F#4", "A4", "D5"):
        add_into(out, bell(note(name), 2.8, 0.9, 0.7), 0.85, 0.3)
    pad = silence(2.6)
    for name in ("D3", "F#3", "A3"):
        add_into(pad, lowpass(detuned_saws(note(name), 2.6, 6), 900), 0.0, 0.2)
    add_into(out, mul(pad, envelope([(0.0, 0.0), (0.3, 1.0), (1.8, 0.6), (2.6, 0.0)], 2.6)), 0.85, 0.6)
    return fit(reverb(fit(out, seconds), 0.0, wet=0.4, room=0.86), seconds)


def achievement(noise):
    """An achievement: two bright chimes a fifth apart with a shimmer above them."""
    seconds = 1.8
    out = silence(seconds)
    add_into(out, bell(note("A5"), 1.4, 0.35, 0.9), 0.0, 0.5)
    add_into(out, bell(note("E6"), 1.4, 0.45, 0.9), 0.14, 0.5)
    shimmer = mul(mix((sine(note("A7") * 1.0, 1.2), 0.3), (sine(note("E7") * 1.003, 1.2), 0.3)),
                  tremolo(decay(1.2, 0.25, attack=0.05), 14.0, 0.8))
    add_into(out, shimmer, 0.14, 0.25)
    return fit(reverb(fit(out, seconds), 0.0, wet=0.35), seconds)



# Places: ambience beds and the spots placed in a level ------------------------------------------
# Beds loop under a whole level, heard everywhere (the ambience volume); spots loop at a place in
# the world and are heard from there.

def bed_wind(noise):
    """Outdoors at night: wind gusting over open ground, a low whistle in the gaps."""
    loop, over = 12.0, 2.0
    total = loop + over
    n = frames(total)
    gust = [0.5 + 0.3 * math.sin(TAU * i / (6.0 * RATE)) + 0.2 * math.sin(TAU * 2 * i / (loop * RATE) + 0.7)
            for i in range(n)]
    wind = bandpass(noise.white(total), [300 + 600 * g * g for g in gust], 1.2)
    wind = mul(lowpass(wind, 2000), gust)
    whistle = mul(bandpass(noise.white(total), loop_tuned(1150, loop), 18.0), [max(0.0, g - 0.6) * 2 for g in gust])
    ground = highpass(lowpass(brown(noise, total, leak=0.997), 120, 0.7), 35)
    return seamless(mix((wind, 0.8), (whistle, 0.5), (ground, 0.5)), loop, over)


def bed_hum(noise):
    """Inside a dead building: the mains hum of something still running, a ventilation hiss."""
    loop, over = 10.0, 1.5
    total = loop + over
    hum = mix((sine(loop_tuned(50, loop), total), 0.6), (sine(loop_tuned(100, loop), total), 0.5),
              (sine(loop_tuned(150, loop), total), 0.25), (sine(loop_tuned(250, loop), total), 0.1))
    hum = tremolo(hum, loop_tuned(0.3, loop), 0.3)
    air = lowpass(highpass(noise.white(total), 300), 1800)
    air = tremolo(air, loop_tuned(0.2, loop), 0.4, 0.5)
    return seamless(mix((hum, 0.6), (air, 0.18)), loop, over)


def drip(noise, pitch):
    """One drop into a puddle: a tiny rising plink with a splash under it."""
    seconds = 0.25
    rise = envelope([(0.0, pitch), (0.06, pitch * 1.6)], seconds)
    plink = mul(sine(rise, seconds), decay(seconds, 0.025, attack=0.0005))
    splash = noise_burst(noise, seconds, "band", 2500, 0.006, 1.5)
    return mix((plink, 1.0), (splash, 0.25))


def bed_drips(noise):
    """A cellar or a sewer: water dripping in a big wet room, a deep rumble far off."""
    loop, over = 12.0, 2.0
    total = loop + over
    drops = silence(total)
    t = 0.3
    while t < loop:
        add_into(drops, drip(noise, noise.uniform(700, 1500)), t, noise.uniform(0.3, 1.0))
        t += noise.uniform(0.35, 1.4)
    # The start again after the loop, so that the seam's cross-fade sees the same drops.
    add_into(drops, drops[:frames(over)], loop, 1.0)
    wet = fit(reverb(drops, 0.0, wet=0.7, room=0.9), total)
    ground = highpass(lowpass(brown(noise, total, leak=0.997), 90, 0.7), 30)
    return seamless(mix((wet, 0.9), (ground, 0.6)), loop, over)


def bed_traffic(noise):
    """A town at night: the roar of a distant road rising and falling as cars pass, far away."""
    loop, over = 12.0, 2.0
    total = loop + over
    n = frames(total)
    swell = [0.0] * n
    for at, life in ((1.0, 1.6), (4.2, 2.2), (7.0, 1.4), (9.5, 2.0)):
        for k in (at, at + loop):
            c = int(k * RATE)
            w = int(life * RATE)
            for i in range(max(0, c - w), min(n, c + w)):
                x = (i - c) / w
                swell[i] += 0.5 * (1 + math.cos(math.pi * x))
    swell = [0.35 + 0.65 * min(v, 1.0) for v in swell]
    road = lowpass(lowpass(noise.white(total), 500, 0.7), 700, 0.7)
    road = mul(road, swell)
    tyres = mul(bandpass(noise.white(total), 900, 1.0), [v * v for v in swell])
    return seamless(mix((road, 1.0), (tyres, 0.15)), loop, over)


def spot_lamp_buzz(noise):
    """A failing lamp: a harsh 100 Hz buzz that crackles now and then."""
    loop, over = 3.0, 0.5
    total = loop + over
    buzz = pulse(loop_tuned(100, loop), total, 0.2)
    buzz = lowpass(highpass(buzz, 90), 2500, 0.9)
    crackle = mul(bandpass(noise.white(total), 3500, 1.0),
                  [1.0 if (i // 400) % 23 in (3, 11) else 0.0 for i in range(frames(total))])
    return seamless(mix((buzz, 0.7), (lowpass(crackle, 6000), 0.35)), loop, over)


def spot_pipe_drip(noise):
    """A leaking pipe: a drop every second or so onto metal, with a faint hiss of the leak."""
    loop, over = 4.0, 0.5
    total = loop + over
    drops = silence(total)
    for at in (0.2, 1.3, 2.1, 3.2):
        ring = mul(mix((sine(2400, 0.4), 0.5), (sine(3700, 0.4), 0.3)), decay(0.4, 0.05, attack=0.0005))
        add_into(drops, mix((drip(noise, 1100), 0.8), (fit(ring, 0.25), 0.4)), at, 1.0)
    add_into(drops, drops[:frames(over)], loop, 1.0)
    hiss = lowpass(highpass(noise.white(total), 2000), 5000)
    return seamless(mix((fit(reverb(drops, 0.0, wet=0.35, room=0.7), total), 1.0), (hiss, 0.03)), loop, over)


# Bodies: footsteps by surface, a zombie's groans, the player's heartbeat ---------------------------

def footstep(noise, surface, variant):
    """One step on a surface: a heel and a toe, the surface's own ring, a little different each time."""
    seconds = 0.32
    heel_at, toe_at = 0.005, noise.uniform(0.05, 0.08)
    out = silence(seconds)
    if surface == "concrete":
        parts = [(noise_burst(noise, 0.12, "band", noise.uniform(900, 1300), 0.012, 1.2), 1.0),
                 (thump(0.12, 120, 70, 0.015), 0.6)]
        toe = noise_burst(noise, 0.1, "band", 1800, 0.008, 1.4)
    elif surface == "wood":
        parts = [(thump(0.15, noise.uniform(170, 210), 110, 0.03), 1.0),
                 (noise_burst(noise, 0.15, "band", 600, 0.02, 2.5), 0.5)]
        toe = mul(creak(noise, 0.1, [(0.0, 60), (0.1, 90)]), 0.5) if variant == 2 else \
            noise_burst(noise, 0.1, "band", 900, 0.01, 2.0)
    elif surface == "grass":
        parts = [(noise_burst(noise, 0.2, "high", 2500, 0.05), 0.7), (thump(0.12, 90, 60, 0.02), 0.4)]
        toe = noise_burst(noise, 0.15, "band", 4000, 0.04, 0.8)
    elif surface == "gravel":
        crunch = silence(0.2)
        for _ in range(14):
            add_into(crunch, noise_burst(noise, 0.02, "band", noise.uniform(1500, 4500), 0.002, 2.0),
                     noise.uniform(0.0, 0.15), noise.uniform(0.3, 1.0))
        parts = [(fit(crunch, 0.2), 1.0), (thump(0.12, 110, 60, 0.015), 0.4)]
        toe = noise_burst(noise, 0.1, "band", 2500, 0.01, 1.2)
    else:  # metal
        ring = mix((sine(noise.uniform(420, 480), 0.3), 0.5), (sine(1130, 0.3), 0.3), (sine(2310, 0.3), 0.2))
        parts = [(mul(ring, decay(0.3, 0.05, attack=0.0005)), 1.0), (thump(0.12, 140, 80, 0.015), 0.6)]
        toe = mul(sine(1700, 0.1), decay(0.1, 0.02, attack=0.0005))
    for part, gain in parts:
        add_into(out, part, heel_at, gain)
    add_into(out, toe, toe_at, 0.45)
    return fit(out, seconds)


def step_recipe(surface, variant):
    return lambda noise: footstep(noise, surface, variant)


def zombie_groan(noise, pitch, shape):
    """A zombie's groan: a rough, breathy voice low in the throat, its pitch sagging."""
    seconds = 1.8
    contour = envelope([(0.0, pitch * shape[0]), (0.7, pitch * shape[1]), (1.6, pitch * shape[2])], seconds)
    rough = [f * (1.0 + 0.06 * math.sin(TAU * 23 * i / RATE)) for i, f in enumerate(contour)]
    throat = saw(rough, seconds)
    voice = mix((bandpass(throat, 450, 3.0), 1.0), (bandpass(throat, 850, 4.0), 0.6),
                (bandpass(throat, 2400, 6.0), 0.15))
    breath = bandpass(noise.white(seconds), 1200, 0.8)
    body = mix((voice, 1.0), (breath, 0.35))
    body = mul(body, envelope([(0.0, 0.0), (0.15, 0.8), (0.6, 1.0), (1.4, 0.6), (1.75, 0.0)], seconds))
    return drive(body, 2.0)


def zombie_step(noise, surface, variant):
    """A zombie's step: the foot dragged over the surface before it lands, heavier and duller
    than the player's, the surface's own step under it."""
    seconds = 0.5
    out = silence(seconds)
    scrape = noise_burst(noise, 0.16, "band", {"grass": 2800, "gravel": 2200, "metal": 1600}.get(surface, 900),
                         0.09, 0.9)
    scrape = mul(scrape, envelope([(0.0, 0.0), (0.1, 1.0), (0.16, 0.0)], 0.16))
    add_into(out, scrape, 0.0, 0.45 if variant == 1 else 0.3)
    landing = lowpass(footstep(noise, surface, variant), 2600)
    add_into(out, landing, 0.14, 1.0)
    add_into(out, thump(0.2, 95, 55, 0.04), 0.145, 0.5)
    return fit(out, seconds)


def zombie_step_recipe(surface, variant):
    return lambda noise: zombie_step(noise, surface, variant)


def zombie_hurt(noise, pitch):
    """A shot landing in a zombie: a wet smack into flesh and a choked, gurgling grunt."""
    seconds = 0.6
    smack = mix((thump(0.25, 160, 60, 0.03), 1.0), (noise_burst(noise, 0.2, "band", 900, 0.025, 1.5), 0.8))
    voice = saw(envelope([(0.0, pitch * 1.3), (0.4, pitch * 0.8)], seconds), seconds)
    voice = mix((bandpass(voice, 500, 3.5), 1.0), (bandpass(voice, 1000, 5.0), 0.5))
    gurgle = [v * (0.6 + 0.4 * math.sin(TAU * 17 * i / RATE)) for i, v in enumerate(voice)]
    gurgle = mul(gurgle, envelope([(0.0, 0.0), (0.05, 1.0), (0.35, 0.5), (0.55, 0.0)], seconds))
    out = silence(seconds)
    add_into(out, smack, 0.0, 1.0)
    add_into(out, fit(gurgle, seconds - 0.03), 0.03, 0.9)
    return drive(out, 2.2)


def zombie_die(noise):
    """A zombie's last breath: a long groan that chokes and sinks, and the body hitting the ground."""
    seconds = 1.9
    contour = envelope([(0.0, 110), (0.4, 95), (1.1, 55), (1.3, 45)], 1.3)
    rough = [f * (1.0 + 0.09 * math.sin(TAU * 29 * i / RATE)) for i, f in enumerate(contour)]
    throat = saw(rough, 1.3)
    voice = mix((bandpass(throat, 420, 3.0), 1.0), (bandpass(throat, 780, 4.0), 0.6),
                (bandpass(noise.white(1.3), 1100, 0.8), 0.4))
    voice = mul(voice, envelope([(0.0, 0.0), (0.08, 1.0), (0.7, 0.8), (1.25, 0.0)], 1.3))
    out = silence(seconds)
    add_into(out, drive(voice, 2.0), 0.0, 1.0)
    fall = mix((thump(0.4, 90, 40, 0.08), 1.0), (noise_burst(noise, 0.3, "low", 700, 0.05), 0.7))
    add_into(out, fall, 1.35, 0.9)
    add_into(out, thump(0.3, 120, 60, 0.05), 1.55, 0.4)
    return fit(reverb(out, 0.0, wet=0.2, room=0.6), seconds)


def heartbeat(noise):
    """One beat of a racing heart, as felt inside the head: a deep lub and a softer dub."""
    seconds = 0.6
    out = silence(seconds)
    add_into(out, thump(0.3, 85, 42, 0.06), 0.01, 1.0)
    add_into(out, thump(0.3, 75, 40, 0.05), 0.25, 0.65)
    return fit(lowpass(drive(out, 2.0), 300), seconds)

# The registry ------------------------------------------------------------------------------------

class Recipe:
    def __init__(self, file, field, seconds, loop, seed, make, peak):
        self.file, self.field, self.seconds, self.loop, self.seed, self.make, self.peak = (
            file, field, seconds, loop, seed, make, peak)


# One per clip field of the registry, in its order. Music sits lower than effects: the two players
# sound together.
RECIPES = [
    Recipe("menu_music", "MainMenuClip", 24.0, True, 101, menu_music, 0.55),
    Recipe("selection_music", "LevelSelectionClip", 20.0, True, 102, selection_music, 0.55),
    Recipe("gameplay_ambience", "GamePlayClip", 24.0, True, 103, gameplay_ambience, 0.5),
    Recipe("click_play", "PlayButtonClick", 0.16, False, 104, click_play, 0.7),
    Recipe("click_close", "CloseButtonClip", 0.14, False, 105, click_close, 0.7),
    Recipe("click_button", "GenericButtonClip", 0.1, False, 106, click_button, 0.7),
    Recipe("level_failed", "LevelFailedClip", 3.4, False, 107, level_failed, 0.8),
    Recipe("level_complete", "LevelSuccessClip", 3.6, False, 108, level_complete, 0.8),
    Recipe("achievement", "AchievementUnlockedClip", 1.8, False, 109, achievement, 0.75),
    Recipe("jump_scare", "JumpScars", 1.7, False, 110, jump_scare, 0.95),
    Recipe("typewriter", "typewritterEfect", 1.6, False, 111, typewriter, 0.6),
    Recipe("grab", "grab", 0.42, False, 112, grab, 0.8),
    Recipe("game_over", "gameOver", 4.5, False, 113, game_over, 0.9),
    Recipe("door_open", "openDoor", 2.3, False, 114, door_open, 0.85),
    Recipe("damage", "damange", 0.55, False, 115, damage, 0.85),
    Recipe("thunder", "Thunder", 6.0, False, 116, thunder, 0.95),
    Recipe("thunder_single", "Thunder2", 5.0, False, 117, thunder_single, 0.9),
    Recipe("suspense", "Sunspense", 3.0, False, 118, suspense, 0.9),
]

# The sounds of places and bodies, named by the behaviours and the level data that play them (no
# registry field). Beds sit low, under the music; spots and bodies are placed in the world.
RECIPES += [
    Recipe("bed_wind", None, 12.0, True, 201, bed_wind, 0.45),
    Recipe("bed_hum", None, 10.0, True, 202, bed_hum, 0.35),
    Recipe("bed_drips", None, 12.0, True, 203, bed_drips, 0.45),
    Recipe("bed_traffic", None, 12.0, True, 204, bed_traffic, 0.4),
    Recipe("spot_lamp_buzz", None, 3.0, True, 211, spot_lamp_buzz, 0.5),
    Recipe("spot_pipe_drip", None, 4.0, True, 212, spot_pipe_drip, 0.6),
    Recipe("heartbeat", None, 0.6, False, 221, heartbeat, 0.9),
]
RECIPES += [Recipe(f"zombie_groan_{k}", None, 1.8, False, 230 + k,
                   (lambda pitch, shape: lambda noise: zombie_groan(noise, pitch, shape))(pitch, shape), 0.85)
            for k, (pitch, shape) in enumerate(((78, (1.0, 1.15, 0.8)), (64, (1.1, 0.95, 0.75)),
                                                (92, (0.9, 1.2, 1.0))), start=1)]
# The surfaces a floor can be (FootstepSounds names them the same way), three steps each.
STEP_SURFACES = ("concrete", "wood", "grass", "gravel", "metal")
RECIPES += [Recipe(f"step_{surface}_{variant}", None, 0.32, False, 300 + 10 * k + variant,
                   step_recipe(surface, variant), 0.8)
            for k, surface in enumerate(STEP_SURFACES) for variant in (1, 2, 3)]
# A zombie's own feet on the same surfaces, two steps each, and its cries when shot.
RECIPES += [Recipe(f"zombie_step_{surface}_{variant}", None, 0.5, False, 400 + 10 * k + variant,
                   zombie_step_recipe(surface, variant), 0.75)
            for k, surface in enumerate(STEP_SURFACES) for variant in (1, 2)]
RECIPES += [Recipe(f"zombie_hurt_{k}", None, 0.6, False, 460 + k,
                   (lambda pitch: lambda noise: zombie_hurt(noise, pitch))(pitch), 0.85)
            for k, pitch in enumerate((85, 70), start=1)]
RECIPES += [Recipe("zombie_die", None, 1.9, False, 470, zombie_die, 0.9)]
