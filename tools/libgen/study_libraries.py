#!/usr/bin/env python3
"""Writes the placeholder symbol libraries and packages of the study hubs and their menus.

Run from the source tree: python3 tools/libgen/study_libraries.py
It writes assets/modules/STUDY/... and assets/listings/study.json (the menus' narrations). The
frame numbers and labels are the ones the module code drives; the looks are placeholders.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MODULES = os.path.join(ROOT, "assets", "modules")
W, H = 1920, 1080


def write(path, obj, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=None if compact else 1)
        f.write("\n")


def rect(w, h, color, x=0, y=0, alpha=1, kind="rect", radius=0, line=None):
    item = {"type": kind, "x": x, "y": y, "width": w, "height": h, "color": color, "alpha": alpha}
    if kind == "roundRect":
        item["radius"] = radius
    if line:
        item["line"] = line
    return item


def text(t, size, color="#333333", w=400, h=60, align="center", bold=True, multiline=False):
    return {"text": t, "size": size, "color": color, "bold": bold, "align": align, "width": w, "height": h,
            "multiline": multiline}


class Lib:
    def __init__(self, name):
        self.name = name
        self.symbols = {}
        self.sounds = []  # listing entries

    def shape(self, name, items):
        self.symbols[name] = {"kind": "shape", "items": items}

    def clip(self, name, frames=1, labels=None, children=None, sounds=None):
        c = {"kind": "clip", "frames": frames}
        if labels:
            c["labels"] = labels
        c["children"] = children or []
        if sounds:
            c["sounds"] = sounds
        self.symbols[name] = c

    def narration(self, name, line, voice):
        self.symbols[name] = {"kind": "sound", "file": "sounds/%s.wav" % name}
        self.sounds.append({"name": "modules/STUDY/%s/sounds/%s.wav" % (self.folder, name), "kind": "narration",
                            "text": line, "voice": voice})

    def tone(self, name, seconds, hz):
        self.symbols[name] = {"kind": "sound", "file": "sounds/%s.wav" % name}
        self.sounds.append({"name": "modules/STUDY/%s/sounds/%s.wav" % (self.folder, name), "kind": "tone",
                            "duration": seconds, "frequency": hz})

    def save(self, root, package_path, code):
        write(os.path.join(MODULES, "STUDY", self.folder, self.name + ".json"),
              {"name": self.name, "root": root, "symbols": self.symbols})
        write(package_path, {"code": code, "library": os.path.relpath(
            os.path.join(MODULES, "STUDY", self.folder, self.name + ".json"),
            os.path.dirname(package_path))}, compact=True)


def hub(code, title):
    lib = Lib(code)
    lib.folder = code
    lib.clip(code + "_main")
    lib.save(code + "_main", os.path.join(MODULES, "STUDY", code + ".mod"), code)


def common_parts(lib, bg_color, title, accent):
    lib.shape("bg_fill", [rect(W, H, bg_color), rect(W, 150, accent, alpha=0.9)])
    lib.clip("mc_bg", children=[{"name": "fill", "symbol": "bg_fill"},
                                {"name": "title", "x": 260, "y": 38, "text": text(title, 56, "#ffffff", 1400, 80)}])
    lib.shape("home_look", [rect(130, 110, "#ffffff", kind="roundRect", radius=24,
                                 line={"thickness": 4, "color": accent})])
    lib.clip("mc_home", children=[{"name": "look", "symbol": "home_look"},
                                  {"name": "label", "y": 30, "text": text("홈", 40, accent, 130, 56)}])
    lib.clip("mc_loading", frames=12, children=[
        {"name": "dim", "shape": {"items": [rect(W, H, "#000000", alpha=0.4)]}},
        {"name": "label", "x": 660, "y": 500, "text": text("불러오는 중...", 56, "#ffffff", 600, 80)}])


def guide_bubbles(lines, x=300, width=1320):
    """Speech-bubble placements over the header, one per narration: (first, last, text). They cover no
    button, so that taps during the narration reach the items."""
    out = []
    for i, (a, b, line) in enumerate(lines):
        out.append({"depth": 40, "name": "bubble", "frames": [a, b], "x": x, "y": 8,
                    "shape": {"items": [rect(width, 134, "#ffffff", kind="roundRect", radius=40, alpha=1,
                                             line={"thickness": 4, "color": "#555555"})]}})
        out.append({"depth": 41, "name": "bubbleText", "frames": [a, b], "x": x + 20, "y": 20,
                    "text": text(line, 36, "#333333", width - 40, 110, multiline=True)})
    return out


def transition(n, first, last, title, look):
    """The overlay of item n's transition: a dim that fades in and the item's card growing at the centre."""
    return [
        {"depth": 50, "name": "dim", "frames": [first, last], "shape": {"items": [rect(W, H, "#000000")]},
         "alpha": 0, "tween": True, "keys": [{"frame": min(first + 15, last), "alpha": 0.55}]},
        {"depth": 51, "name": "mcZoom", "frames": [first, last], "symbol": look, "x": W / 2, "y": H / 2,
         "scale": 0.5, "alpha": 0.2, "tween": True,
         "keys": [{"frame": min(first + 20, last), "scale": 1.0, "alpha": 1, "tween": True},
                  {"frame": last, "scale": 1.15, "alpha": 1}]},
    ]


def zoom_card(lib, name, title, color):
    lib.clip(name, children=[
        {"name": "card", "shape": {"items": [rect(900, 500, color, x=-450, y=-250, kind="roundRect", radius=50,
                                                  line={"thickness": 6, "color": "#ffffff"})]}},
        {"name": "label", "x": -450, "y": -60, "text": text(title, 72, "#ffffff", 900, 120)},
        {"name": "go", "x": -450, "y": 120, "text": text("시작해요!", 44, "#ffffff", 900, 70)}])


def strip_menu(folder, name, strip_symbol, titles, colors, tour_end, idle_label, ends, narrations, voice,
               menu_title, bg, accent, cols, item_w, item_h, gap_x, gap_y, strip_x, strip_y, glow):
    lib = Lib(name)
    lib.folder = folder + "/" + name
    common_parts(lib, bg, menu_title, accent)
    n = len(titles)
    # Items: "default", "selected", "effect".
    if glow:
        lib.clip("mc_glow", frames=45, children=[
            {"name": "ring", "shape": {"items": [rect(item_w + 24, item_h + 24, "#ffeb3b", x=-12, y=-12,
                                                      kind="roundRect", radius=36, alpha=0.9)]},
             "alpha": 0.2, "tween": True, "keys": [{"frame": 10, "alpha": 1, "tween": True},
                                                   {"frame": 20, "alpha": 0.3, "tween": True},
                                                   {"frame": 30, "alpha": 1, "tween": True},
                                                   {"frame": 45, "alpha": 0.3}]}])
    for i, t in enumerate(titles, 1):
        look = lambda c, line: {"items": [rect(item_w, item_h, c, kind="roundRect", radius=30, line=line)]}
        children = []
        if glow:
            children.append({"depth": 1, "name": "glow", "symbol": "mc_glow", "frames": [3, 3]})
        else:
            children.append({"depth": 1, "name": "glow", "frames": [3, 3], "shape": {"items": [
                rect(item_w + 24, item_h + 24, "#ffeb3b", x=-12, y=-12, kind="roundRect", radius=36)]}})
        children += [
            {"depth": 2, "name": "look", "frames": [1, 1], "shape": look(colors[i - 1], {"thickness": 4, "color": "#ffffff"})},
            {"depth": 2, "name": "look", "frames": [2, 2], "shape": look("#ff9800", {"thickness": 8, "color": "#ffffff"})},
            {"depth": 2, "name": "look", "frames": [3, 3], "shape": look(colors[i - 1], {"thickness": 8, "color": "#ffeb3b"})},
            {"depth": 3, "name": "num", "x": 20, "y": 16, "frames": [1, 3], "text": text(str(i), 44, "#ffffff", 80, 60, "left")},
            {"depth": 4, "name": "label", "x": 0, "y": item_h / 2 - 36, "frames": [1, 3],
             "text": text(t, 46, "#ffffff", item_w, 72)},
        ]
        lib.clip("item%d" % i, frames=3, labels={"default": 1, "selected": 2, "effect": 3}, children=children)
        zoom_card(lib, "zoom%d" % i, t, colors[i - 1])
    strip_children = []
    for i in range(1, n + 1):
        r, c = divmod(i - 1, cols)
        strip_children.append({"name": "mcPos%d" % i, "symbol": "item%d" % i,
                               "x": c * (item_w + gap_x), "y": r * (item_h + gap_y)})
    lib.clip(strip_symbol, children=strip_children)

    starts = [tour_end + 2] + [e + 1 for e in ends[:-1]]
    total = ends[-1] + 1
    labels = {"view": 2, idle_label: tour_end + 1, "ready": total}
    for i, s in enumerate(starts, 1):
        labels["contents%d" % i] = s
    root_children = [
        {"depth": 1, "name": "mcBg", "symbol": "mc_bg"},
        {"depth": 10, "name": "mcSwipe", "symbol": strip_symbol, "x": strip_x, "y": strip_y},
        # The header stays over the strip as it is pushed up.
        {"depth": 20, "name": "header", "shape": {"items": [rect(W, 150, accent)]}},
        {"depth": 21, "name": "headerTitle", "x": 260, "y": 38, "text": text(menu_title, 56, "#ffffff", 1400, 80)},
        {"depth": 30, "name": "mcHome", "symbol": "mc_home", "x": 40, "y": 20},
        {"depth": 60, "name": "mcLoading", "symbol": "mc_loading"},
    ]
    sounds = []
    bubbles = []
    for k, (a, b, line) in enumerate(narrations):
        snd = "s_tour%d" % (k + 1)
        lib.narration(snd, line, voice)
        sounds.append({"sound": snd, "frames": [a, b], "loops": 0})
        bubbles.append((a, b, line))
    root_children += guide_bubbles(bubbles)
    for i, (s, e) in enumerate(zip(starts, ends), 1):
        root_children += transition(i, s, e, titles[i - 1], "zoom%d" % i)
    lib.tone("s_go", 0.3, 880)
    for s in starts:
        sounds.append({"sound": "s_go", "frame": s})
    root = name + "_main"
    lib.clip(root, frames=total, labels=labels, children=root_children, sounds=sounds)
    lib.save(root, os.path.join(MODULES, "STUDY", folder, name + ".mod"), name)
    return lib


def korean_menu():
    lib = Lib("VEMA_00")
    lib.folder = "VEMA/VEMA_00"
    accent = "#e91e63"
    titles = ["ㄱ ㄴ ㄷ 노래", "모음 놀이", "받침 친구", "낱말 탐험", "낱말 카드 놀이"]
    colors = ["#ef5350", "#ab47bc", "#42a5f5", "#26a69a", "#ffa726"]
    common_parts(lib, "#fff3e0", "한글 놀이터", accent)
    intro_end, ends = 1107, [1194, 1284, 1386, 1474, 1575]
    # Three plain buttons and two clips (the clips have a second frame, a wobble the timeline never uses).
    for i, t in enumerate(titles, 1):
        kids = [{"name": "look", "shape": {"items": [rect(480, 300, colors[i - 1], kind="roundRect", radius=40,
                                                          line={"thickness": 6, "color": "#ffffff"})]}},
                {"name": "num", "x": 24, "y": 16, "text": text(str(i), 48, "#ffffff", 80, 60, "left")},
                {"name": "label", "y": 110, "text": text(t, 50, "#ffffff", 480, 80)}]
        lib.clip("btn%d" % i, frames=1 if i <= 3 else 2, children=kids)
        zoom_card(lib, "zoom%d" % i, t, colors[i - 1])
    for i, t in ((6, "노래"), (7, "동화"), (8, "도움말")):
        lib.clip("btn%d" % i, frames=1 if i == 8 else 2, children=[
            {"name": "look", "shape": {"items": [rect(200, 90, "#ffffff", kind="roundRect", radius=45,
                                                      line={"thickness": 4, "color": accent})]}},
            {"name": "label", "y": 20, "text": text(t, 36, accent, 200, 50)}])
    lib.clip("mc_vol", children=[{"name": "box", "shape": {"items": [rect(180, 70, "#ffffff", kind="roundRect", radius=20, alpha=0.8)]}},
                                 {"name": "label", "y": 12, "text": text("소리 ♪", 32, accent, 180, 46)}])
    lib.clip("mc_change", children=[{"name": "box", "shape": {"items": [rect(220, 70, "#ffffff", kind="roundRect", radius=20, alpha=0.8)]}},
                                    {"name": "label", "y": 12, "text": text("책 바꾸기", 32, accent, 220, 46)}])
    pos = [(180, 250), (720, 250), (1260, 250), (450, 610), (990, 610)]
    total = ends[-1] + 1
    starts = [intro_end + 2] + [e + 1 for e in ends[:-1]]
    labels = {"view": 2, "naration": intro_end + 1, "ready": total}
    for i, s in enumerate(starts, 1):
        labels["contents%d" % i] = s
    children = [{"depth": 1, "name": "mcBG", "symbol": "mc_bg"},
                {"depth": 2, "name": "tfObjective", "x": 260, "y": 160,
                 "text": text("오늘의 목표: 한글 자음과 모음을 알아봐요", 40, "#6d4c41", 1400, 60)}]
    for i, (x, y) in enumerate(pos, 1):
        children.append({"depth": 10 + i, "name": "mcPos%d" % i, "symbol": "btn%d" % i, "x": x, "y": y})
    for k, i in enumerate((6, 7, 8)):
        children.append({"depth": 20 + i, "name": "mcPos%d" % i, "symbol": "btn%d" % i, "x": 1500,
                         "y": 620 + 100 * k})
    children += [{"depth": 30, "name": "mcHome", "symbol": "mc_home", "x": 40, "y": 20},
                 {"depth": 31, "name": "mcVolBox", "symbol": "mc_vol", "x": 1460, "y": 40},
                 {"depth": 32, "name": "mcChangeBook", "symbol": "mc_change", "x": 1660, "y": 40}]
    narr = [(2, 260, "안녕! 한글 놀이터에 온 걸 환영해요."),
            (261, 520, "첫 번째, 두 번째, 세 번째 영상에서 자음과 모음, 받침을 배워요."),
            (521, 800, "네 번째 영상에서는 재미있는 낱말을 탐험해요."),
            (801, 1106, "다 보고 나면 낱말 카드 놀이를 해 봐요. 하고 싶은 것을 눌러 보세요.")]
    sounds = []
    for k, (a, b, line) in enumerate(narr):
        snd = "s_intro%d" % (k + 1)
        lib.narration(snd, line, "ko")
        sounds.append({"sound": snd, "frames": [a, b], "loops": 0})
    children += guide_bubbles(narr, 200, 1240)
    # Items highlighted while they are introduced.
    for (a, b, items) in ((261, 520, (1, 2, 3)), (521, 800, (4,)), (801, 1106, (5,))):
        for i in items:
            x, y = pos[i - 1]
            # Beneath the buttons: a ring around each one, never over it.
            children.append({"depth": 4 + i, "name": "hl%d" % i, "frames": [a, b], "x": x - 12, "y": y - 12,
                             "shape": {"items": [rect(504, 324, "#ffeb3b", kind="roundRect", radius=46, alpha=0.0,
                                                      line={"thickness": 10, "color": "#ffeb3b"})]}})
    for i, (s, e) in enumerate(zip(starts, ends), 1):
        children += transition(i, s, e, titles[i - 1], "zoom%d" % i)
    lib.tone("s_go", 0.3, 880)
    for s in starts:
        sounds.append({"sound": "s_go", "frame": s})
    lib.clip("VEMA_00_main", frames=total, labels=labels, children=children, sounds=sounds)
    lib.save("VEMA_00_main", os.path.join(MODULES, "STUDY", "VEMA", "VEMA_00.mod"), "VEMA_00")
    return lib


def main():
    for code, title in (("ensp", "English"), ("korn", "한글"), ("math", "수학")):
        hub(code, title)
    en_titles = ["Video 1", "Video 2", "Video 3", "Video 4", "Video 5", "Video 6", "Word Practice",
                 "Video 8", "Video 9", "Sentence Test", "Word Quiz", "Video 12"]
    en_colors = ["#42a5f5", "#5c6bc0", "#26a69a", "#66bb6a", "#ffa726", "#ef5350", "#ab47bc", "#29b6f6",
                 "#8d6e63", "#ec407a", "#7e57c2", "#26c6da"]
    en = strip_menu("EN", "EN_C_00", "mc_swape_en", en_titles, en_colors, 1091, "narration",
                    [1175, 1243, 1310, 1378, 1442, 1491, 1551, 1606, 1661, 1716, 1771, 1826],
                    [(2, 160, "Hello! Let's learn English with videos and games."),
                     (161, 376, "Watch the videos one by one. Each video teaches new words."),
                     (377, 630, "Then practise the words you learned in the word game."),
                     (631, 890, "Try the sentence test and the word quiz."),
                     (891, 1090, "The last videos are here. What do you want to do? Tap one!")],
                    "en", "English 놀이터", "#e3f2fd", "#1e88e5", 3, 520, 320, 40, 60, 170, 160, True)
    math_titles = ["수 세기", "더하기", "빼기", "모양 찾기", "길이 재기", "숫자 퍼즐", "시계 보기", "돈 세기",
                   "규칙 찾기", "크기 비교", "무게 재기", "들이 재기", "분류하기", "표와 그래프"]
    math_colors = ["#ef5350", "#ec407a", "#ab47bc", "#7e57c2", "#5c6bc0", "#ff7043", "#29b6f6", "#26c6da",
                   "#26a69a", "#66bb6a", "#9ccc65", "#d4e157", "#ffca28", "#8d6e63"]
    ma = strip_menu("MATH2", "E2_M1_00", "mc_swape_appG_2", math_titles, math_colors, 2251, "narration",
                    [2335, 2403, 2470, 2538, 2602, 2651, 2711, 2766, 2821, 2876, 2931, 2986, 3042, 3097],
                    [(2, 534, "안녕하세요! 수학 놀이터에 온 것을 환영해요. 영상을 보고 놀이를 하면서 수학을 배워요."),
                     (535, 761, "수 세기, 더하기, 빼기, 모양 찾기, 길이 재기 영상이 있어요."),
                     (762, 1290, "시계 보기와 돈 세기, 규칙 찾기도 배워요."),
                     (1291, 1630, "크기 비교 영상도 보아요."),
                     (1631, 2250, "무게와 들이를 재고, 분류하기와 표와 그래프도 알아봐요. 하고 싶은 것을 눌러 보세요.")],
                    "ko", "수학 놀이터", "#fff8e1", "#fb8c00", 2, 700, 250, 80, 50, 220, 200, False)
    ko = korean_menu()
    write(os.path.join(ROOT, "assets", "listings", "study.json"), {"sounds": en.sounds + ma.sounds + ko.sounds})


if __name__ == "__main__":
    main()
