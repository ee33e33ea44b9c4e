#!/usr/bin/env python3
"""Builds the voice packs: one folder of WAV files (16-bit mono at espeak-ng's 22.05 kHz) per language, named after
the spoken tokens.

Usage: make_voice_packs.py <output voice folder> [stamp file]
Needs espeak-ng and sox; without them it warns and makes nothing (spoken time then stays silent).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

MAX_NUMBER = 240
# espeak-ng's own rate: the words are kept as spoken, at half the size of CD rate, and the program brings them to
# the player's rate when it loads them.
RATE = "22050"

ZH_DIGITS = "零一二三四五六七八九"


def zh_number(n):
    """Chinese reading of 0..9999 as spoken in a time announcement."""
    if n < 10:
        return ZH_DIGITS[n]
    if n < 20:
        return "十" + (ZH_DIGITS[n % 10] if n % 10 else "")
    if n < 100:
        return ZH_DIGITS[n // 10] + "十" + (ZH_DIGITS[n % 10] if n % 10 else "")
    hundreds, rest = divmod(n, 100)
    text = ZH_DIGITS[hundreds] + "百"
    if rest == 0:
        return text
    if rest < 10:
        return text + "零" + ZH_DIGITS[rest]
    if rest < 20:
        return text + "一十" + (ZH_DIGITS[rest % 10] if rest % 10 else "")
    return text + zh_number(rest)


EN_ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

# token -> (zh text, en text). Words are spoken by espeak-ng; "pzr" is a chime made with sox.
WORDS = {
    "Start": ("开始", "start"),
    "Timeisup": ("时间到", "time is up"),
    "Stop": ("停止", "stop"),
    "pause": ("暂停", "pause"),
    "continue": ("继续", "continue"),
    "Remain": ("剩余", "remaining"),
    "passed": ("已用", "elapsed"),
    "overtime": ("超时", "overtime"),
    "realused": ("实际用时", "time used"),
    "min": ("分", "minutes"),
    "minute": ("分钟", "minutes"),
    "sec": ("秒", "seconds"),
    "quenby": ("Quenby", "Quenby"),
}

VOICES = {"zh": "cmn-latn-pinyin", "en": "en-us"}


def vocabulary(pack):
    index = 0 if pack == "zh" else 1
    items = [(token, texts[index]) for token, texts in WORDS.items()]
    for n in range(MAX_NUMBER + 1):
        items.append(("T%d" % n, zh_number(n) if pack == "zh" else str(n)))
    for n in range(10):
        items.append(("T0%d" % n, "零" + ZH_DIGITS[n] if pack == "zh" else "oh " + EN_ONES[n]))
    return items


# Silence at either end is trimmed so words of a sentence follow each other without gaps; the 4 ms fades
# keep the cut edges from clicking.
TRIM = ["silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse"]


def speak(job):
    voice, token, text, folder, scratch = job
    raw = os.path.join(scratch, token + ".raw.wav")
    # The brand word is a name, read the English way in every pack.
    speaker = "en-us" if token == "quenby" else voice
    subprocess.run(["espeak-ng", "-v", speaker, "-s", "165", "-w", raw, text], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = os.path.join(folder, token + ".wav")
    edges = ["reverse", "fade", "q", "0.004", "reverse", "fade", "q", "0.004"]
    # No dither: its noise, new in every file, would hide from the package's compressor the stretches of sound
    # that words share ("one hundred ..."); found, they shrink the packs to a third.
    effects = TRIM + ["rate", RATE, "norm", "-3"] + edges
    subprocess.run(["sox", "--no-dither", raw, "-b", "16", "-c", "1", out] + effects, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(raw)


def chime(folder, scratch):
    high = os.path.join(scratch, "pzr_a.wav")
    low = os.path.join(scratch, "pzr_b.wav")
    subprocess.run(["sox", "-n", "-r", RATE, "-c", "1", "-b", "16", high, "synth", "0.16", "sine", "1318.5",
                    "sine", "2637", "fade", "q", "0.004", "0.16", "0.1", "vol", "0.5"], check=True)
    subprocess.run(["sox", "-n", "-r", RATE, "-c", "1", "-b", "16", low, "synth", "0.42", "sine", "1046.5",
                    "sine", "2093", "fade", "q", "0.004", "0.42", "0.38", "vol", "0.5"], check=True)
    subprocess.run(["sox", high, low, os.path.join(folder, "pzr.wav"), "norm", "-3"], check=True)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    target = sys.argv[1]
    stamp = sys.argv[2] if len(sys.argv) > 2 else None
    missing = [tool for tool in ("espeak-ng", "sox") if shutil.which(tool) is None]
    if missing:
        print("voice packs: %s not found, no packs made" % ", ".join(missing), file=sys.stderr)
        return 0
    jobs = []
    with tempfile.TemporaryDirectory(prefix="tickora-voice-") as scratch:
        for pack, voice in VOICES.items():
            folder = os.path.join(target, pack)
            if os.path.isdir(folder):
                shutil.rmtree(folder)
            os.makedirs(folder)
            work = os.path.join(scratch, pack)
            os.makedirs(work)
            chime(folder, work)
            jobs += [(voice, token, text, folder, work) for token, text in vocabulary(pack)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            list(pool.map(speak, jobs))
    if stamp:
        with open(stamp, "w", encoding="utf-8") as f:
            f.write("%d files\n" % (len(jobs) + len(VOICES)))
    print("voice packs: %d words in %s" % (len(jobs) + len(VOICES), target))
    return 0


if __name__ == "__main__":
    sys.exit(main())
