"""HLS sample episodes, from data/hls/ (written by make-hls):
    /hls/<episode>/<file>   a playlist (.m3u8), an MPEG-TS segment (.ts) or
                            the key of an encrypted episode (.key)
Anything else under /hls/, or a name that is not a plain file name, is not
found. Segments can be fetched in ranges (the handler adds them).
"""

import os

TYPES = {".m3u8": "application/x-mpegURL", ".ts": "video/mp2t", ".key": "application/octet-stream"}
PREFIX = "/hls/"


def _plain(name):
    return bool(name) and name not in (".", "..") and "/" not in name and "\0" not in name


def answer(data_dir, path):
    """(status, body, content type) for a path under /hls/, None otherwise."""
    if not path.startswith(PREFIX):
        return None
    parts = path[len(PREFIX):].split("/")
    missing = (404, b"<html><body><h1>404 Not Found</h1></body></html>", "text/html; charset=utf-8")
    if len(parts) != 2 or not all(_plain(p) for p in parts):
        return missing
    kind = TYPES.get(os.path.splitext(parts[1])[1])
    file = os.path.join(data_dir, "hls", parts[0], parts[1])
    if kind is None or not os.path.isfile(file):
        return missing
    with open(file, "rb") as f:
        return 200, f.read(), kind
