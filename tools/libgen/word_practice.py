#!/usr/bin/env python3
"""Writes the placeholder symbol library and package of the word practice EN/EN_C_05.

Run from the source tree: python3 tools/libgen/word_practice.py
It writes assets/modules/STUDY/EN/EN_C_05.mod, assets/modules/STUDY/EN/EN_C_05/EN_C_05.json and
assets/listings/word_practice.json (its spoken words and sounds). The frame numbers, labels and instance
names are the ones the module code drives; the looks are placeholders.
"""
import os

from study_libraries import Lib, MODULES, ROOT, W, H, rect, text, write

BLUE, INK, WHITE = "#1e88e5", "#263238", "#ffffff"
WORDS = ["morning", "hello", "afternoon", "evening", "night"]
GOOD_LINES = ["Good job!", "Amazing!", "Excellent!", "Perfect!", "Super!", "Wonderful!", "Fantastic!",
              "Brilliant!"]


def box(w, h, color, x=0, y=0, radius=30, line=INK, thickness=4, alpha=1):
    return rect(w, h, color, x=x, y=y, alpha=alpha, kind="roundRect", radius=radius,
                line={"thickness": thickness, "color": line})


def button(lib, name, label, w, h, color, size=40):
    lib.clip(name, children=[{"name": "look", "shape": {"items": [box(w, h, color, radius=h / 2)]}},
                             {"name": "label", "y": (h - size * 1.4) / 2,
                              "text": text(label, size, WHITE, w, size * 1.4)}])


def pictures(lib):
    """The viewer: one picture a frame for questions 0 to 2 (morning, hello, afternoon)."""
    looks = [("#fff59d", "#ffb300", "sunrise", -60),
             ("#c8e6c9", "#43a047", "waving hand", -120),
             ("#ffe0b2", "#fb8c00", "sun up high", -200)]
    kids = []
    for f, (bg, sun, what, sun_y) in enumerate(looks, 1):
        kids += [
            {"depth": 1, "name": "frame", "frames": [f, f],
             "shape": {"items": [box(760, 460, bg, x=-380, y=-230, radius=40, thickness=6)]}},
            {"depth": 2, "name": "sun", "frames": [f, f],
             "shape": {"items": [rect(180, 180, sun, x=-90, y=sun_y, kind="ellipse")]}},
            {"depth": 3, "name": "caption", "frames": [f, f], "x": -380, "y": 150,
             "text": text("(" + what + ")", 40, INK, 760, 60)},
        ]
    lib.clip("mc_viewer", frames=3, children=kids)


def card(lib):
    lib.clip("mc_card_sub", children=[
        {"name": "txtSub", "x": -230, "y": -36, "text": text("word", 56, INK, 460, 72)},
        {"name": "txtHint", "x": -230, "y": -36, "text": text("word", 56, "#d81b60", 460, 72)}])
    # "default" 1, "hint" 2, "show" 3..26.
    lib.clip("MCglyphSmithwordCard_L_31", frames=26, labels={"default": 1, "hint": 2, "show": 3}, children=[
        {"depth": 1, "name": "glow", "frames": [2, 2],
         "shape": {"items": [box(520, 220, "#ffeb3b", x=-260, y=-110, radius=50, line="#fbc02d", thickness=8)]}},
        {"depth": 2, "name": "face", "shape": {"items": [box(480, 180, WHITE, x=-240, y=-90, radius=40)]}},
        {"depth": 3, "name": "ring", "frames": [3, 26], "shape": {"items": [
            rect(500, 200, WHITE, x=-250, y=-100, kind="roundRect", radius=46, alpha=0,
                 line={"thickness": 10, "color": BLUE})]},
         "alpha": 0, "tween": True, "keys": [{"frame": 14, "alpha": 1, "tween": True}, {"frame": 26, "alpha": 1}]},
        {"depth": 4, "name": "mcSub", "symbol": "mc_card_sub", "tween": True,
         "keys": [{"frame": 3, "scale": 1, "tween": True}, {"frame": 12, "scale": 1.15, "tween": True},
                  {"frame": 26, "scale": 1}]},
    ])


def character(lib):
    # "view" 1..68 (the animation, ends with "complete"), "ready" 69..107 (rest).
    lib.clip("aglyphSmith_Dubo_168", frames=107, labels={"view": 1, "ready": 69}, children=[
        {"depth": 1, "name": "body", "shape": {"items": [rect(220, 260, "#7e57c2", x=-110, y=-60, kind="roundRect",
                                                             radius=90)]}},
        {"depth": 2, "name": "head", "shape": {"items": [rect(170, 170, "#ffcc80", x=-85, y=-220, kind="ellipse")]},
         "tween": True, "keys": [{"frame": 10, "y": -30, "tween": True}, {"frame": 25, "y": 0, "tween": True},
                                 {"frame": 40, "y": -30, "tween": True}, {"frame": 55, "y": 0}]},
        {"depth": 3, "name": "say", "frames": [1, 68], "x": -140, "y": -330,
         "text": text("Listen!", 44, BLUE, 280, 60)},
        {"depth": 4, "name": "name", "x": -110, "y": 60, "text": text("Dubo", 36, WHITE, 220, 50)},
    ])


def subject(lib):
    card(lib)
    character(lib)
    pictures(lib)
    button(lib, "btn_start", "Start", 360, 120, "#43a047", 56)
    button(lib, "btn_replay", "▶ Listen", 260, 100, "#fb8c00", 40)
    lib.clip("mc_guide", children=[
        {"name": "bubble", "shape": {"items": [box(1000, 120, WHITE, radius=50, line=BLUE)]}},
        {"name": "line", "x": 20, "y": 30,
         "text": text("Look at the picture, listen, and tap the right word!", 40, INK, 960, 60)}])
    lib.clip("Timeline_3", children=[
        {"depth": 1, "name": "mcChar", "symbol": "aglyphSmith_Dubo_168", "x": 190, "y": 450},
        {"depth": 2, "name": "mcViewer", "symbol": "mc_viewer", "x": 960, "y": 370},
        {"depth": 3, "name": "btnReplay", "symbol": "btn_replay", "x": 1440, "y": 440},
        {"depth": 4, "name": "mcAns0", "symbol": "MCglyphSmithwordCard_L_31", "x": 400, "y": 800},
        {"depth": 5, "name": "mcAns1", "symbol": "MCglyphSmithwordCard_L_31", "x": 960, "y": 800},
        {"depth": 6, "name": "mcAns2", "symbol": "MCglyphSmithwordCard_L_31", "x": 1520, "y": 800},
        {"depth": 7, "name": "mcGuide", "symbol": "mc_guide", "x": 460, "y": 620},
        {"depth": 8, "name": "btnStart", "symbol": "btn_start", "x": 780, "y": 800},
    ])


def time_panel(lib):
    kids = [{"depth": 1, "name": "look", "shape": {"items": [box(380, 150, WHITE, radius=30, line=BLUE)]}},
            {"depth": 2, "name": "clock", "x": 20, "y": 16, "text": text("Time", 30, BLUE, 140, 40, "left")},
            {"depth": 3, "name": "left", "x": 200, "y": 16, "text": text("Left", 30, BLUE, 160, 40, "left")}]
    for d, (name, x, y, w, size) in enumerate((("txtTime", 20, 56, 150, 64), ("txtDone", 200, 56, 70, 64),
                                               ("txtTotal", 290, 76, 80, 40)), 4):
        kids.append({"depth": d, "name": name + "Shadow", "x": x + 3, "y": y + 3,
                     "text": text("0", size, "#90a4ae", w, size * 1.3, "left")})
        kids.append({"depth": d + 10, "name": name, "x": x, "y": y,
                     "text": text("0", size, INK, w, size * 1.3, "left")})
    kids.append({"depth": 30, "name": "slash", "x": 262, "y": 76, "text": text("/", 40, INK, 30, 52, "left")})
    lib.clip("WordsPractice_TimeScoreClip", children=kids)


def feedback(lib, name, frames, mark, line, color, snd):
    # The module shows the feedback 100 higher than placed. The mark then stands over the picture, above
    # its caption, and the line in the free band between the picture and the cards: clear of the answers.
    lib.clip(name, frames=frames, labels={"ready": 1, "view": 2}, children=[
        {"depth": 1, "name": "mark", "frames": [2, frames], "x": 960, "y": 430, "scale": 0.3, "tween": True,
         "keys": [{"frame": 12, "scale": 1.0, "tween": True}, {"frame": frames, "scale": 1.0}],
         "symbol": mark},
        {"depth": 2, "name": "line", "frames": [2, frames], "x": 660, "y": 706,
         "text": text(line, 54, color, 600, 76)},
    ], sounds=[{"sound": snd, "frame": 2}])


def marks(lib):
    lib.clip("mark_o", children=[{"name": "o", "shape": {"items": [
        rect(300, 300, WHITE, x=-150, y=-150, kind="ellipse", alpha=0, line={"thickness": 36, "color": "#e53935"})]}}])
    lib.clip("mark_x", children=[
        {"name": "a", "rotation": 45, "shape": {"items": [rect(340, 40, "#1e88e5", x=-170, y=-20)]}},
        {"name": "b", "rotation": -45, "shape": {"items": [rect(340, 40, "#1e88e5", x=-170, y=-20)]}}])


def end_popup(lib):
    def variant(name, line, with_next, snd):
        kids = [
            {"depth": 1, "name": "panel", "shape": {"items": [box(1000, 620, "#fffde7", x=460, y=230, radius=60,
                                                                  line="#ffb300", thickness=8)]}},
            {"depth": 2, "name": "title", "x": 460, "y": 330, "text": text(line, 96, "#e65100", 1000, 130)},
            {"depth": 3, "name": "stars", "frames": [2, 90], "x": 460, "y": 500, "alpha": 0, "tween": True,
             "keys": [{"frame": 30, "alpha": 1}], "text": text("★ ★ ★", 80, "#ffb300", 1000, 110)},
        ]
        btns = [("btnRetry", "btn_retry"), ("btnExit", "btn_exit")]
        if with_next:
            btns.insert(1, ("btnNext", "btn_next"))
        xs = {2: [600, 1040], 3: [500, 820, 1140]}[len(btns)]
        for k, ((inst, sym), x) in enumerate(zip(btns, xs)):
            kids.append({"depth": 10 + k, "name": inst, "symbol": sym, "x": x, "y": 680})
        lib.clip(name, frames=90, children=kids, sounds=[{"sound": snd, "frame": 2}])

    button(lib, "btn_retry", "Again", 280, 110, "#43a047", 44)
    button(lib, "btn_exit", "Exit", 280, 110, "#e53935", 44)
    button(lib, "btn_next", "Next", 280, 110, "#1e88e5", 44)
    # good0 Good job! (with Next), good1 Amazing!, good2..7 further praise; default: a try-again panel.
    good_symbols = ["m_Goodjob_58", "m_Amazing_101", "m_Good_2", "m_Good_3", "m_Good_4", "m_Good_5", "m_Good_6",
                    "m_Good_7"]
    for k, (sym, line) in enumerate(zip(good_symbols, GOOD_LINES)):
        snd = "ENC05_sEnd%d" % k
        lib.narration(snd, line + " You got every word right!", "en")
        variant(sym, line, sym == "m_Goodjob_58" or k in (4, 6), snd)
    lib.narration("ENC05_sEndDefault", "Nice try! Let's practise again.", "en")
    lib.clip("m_btn_163", frames=99, children=[
        {"depth": 1, "name": "panel", "shape": {"items": [box(1000, 620, "#e3f2fd", x=460, y=230, radius=60,
                                                              line=BLUE, thickness=8)]}},
        {"depth": 2, "name": "title", "x": 460, "y": 330, "text": text("Nice try!", 96, BLUE, 1000, 130)},
        {"depth": 3, "name": "sub", "x": 460, "y": 480, "text": text("Let's practise again.", 56, INK, 1000, 80)},
        {"depth": 10, "name": "btnRetry", "symbol": "btn_retry", "x": 600, "y": 680},
        {"depth": 11, "name": "btnExit", "symbol": "btn_exit", "x": 1040, "y": 680},
    ], sounds=[{"sound": "ENC05_sEndDefault", "frame": 2}])
    labels = {"default": 2}
    kids = [{"depth": 1, "name": "dim", "frames": [2, 10], "shape": {"items": [rect(W, H, "#000000", alpha=0.55)]}},
            {"depth": 2, "name": "mc", "frame": 2, "symbol": "m_btn_163"}]
    for k, sym in enumerate(good_symbols):
        labels["good%d" % k] = 3 + k
        kids.append({"depth": 3 + k, "name": "mc", "frame": 3 + k, "symbol": sym})
    lib.clip("mc_56", frames=10, labels=labels, children=kids)


def intro(lib):
    lib.narration("ENC05_sIntro", "Let's practise English words! Look at the picture, listen, and choose the word.",
                  "en")
    lib.narration("ENC05_sGo", "Ready? Go!", "en")
    lib.clip("ENC05_intro_end", frames=36, children=[
        {"name": "go", "x": 460, "y": 560, "scale": 0.6, "tween": True, "keys": [{"frame": 12, "scale": 1}],
         "text": text("Ready? Go!", 110, "#e65100", 1000, 150)}], sounds=[{"sound": "ENC05_sGo", "frame": 1}])
    # Frames 2..161 the title, then the inner clip "mc" ends it. The art leaves the corners free: the
    # out button and the skip button stay reachable.
    lib.clip("ENC05_mcAni1", frames=161, labels={"view": 2}, children=[
        {"depth": 1, "name": "panel", "frames": [2, 161],
         "shape": {"items": [box(1400, 760, "#e3f2fd", x=260, y=150, radius=70, line=BLUE, thickness=10)]}},
        {"depth": 2, "name": "title", "frames": [2, 161], "x": 260, "y": 240, "alpha": 0, "tween": True,
         "keys": [{"frame": 20, "alpha": 1}], "text": text("Word Practice", 120, BLUE, 1400, 160)},
        {"depth": 3, "name": "words", "frames": [30, 161], "x": 260, "y": 440,
         "text": text("morning · hello · afternoon", 64, INK, 1400, 90)},
        {"depth": 4, "name": "hint", "frames": [30, 160], "x": 260, "y": 560,
         "text": text("Look, listen and choose!", 56, "#6a1b9a", 1400, 80)},
        {"depth": 5, "name": "mc", "frame": 161, "symbol": "ENC05_intro_end"},
    ], sounds=[{"sound": "ENC05_sIntro", "frame": 2}])


def main():
    lib = Lib("EN_C_05")
    lib.folder = "EN/EN_C_05"
    for n, word in enumerate(WORDS[:3]):
        lib.narration("ENC05_QSND%d" % n, word, "en")
    lib.narration("ENC05_sGood0", "Great!", "en")
    lib.narration("ENC05_sGood1", "Well done!", "en")
    lib.narration("ENC05_sBad0", "Try again.", "en")
    lib.narration("ENC05_sBad1", "Oops! Not that one.", "en")
    lib.narration("ENC05_sError", "You can't listen any more.", "en")
    lib.narration("ENC05_sHurry", "Hurry up!", "en")
    lib.tone("ENC05_sBeat", 0.12, 392)
    lib.tone("ENC05_sTick", 0.08, 1200)

    intro(lib)
    subject(lib)
    time_panel(lib)
    marks(lib)
    feedback(lib, "rightwrongsignal_Omv1_47", 60, "mark_o", "Great!", "#e53935", "ENC05_sGood0")
    feedback(lib, "mc_good_b", 60, "mark_o", "Well done!", "#e53935", "ENC05_sGood1")
    feedback(lib, "uuyugreiowe_6", 63, "mark_x", "Try again", BLUE, "ENC05_sBad0")
    feedback(lib, "mc_bad_b", 63, "mark_x", "Oops!", BLUE, "ENC05_sBad1")
    end_popup(lib)

    lib.clip("aaaaaaaaaaaaaaaaaadfasd_51", frames=32, labels={"ready": 1, "view": 2}, children=[
        {"depth": 1, "name": "bubble", "frames": [2, 31],
         "shape": {"items": [box(520, 110, "#ffebee", radius=40, line="#e53935")]}},
        {"depth": 2, "name": "line", "frames": [2, 31], "x": 10, "y": 28,
         "text": text("No more listening!", 40, "#c62828", 500, 56)}], sounds=[{"sound": "ENC05_sError", "frame": 2}])
    lib.clip("bggmmmmm_1", frames=1356, labels={"ready": 1, "view": 2},
             sounds=[{"sound": "ENC05_sBeat", "frame": f} for f in range(2, 1356, 15)])
    lib.clip("mcHurryUp_2", frames=153, children=[
        {"depth": 1, "name": "flash", "frames": [2, 153], "alpha": 1, "tween": True,
         "keys": [{"frame": 20, "alpha": 0.2, "tween": True}, {"frame": 40, "alpha": 1, "tween": True},
                  {"frame": 60, "alpha": 0.2, "tween": True}, {"frame": 80, "alpha": 1, "tween": True},
                  {"frame": 100, "alpha": 0.2, "tween": True}, {"frame": 120, "alpha": 1, "tween": True},
                  {"frame": 153, "alpha": 0.2}],
         "shape": {"items": [box(380, 80, "#ffcdd2", radius=40, line="#e53935")]}},
        {"depth": 2, "name": "line", "frames": [2, 153], "y": 12, "text": text("Hurry up!", 44, "#c62828", 380, 56)},
    ], sounds=[{"sound": "ENC05_sHurry", "frame": 2}] + [{"sound": "ENC05_sTick", "frame": f}
                                                         for f in range(2, 153, 30)])
    # The header: drawn over the game and closed to the pointer, so taps pass through it.
    lib.clip("Timeline_38", children=[
        {"name": "band", "shape": {"items": [box(900, 96, BLUE, radius=48, line=WHITE)]}},
        {"name": "title", "y": 18, "text": text("Word Practice · Listen and choose", 44, WHITE, 900, 60)}])
    button(lib, "btn_out", "Out", 200, 96, "#546e7a", 40)
    button(lib, "btn_skip", "Skip ▶▶", 240, 90, "#6d4c41", 40)

    root_children = [
        {"depth": 1, "name": "bg", "shape": {"items": [rect(W, H, "#fafafa"), rect(W, 140, "#bbdefb")]}},
        {"depth": 2, "name": "mcSubject", "symbol": "Timeline_3"},
        {"depth": 3, "name": "header", "symbol": "Timeline_38", "x": 510, "y": 22},
        {"depth": 4, "name": "mcTimeAndScore", "symbol": "WordsPractice_TimeScoreClip", "x": 1510, "y": 160},
        {"depth": 5, "name": "mcTimeSound", "symbol": "mcHurryUp_2", "x": 1510, "y": 320},
        {"depth": 6, "name": "mcErrorMessage", "symbol": "aaaaaaaaaaaaaaaaaadfasd_51", "x": 1310, "y": 560},
        {"depth": 7, "name": "mcBgm", "symbol": "bggmmmmm_1"},
        {"depth": 8, "name": "mcGood0", "symbol": "rightwrongsignal_Omv1_47"},
        {"depth": 9, "name": "mcGood1", "symbol": "mc_good_b"},
        {"depth": 10, "name": "mcBad0", "symbol": "uuyugreiowe_6"},
        {"depth": 11, "name": "mcBad1", "symbol": "mc_bad_b"},
        {"depth": 12, "name": "mcHurryUp", "symbol": "mcHurryUp_2", "x": 760, "y": 40},
        {"depth": 13, "name": "btnOut", "symbol": "btn_out", "x": 30, "y": 22},
        {"depth": 14, "name": "mcSkip", "symbol": "btn_skip", "x": 1650, "y": 950},
        {"depth": 15, "name": "mcEndPop", "symbol": "mc_56"},
    ]
    lib.clip("EN_C_05_main", children=root_children)
    lib.save("EN_C_05_main", os.path.join(MODULES, "STUDY", "EN", "EN_C_05.mod"), "EN_C_05")
    write(os.path.join(ROOT, "assets", "listings", "word_practice.json"), {"sounds": lib.sounds})


if __name__ == "__main__":
    main()
