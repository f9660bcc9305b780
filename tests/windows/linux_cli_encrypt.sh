#!/usr/bin/env bash
# Prepares the window-and-CLI agreement test: a letter, its key word, and the
# letter encrypted by the Linux kloverin-cli, raw and in the letter form (with
# LF line ends), and a strong letter of a UTF-8 file, in the given folder.
#
#   linux_cli_encrypt.sh LINUX_KLOVERIN_CLI FOLDER
set -euo pipefail
cli=$1 folder=$2
if [ ! -x "$cli" ]; then
    echo "linux_cli_encrypt: no Linux kloverin-cli at $cli (script/build builds it)" >&2
    exit 1
fi
rm -rf "$folder"
mkdir -p "$folder"
# Windows-1251 bytes: Cyrillic, CR LF, a lone CR, a lone LF, control codes
# and the top code.
printf '\xcf\xf0\xe8\xe2\xe5\xf2!\r\n\xc2\xf1\xf2\xf0\xe5\xf7\xe0 \xe2 5.\r\xcb\xe8\xf8\xed\xe8\xe9\n\x01\x1a\x98\xff' >"$folder/letter.txt"
# The key file is UTF-8: "ключ".
printf '\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87\n' >"$folder/key.txt"
"$cli" encrypt --key-file "$folder/key.txt" -o "$folder/linux-encrypted.txt" "$folder/letter.txt"
"$cli" encrypt --armor --key-file "$folder/key.txt" -o "$folder/linux-letter.txt" "$folder/letter.txt"
# "Аня, привет!" in UTF-8, as an editor saves it, made a strong letter as it is.
printf '\xd0\x90\xd0\xbd\xd1\x8f, \xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!' >"$folder/utf8-letter.txt"
"$cli" encrypt --strong --armor --cost 64,2 --key-file "$folder/key.txt" -o "$folder/linux-strong-utf8.txt" \
    "$folder/utf8-letter.txt" 2>/dev/null
