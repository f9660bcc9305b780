"""Gathers the real texts that the wrong-key warning is measured on, from
Debian packages installed on the machine, as Windows-1251 files in one
folder per kind:

    russian   the Russian documents the language model holds out (never seen
              by it), their mostly Cyrillic lines
    mixed     the same documents' manual pages whole: Russian with English
              words, options and examples
    english   English manual pages and README files
    code      C headers and Python modules
    tables    tab-separated tables (time zones, countries, services, dpkg's)
    crlf      russian and english again, with CR LF line breaks

    wrong_key_corpus.py OUT_DIR [--second]

--second takes the English and code texts from the files between those of
the first set: texts the warning's limits were not chosen on (the Russian
documents and the tables are the same in both).
"""

import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import language_model as lm  # noqa: E402

PER_KIND = 60


def package_documents():
    """(path, text) of the held-out documents, rendered as the model's builder renders them."""
    for package in lm.PACKAGES:
        for path in lm.package_files(package):
            if lm.SKIPPED.search(path):
                continue
            if lm.stable_hash(package + ":" + path) % lm.HELD_OUT_ONE_IN != 0:
                continue
            if path.endswith(".html"):
                yield path, lm.html_text(path), False
            elif path.startswith("/usr/share/man/") and path.endswith(".gz"):
                yield path, lm.man_text(path), True


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as file:
        return file.read().decode("utf-8", errors="replace")


def windows1251(text):
    return text.encode("cp1251", errors="replace")


def every_nth(paths, count, second=False):
    paths = sorted(paths)
    step = max(1, len(paths) // count)
    return paths[(step // 2 if second else 0)::step][:count]


def main():
    out = sys.argv[1]
    second = "--second" in sys.argv[2:]
    kinds = {}
    russian, mixed = [], []
    for path, text, is_man in package_documents():
        lines = "\n".join(lm.document_lines(text))
        if len(lines) >= 20:
            russian.append(lines)
        if is_man:
            mixed.append(text)
    kinds["russian"] = russian
    kinds["mixed"] = mixed

    man1 = every_nth([os.path.join("/usr/share/man/man1", name) for name in os.listdir("/usr/share/man/man1")
                      if name.endswith(".gz")], PER_KIND // 2, second)
    readmes = every_nth([os.path.join(root, name) for root, _, names in os.walk("/usr/share/doc")
                         for name in names if name.startswith("README") and not name.endswith(".html")],
                        PER_KIND // 2, second)
    kinds["english"] = [lm.man_text(path) for path in man1] + [read_text(path) for path in readmes]

    headers = every_nth([os.path.join("/usr/include", name) for name in os.listdir("/usr/include")
                         if name.endswith(".h")], PER_KIND // 2, second)
    modules = every_nth([os.path.join("/usr/lib/python3.11", name) for name in os.listdir("/usr/lib/python3.11")
                         if name.endswith(".py")], PER_KIND // 2, second)
    kinds["code"] = [read_text(path) for path in headers + modules]

    tables = ["/usr/share/zoneinfo/zone.tab", "/usr/share/zoneinfo/zone1970.tab", "/usr/share/zoneinfo/iso3166.tab",
              "/etc/services", "/usr/share/dpkg/cputable", "/usr/share/dpkg/ostable", "/usr/share/dpkg/tupletable"]
    kinds["tables"] = [read_text(path) for path in tables if os.path.exists(path)]
    kinds["crlf"] = [text.replace("\n", "\r\n") for text in russian[:PER_KIND // 2] + kinds["english"][:PER_KIND // 2]]

    for kind, texts in kinds.items():
        folder = os.path.join(out, kind)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        for number, text in enumerate(texts):
            with open(os.path.join(folder, "%03d.txt" % number), "wb") as file:
                file.write(windows1251(text))
        print("%-8s %4d texts, %8d bytes" % (kind, len(texts), sum(len(t) for t in texts)))


if __name__ == "__main__":
    main()
