"""Builds the key recovery's language model: byte statistics of Russian text
in Windows-1251, taken from the Russian documentation that Debian packages
ship (rendered to text; only lines that are mostly Cyrillic are kept).

One document in ten (chosen by a hash of its package and path) is held out:
the model never sees it, and it is written to a text file of its own, which
the key recovery's benchmark measures on.

    language_model.py MODEL_OUT HELD_OUT_OUT

Run through script/make-language-model, which installs the packages first.
"""

import gzip
import hashlib
import html.parser
import math
import os
import re
import subprocess
import sys
from collections import Counter

PACKAGES = ["debian-faq-ru", "developers-reference-ru", "gimp-help-ru", "maint-guide-ru", "manpages-ru"]

# The single-page copy repeats the chapters; the search page has no prose.
SKIPPED = re.compile(r"/developers-reference\.html$|/search\.html$|/genindex\.html$")

FORMAT = "Kloverin language model 1"
SCALE = 8  # steps per bit in the cost tables
HELD_OUT_ONE_IN = 10
UPPER_CASE_ONE_IN = 8  # share of lines trained in capitals, for letters typed in capitals


def stable_hash(text):
    return int.from_bytes(hashlib.sha256(text.encode("utf-8")).digest()[:8], "big")


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          check=True, capture_output=True, text=True).stdout


def package_files(package):
    listed = subprocess.run(["dpkg", "-L", package], check=True, capture_output=True, text=True).stdout
    return sorted(path for path in listed.splitlines() if os.path.isfile(path))


class HtmlText(html.parser.HTMLParser):
    """The text of an HTML page, one line per block, scripts and styles left out."""

    BLOCKS = {"p", "div", "br", "li", "dt", "dd", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6",
              "title", "pre", "table", "ul", "ol", "dl", "blockquote", "section", "caption", "hr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.hidden = 0
        self.preformatted = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.hidden += 1
        if tag == "pre":
            self.preformatted += 1
        if tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in ("script", "style"):
            self.hidden = max(0, self.hidden - 1)
        if tag == "pre":
            self.preformatted = max(0, self.preformatted - 1)
        if tag in self.BLOCKS:
            self.parts.append("\n")

    def handle_data(self, data):
        if self.hidden:
            return
        self.parts.append(data if self.preformatted else re.sub(r"\s+", " ", data))

    def text(self):
        return "".join(self.parts)


def html_text(path):
    with open(path, "rb") as file:
        raw = file.read()
    parser = HtmlText()
    parser.feed(raw.decode("utf-8", errors="replace"))
    parser.close()
    return parser.text()


def man_text(path):
    rendered = subprocess.run(["man", "-E", "UTF-8", "-l", path], check=True, capture_output=True,
                              env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80", "MAN_KEEP_FORMATTING": ""}
                              ).stdout
    # No overstriking: nroff's bold and underline are character, backspace, character.
    text = rendered.decode("utf-8", errors="replace")
    return re.sub(r".\x08", "", text)


def is_mostly_cyrillic(line):
    letters = [c for c in line if c.isalpha()]
    cyrillic = sum(1 for c in letters if "\u0400" <= c <= "\u04ff")
    return cyrillic >= 3 and cyrillic * 10 >= len(letters) * 7


def document_lines(text):
    for line in text.splitlines():
        line = re.sub(r"[ \t\u00a0]+", " ", line).strip()
        if line and is_mostly_cyrillic(line):
            yield line


def documents():
    """(package, path, lines) of every document, in a fixed order."""
    for package in PACKAGES:
        for path in package_files(package):
            if SKIPPED.search(path):
                continue
            if path.endswith(".html"):
                text = html_text(path)
            elif path.startswith("/usr/share/man/") and path.endswith(".gz"):
                text = man_text(path)
            else:
                continue
            yield package, path, list(document_lines(text))


def windows1251(text):
    return text.encode("cp1251", errors="ignore")


def character_classes():
    """The class of each byte code for the three-byte model: every Russian
    letter in both cases, line breaks, space, the common punctuation one by
    one, and the rest in a few groups."""
    classes = [0] * 256  # 0: anything else (control codes, rare symbols)
    names = ["other"]

    def add(name, codes):
        names.append(name)
        for code in codes:
            classes[code] = len(names) - 1

    for code in range(0xE0, 0x100):
        add(bytes([code]).decode("cp1251"), [code])
    for code in range(0xC0, 0xE0):
        add(bytes([code]).decode("cp1251"), [code])
    add("ё", [0xB8])
    add("Ё", [0xA8])
    add("space", [0x20])
    add("tab", [0x09])
    add("LF", [0x0A])
    add("CR", [0x0D])
    add("digit", range(0x30, 0x3A))
    add("latin", range(0x61, 0x7B))
    add("LATIN", range(0x41, 0x5B))
    for mark in ".,:;!?-()\"'/":
        add(mark, [ord(mark)])
    add("«", [0xAB])
    add("»", [0xBB])
    add("dash", [0x96, 0x97])
    add("quotes", [0x84, 0x93, 0x94, 0x91, 0x92])
    add("symbol", [c for c in range(0x21, 0x7F) if classes[c] == 0] + [0x85, 0xB9])
    return classes, names


def witten_bell(counts, lower):
    """P(next | context) smoothed towards `lower` (a list of probabilities)
    with the Witten-Bell weight: the more different codes have followed the
    context, the more weight the lower order gets."""
    total = sum(counts)
    types = sum(1 for count in counts if count)
    if total == 0:
        return list(lower)
    return [(count + types * low) / (total + types) for count, low in zip(counts, lower)]


def cost(probability):
    return min(255, max(0, round(-math.log2(probability) * SCALE)))


def build(training, classes, class_count):
    # Codes 1..255 only: a text never holds code 0.
    unigram_counts = Counter(training)
    unigram = [0.0] + [(unigram_counts[code] + 0.5) / (len(training) + 0.5 * 255) for code in range(1, 256)]

    pair_counts = Counter(zip(training, training[1:]))
    bigram = bytearray(256 * 256)
    for first in range(256):
        followers = [pair_counts[(first, second)] if second else 0 for second in range(256)]
        smoothed = witten_bell(followers, unigram)
        for second in range(256):
            bigram[first * 256 + second] = cost(smoothed[second]) if second else 255

    classed = bytes(classes[code] for code in training)
    class_unigram_counts = Counter(classed)
    class_unigram = [(class_unigram_counts[c] + 0.5) / (len(classed) + 0.5 * class_count)
                     for c in range(class_count)]
    class_pairs = Counter(zip(classed, classed[1:]))
    class_triples = Counter(zip(classed, classed[1:], classed[2:]))
    class_bigram = [witten_bell([class_pairs[(a, b)] for b in range(class_count)], class_unigram)
                    for a in range(class_count)]
    correction = bytearray(class_count ** 3)
    for a in range(class_count):
        for b in range(class_count):
            lower = class_bigram[b]
            trigram = witten_bell([class_triples[(a, b, c)] for c in range(class_count)], lower)
            for c in range(class_count):
                # How much more (or less) likely the third class is for knowing the first.
                steps = round(math.log2(trigram[c] / lower[c]) * SCALE)
                correction[(a * class_count + b) * class_count + c] = max(-128, min(127, steps)) & 0xFF
    unigram_costs = bytes([255] + [cost(unigram[code]) for code in range(1, 256)])
    return unigram_costs, bytes(bigram), bytes(correction)


def write_model(model_path, packages, documents, training, classes, class_names):
    """Builds the model of `training` and writes it with its header (the
    packages' versions, what `documents` says of the documents); returns the
    file's size."""
    unigram, bigram, correction = build(training, classes, len(class_names))
    versions = ", ".join(f"{package} {package_version(package)}" for package in packages)
    header = "\n".join([
        FORMAT,
        f"packages: {versions}",
        f"documents: {documents}",
        f"training bytes: {len(training)}",
        f"scale: {SCALE} steps per bit",
        f"classes: {len(class_names)}",
        "", ""]).encode("ascii")
    content = header + bytes(classes) + unigram + bigram + correction
    with open(model_path, "wb") as model:
        model.write(content)
    return len(content)


def main():
    model_path, held_out_path = sys.argv[1:3]
    classes, class_names = character_classes()
    seen_lines = set()
    training = bytearray()
    held_out = []
    document_count = [0, 0]
    for package, path, lines in documents():
        key = package + ":" + path
        # Navigation and boilerplate repeated on every page would outweigh prose.
        kept = []
        for line in lines:
            if line not in seen_lines:
                seen_lines.add(line)
                kept.append(line)
        lines = kept
        if not lines:
            continue
        if stable_hash(key) % HELD_OUT_ONE_IN == 0:
            held_out.append("\n".join(lines))
            document_count[1] += 1
            continue
        document_count[0] += 1
        # Letters come with either kind of line break.
        line_break = "\r\n" if stable_hash("line break " + key) % 2 == 0 else "\n"
        for line in lines:
            if stable_hash("capitals " + key + line) % UPPER_CASE_ONE_IN == 0:
                line = line.upper()
            training += windows1251(line + line_break)

    size = write_model(model_path, PACKAGES,
                       f"{document_count[0]} trained, {document_count[1]} held out (one in {HELD_OUT_ONE_IN} by hash)",
                       bytes(training), classes, class_names)
    os.makedirs(os.path.dirname(os.path.abspath(held_out_path)), exist_ok=True)
    with open(held_out_path, "wb") as out:
        # Documents apart by an empty line; excerpts are taken within one.
        out.write(windows1251("\n\n".join(held_out) + "\n"))
    print(f"{model_path}: {size} bytes, "
          f"{len(training)} training bytes from {document_count[0]} documents; "
          f"{held_out_path}: {document_count[1]} documents held out")


if __name__ == "__main__":
    main()
