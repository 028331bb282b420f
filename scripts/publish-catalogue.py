#!/usr/bin/python3
"""Turns a folder of packs into a remote catalogue that any static web server can serve.

The folder holds a fonts.json in the bundled catalogue's format and the font files it
names, as <file>.<extension>, in the folder itself or in its fonts/ subfolder (the
app's resources/ folder is such a folder). The output folder receives:

  fonts.json       the same catalogue, each font entry with "sha256", "size" and "url"
                   arrays (one element per file) added
  fonts.json.sig   the Ed25519 signature of fonts.json's bytes (64 bytes)
  files/<sha256>   every font file, named by its SHA-256: a file's address never
                   changes while its bytes do not, so a CDN may keep it forever
  catalogue-link.json  a link file for the app: name, url (when --url is given), publicKey

Files of earlier publications stay in files/, so that clients holding the previous
fonts.json can still fetch what it names; fonts.json and its signature are replaced
last, each in one step.

  publish-catalogue.py SOURCE OUTPUT --key KEYFILE [--new-key] [--name NAME] [--url URL]

KEYFILE holds the 32-byte Ed25519 seed in base64; --new-key writes a new one there
(refusing to overwrite one). Debian's python3-nacl signs.
"""

import argparse
import base64
import hashlib
import json
import os
import sys
import tempfile

import nacl.signing

# The limits the app applies (docs/remote-catalogue.md).
MAX_CATALOGUE_SIZE = 64 << 20
MAX_FILE_SIZE = 256 << 20


def fail(message):
    print(f"publish-catalogue: {message}", file=sys.stderr)
    sys.exit(1)


def write_atomically(path, data):
    folder = os.path.dirname(path) or "."
    fd, temporary = tempfile.mkstemp(dir=folder, prefix=".publish-")
    # Readable by the web server's user, as a plainly written file would be.
    umask = os.umask(0)
    os.umask(umask)
    os.chmod(temporary, 0o666 & ~umask)
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
            out.flush()
            os.fsync(out.fileno())
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def signing_key(path, make_new):
    if make_new:
        if os.path.exists(path):
            fail(f"{path} exists; not replacing a key")
        key = nacl.signing.SigningKey.generate()
        old = os.umask(0o077)
        try:
            with open(path, "w") as out:
                out.write(base64.b64encode(bytes(key)).decode() + "\n")
        finally:
            os.umask(old)
        return key
    try:
        with open(path) as source:
            seed = base64.b64decode(source.read().strip(), validate=True)
    except (OSError, ValueError) as error:
        fail(f"cannot read the key {path}: {error}")
    if len(seed) != 32:
        fail(f"{path} is not a 32-byte Ed25519 seed in base64")
    return nacl.signing.SigningKey(seed)


def font_file(source, name, extension):
    file_name = f"{name}.{extension}" if extension else name
    if "/" in file_name or "\\" in file_name or "\0" in file_name or name in (".", ".."):
        fail(f"the file name {file_name!r} is not a plain name")
    for folder in (source, os.path.join(source, "fonts")):
        path = os.path.join(folder, file_name)
        if os.path.isfile(path):
            return path
    fail(f"{file_name} is named in the catalogue but is in neither {source} nor its fonts/ folder")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--key", required=True)
    parser.add_argument("--new-key", action="store_true")
    parser.add_argument("--name", default="")
    parser.add_argument("--url", default="")
    args = parser.parse_args()

    try:
        with open(os.path.join(args.source, "fonts.json"), "rb") as source:
            catalogue = json.loads(source.read().decode("utf-8-sig"))
    except (OSError, ValueError) as error:
        fail(f"cannot read {args.source}/fonts.json: {error}")
    if not isinstance(catalogue, dict) or not isinstance(catalogue.get("packs"), list):
        fail("fonts.json is no catalogue: an object with a \"packs\" array is expected")

    key = signing_key(args.key, args.new_key)
    files_folder = os.path.join(args.output, "files")
    os.makedirs(files_folder, exist_ok=True)

    published = 0
    for pack in catalogue["packs"]:
        for font in pack.get("fonts", []):
            hashes, sizes, urls = [], [], []
            for name in font.get("files", []):
                with open(font_file(args.source, name, font.get("extension", "")), "rb") as source:
                    data = source.read()
                if len(data) > MAX_FILE_SIZE:
                    fail(f"{name} is larger than the {MAX_FILE_SIZE} bytes a client accepts")
                digest = hashlib.sha256(data).hexdigest()
                target = os.path.join(files_folder, digest)
                if not os.path.exists(target):
                    write_atomically(target, data)
                    published += 1
                hashes.append(digest)
                sizes.append(len(data))
                urls.append(f"files/{digest}")
            font["sha256"], font["size"], font["url"] = hashes, sizes, urls

    data = json.dumps(catalogue, ensure_ascii=False, indent=1).encode("utf-8") + b"\n"
    if len(data) > MAX_CATALOGUE_SIZE:
        fail(f"the catalogue is larger than the {MAX_CATALOGUE_SIZE} bytes a client accepts")
    signature = key.sign(data).signature
    public_key = base64.b64encode(bytes(key.verify_key)).decode()
    # The signature first: until fonts.json follows, a client sees a mismatch and
    # keeps the catalogue it has.
    write_atomically(os.path.join(args.output, "fonts.json.sig"), signature)
    write_atomically(os.path.join(args.output, "fonts.json"), data)
    link = {"name": args.name or os.path.basename(os.path.abspath(args.source)), "publicKey": public_key}
    if args.url:
        link["url"] = args.url
    write_atomically(os.path.join(args.output, "catalogue-link.json"),
                     (json.dumps(link, indent=1) + "\n").encode())
    print(f"{len(catalogue['packs'])} packs, {published} new files in {args.output}")
    print(f"public key: {public_key}")


if __name__ == "__main__":
    main()
