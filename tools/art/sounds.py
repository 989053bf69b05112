"""A few synthesised sounds. Each is a list of samples in -1..1."""
import io
import itertools
import math
import random
import struct
import wave

RATE = 22050


def envelope(t, attack):
    """Over t in 0..1."""
    return min(t / attack, 1) * (1 - t) ** 2


def tone(seconds, start_hz, end_hz=None, attack=0.02, overtone=0.25):
    count, phase, samples = int(seconds * RATE), 0, []
    for i in range(count):
        phase += math.tau * (start_hz + ((end_hz or start_hz) - start_hz) * i / count) / RATE
        samples.append((math.sin(phase) + overtone * math.sin(2 * phase)) * envelope(i / count, attack))
    return samples


def hiss(seconds, start_brightness, end_brightness, attack=0.02):
    dice, count, level, samples = random.Random(0), int(seconds * RATE), 0, []
    for i in range(count):
        level += (dice.uniform(-1, 1) - level) * (start_brightness + (end_brightness - start_brightness) * i / count)
        samples.append(level * 2.5 * envelope(i / count, attack))
    return samples


def together(*sounds):
    return [sum(samples) for samples in itertools.zip_longest(*sounds, fillvalue=0)]


def melody(semitones, beat, ring, attack=0.01):
    """Notes counted from middle C; None is a rest."""
    return together(
        *(
            [0] * int(i * beat * RATE) + tone(ring, 261.63 * 2 ** (note / 12), attack=attack)
            for i, note in enumerate(semitones)
            if note is not None
        )
    )


def village_tune():
    tune = [
        7,
        9,
        12,
        None,
        16,
        14,
        12,
        None,
        9,
        12,
        9,
        7,
        4,
        None,
        None,
        None,
        5,
        9,
        12,
        None,
        14,
        12,
        9,
        None,
        7,
        4,
        2,
        4,
        0,
        None,
        None,
        None,
    ]
    return together(melody(tune, 0.5, 1.6), melody([-12, -5, -15, -8, -7, -3, -5, -12], 2, 3, attack=0.1))


def encode(samples, loudness):
    gain = loudness * 32767 / max(map(abs, samples))
    file = io.BytesIO()
    with wave.open(file, "wb") as output:
        output.setparams((1, 2, RATE, 0, "NONE", ""))
        output.writeframes(struct.pack(f"<{len(samples)}h", *(round(sample * gain) for sample in samples)))
    return file.getvalue()


def files():
    sounds = {
        "click": (tone(0.05, 900, 650), 0.25),
        "step": (together(hiss(0.09, 0.12, 0.03), tone(0.07, 110, 70)), 0.18),
        "swing": (hiss(0.22, 0.04, 0.35, attack=0.5), 0.35),
        "hit": (together(hiss(0.12, 0.5, 0.08), tone(0.16, 190, 60)), 0.55),
        "shoot": (together(tone(0.16, 340, 170, overtone=0.7), hiss(0.18, 0.5, 0.1)), 0.4),
        "reload": (together(tone(0.04, 1300), [0] * 4000 + tone(0.06, 800)), 0.3),
        "spell": (together(tone(0.45, 330, 990, attack=0.3), tone(0.45, 497, 1480, attack=0.4)), 0.3),
        "blast": (together(hiss(0.7, 0.3, 0.01), tone(0.5, 95, 35)), 0.7),
        "heal": (melody([12, 16, 19, 24], 0.07, 0.6), 0.3),
        "coins": (melody([31, 36], 0.06, 0.22), 0.25),
        "level-up": (melody([0, 4, 7, 12, 7, 12, 16], 0.1, 0.7), 0.45),
        "death": (tone(0.55, 260, 70, overtone=0.6), 0.4),
        "village": (village_tune(), 0.22),
    }
    return {f"sounds/{name}.wav": encode(*sound) for name, sound in sounds.items()}
