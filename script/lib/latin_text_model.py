"""Builds the wrong-key warning's model of text in Latin letters: byte
statistics, in the key recovery's model format, of English prose and program
code from three Debian packages, so that a decrypted English letter, a
program or a table is told from the letter soup a wrong key word makes of
it (the Russian model knows Latin letters only from the words Russian
documentation quotes).

    latin_text_model.py MODEL_OUT

The sources: the manual pages of sections 5 and 7 of "manpages" (rendered),
the C headers of "linux-libc-dev" under /usr/include/linux, and the modules
in the folders of Python's standard library ("libpython3.11-stdlib"). The
texts the warning is measured on (script/lib/wrong_key_corpus.py) come from
elsewhere: section 1, README files, /usr/include's own headers and the
library's top-level modules.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import language_model as lm  # noqa: E402

SOURCE_BYTES = 1_500_000  # from each of the three sources


def sources():
    man = [path for path in lm.package_files("manpages")
           if path.endswith(".gz") and ("/man5/" in path or "/man7/" in path) and path.startswith("/usr/share/man/man")]
    headers = [path for path in lm.package_files("linux-libc-dev")
               if path.startswith("/usr/include/linux/") and path.endswith(".h")]
    modules = [path for path in lm.package_files("libpython3.11-stdlib")
               if path.startswith("/usr/lib/python3.11/") and path.count("/") >= 5 and path.endswith(".py")
               and "/test/" not in path]
    return [("manpages", man, lm.man_text), ("linux-libc-dev", headers, read),
            ("libpython3.11-stdlib", modules, read)]


def read(path):
    with open(path, "rb") as file:
        return file.read().decode("utf-8", errors="replace")


def main():
    model_path = sys.argv[1]
    classes, class_names = lm.character_classes()
    training = bytearray()
    documents = 0
    for package, paths, render in sources():
        taken = bytearray()
        # Spread over the package, in a fixed order.
        for path in sorted(paths, key=lambda p: lm.stable_hash(p)):
            if len(taken) >= SOURCE_BYTES:
                break
            text = render(path)
            line_break = "\r\n" if lm.stable_hash("line break " + path) % 2 == 0 else "\n"
            taken += lm.windows1251("\n".join(line.rstrip() for line in text.splitlines()).replace("\n", line_break)
                                    + line_break)
            documents += 1
        training += taken[:SOURCE_BYTES]
    lm.write_model(model_path, [package for package, _, _ in sources()], documents, bytes(training), classes,
                   class_names)
    print(f"{model_path}: {len(training)} training bytes from {documents} documents")


if __name__ == "__main__":
    main()
