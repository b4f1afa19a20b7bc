"""The service's own paths, answered from the sample files in data/.

JSON front end (envelope {"return": "succ", "data": ...}; a request the
samples cannot answer gets {"return": "fail", "errinfo": ...}):
    /                     highlights page: one section per page
    /list/                a page of a TV-type channel: type, region, cate, rdate,
                          karma, udate, order, page, pagesize
    /video/               a page of a sport-type channel: videotype, cate, date,
                          order, page, pagesize
    /list/tags            filter menu of a TV-type channel (type)
    /video/tags           filter menu of a sport-type channel (videotype)
    /search/              key, page, pagesize, type ("all" or "" every field,
                          "title" names, "staff" people, "filter" categories)
    /search/tip/          key, size: tips of the kinds "title", "staff", "filter"
    /tagcloud/            the hot keywords
    /media/               the detail page of a title (mid): a film as one task,
                          a series as "uinfo" and "ksps", a variety show as a
                          "sort" list naming its entry of "content"
    /vote/                votetype "mediawonder": a page of a title's comments (id,
                          page, pagesize)
    /picture/             pictype "still": a page of a title's stills (id, page,
                          pagesize)
    /aconf/               the hot-apps configuration: "data", "channels", "hotapp"
                          is [flag, address] (flag "1", the page below)
    /apps/                the hot-apps page, a small HTML page
    /ksp/<hashid>         the play addresses of one task (its "ksp" link)
    /download/<hashid>    the download information of one task (its "durl"):
                          "attr" (name, size in bytes) and "urls" beside "return";
                          the size is what the episode's download fetches (its
                          playlist and segments) unless the control call
                          /__control/download announces another
Every live title (sport, entertainments) streams from /hls/<mid>/index.m3u8,
one of the LIVE_STREAMS streams of data/hls/ (stream_folders maps the ids);
its play list (/playlist/<mid>) names that stream and, on purpose, one
address that is no stream at all.
A filter value that is empty or "all" (or "total" for date) does not narrow the
list; a key the menu does not offer matches nothing, which gives an empty page.

Other roles, in a minimal form until their features arrive:
    the ad server (ads.py); /ecom_mobile/* ("ok");
    /app/index.php ("1"); /app/config/ ({"flag": "1"}); /update/check_ios.php
    ({"flag": "none"}: neither version nor url, so no upgrade is offered; with
    offer=V in the query {"flag": "prompt", "version": V, "url": <escaped address>};
    the update switch, POST /__control/update {"offer": V}, offers V to every
    check without offer=V, {"offer": null} none again; a reset clears it);
    /api/regist.php, /api/reset_badge.php (a bare "succ" envelope);
    /api/loadcustomdata.php (a notice that opens a sample title);
    /api/vask_feedback (see feedback() below).

Pictures: /pic/<name> from data/pic. Addresses inside replies are absolute,
built from the request's Host header, so they point back at this service.
"""

import calendar
import hashlib
import json
import math
import mimetypes
import os
import urllib.parse

import hls

JSON = "application/json; charset=utf-8"
TEXT = "text/plain; charset=utf-8"

TV_CHANNELS = ("movie", "tv", "variety", "cartoon")
VIDEO_CHANNELS = ("sport", "entertainments")
LABELS = {"movie": "电影", "tv": "电视剧", "variety": "综艺", "cartoon": "动漫",
          "entertainments": "娱乐", "sport": "体育"}
YEARS = {"2012": range(2012, 2013), "2011": range(2011, 2012), "2010": range(2010, 2011),
         "2000s": range(2000, 2010), "old": range(0, 2000)}
WITHIN_DAYS = {"day": 0, "week": 7, "month": 31}
PROGRAM_TYPE = {"movie": 1, "tv": 2, "variety": 3, "cartoon": 4, "sport": 5, "entertainments": 6}
DEFAULT_PAGE_SIZE = 15
HOT_APPS_PAGE = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>热门应用</title></head><body><h1>热门应用</h1>"
                 "<p>精选好玩的应用，每周更新。</p><p>影视助手：追剧提醒与节目单。</p>"
                 "<p>音乐电台：随时随地收听好声音。</p></body></html>")
# Every task plays and downloads the one sample episode.
EPISODE_FOLDER = "ep1"
EPISODE_PLAYLIST = "/hls/%s/index.m3u8" % EPISODE_FOLDER
LIVE_STREAMS = 12   # data/hls/live01 ... live12, made by make-hls
MAX_PAGE_SIZE = 100


def _json(value):
    return 200, json.dumps(value, ensure_ascii=False).encode("utf-8"), JSON


def _text(text):
    return 200, text.encode("utf-8"), TEXT


def _succ(data):
    return _json({"return": "succ", "data": data})


def _fail(text):
    return _json({"return": "fail", "errinfo": text})


def _int(text, fallback, low=1, high=None):
    try:
        value = int(text)
    except (TypeError, ValueError):
        return fallback
    if value < low:
        return fallback
    return min(value, high) if high else value


def _open(value):
    """The filter value does not narrow the list."""
    return value in (None, "", "all", "total")


def _page(items, query):
    page = _int(query.get("page"), 1)
    size = _int(query.get("pagesize"), DEFAULT_PAGE_SIZE, high=MAX_PAGE_SIZE)
    start = (page - 1) * size
    return items[start:start + size], len(items), math.ceil(len(items) / size)


class Frontend:
    def __init__(self, data_dir):
        self.data_dir = os.path.realpath(data_dir)
        with open(os.path.join(self.data_dir, "catalog.json"), encoding="utf-8") as f:
            catalog = json.load(f)
        with open(os.path.join(self.data_dir, "menus.json"), encoding="utf-8") as f:
            self.menus = json.load(f)
        self.titles = catalog["titles"]
        self.by_mid = {t["mid"]: t for t in self.titles}
        self.sections = catalog["highlights"]
        self.hotwords = catalog["hotwords"]
        self.announced_bytes = None   # the download information's size; None: the episode's own
        self.episode_bytes = hls.stream_bytes(self.data_dir, EPISODE_FOLDER)
        live = [t for t in self.titles if "purl" in t]
        self.stream_folders = {t["mid"]: "live%02d" % (n % LIVE_STREAMS + 1) for n, t in enumerate(live)}
        with open(os.path.join(self.data_dir, "media.json"), encoding="utf-8") as f:
            self.media = json.load(f)
        self.offered_version = None   # the update switch
        self.routes = {
            "/": self.highlights,
            "/list/": self.tv_list,
            "/video/": self.video_list,
            "/list/tags": lambda q, b: self.menu(q.get("type"), TV_CHANNELS),
            "/video/tags": lambda q, b: self.menu(q.get("videotype"), VIDEO_CHANNELS),
            "/search/": self.search,
            "/search/tip/": self.tips,
            "/tagcloud/": self.tag_cloud,
            "/media/": self.media_detail,
            "/aconf/": lambda q, b: _json({"data": {"channels": {"hotapp": ["1", b + "/apps/"]}}}),
            "/apps/": lambda q, b: (200, HOT_APPS_PAGE.encode("utf-8"), "text/html; charset=utf-8"),
            "/vote/": self.comments,
            "/picture/": self.stills,
            "/app/index.php": lambda q, b: _text("1"),
            "/app/config/": lambda q, b: _json({"flag": "1"}),
            "/update/check_ios.php": self.update_check,
            "/api/regist.php": lambda q, b: _json({"return": "succ"}),
            "/api/reset_badge.php": lambda q, b: _json({"return": "succ"}),
            "/api/loadcustomdata.php": self.push_data,
        }

    def push_data(self, query, base):
        """What a push message stands for, by its msgid: "purl-<mid>" one
        stream, "mpurl-<mid>" a play list, "none" nothing, "fail" a refusal,
        "mid-<mid>" (or any other id) the first highlighted title or <mid>."""
        msgid = query.get("msgid", "")
        kind, _, mid = msgid.partition("-")
        title = self.by_mid.get(mid) or self.by_mid[self.sections[0]["mids"][0]]
        if kind in ("purl", "mpurl") and "purl" not in title:
            title = next(t for t in self.titles if "purl" in t)   # only live titles have streams
        if kind == "purl":
            return _json({"return": "succ", "purl": base + title["purl"]})
        if kind == "mpurl":
            return _json({"return": "succ", "mpurl": base + title["mpurl"] + "?from=push"})
        if kind == "none":
            return _json({"return": "succ"})
        if kind == "fail":
            return _fail("no such message")
        return _json({"return": "succ", "mid": title["mid"]})

    def play_list(self, mid, base):
        """The play list of a title's live or pushed stream (request type 25)."""
        title = self.by_mid.get(mid)
        if title is None or "purl" not in title:
            return _fail("no such title")
        return _json({"return": "succ", "client": {"ip": "127.0.0.1", "sp": "fixture", "loc": "loopback"},
                      "playlist": [{"bits": "600", "tname": "标清", "size": "0",
                                    "urls": [base + title["purl"], "ftp://127.0.0.1/not-a-stream"]}]})

    @staticmethod
    def feedback(method, form):
        """The feedback role: a form POST whose "askDescription" holds text is
        stored ("succ"; the request log keeps the posted form); anything else is
        refused with a "fail" envelope."""
        if method != "POST" or not form.get("askDescription"):
            return _fail("no feedback in the form")
        return _json({"return": "succ"})

    def configure_update(self, switches):
        if not isinstance(switches, dict):
            raise ValueError("a JSON object is expected")
        offer = switches.get("offer")
        if offer is not None and not isinstance(offer, str):
            raise ValueError("offer is a version text or null")
        self.offered_version = offer or None

    def update_check(self, query, base):
        offer = query.get("offer") or self.offered_version
        if not offer:
            return _json({"flag": "none"})
        address = base + "/update/KestrovaPad-" + offer + ".pkg?from=check"
        return _json({"flag": "prompt", "version": offer,
                      "url": urllib.parse.quote(address, safe="")})

    def answer(self, method, path, query, base):
        """(status, body bytes, content type), or None for an unknown path.
        base is this service's own address as the client reached it."""
        if path.startswith("/ecom_mobile/"):
            return _text("ok")
        if path.startswith("/pic/"):
            return self.picture(path[len("/pic/"):])
        if path.startswith("/pages/"):
            return self.web_page(path[len("/pages/"):])
        if path.startswith("/playlist/"):
            return self.play_list(path[len("/playlist/"):], base)
        if path.startswith("/ksp/"):
            return self.ksp(path[len("/ksp/"):], base)
        if path.startswith("/download/"):
            return self.download_info(path[len("/download/"):], base)
        route = self.routes.get(path)
        return route(query, base) if route else None

    # -- pictures --------------------------------------------------------------

    def _data_file(self, folder_name, name):
        """The bytes of a file directly inside a data folder, or None."""
        folder = os.path.join(self.data_dir, folder_name)
        full = os.path.realpath(os.path.join(folder, name))
        if os.path.dirname(full) != folder or not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return full, f.read()

    def picture(self, name):
        found = self._data_file("pic", name)
        if found is None:
            return None
        return 200, found[1], mimetypes.guess_type(found[0])[0] or "application/octet-stream"

    def web_page(self, name):
        """The sample web pages (advertiser and hot-apps pages)."""
        found = self._data_file("pages", name)
        return None if found is None else (200, found[1], "text/html; charset=utf-8")

    # -- channel pages ---------------------------------------------------------

    @staticmethod
    def _pic(base, name):
        return "%s/pic/%s" % (base, name)

    def _video_item(self, t, base):
        return {"mid": t["mid"], "pic": self._pic(base, t["pic"]), "name": t["name"], "tinf": t["tinf"],
                "vinf": t["vinf"], "mpurl": base + t["mpurl"], "purl": base + t["purl"]}

    def highlights(self, query, base):
        data = []
        for section in self.sections:
            items = []
            for n, mid in enumerate(section["mids"]):
                t = self.by_mid[mid]
                pic = section.get("bigPicture") if n == 0 and section.get("bigPicture") else t["pic"]
                item = {"mid": mid, "pic": self._pic(base, pic), "name": t["name"]}
                if section["type_title"] == "index":
                    item["mtype"] = t["channel"]
                if section["type_title"] in ("sport", "ent"):
                    item["purl"] = base + t["purl"]
                    item["mpurl"] = base + t["mpurl"]
                item.update({"program_type": PROGRAM_TYPE[t["channel"]], "vinf": t["vinf"], "tinf": t["tinf"]})
                items.append(item)
            page = {"page_title": section["page_title"], "media_list": items}
            data.append({"type_title": section["type_title"],
                         "media_list": [page] if section.get("asArray") else page})
        return _succ(data)

    def _choice_title(self, channel, kind, key):
        for choice in self.menus[channel]["content"].get(kind, {}).get("list", []):
            if choice["key"] == key:
                return choice["title"]
        mapping = self.menus[channel]["content"].get(kind, {}).get("mapping", {})
        for choices in mapping.values():
            for choice in choices:
                if choice["key"] == key:
                    return choice["title"]
        return key

    def _release(self, t):
        return calendar.timegm((t["year"], t["releaseMonth"], t["releaseDay"], 20, 0, 0))

    def tv_list(self, query, base):
        channel = query.get("type", "")
        if channel not in TV_CHANNELS:
            return _fail("unknown channel type")
        items = [t for t in self.titles if t["channel"] == channel]
        region, cate, rdate = query.get("region"), query.get("cate"), query.get("rdate")
        karma, udate = query.get("karma"), query.get("udate")
        if not _open(region):
            items = [t for t in items if t["region"] == region]
        if not _open(cate):
            items = [t for t in items if cate in t["cate"]]
        if not _open(rdate):
            items = [t for t in items if t["year"] in YEARS.get(rdate, ())]
        if not _open(karma):
            floor = _int(karma, 11, low=0)
            items = [t for t in items if float(t["karma"]) >= floor]
        if not _open(udate):
            days = WITHIN_DAYS.get(udate, -1)
            items = [t for t in items if t["updatedDaysAgo"] <= days]
        order = query.get("order", "")
        if order == "rt":
            items.sort(key=self._release, reverse=True)
        elif order == "ka":
            items.sort(key=lambda t: float(t["karma"]), reverse=True)
        else:
            items.sort(key=lambda t: t["plays"], reverse=True)
        page, num, pagenum = _page(items, query)
        lists = [{
            "mid": t["mid"], "name": t["name"], "program_type": PROGRAM_TYPE[channel],
            "pic": self._pic(base, t["pic"]), "vinf": t["vinf"], "tinf": t["tinf"],
            "cate": [self._choice_title(channel, "cate", c) for c in t["cate"]],
            "country": [self._choice_title(channel, "region", t["region"])],
            "karma": t["karma"], "upinfo": t["upinfo"], "rtime": str(self._release(t)),
            "tvstation": t["tvstation"],
        } for t in page]
        return _succ({"num": num, "pagenum": pagenum, "lists": lists})

    def video_list(self, query, base):
        channel = query.get("videotype", "")
        if channel not in VIDEO_CHANNELS:
            return _fail("unknown video type")
        items = [t for t in self.titles if t["channel"] == channel]
        cate, date = query.get("cate"), query.get("date")
        if not _open(cate):
            items = [t for t in items if cate in t["cate"]]
        if not _open(date):
            days = WITHIN_DAYS.get(date, -1)
            items = [t for t in items if t["ageDays"] <= days]
        if query.get("order") == "mo":
            items.sort(key=lambda t: (t["ageDays"], t["mid"]))
        else:
            items.sort(key=lambda t: t["plays"], reverse=True)
        page, num, pagenum = _page(items, query)
        return _succ({"num": num, "pagenum": pagenum, "lists": [self._video_item(t, base) for t in page]})

    def menu(self, channel, channels):
        if channel not in channels:
            return _fail("unknown channel type")
        return _succ(self.menus[channel])

    # -- search ----------------------------------------------------------------

    def _searchable(self):
        return [t for t in self.titles if t["channel"] in TV_CHANNELS]

    def _fields(self, t, kind):
        names = [t["name"], t["ename"]] + t["oname"]
        staff = t["director"] + t["actor"] + t["host"]
        filters = [self._choice_title(t["channel"], "cate", c) for c in t["cate"]] + \
                  [self._choice_title(t["channel"], "region", t["region"]), LABELS[t["channel"]]]
        if kind == "title":
            return names
        if kind == "staff":
            return staff
        if kind == "filter":
            return filters
        return names + staff + filters

    def _matches(self, key, kind):
        key = key.lower()
        return [t for t in self._searchable() if any(key in f.lower() for f in self._fields(t, kind))]

    def search(self, query, base):
        key = query.get("key", "").strip()
        found = self._matches(key, query.get("type", "")) if key else []
        found.sort(key=lambda t: t["plays"], reverse=True)
        page, num, pagenum = _page(found, dict(query, pagesize=query.get("pagesize") or "6"))
        lists = [{
            "mid": t["mid"], "mtype": LABELS[t["channel"]], "cname": t["name"], "ename": t["ename"],
            "oname": t["oname"], "picture": self._pic(base, t["pic"]), "year": str(t["year"]),
            "karma": t["karma"], "director": t["director"], "lactor": t["actor"], "compere": t["host"],
            "country": self._choice_title(t["channel"], "region", t["region"]), "vinf": t["vinf"],
            "plots": t["plot"], "poster": self._pic(base, t["pic"]), "votenum": str(t["votes"]),
            "cates": [self._choice_title(t["channel"], "cate", c) for c in t["cate"]],
            "rtime": str(self._release(t)), "program_type": str(PROGRAM_TYPE[t["channel"]]),
            "totalplaynum": str(t["plays"]),
        } for t in page]
        return _succ({"num": str(num), "pagenum": str(pagenum), "lists": lists})

    def tips(self, query, base):
        key = query.get("key", "").strip().lower()
        size = _int(query.get("size"), 6, high=MAX_PAGE_SIZE)
        if not key:
            return _succ([])
        tips, seen = [], set()
        for t in sorted(self._searchable(), key=lambda t: t["plays"], reverse=True):
            if key in t["name"].lower() and t["name"] not in seen:
                seen.add(t["name"])
                tips.append({"type": "title", "key": t["name"], "extra": []})
        for kind in ("staff", "filter"):
            words = []
            for t in self._searchable():
                for word in self._fields(t, kind):
                    if key in word.lower() and word not in words:
                        words.append(word)
            for word in words:
                if word not in seen:
                    seen.add(word)
                    tips.append({"type": kind, "key": word, "extra": [len(self._matches(word, kind))]})
        # Mix the kinds so a short list still shows each of them.
        mixed = []
        for kind in ("title", "staff", "filter"):
            mixed.extend([t for t in tips if t["type"] == kind][:max(1, size // 3)])
        rest = [t for t in tips if t not in mixed]
        return _succ((mixed + rest)[:size])

    def tag_cloud(self, query, base):
        # Successive requests carry a new "rand": rotate the words by it so a
        # fresh cloud looks fresh, while one value always gives one answer.
        shift = _int(query.get("rand"), 0, low=0) % len(self.hotwords)
        words = self.hotwords[shift:] + self.hotwords[:shift]
        names = {t["name"]: t["mid"] for t in self.titles}
        return _succ([{"mid": names.get(w, ""), "key": w} for w in words])

    # -- detail pages ----------------------------------------------------------

    @staticmethod
    def _hashid(mid, n):
        return hashlib.md5(("%s-%d" % (mid, n)).encode("ascii")).hexdigest()

    def _task(self, t, n, name, base, downloadable):
        hashid = self._hashid(t["mid"], n)
        return {"mid": t["mid"], "hashid": hashid, "taskname": name, "medianame": t["name"],
                "picurl": self._pic(base, t["pic"]), "ksp": "%s/ksp/%s" % (base, hashid),
                "durl": "%s/download/%s" % (base, hashid) if downloadable else "",
                "purl": "", "mpurl": "", "plots": "%s 第%s集。" % (t["name"], name)}

    def _pinfos(self, t, base):
        if t.get("episodes", 1) <= 1:
            # A film, or a sport or entertainment clip with its own play addresses.
            task = self._task(t, 1, t["name"], base, True)
            task["plots"] = t.get("plot", "")
            if "purl" in t:
                task.update({"purl": base + t["purl"], "mpurl": base + t["mpurl"]})
            return task
        if t["channel"] == "variety":
            # Issues by date, newest year first, as "sort" and "content".
            year = str(t["year"])
            ksps = [self._task(t, n, "%s%02d%02d" % (year, 1 + (n - 1) % 12, 1 + (n * 7) % 28), base, False)
                    for n in range(1, t["episodes"] + 1)]
            return {"sort": [year], "content": {year: {"uinfo": t["upinfo"], "ksps": ksps}}}
        ksps = [self._task(t, n, str(n), base, True) for n in range(1, t["episodes"] + 1)]
        return {"uinfo": t["upinfo"], "ksps": ksps}

    def _task_by_hashid(self, hashid):
        """(title, episode number) of a task's hash id, or None."""
        if not hasattr(self, "_tasks"):
            self._tasks = {self._hashid(t["mid"], n): (t, n)
                           for t in self.titles for n in range(1, t.get("episodes", 1) + 1)}
        return self._tasks.get(hashid)

    def ksp(self, hashid, base):
        found = self._task_by_hashid(hashid)
        if found is None:
            return _fail("no such task")
        return _succ([{"name": "标清", "url": base + EPISODE_PLAYLIST}])

    def download_info(self, hashid, base):
        found = self._task_by_hashid(hashid)
        if found is None:
            return _fail("no such task")
        t, n = found
        size = self.episode_bytes if self.announced_bytes is None else self.announced_bytes
        return _json({"return": "succ", "attr": {"name": "%s %d" % (t["name"], n), "size": size},
                      "urls": [base + EPISODE_PLAYLIST]})

    def media_detail(self, query, base):
        t = self.by_mid.get(query.get("mid", ""))
        if t is None:
            return _fail("no such title")
        channel = t["channel"]
        related = [r for r in self.titles if r["channel"] == channel and r["mid"] != t["mid"]][:6]
        region = self._choice_title(channel, "region", t["region"]) if channel in TV_CHANNELS else ""
        year, month, day = t.get("year", 2012), t.get("releaseMonth", 1), t.get("releaseDay", 1)
        return _succ({
            "mid": t["mid"], "mediaid": t["mid"], "name": t["name"], "name_en": t.get("ename", ""),
            "name_ot": t.get("oname", []),
            "cates": [self._choice_title(channel, "cate", c) if channel in self.menus else c for c in t["cate"]],
            "rinfo": "%d-%02d-%02d/%s" % (year, month, day, region),
            "totalplaynum": str(t["plays"]), "picture": self._pic(base, t["pic"]),
            "plots": t.get("plot", t["name"]) + self.media["plotsMore"], "behind": self.media["behind"].get(t["mid"], ""),
            "shareurl": "%s/share/%s" % (base, t["mid"]), "country": region,
            "lactor": t.get("actor", []), "compere": t.get("host", []), "director": t.get("director", []),
            "votenum": str(self._comment_count(t)), "mtype": channel, "torrentdesc": "",
            "karma": t.get("karma", "0"), "stars": min(5, round(float(t.get("karma", "0")) / 2)),
            "pinfos": self._pinfos(t, base),
            "relate_media": [{"mid": r["mid"], "mtype": r["channel"], "name_cn": r["name"],
                              "cutpic": self._pic(base, r["pic"])} for r in related],
        })

    @staticmethod
    def _comment_count(t):
        return 30 + int(t["mid"]) % 41

    def _paged(self, items, query):
        page = _int(query.get("page"), 1)
        size = _int(query.get("pagesize"), DEFAULT_PAGE_SIZE, high=MAX_PAGE_SIZE)
        start = (page - 1) * size
        return {"num": len(items), "pagenum": math.ceil(len(items) / size), "content": items[start:start + size]}

    def comments(self, query, base):
        if query.get("votetype") != "mediawonder":
            return _fail("unknown vote type")
        t = self.by_mid.get(query.get("id", ""))
        if t is None:
            return _fail("no such title")
        names, phrases = self.media["commenters"], self.media["phrases"]
        seed = int(t["mid"])
        items = [{
            "uhpic": self._pic(base, "p%02d.jpg" % (1 + (seed + n) % 20)), "uname": names[(seed + n) % len(names)],
            "content": phrases[(seed * 3 + n) % len(phrases)], "score": (seed + n) % 10 + 1,
            "ctime": "2012-%02d-%02d %02d:%02d" % (1 + n % 12, 1 + n % 28, n % 24, (n * 7) % 60),
            "stars": (seed + n) % 6,
        } for n in range(self._comment_count(t))]
        return _succ(self._paged(items, query))

    def stills(self, query, base):
        if query.get("pictype") != "still":
            return _fail("unknown picture type")
        t = self.by_mid.get(query.get("id", ""))
        if t is None:
            return _fail("no such title")
        pictures = self.media["stillPictures"]
        count = 15 + int(t["mid"]) % 10
        items = []
        for n in range(count):
            url = self._pic(base, pictures[(int(t["mid"]) + n) % len(pictures)])
            items.append({"cut_pic": url, "small_pic": url, "middle_pic": url, "large_pic": url})
        return _succ(self._paged(items, query))
