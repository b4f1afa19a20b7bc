"""The ad server of the fixture service (same base address as every role):

    /control/ipad-ad-map.json   the version map: 1.2.2.2 and the default read
                                /control/ipad-ad-config.json
    /control/ipad-ad-config.json    the ad configuration: pre-rolls on unless switched off
    /control/ipad-ad-materials.json the material list: data/ads/advert-picture.png (10 s)
                                and data/ads/advert-video.mp4 (3 s), with their MD5
    /control/ipad-ad-delivery.json  the delivery: a picture unit and a video unit
    /ad/material/<file>         a material file (ranges allowed)
    /ad/monitor, /ad/other, /ad/point
                                exposure monitors; they answer "ok" and the request
                                log keeps what arrived
    /ad/page                    the advertiser's page

Switches (POST /__control/ads, a JSON object; a reset restores the defaults):
    "enabled": false            fp_switch 0: no pre-roll is requested
    "order": ["video", "picture"]   the order of the delivered units
"""

import hashlib
import json
import os
import threading

FILES = {"picture": "advert-picture.png", "video": "advert-video.mp4"}
TIMES = {"picture": 10, "video": 3}
TYPES = {".png": "image/png", ".mp4": "video/mp4"}
DEFAULTS = {"enabled": True, "order": ["picture", "video"]}


class Ads:
    def __init__(self, data_dir):
        self.dir = os.path.join(data_dir, "ads")
        self.lock = threading.Lock()
        self.settings = dict(DEFAULTS)

    def reset(self):
        with self.lock:
            self.settings = dict(DEFAULTS)

    def configure(self, order):
        if not isinstance(order, dict):
            raise ValueError("a JSON object is expected")
        with self.lock:
            if "enabled" in order:
                self.settings["enabled"] = bool(order["enabled"])
            if "order" in order:
                kinds = [k for k in order["order"] if k in FILES]
                self.settings["order"] = kinds

    def _file(self, name):
        path = os.path.join(self.dir, name)
        with open(path, "rb") as f:
            return f.read()

    def _material(self, base, kind):
        body = self._file(FILES[kind])
        return {"id": "fixture-" + kind, "url": base + "/ad/material/" + FILES[kind], "time": TIMES[kind],
                "length": len(body), "checksum": hashlib.md5(body).hexdigest(),
                "ad_width": 1024, "ad_height": 624}

    def _unit(self, base, kind):
        host = base.split("://", 1)[-1]
        return {"material": base + "/ad/material/" + FILES[kind], "format": kind, "time": TIMES[kind],
                # No scheme: the client makes it an http address.
                "link": host + "/ad/page?mid=&mac=&from=fixture",
                "innerweb_force_time": 15,
                "monitor": base + "/ad/monitor?kind=" + kind + "&mid=&mac=&t=",
                "other_monitors": [{"start": base + "/ad/other?event=start",
                                    "end": base + "/ad/other?event=end"}],
                "other_monitors_multi": [{"point": s, "url": base + "/ad/point?s=%d" % s}
                                         for s in range(TIMES[kind] + 1)]}

    def answer(self, path, base):
        """(status, body, content type) for an ad path, None otherwise."""
        with self.lock:
            settings = dict(self.settings)
        if path == "/control/ipad-ad-map.json":
            config = base + "/control/ipad-ad-config.json"
            return _json({"default_ad_config": config, "ad_config_map": {"1.2.2.2": config}})
        if path == "/control/ipad-ad-config.json":
            return _json({"fp_switch": 1 if settings["enabled"] else 0, "chain_broadcast_fp": 0,
                          "source_sys": "fixture", "mats_url": base + "/control/ipad-ad-materials.json?src=fixture",
                          "buffer_fp_url": base + "/control/ipad-ad-delivery.json",
                          "local_fp_url": base + "/control/ipad-ad-delivery.json",
                          "fp_force_time": 15})
        if path == "/control/ipad-ad-materials.json":
            return _json({"material_list": [self._material(base, k) for k in ("picture", "video")]})
        if path == "/control/ipad-ad-delivery.json":
            return _json({"ap": "fixture-preroll", "ad_list": [self._unit(base, k) for k in settings["order"]]})
        if not path.startswith("/ad/"):
            return None
        if path in ("/ad/monitor", "/ad/other", "/ad/point"):
            return 200, b"ok", "text/plain; charset=utf-8"
        if path == "/ad/page":
            # The advertiser's page: the same one the web view tests load.
            with open(os.path.join(self.dir, os.pardir, "pages", "advert.html"), "rb") as page:
                return 200, page.read(), "text/html; charset=utf-8"
        name = path[len("/ad/material/"):] if path.startswith("/ad/material/") else ""
        if name in FILES.values():
            return 200, self._file(name), TYPES[os.path.splitext(name)[1]]
        return None


def _json(value):
    return 200, json.dumps(value, ensure_ascii=False).encode("utf-8"), "application/json; charset=utf-8"
