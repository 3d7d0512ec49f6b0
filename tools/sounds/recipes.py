"""The recipes of every sound of the game: what each clip of the scenes' clip registry is made of.

This file is the truth; assets/sounds/*.wav are its output (tools/sounds/make_sounds.py). Each recipe
names its file, the registry field that plays it, its length, whether it loops, and how it is made.
The palette is a dark one: drones, detuned minor chords, filtered noise for wind and thunder, a
creaking door, and a stinger for the jump scare.
"""

import math

from synth import (RATE, add_into, bandpass, biquad, brown, decay, drive, envelope, fade, fit, frames, highpass,
                   loop_tuned, lowpass, mix, mul, normalize, note, reverb, saw, seamless, silence, sine, tremolo,
                   triangle)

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
