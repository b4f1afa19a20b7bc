"""HLS sample episodes, from data/hls/ (written by make-hls):
    /hls/<episode>/<file>   a playlist (.m3u8), an MPEG-TS segment (.ts) or
                            the key of an encrypted episode (.key)
    /hls/<name>/<file>      the same from the folder the aliases map <name> to
                            (every live title's stream, by its id)
Anything else under /hls/, or a name that is not a plain file name, is not
found. Segments can be fetched in ranges (the handler adds them).
"""

import os

TYPES = {".m3u8": "application/x-mpegURL", ".ts": "video/mp2t", ".key": "application/octet-stream"}
PREFIX = "/hls/"


def _plain(name):
    return bool(name) and name not in (".", "..") and "/" not in name and "\0" not in name


def answer(data_dir, path, aliases=None):
    """(status, body, content type) for a path under /hls/, None otherwise.
    aliases maps a name in the path to the folder that holds its stream."""
    if not path.startswith(PREFIX):
        return None
    parts = path[len(PREFIX):].split("/")
    missing = (404, b"<html><body><h1>404 Not Found</h1></body></html>", "text/html; charset=utf-8")
    if len(parts) != 2 or not all(_plain(p) for p in parts):
        return missing
    kind = TYPES.get(os.path.splitext(parts[1])[1])
    folder = (aliases or {}).get(parts[0], parts[0])
    file = os.path.join(data_dir, "hls", folder, parts[1])
    if kind is None or not os.path.isfile(file):
        return missing
    with open(file, "rb") as f:
        return 200, f.read(), kind


def stream_bytes(data_dir, folder):
    """What a download of the stream in the folder fetches: its playlist and
    every segment the playlist names."""
    base = os.path.join(data_dir, "hls", folder)
    playlist = os.path.join(base, "index.m3u8")
    total = os.path.getsize(playlist)
    with open(playlist, encoding="utf-8") as f:
        for line in f:
            name = line.strip()
            if name and not name.startswith("#") and _plain(name):
                total += os.path.getsize(os.path.join(base, name))
    return total
