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
    """A static text; with multiline=None the field is left out (one line, as the reader takes it)."""
    item = {"text": t, "size": size, "color": color, "bold": bold, "align": align, "width": w, "height": h}
    if multiline is not None:
        item["multiline"] = multiline
    return item


class Lib:
    def __init__(self, name, labels_last=False):
        self.name = name
        self.symbols = {}
        self.sounds = []  # listing entries
        self.labels_last = labels_last  # a clip's labels written after its children

    def shape(self, name, items):
        self.symbols[name] = {"kind": "shape", "items": items}

    def clip(self, name, frames=1, labels=None, children=None, sounds=None):
        c = {"kind": "clip", "frames": frames}
        if labels and not self.labels_last:
            c["labels"] = labels
        c["children"] = children or []
        if labels and self.labels_last:
            c["labels"] = labels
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


WORD_CARDS = [("고양이", "동물"), ("강아지", "동물"), ("토끼", "동물"), ("사자", "동물"),
              ("사과", "과일"), ("바나나", "과일"), ("포도", "과일"), ("딸기", "과일")]


def word_cards():
    """The word-card game VEMA_05: the game timeline ani_1 (frames 1, 3, 4, 704, 824 scripted by the code),
    eight tiles, board cards and result cards, the question and answer cards with one card animation per
    word, the fail animation, the music clip, the help overlay and the end popup."""
    lib = Lib("VEMA_05")
    lib.folder = "VEMA/VEMA_05"
    colors = {"동물": "#fb8c00", "과일": "#43a047"}
    tile_w, tile_h = 300, 200
    homes = [(290 + 350 * ((i - 1) % 4), 560 if i <= 4 else 800) for i in range(1, 9)]
    qx, qy, qw, qh = 750, 150, 420, 300

    def card_face(word, group, w, h, color, note=None):
        items = [{"name": "face", "shape": {"items": [rect(w, h, color, kind="roundRect", radius=30,
                                                           line={"thickness": 6, "color": "#ffffff"})]}},
                 {"name": "word", "y": h / 2 - 45, "text": text(word, 72, "#ffffff", w, 90)}]
        if note:
            items.append({"name": "note", "y": 14, "text": text(note, 34, "#ffffff", w, 46)})
        return items

    # Sounds: each word spoken, the answer's praise with the word, the fail buzz, the narrations, the music.
    for i, (word, group) in enumerate(WORD_CARDS, 1):
        lib.narration("s_word%02d" % i, word, "ko")
        lib.narration("s_good%02d" % i, "딩동댕! " + word, "ko")
    lib.tone("s_fail", 0.4, 196)
    lib.narration("s_intro", "낱말 카드 놀이를 해요. 위에 나온 낱말이 동물이면 동물 카드를, 과일이면 과일 카드를 "
                             "찾아서 위로 끌어다 놓아요.", "ko")
    lib.narration("s_end", "참 잘했어요! 여덟 낱말을 모두 찾았어요.", "ko")
    lib.narration("s_popup", "다시 하려면 다시 하기를, 그만하려면 그만하기를 눌러요.", "ko")
    notes = {"c": 262, "d": 294, "e": 330, "f": 349, "g": 392, "a": 440}
    for n, hz in notes.items():
        lib.tone("s_bgm_" + n, 0.5, hz)

    # The particle effect of the card animations: eight dots flying out, fading.
    dots = []
    for k in range(8):
        dx, dy = [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)][k]
        dots.append({"name": "dot%d" % k, "frames": [1, 30], "shape": {"items": [
            rect(24, 24, "#fff176", x=-12, y=-12, kind="ellipse")]}, "x": 0, "y": 0, "tween": True,
                     "keys": [{"frame": 30, "x": dx * 260, "y": dy * 180, "alpha": 0}]})
    lib.clip("ParticleClip04", frames=30, children=dots)

    # Card animations. The answer card's (class mc_card01_46) end at frame 143 and call up the next word;
    # the question card's have the same look and no call.
    for i, (word, group) in enumerate(WORD_CARDS, 1):
        for name, sound in (("mc_card%02d_46" % i, "s_good%02d" % i), ("mc_cardq%02d" % i, "s_word%02d" % i)):
            kids = [{"depth": 1, "name": "ring", "frames": [2, 143], "x": qw / 2, "y": qh / 2,
                     "shape": {"items": [rect(qw + 40, qh + 40, "#ffeb3b", x=-(qw + 40) / 2, y=-(qh + 40) / 2,
                                              kind="roundRect", radius=40, line={"thickness": 10, "color": "#ffeb3b"},
                                              alpha=0)]},
                     "scale": 0.9, "tween": True,
                     "keys": [{"frame": 20, "scale": 1.05, "tween": True}, {"frame": 40, "scale": 1.0},
                              {"frame": 143, "alpha": 0.3}]}]
            if name.startswith("mc_card0"):
                kids.append({"depth": 2, "name": "mcParticle", "symbol": "ParticleClip04", "frames": [2, 60],
                             "x": qw / 2, "y": qh / 2})
            lib.clip(name, frames=143, children=kids, sounds=[{"sound": sound, "frame": 2}])

    # Question card and answer card: eight frames, one per word, each with its Item.
    q_kids, a_kids = [], []
    for i, (word, group) in enumerate(WORD_CARDS, 1):
        q_kids += [{"depth": 1, "name": "face", "frames": [i, i], "shape": {"items": [
                       rect(qw, qh, colors[group], kind="roundRect", radius=30, line={"thickness": 8, "color": "#ffffff"})]}},
                   {"depth": 2, "name": "group", "frames": [i, i], "y": 24, "text": text(group, 40, "#ffffff", qw, 56)},
                   {"depth": 3, "name": "word", "frames": [i, i], "y": qh / 2 - 50, "text": text(word, 96, "#ffffff", qw, 120)},
                   {"depth": 4, "name": "Item", "frames": [i, i], "symbol": "mc_cardq%02d" % i}]
        a_kids += [{"depth": 1, "name": "face", "frames": [i, i], "shape": {"items": [
                       rect(qw, qh, "#1e88e5", kind="roundRect", radius=30, line={"thickness": 8, "color": "#ffeb3b"})]}},
                   {"depth": 2, "name": "group", "frames": [i, i], "y": 24, "text": text("정답!", 40, "#ffeb3b", qw, 56)},
                   {"depth": 3, "name": "word", "frames": [i, i], "y": qh / 2 - 50, "text": text(word, 96, "#ffffff", qw, 120)},
                   {"depth": 4, "name": "Item", "frames": [i, i], "symbol": "mc_card%02d_46" % i}]
    lib.clip("mc_wordcard_q", frames=8, children=q_kids)
    lib.clip("mc_wordcard_a", frames=8, children=a_kids)

    # Tiles, board cards and result cards.
    for i, (word, group) in enumerate(WORD_CARDS, 1):
        lib.clip("mc_text%02d" % i, children=card_face(word, group, tile_w, tile_h, colors[group], group))
        lib.clip("mc_result%02d" % i, frames=40, children=[
            {"name": "look", "x": tile_w / 2, "y": tile_h / 2, "frames": [1, 40], "tween": True, "keys": [
                {"frame": 2, "scale": 1.0, "tween": True}, {"frame": 12, "scale": 1.12, "tween": True},
                {"frame": 24, "scale": 0.96, "tween": True}, {"frame": 40, "scale": 1.0}],
             "symbol": "mc_result_face%02d" % i}], sounds=[{"sound": "s_word%02d" % i, "frame": 2}])
        lib.clip("mc_result_face%02d" % i, children=[
            {"name": "face", "shape": {"items": [rect(tile_w, tile_h, "#ffffff", x=-tile_w / 2, y=-tile_h / 2,
                                                      kind="roundRect", radius=30,
                                                      line={"thickness": 8, "color": colors[group]})]}},
            {"name": "word", "x": -tile_w / 2, "y": -40, "text": text(word, 64, colors[group], tile_w, 80)},
            {"name": "check", "x": -tile_w / 2, "y": -tile_h / 2 + 10, "text": text("O", 40, colors[group], tile_w - 20, 46, "right")}])
    lib.clip("mc_slot", children=[{"name": "slot", "shape": {"items": [
        rect(tile_w, tile_h, "#eeeeee", kind="roundRect", radius=30, line={"thickness": 4, "color": "#bdbdbd"})]}},
        {"name": "mark", "y": tile_h / 2 - 40, "text": text("?", 64, "#bdbdbd", tile_w, 80)}])
    lib.clip("mc_area", frames=30, children=[{"name": "mark", "frames": [1, 30], "shape": {"items": [
        rect(qw + 60, qh + 60, "#ffeb3b", kind="roundRect", radius=44, alpha=0.25,
             line={"thickness": 8, "color": "#ffca28"})]}, "tween": True,
        "keys": [{"frame": 15, "alpha": 0.4, "tween": True}, {"frame": 30, "alpha": 1}]}])
    lib.clip("mc_fail", frames=30, children=[
        {"name": "cross", "frames": [2, 30], "x": 0, "y": 0, "scale": 0.5, "tween": True,
         "text": text("X", 200, "#e53935", 300, 240), "keys": [{"frame": 10, "scale": 1.0}, {"frame": 30, "alpha": 0.2}]},
        {"name": "say", "frames": [2, 30], "x": 0, "y": 230, "text": text("다시 해 봐요", 44, "#e53935", 300, 60)}],
        sounds=[{"sound": "s_fail", "frame": 2}])
    melody = "ccggaagffeeddc-c"
    bgm_sounds = [{"sound": "s_bgm_" + n, "frames": [1 + 15 * k, 15 * (k + 1)], "loops": 0}
                  for k, n in enumerate(melody) if n != "-"]
    lib.clip("mc_bgm", frames=242, labels={"view": 1, "hide": 241}, sounds=bgm_sounds)

    def button(name, label, color, w=200, h=90):
        lib.clip(name, children=[
            {"name": "look", "shape": {"items": [rect(w, h, color, kind="roundRect", radius=45,
                                                      line={"thickness": 4, "color": "#ffffff"})]}},
            {"name": "label", "y": h / 2 - 28, "text": text(label, 40, "#ffffff", w, 56)}])

    button("mc_btn_out", "나가기", "#8d6e63")
    button("mc_btn_help", "도움말", "#5c6bc0")
    button("mc_btn_close", "닫기", "#5c6bc0")
    button("mc_btn_replay", "다시 하기", "#43a047", 300, 110)
    button("mc_btn_popup_out", "그만하기", "#8d6e63", 300, 110)
    lib.clip("mc_help_18", children=[
        {"name": "dim", "shape": {"items": [rect(W, H, "#000000", alpha=0.6)]}},
        {"name": "panel", "x": 360, "y": 190, "shape": {"items": [
            rect(1200, 700, "#ffffff", kind="roundRect", radius=50, line={"thickness": 6, "color": "#5c6bc0"})]}},
        {"name": "title", "x": 360, "y": 230, "text": text("도움말", 60, "#5c6bc0", 1200, 80)},
        {"name": "line1", "x": 420, "y": 360, "text": text("위의 카드에 나온 낱말을 잘 보세요.", 44, "#333333", 1080, 60)},
        {"name": "line2", "x": 420, "y": 440, "text": text("동물이면 주황색 동물 카드를,", 44, "#fb8c00", 1080, 60)},
        {"name": "line3", "x": 420, "y": 520, "text": text("과일이면 초록색 과일 카드를", 44, "#43a047", 1080, 60)},
        {"name": "line4", "x": 420, "y": 600, "text": text("위로 끌어다 놓아요.", 44, "#333333", 1080, 60)},
        {"name": "btnClose", "symbol": "mc_btn_close", "x": 860, "y": 740}])
    lib.clip("mc_guide1", frames=40, labels={"view": 2}, children=[
        {"name": "hand", "frames": [2, 40], "x": 530, "y": 730, "text": text("여기를 눌러요!", 40, "#e65100", 420, 60),
         "tween": True, "keys": [{"frame": 20, "y": 745, "tween": True}, {"frame": 40, "y": 730}]}])
    lib.clip("mc_popup_21", frames=516, labels={"hide": 1, "view": 2}, children=[
        {"depth": 1, "name": "dim", "frames": [2, 516], "shape": {"items": [rect(W, H, "#000000", alpha=0.55)]},
         "alpha": 0, "tween": True, "keys": [{"frame": 11, "alpha": 1}]},
        {"depth": 2, "name": "panel", "frames": [2, 516], "x": W / 2, "y": H / 2, "scale": 0.3, "tween": True,
         "keys": [{"frame": 11, "scale": 1.0}], "shape": {"items": [
             rect(1000, 600, "#fff8e1", x=-500, y=-300, kind="roundRect", radius=50,
                  line={"thickness": 8, "color": "#ffa726"})]}},
        {"depth": 3, "name": "praise", "frames": [11, 516], "x": 460, "y": 300, "text": text("참 잘했어요!", 80, "#ef6c00", 1000, 110)},
        {"depth": 4, "name": "stars", "frames": [11, 516], "x": 460, "y": 420, "text": text("* * *", 70, "#ffca28", 1000, 90)},
        {"depth": 5, "name": "btnReplay", "frames": [11, 516], "symbol": "mc_btn_replay", "x": 590, "y": 600},
        {"depth": 6, "name": "btnOut", "frames": [11, 516], "symbol": "mc_btn_popup_out", "x": 1030, "y": 600},
        {"depth": 7, "name": "mcGuide1", "frames": [11, 516], "symbol": "mc_guide1"}],
        sounds=[{"sound": "s_popup", "frame": 30}])
    lib.clip("mc_hand", children=[
        {"name": "ball", "shape": {"items": [rect(110, 110, "#ffca28", kind="ellipse", line={"thickness": 4, "color": "#6d4c41"})]}},
        {"name": "label", "y": 22, "text": text("손", 52, "#6d4c41", 110, 66)}])
    lib.clip("mc_guide", frames=30, children=[
        {"name": "hint", "frames": [1, 30], "x": 1200, "y": 300, "text": text("같은 무리의 카드를 위로 끌어다 놓아요", 36, "#6d4c41", 600, 110, multiline=True),
         "tween": True, "keys": [{"frame": 15, "x": 1215, "tween": True}, {"frame": 30, "x": 1200}]}])

    # The game timeline: 1 rest, "view" 2, 3 set-up, 4..703 intro, 704 game, 705..823 ending, 824 popup,
    # "ready" 825 where the exit step parks it.
    last = 825
    span = [1, last]
    kids = [{"depth": 1, "name": "bg", "frames": span, "shape": {"items": [rect(W, H, "#fff3e0"), rect(W, 120, "#e91e63")]}},
            {"depth": 2, "name": "title", "frames": span, "x": 460, "y": 26, "text": text("낱말 카드 놀이", 56, "#ffffff", 1000, 76)}]
    for i, (x, y) in enumerate(homes, 1):
        kids.append({"depth": 10 + i, "name": "mcCard%02d" % i, "frames": span, "symbol": "mc_slot", "x": x, "y": y})
    for i, (x, y) in enumerate(homes, 1):
        kids.append({"depth": 20 + i, "name": "mcCardResult%02d" % i, "frames": span, "symbol": "mc_result%02d" % i,
                     "x": x, "y": y})
    kids += [{"depth": 30, "name": "mcArea", "frames": span, "symbol": "mc_area", "x": qx - 30, "y": qy - 30},
             {"depth": 31, "name": "mcWordCard01", "frames": span, "symbol": "mc_wordcard_q", "x": qx, "y": qy},
             {"depth": 32, "name": "mcWordCard02", "frames": span, "symbol": "mc_wordcard_a", "x": qx, "y": qy},
             {"depth": 33, "name": "cover", "frames": [4, 703], "shape": {"items": [
                 rect(qw, qh, "#bdbdbd", x=qx, y=qy, kind="roundRect", radius=30, line={"thickness": 8, "color": "#ffffff"})]}},
             {"depth": 34, "name": "coverMark", "frames": [4, 703], "x": qx, "y": qy + qh / 2 - 60,
              "text": text("?", 100, "#ffffff", qw, 120)},
             {"depth": 35, "name": "mcFail", "frames": span, "symbol": "mc_fail", "x": qx + qw / 2 - 150, "y": qy + 30},
             {"depth": 36, "name": "mcGuide", "frames": [704, 704], "symbol": "mc_guide"}]
    for i, (x, y) in enumerate(homes, 1):
        kids.append({"depth": 40 + i, "name": "mcText%02d" % i, "frames": span, "symbol": "mc_text%02d" % i,
                     "x": x, "y": y, "keys": [{"frame": 4, "y": 1200, "alpha": 0, "tween": True},
                                              {"frame": 30 + 8 * i, "y": y, "alpha": 1}]})
    kids += [{"depth": 60, "name": "intro", "frames": [4, 703], "x": 1200, "y": 160,
              "text": text("위에 나온 낱말과 같은 무리의 카드를 끌어다 놓아요.", 40, "#6d4c41", 620, 200, multiline=True)},
             {"depth": 61, "name": "introHand", "frames": [120, 703], "x": homes[0][0] + 120, "y": homes[0][1] + 80,
              "symbol": "mc_hand", "tween": True,
              "keys": [{"frame": 200, "x": qx + 150, "y": qy + 120}, {"frame": 260, "x": homes[0][0] + 120, "y": homes[0][1] + 80, "tween": True},
                       {"frame": 340, "x": qx + 150, "y": qy + 120}, {"frame": 400, "x": homes[0][0] + 120, "y": homes[0][1] + 80, "tween": True},
                       {"frame": 480, "x": qx + 150, "y": qy + 120}]},
             {"depth": 62, "name": "ending", "frames": [705, 823], "y": 330, "alpha": 0, "tween": True,
              "keys": [{"frame": 725, "alpha": 1}], "shape": {"items": [rect(W, 240, "#ffffff", alpha=0.85)]}},
             {"depth": 63, "name": "endingText", "frames": [705, 823], "x": 460, "y": 370, "alpha": 0, "tween": True,
              "keys": [{"frame": 725, "alpha": 1}], "text": text("참 잘했어요!", 120, "#e91e63", 1000, 160)},
             {"depth": 64, "name": "mcParticle", "frames": [705, 823], "symbol": "ParticleClip04", "x": W / 2, "y": 500},
             {"depth": 70, "name": "btnOut", "frames": span, "symbol": "mc_btn_out", "x": 40, "y": 15},
             {"depth": 71, "name": "btnHelp", "frames": span, "symbol": "mc_btn_help", "x": 1680, "y": 15},
             {"depth": 80, "name": "mcBgm", "frames": span, "symbol": "mc_bgm"},
             {"depth": 90, "name": "mcPopup", "frames": span, "symbol": "mc_popup_21"},
             {"depth": 91, "name": "mcHelp", "frames": span, "symbol": "mc_help_18"}]
    lib.clip("ani_1", frames=last, labels={"view": 2, "ready": last}, children=kids,
             sounds=[{"sound": "s_intro", "frame": 10}, {"sound": "s_end", "frame": 706}])
    # The module root: "view" while the game runs, "ready" after the popup's out (the game stays shown).
    lib.clip("VEMA_05_main", frames=2, labels={"view": 1, "ready": 2},
             children=[{"name": "mcAnimation", "symbol": "ani_1", "frames": [1, 2]}])
    lib.save("VEMA_05_main", os.path.join(MODULES, "STUDY", "VEMA", "VEMA_05.mod"), "VEMA_05")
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
    cards = word_cards()
    write(os.path.join(ROOT, "assets", "listings", "study.json"), {"sounds": en.sounds + ma.sounds + ko.sounds + cards.sounds})


if __name__ == "__main__":
    main()
