#!/usr/bin/env python3
"""Makes the CW clips that the spectrum window's decoder is measured on.

Writes into OUTDIR:
  text.txt                          the scored text, as sent (one line)
  cw<WPM>-<RATE>-<SNR>.wav          16-bit mono clips, for every speed, rate
                                    and signal-to-noise ratio asked for
  clips.txt                         one line per clip: file, wpm, rate, snr

The text is written from a fixed seed: call signs, reports, serial numbers,
common words and the signs . , ? /, at least CHARS characters. Each clip
keys "VVV VVV VVV " (not scored: the decoder learns the speed on it) and
then the text, at 750 Hz, with ebook2cw; sox converts it to WAV at each rate
and mixes in white noise limited to a 2500 Hz band (250 to 2750 Hz), scaled
so that the keyed tone's power stands SNR dB above the noise power in that
band. The same arguments give the same keying and noise (sox's dither may
differ by a few steps of the 16 bits).

Needs ebook2cw, sox and python3 (scripts/install-deps.sh installs them).

  scripts/make-cw-clips.py OUTDIR                     the benchmark's set
  scripts/make-cw-clips.py OUTDIR --wpm 20 --rates 48000 --snr 20 --chars 120
  scripts/make-cw-clips.py OUTDIR --text "QRZ DE W1AW WX? BK" --tail 3 --snr inf,10
                                                    a text of one's own, with three
                                                    seconds of quiet or noise after it
  scripts/make-cw-clips.py OUTDIR --wpm 40 --text "... QTH |w15 674 FB ..."
                                                    a change of speed in mid-text: ebook2cw's
                                                    "|wNN" goes on at NN wpm (text.txt leaves
                                                    it out)
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

WORDS = ["CQ", "TEST", "TU", "QRZ", "QSL", "NAME", "RIG", "ANT", "WX", "HR", "ES", "FB", "OM", "GM", "GE",
         "THE", "AND", "FOR", "YOU", "UR", "RST", "PSE", "AGN", "QTH", "DE", "73", "BK", "NR", "HW", "CPY"]
PREFIXES = ["DL", "G", "F", "I", "EA", "K", "W", "N", "VE", "JA", "OH", "SM", "PA", "ON", "OK", "SP", "HA",
            "YU", "LZ", "UA", "VK", "ZL", "PY", "LU", "9A", "S5", "OE", "HB9", "EI", "GM"]
SIGNS = [".", ",", "?", "/"]


def call(rng):
    suffix = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(rng.randint(1, 3)))
    c = rng.choice(PREFIXES) + str(rng.randint(0, 9)) + suffix
    if rng.random() < 0.1:
        c += "/" + rng.choice(["P", "M", "QRP"])
    return c


def text_of(seed, chars):
    rng = random.Random(seed)
    words = []
    while len(" ".join(words)) < chars:
        kind = rng.random()
        if kind < 0.3:
            words.append(call(rng))
        elif kind < 0.4:
            words.append(rng.choice(["599", "5NN", "579", "589", "559"]))
        elif kind < 0.5:
            words.append("%03d" % rng.randint(1, 999))
        elif kind < 0.9:
            words.append(rng.choice(WORDS))
        else:
            # A sign after the word before, or on its own.
            sign = rng.choice(SIGNS)
            if words and rng.random() < 0.7:
                words[-1] += sign
            else:
                words.append(sign)
    return " ".join(words)


def run(args, **kwargs):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kwargs)


def stat(path, field):
    out = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    m = re.search(field + r":\s+([-0-9.e]+)", out)
    return float(m.group(1))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("outdir")
    p.add_argument("--wpm", default="15,20,25,30,35,40")
    p.add_argument("--rates", default="48000,11025")
    p.add_argument("--snr", default="20,10")
    p.add_argument("--chars", type=int, default=500)
    p.add_argument("--seed", type=int, default=47)
    p.add_argument("--text", help="key this text instead of one written from the seed")
    p.add_argument("--tail", type=float, default=0,
                   help="seconds after the keying (noise, or quiet with --snr inf)")
    a = p.parse_args()
    os.makedirs(a.outdir, exist_ok=True)
    # ebook2cw's commands ("|w15") keep their lower case.
    text = re.sub(r"\|W(\d+)", r"|w\1", a.text.upper()) if a.text else text_of(a.seed, a.chars)
    with open(os.path.join(a.outdir, "text.txt"), "w") as f:
        f.write(" ".join(w for w in text.split() if not re.fullmatch(r"\|[wW]\d+", w)) + "\n")
    listing = []
    with tempfile.TemporaryDirectory() as work:
        # ebook2cw keeps its configuration in the home folder; a folder of
        # its own leaves the user's alone.
        env = dict(os.environ, HOME=work)
        source = os.path.join(work, "sent.txt")
        with open(source, "w") as f:
            f.write("VVV VVV VVV " + text + "\n")
        for wpm in [int(w) for w in a.wpm.split(",")]:
            base = os.path.join(work, "cw%d" % wpm)
            run(["ebook2cw", "-w", str(wpm), "-f", "750", "-s", "48000", "-O", "-p", "-c", "", "-o", base,
                 source], env=env, cwd=work)
            keyed = base + ".ogg"
            for rate in [int(r) for r in a.rates.split(",")]:
                clean = os.path.join(work, "clean-%d-%d.wav" % (wpm, rate))
                # Peak 0.5 leaves room for the noise.
                run(["sox", keyed, "-r", str(rate), "-c", "1", "-b", "16", clean, "norm", "-6", "pad", "0",
                     "%g" % a.tail])
                peak = stat(clean, "Maximum amplitude")
                tone_power = peak * peak / 2
                frames = int(subprocess.run(["soxi", "-s", clean], check=True, capture_output=True,
                                            text=True).stdout.strip())
                noise = os.path.join(work, "noise-%d-%d.wav" % (wpm, rate))
                # The rate goes before "-n" as well: the length in samples is
                # counted at the null input's rate, and at its default of
                # 48000 the noise would end a quarter of the way through an
                # 11025 clip.
                run(["sox", "-R", "-r", str(rate), "-n", "-r", str(rate), "-c", "1", "-b", "16", noise, "synth",
                     "%ds" % frames, "whitenoise", "vol", "0.5", "sinc", "250-2750"])
                noise_rms = stat(noise, "RMS     amplitude")
                for snr in [float(s) for s in a.snr.split(",")]:
                    name = "cw%d-%d-%g.wav" % (wpm, rate, snr)
                    if snr == float("inf"):
                        run(["sox", clean, os.path.join(a.outdir, name)])
                    else:
                        gain = (tone_power / 10 ** (snr / 10)) ** 0.5 / noise_rms
                        run(["sox", "-m", clean, "-v", "%.6f" % gain, noise, "-b", "16",
                             os.path.join(a.outdir, name)])
                    listing.append("%s %d %d %g" % (name, wpm, rate, snr))
    with open(os.path.join(a.outdir, "clips.txt"), "w") as f:
        f.write("\n".join(listing) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
