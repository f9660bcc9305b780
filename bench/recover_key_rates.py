#!/usr/bin/python3
"""How often kloverin-cli recover-key writes the exact key, by cipher bytes
per key character, measured through the program itself on text the language
model never saw.

    script/make-language-model            # build/language-model/held-out.txt
    bench/recover_key_rates.py build/kloverin-cli [--held-out FILE]
                               [--trials N] [--rates 4,5,6.5]

For each rate and each key length 1-40, N trials (fixed seeds): an excerpt of
the held-out text, as many bytes as the rate makes for the length (at least
one), starting at a line, is encrypted by `kloverin-cli encrypt` under a key
of Russian words or of random letters, digits and signs (half each), and
`kloverin-cli recover-key` is run on it. A trial counts as exact when the key
written is the key (up to its shortest period), as wrong when a different key
is written (status 0), as refused otherwise (status 1). Prints a table of
each, for keys of 1-10 and 11-40 characters and for all.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile

ALPHABET = ("абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-!?")


def shortest_period(key):
    for period in range(1, len(key)):
        if len(key) % period == 0 and key == key[:period] * (len(key) // period):
            return key[:period]
    return key


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--held-out", default="build/language-model/held-out.txt")
    parser.add_argument("--trials", type=int, default=5)
    parser.add_argument("--rates", default="3,4,4.5,5,5.5,6,6.5,7,8")
    args = parser.parse_args()

    # Windows-1251, as script/make-language-model writes it.
    with open(args.held_out, "rb") as f:
        held_out = f.read().decode("cp1251", errors="replace").replace("\0", " ")
    line_starts = [0] + [i + 1 for i, c in enumerate(held_out) if c == "\n" and i + 1 < len(held_out)]
    words = [w for w in held_out.split() if w.isalpha() and all("а" <= c.lower() <= "я" or c in "ёЁ" for c in w)]

    rates = [float(r) for r in args.rates.split(",")]
    print("| bytes per key character | keys | trials | exact key | wrong key written | refused |")
    print("| ---: | ---: | ---: | ---: | ---: | ---: |")
    with tempfile.TemporaryDirectory() as folder:
        key_path = os.path.join(folder, "key")
        text_path = os.path.join(folder, "text")
        cipher_path = os.path.join(folder, "cipher")
        for rate in rates:
            tallies = {"1-10": [0, 0, 0], "11-40": [0, 0, 0]}
            for length in range(1, 41):
                chance = random.Random(int(rate * 1000) * 100 + length)
                for trial in range(args.trials):
                    if trial % 2 == 0:
                        key = ""
                        while len(key) < length:
                            key += chance.choice(words).lower()
                        key = key[:length]
                    else:
                        key = "".join(chance.choice(ALPHABET) for _ in range(length))
                    size = max(1, round(rate * length))
                    start = chance.choice(line_starts)
                    text = held_out[start:start + size]
                    while len(text) < size:
                        text += held_out[:size - len(text)]
                    with open(key_path, "w", encoding="utf-8") as f:
                        f.write(key + "\n")
                    with open(text_path, "wb") as f:
                        f.write(text.encode("cp1251"))
                    subprocess.run([args.cli, "encrypt", "--key-file", key_path, "-o", cipher_path, text_path],
                                   check=True)
                    found = subprocess.run([args.cli, "recover-key", cipher_path], capture_output=True)
                    tally = tallies["1-10" if length <= 10 else "11-40"]
                    if found.returncode != 0:
                        tally[2] += 1
                    elif found.stdout.decode("utf-8") == shortest_period(key) + "\n":
                        tally[0] += 1
                    else:
                        tally[1] += 1
            for name, tally in list(tallies.items()) + [("1-40", [a + b for a, b in zip(*tallies.values())])]:
                total = sum(tally)
                print("| %g | %s | %d | %.1f %% | %.1f %% | %.1f %% |" % (
                    rate, name, total, 100 * tally[0] / total, 100 * tally[1] / total, 100 * tally[2] / total))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
